#include "engine/data/files/ini_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "engine/base/file_io.h"

namespace kv {

IniFile::IniFile(const char* name) {
  if (name == nullptr) return;
  fileName_ = name;
  std::optional<FileBytes> bytes =
      LoadSave_SaveFileExists(name) ? LoadSave_ReadSaveFile(name) : LoadSave_ReadBundleFile(name);
  if (bytes) {
    Ini_ParseText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), sections_);
  }
}

void IniFile::OpenFromString(std::string_view text) { Ini_ParseText(text, sections_); }

IniSection* IniFile::FindSectionMutable(std::string_view section) {
  for (auto it = sections_.rbegin(); it != sections_.rend(); ++it) {
    if (it->name == section) return &*it;
  }
  return nullptr;
}

IniKey* IniFile::FindKeyMutable(std::string_view section, std::string_view key) {
  IniSection* s = FindSectionMutable(section);
  if (s == nullptr) return nullptr;
  for (auto it = s->keys.rbegin(); it != s->keys.rend(); ++it) {
    if (it->name == key) return &*it;
  }
  return nullptr;
}

const IniSection* IniFile::FindSection(std::string_view section) const {
  return const_cast<IniFile*>(this)->FindSectionMutable(section);
}

const IniKey* IniFile::FindKey(std::string_view section, std::string_view key) const {
  return const_cast<IniFile*>(this)->FindKeyMutable(section, key);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  const IniKey* k = FindKey(section, key);
  return k != nullptr ? k->value : std::string(fallback);
}

int IniFile::ReadInt(std::string_view section, std::string_view key, int fallback) const {
  const IniKey* k = FindKey(section, key);
  if (k == nullptr) return fallback;
  // atoi's reading, without its undefined result on overflow.
  const long long v = std::strtoll(k->value.c_str(), nullptr, 10);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int>(v);
}

bool IniFile::WriteKey(const char* section, const char* key, const char* value) {
  dirty_ = true;
  if (section != nullptr && std::strcmp(section, "SYSTEM_COMMAND") == 0) {
    if (key != nullptr && value != nullptr && std::strcmp(key, "INI_FILE_FLUSH") == 0 && std::strcmp(value, "NOW") == 0) {
      ToText();
    }
    return true;
  }
  if (section == nullptr || key == nullptr) return false;
  IniKey* k = FindKeyMutable(section, key);
  if (k == nullptr) {
    IniSection* s = FindSectionMutable(section);
    if (s == nullptr) {
      sections_.push_back(IniSection{section, {}});
      s = &sections_.back();
    }
    s->keys.push_back(IniKey{key, {}});
    k = &s->keys.back();
  }
  k->value = value != nullptr ? value : "";
  return true;
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
  IniSection* s = FindSectionMutable(section);
  if (s == nullptr) return false;
  for (auto it = s->keys.rbegin(); it != s->keys.rend(); ++it) {
    if (it->name == key) {
      s->keys.erase(std::next(it).base());
      dirty_ = true;
      return true;
    }
  }
  return false;
}

bool IniFile::DeleteSection(std::string_view section) {
  for (auto it = sections_.rbegin(); it != sections_.rend(); ++it) {
    if (it->name == section) {
      sections_.erase(std::next(it).base());
      dirty_ = true;
      return true;
    }
  }
  return false;
}

size_t IniFile::TextSize() const {
  size_t n = 0;
  for (const IniSection& s : sections_) {
    n += s.name.size() + 4;
    for (const IniKey& k : s.keys) n += k.name.size() + k.value.size() + 5;
  }
  return n;
}

std::string IniFile::BuildText() const {
  std::string text;
  text.reserve(TextSize());
  for (auto s = sections_.rbegin(); s != sections_.rend(); ++s) {
    text += '[';
    text += s->name;
    text += "]\r\n";
    for (auto k = s->keys.rbegin(); k != s->keys.rend(); ++k) {
      text += k->name;
      text += "=\"";
      text += k->value;
      text += "\"\r\n";
    }
  }
  return text;
}

std::string IniFile::ToText() {
  std::string text = BuildText();
  if (dirty_ && fileName_) {
    // The save layer maps the name and makes the folders below the save
    // path only; a failed write is not reported to the script.
    LoadSave_WriteFile(fileName_->c_str(), text.data(), text.size());
  }
  dirty_ = false;
  return text;
}

}  // namespace kv
