// The input variables: the mouse buttons and the keyboard's keys, last
// character and typed text.
#include "engine/base/input/io_state.h"
#include "engine/core/builtin_variable_values.h"
#include "engine/core/builtin_variables.h"

namespace kv {
namespace {

bool Get_mouse_button(CInstance*, int, RValue* out) { return Var_PutNumber(out, IO_GetMouseButton(0)); }
bool Set_mouse_button(CInstance*, int, RValue* v) {
  IO_SetMouseButton(Var_Rounded(v), 0);
  return true;
}
bool Get_mouse_lastbutton(CInstance*, int, RValue* out) { return Var_PutNumber(out, IO_GetMouseLastButton(0)); }
bool Set_mouse_lastbutton(CInstance*, int, RValue* v) {
  IO_SetMouseLastButton(Var_Rounded(v), 0);
  return true;
}
bool Get_keyboard_key(CInstance*, int, RValue* out) { return Var_PutNumber(out, IO_GetCurrentKey()); }
bool Set_keyboard_key(CInstance*, int, RValue* v) {
  IO_SetCurrentKey(Var_Rounded(v));
  return true;
}
bool Get_keyboard_lastkey(CInstance*, int, RValue* out) { return Var_PutNumber(out, IO_GetLastKey()); }
bool Set_keyboard_lastkey(CInstance*, int, RValue* v) {
  IO_SetLastKey(Var_Rounded(v));
  return true;
}
bool Get_keyboard_lastchar(CInstance*, int, RValue* out) {
  const unsigned c = static_cast<uint16_t>(IO_GetLastChar());
  char buf[4] = {};
  if (c < 0x80) {
    buf[0] = static_cast<char>(c);
  } else if (c < 0x800) {
    buf[0] = static_cast<char>(0xC0 | (c >> 6));
    buf[1] = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    buf[0] = static_cast<char>(0xE0 | (c >> 12));
    buf[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    buf[2] = static_cast<char>(0x80 | (c & 0x3F));
  }
  return Var_PutText(out, buf);
}
bool Set_keyboard_lastchar(CInstance*, int, RValue* v) {
  const char* t = KindOf(v) == KIND_STRING ? StringValueText(v) : nullptr;
  if (t && *t) IO_SetLastChar(static_cast<unsigned char>(*t));
  return true;
}
bool Get_keyboard_string(CInstance*, int, RValue* out) {
  const char* t = IO_GetKeyboardString();
  return Var_PutText(out, t ? t : "");
}
bool Set_keyboard_string(CInstance*, int, RValue* v) {
  const char* t = KindOf(v) == KIND_STRING ? StringValueText(v) : nullptr;
  IO_SetKeyboardString(t ? t : "");
  return true;
}

const BuiltinVariableRow kRows[] = {
    {"mouse_button", Get_mouse_button, Set_mouse_button},
    {"mouse_lastbutton", Get_mouse_lastbutton, Set_mouse_lastbutton},
    {"keyboard_key", Get_keyboard_key, Set_keyboard_key},
    {"keyboard_lastkey", Get_keyboard_lastkey, Set_keyboard_lastkey},
    {"keyboard_lastchar", Get_keyboard_lastchar, Set_keyboard_lastchar},
    {"keyboard_string", Get_keyboard_string, Set_keyboard_string},
};

}  // namespace

int InputVariables_Install() { return BuiltinVariable_InstallRows(kRows); }

}  // namespace kv
