#include "engine/base/input/file_dialogs.h"

#include <string_view>

namespace kv {

std::optional<std::string> Dialog_GetOpenFileName(const char*, const char*, const char*, const char*) {
  return std::nullopt;
}

std::optional<std::string> Dialog_GetSaveFileName(const char*, const char*, const char*, const char*) {
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> Dialog_FilterPairs(const char* filter) {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (filter == nullptr || *filter == 0) return pairs;
  std::vector<std::string> parts;
  std::string_view rest(filter);
  while (true) {
    const size_t bar = rest.find('|');
    parts.emplace_back(rest.substr(0, bar));
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  for (size_t i = 0; i < parts.size(); i += 2) {
    pairs.emplace_back(parts[i], i + 1 < parts.size() ? parts[i + 1] : std::string());
  }
  return pairs;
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
