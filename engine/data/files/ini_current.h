// The one current ini of the ini_* built-ins and the direct entries that
// compiled game code calls with plain arguments. Main thread only.
#pragma once
#include <string>

#include "engine/data/files/ini_file.h"

namespace kv {

constexpr const char* kIniReadUndefinedText = "Trying to read from undefined INI file";
constexpr const char* kIniChangeUndefinedText = "Trying to change undefined INI file";

// The current ini, or null.
IniFile* Ini_Current();

// Closes the current ini (written when dirty) and makes the named file
// current. A null name returns null and changes nothing.
IniFile* Ini_Open(const char* name);
// Closes the current ini and makes an ini parsed from the text current (it
// has no file and is never written). Null counts as "".
IniFile* Ini_OpenFromString(const char* text);
// The text of the current ini (written first when dirty); the ini is then
// destroyed. "" when none is open.
std::string Ini_Close();

// With no current ini both show kIniReadUndefinedText (non-fatal); the read
// then returns `fallback`.
double Ini_ReadReal(const char* section, const char* key, double fallback);
// Stores the value formatted with "%f".
void Ini_WriteReal(const char* section, const char* key, double value);

}  // namespace kv
