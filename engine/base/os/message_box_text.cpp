#include "engine/base/os/message_box_text.h"

#include <cstdio>

#include "engine/core/error_report.h"
#include "platform/os/message_box.h"

namespace kv {
namespace {

constexpr const char* kDefaultCaption = "Made with Korvane";

std::string& Caption() {
  static std::string caption = kDefaultCaption;
  return caption;
}
bool g_headless = false;

}  // namespace

void MessageBoxText_SetCaption(const std::string& caption) { Caption() = caption; }
const std::string& MessageBoxText_Caption() { return Caption(); }
void MessageBoxText_SetHeadless(bool headless) { g_headless = headless; }
void MessageBoxText_Reset() {
  Caption() = kDefaultCaption;
  g_headless = false;
}

bool ShowMessageBoxText(const char* text) {
  if (text == nullptr) text = "";
  if (!g_headless && MainWindowExists()) {
    if (GetErrorFormHooks().prepareForDialog != nullptr) GetErrorFormHooks().prepareForDialog();
    if (ShowMessageBox(Caption().c_str(), text, MessageBoxIcon::Information, MessageBoxButtons::Ok) !=
        MessageBoxResult::NotShown) {
      return true;
    }
  }
  std::fprintf(stderr, "%s\n", text);
  std::fflush(stderr);
  return false;
}

}  // namespace kv
