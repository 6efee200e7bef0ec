// The ini_* built-ins over the current ini.
#include <string>

#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"
#include "engine/data/files/file_builtin_util.h"
#include "engine/data/files/file_builtins.h"
#include "engine/data/files/ini_current.h"

namespace kv {

namespace {

using files::ArgText;

// The current ini, or null after the given report.
IniFile* CurrentOrReport(const char* text) {
  IniFile* ini = Ini_Current();
  if (ini == nullptr) ShowError(text, false);
  return ini;
}

KV_BUILTIN(F_ini_open) { Ini_Open(ArgToString(args, 0)); }

KV_BUILTIN(F_ini_open_from_string) { Ini_OpenFromString(ArgToString(args, 0)); }

KV_BUILTIN(F_ini_close) { Result_String(result, Ini_Close()); }

KV_BUILTIN(F_ini_read_string) {
  IniFile* ini = CurrentOrReport(kIniReadUndefinedText);
  if (ini == nullptr) return;
  const IniKey* key = ini->FindKey(ArgText(args, 0), ArgText(args, 1));
  Result_String(result, key != nullptr ? key->value : files::ValueText(&args[2]));
}

KV_BUILTIN(F_ini_read_real) {
  const double fallback = ArgToReal(args, 2);
  Result_Real(result, Ini_ReadReal(ArgToString(args, 0), ArgToString(args, 1), fallback));
}

KV_BUILTIN(F_ini_write_string) {
  IniFile* ini = CurrentOrReport(kIniReadUndefinedText);
  if (ini == nullptr) return;
  ini->WriteKey(ArgToString(args, 0), ArgToString(args, 1), ArgToString(args, 2));
}

KV_BUILTIN(F_ini_write_real) { Ini_WriteReal(ArgToString(args, 0), ArgToString(args, 1), ArgToReal(args, 2)); }

KV_BUILTIN(F_ini_key_exists) {
  IniFile* ini = CurrentOrReport(kIniReadUndefinedText);
  if (ini == nullptr) return;
  Result_Flag(result, ini->FindKey(ArgText(args, 0), ArgText(args, 1)) != nullptr);
}

KV_BUILTIN(F_ini_section_exists) {
  IniFile* ini = CurrentOrReport(kIniReadUndefinedText);
  if (ini == nullptr) return;
  Result_Flag(result, ini->FindSection(ArgText(args, 0)) != nullptr);
}

KV_BUILTIN(F_ini_key_delete) {
  IniFile* ini = CurrentOrReport(kIniChangeUndefinedText);
  if (ini != nullptr) ini->DeleteKey(ArgText(args, 0), ArgText(args, 1));
}

KV_BUILTIN(F_ini_section_delete) {
  IniFile* ini = CurrentOrReport(kIniChangeUndefinedText);
  if (ini != nullptr) ini->DeleteSection(ArgText(args, 0));
}

}  // namespace

void RegisterIniFunctions() {
  static constexpr BuiltinRow kIniBuiltins[] = {
      {"ini_open_from_string", F_ini_open_from_string, 1, 0},
      {"ini_open", F_ini_open, 1, 0},
      {"ini_close", F_ini_close, 0, 0},
      {"ini_read_string", F_ini_read_string, 3, 0},
      {"ini_read_real", F_ini_read_real, 3, 0},
      {"ini_write_string", F_ini_write_string, 3, 0},
      {"ini_write_real", F_ini_write_real, 3, 0},
      {"ini_key_exists", F_ini_key_exists, 2, 0},
      {"ini_section_exists", F_ini_section_exists, 1, 0},
      {"ini_key_delete", F_ini_key_delete, 2, 0},
      {"ini_section_delete", F_ini_section_delete, 1, 0},
  };
  RegisterBuiltinRows(kIniBuiltins);
}

}  // namespace kv
