// The system clipboard's text (through SDL's video subsystem; without one
// the clipboard is empty and setting it does nothing). Main thread only.
#pragma once
#include <string>

namespace kv::window {

bool Clipboard_HasText();
// The clipboard's text as UTF-8; "" when there is none.
std::string Clipboard_GetText();
// Null: nothing. Otherwise the clipboard is emptied and, unless the text is
// empty, takes the text.
void Clipboard_SetText(const char* text);

}  // namespace kv::window
