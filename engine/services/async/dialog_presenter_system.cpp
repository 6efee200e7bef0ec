// The system presenter: SDL message boxes while the main window exists,
// standard output otherwise. There is no text or login form.
#include <cstdio>
#include <string>

#include "engine/core/console.h"
#include "engine/services/async/dialog_queue.h"
#include "platform/os/message_box.h"

namespace kv {

namespace {

// Dialog texts break lines with CR (the script's '#'); boxes and terminals
// want LF.
std::string ForDisplay(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void PrintLine(const std::string& caption, const std::string& message) {
  if (GetConsoleSettings().headless) return;
  std::printf("%s: %s\n", ForDisplay(caption).c_str(), ForDisplay(message).c_str());
  std::fflush(stdout);
}

class SystemPresenter : public DialogPresenter {
 public:
  bool Open(const DialogView& view) override {
    switch (view.kind) {
      case DialogKind::Message:
        Message(view.caption, view.message);
        Dialog_Complete(view.id, 1, "OK");
        return true;
      case DialogKind::Question: {
        const bool yes = Question(view.caption, view.message);
        Dialog_Complete(view.id, yes ? 1 : 0, yes ? "1" : "");
        return true;
      }
      case DialogKind::Input:
      case DialogKind::Login:
        break;
    }
    return false;
  }

  bool InputQuery(const std::string&, const std::string&, const std::string&, std::string*) override {
    return false;
  }

  bool Question(const std::string& caption, const std::string& message) override {
    if (MainWindowExists()) {
      const MessageBoxResult r = ShowMessageBox(ForDisplay(caption).c_str(), ForDisplay(message).c_str(),
                                                MessageBoxIcon::Information, MessageBoxButtons::YesNo);
      if (r != MessageBoxResult::NotShown) return r == MessageBoxResult::Yes;
    }
    PrintLine(caption, message);
    return false;
  }

  void Message(const std::string& caption, const std::string& message) override {
    if (MainWindowExists() && ShowMessageBox(ForDisplay(caption).c_str(), ForDisplay(message).c_str(),
                                             MessageBoxIcon::Information,
                                             MessageBoxButtons::Ok) != MessageBoxResult::NotShown) {
      return;
    }
    PrintLine(caption, message);
  }
};

}  // namespace

DialogPresenter& Dialog_SystemPresenter() {
  static SystemPresenter presenter;
  return presenter;
}

}  // namespace kv
