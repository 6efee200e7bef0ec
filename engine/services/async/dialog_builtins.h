// The dialog built-ins (show_message, get_string, show_message_async, ...),
// the file-dialog built-ins, and the legacy display built-ins that are
// accepted and do nothing here (splash screens, custom message styles,
// menus, colour and folder pickers).
#pragma once
#include <string>

#include "engine/core/value.h"

namespace kv {

// What the dialog built-ins need of the running game.
struct DialogSettings {
  // The title of every dialog: the game's display name, replaced whenever
  // the game changes the window caption.
  std::string caption = "Korvane";
  // Archives of the layer era keep '#' in message texts; older archives
  // turn it into a line break.
  bool layerEra = false;
  // The remote debugger link (unset: none). While a debugger is connected
  // the blocking dialogs keep its link serviced from a helper thread, and
  // show_message, show_question and show_error mark themselves with a tag
  // (the link keeps tags only where the archive wants them).
  bool (*debuggerConnected)() = nullptr;
  void (*startKeepAlive)() = nullptr;
  void (*stopKeepAlive)() = nullptr;
  void (*debuggerTag)(const char* text) = nullptr;
};
DialogSettings& GetDialogSettings();

// The message text of a value: its text form, then (outside the layer era)
// each '#' becomes a CR and "\#" a literal '#'.
std::string Dialog_MessageText(const RValue* value);
std::string Dialog_ConvertHashes(const std::string& text, bool layerEra);

// Registers the family (flag 0; the splash built-ins flag 1).
void RegisterDialogBuiltins();

}  // namespace kv
