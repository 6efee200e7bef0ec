#include "engine/data/files/ini_current.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/error_report.h"

namespace kv {

namespace {

std::unique_ptr<IniFile>& Current() {
  static std::unique_ptr<IniFile> ini;
  return ini;
}

void CloseCurrent() {
  if (Current()) Current()->ToText();
  Current().reset();
}

}  // namespace

IniFile* Ini_Current() { return Current().get(); }

IniFile* Ini_Open(const char* name) {
  if (name == nullptr) return nullptr;
  CloseCurrent();
  Current() = std::make_unique<IniFile>(name);
  return Current().get();
}

IniFile* Ini_OpenFromString(const char* text) {
  CloseCurrent();
  Current() = std::make_unique<IniFile>();
  Current()->OpenFromString(text != nullptr ? text : "");
  return Current().get();
}

std::string Ini_Close() {
  if (!Current()) return std::string();
  std::string text = Current()->ToText();
  Current().reset();
  return text;
}

double Ini_ReadReal(const char* section, const char* key, double fallback) {
  IniFile* ini = Ini_Current();
  if (ini == nullptr) {
    ShowError(kIniReadUndefinedText, false);
    return fallback;
  }
  const IniKey* k = ini->FindKey(section != nullptr ? section : "", key != nullptr ? key : "");
  if (section == nullptr || key == nullptr || k == nullptr) return fallback;
  return std::atof(k->value.c_str());
}

void Ini_WriteReal(const char* section, const char* key, double value) {
  IniFile* ini = Ini_Current();
  if (ini == nullptr) {
    ShowError(kIniReadUndefinedText, false);
    return;
  }
  char text[256];
  std::snprintf(text, sizeof text, "%f", value);
  ini->WriteKey(section, key, text);
}

}  // namespace kv
