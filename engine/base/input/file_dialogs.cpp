#include "engine/base/input/file_dialogs.h"

#include <string_view>

#include "platform/dialog/dialog_form.h"
#include "platform/os/message_box.h"

namespace kv {

namespace {

std::string Text(const char* text) { return text != nullptr ? text : ""; }

std::optional<std::string> Pick(dialogs::FileFormRequest request) {
  const std::optional<dialogs::FormAnswer> answer = dialogs::Form_RunFile(request);
  if (!answer || !answer->confirmed) return std::nullopt;
  return answer->text;
}

}  // namespace

std::optional<std::string> Dialog_GetOpenFileName(const char* filter, const char* fileName, const char* folder,
                                                   const char* caption) {
  if (!MainWindowExists()) return std::nullopt;
  dialogs::FileFormRequest request;
  request.caption = Text(caption);
  request.filter = Text(filter);
  request.folder = Text(folder);
  request.fileName = Text(fileName);
  return Pick(request);
}

std::optional<std::string> Dialog_GetSaveFileName(const char* filter, const char* fileName, const char* caption,
                                                   const char* folder) {
  if (!MainWindowExists()) return std::nullopt;
  dialogs::FileFormRequest request;
  request.caption = Text(caption);
  request.filter = Text(filter);
  request.folder = Text(folder);
  request.fileName = Text(fileName);
  request.save = true;
  request.defaultExtension = Dialog_DefaultSaveExtension(filter);
  return Pick(request);
}

std::optional<std::string> Dialog_AskForGameFile() {
  dialogs::FileFormRequest request;
  request.filter = "All Files (*.*)|*.*";
  return Pick(request);
}

std::string Dialog_DefaultSaveExtension(const char* filter) {
  if (filter == nullptr) return {};
  const std::string_view text(filter);
  const size_t bar = text.find('|');
  if (bar == std::string_view::npos) return {};
  const size_t dot = text.find('.', bar + 1);
  if (dot == std::string_view::npos) return {};
  const size_t end = text.find('|', dot + 1);
  return std::string(text.substr(dot + 1, end == std::string_view::npos ? std::string_view::npos : end - dot - 1));
}

}  // namespace kv
