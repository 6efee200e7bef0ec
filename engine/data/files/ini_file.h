// The ini object: sections of key = value pairs parsed from a text, kept in
// memory, and written back as a whole text when something changed.
//
// Text format as parsed:
//   - an optional UTF-8 byte-order mark is skipped;
//   - blanks (space, tab, CR, LF) and comments ('#' or ';' to the line end)
//     separate items; everything before the first '[' is ignored;
//   - "[name]" opens a section (the name is taken as it stands, untrimmed);
//   - a key name runs to the next '=' (line ends included, trailing blanks
//     and comment marks cut); nothing but blanks or a comment after '='
//     drops the key;
//   - a value starting with '"' or '\'' runs to the same quote (or the line
//     end), the rest of its line is ignored; any other value runs to the line
//     end or a comment mark, trailing blanks cut.
// Text form as written: "[name]" CR LF, then name="value" CR LF per key; no
// comments, blank lines or byte-order mark.
//
// Order: a parsed or new section (key) goes in front of its list, lookups
// take the first match from the front, and the text is written in list
// order; so each load and write-back reverses the order of the file, newly
// written entries first. Names compare byte for byte (case counts).
//
// The parser works on its own copy of the text and never reads past it, so
// any byte sequence (truncated, binary, unbalanced brackets or quotes) gives
// some ini and never a fault.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct IniKey {
  std::string name;
  std::string value;
};

struct IniSection {
  std::string name;
  // Stored oldest first: the list's front is the back of the vector.
  std::vector<IniKey> keys;
};

class IniFile {
 public:
  // An empty ini without a file name (never written).
  IniFile() = default;
  // Loads the script file name: from the save area when the file is there,
  // else from the read area; a file found nowhere gives an empty ini that
  // keeps the name (the first write and close creates it in the save area).
  explicit IniFile(const char* name);

  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  // Parses a text into this ini (sections add to those already held).
  void OpenFromString(std::string_view text);

  // The section or key, or null. Lookups take the front-most match.
  const IniSection* FindSection(std::string_view section) const;
  const IniKey* FindKey(std::string_view section, std::string_view key) const;

  // The value text, or `fallback` when the key is missing.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  // The value read as the C library's atoi does, or `fallback`.
  int ReadInt(std::string_view section, std::string_view key, int fallback) const;

  // Stores a copy of the value (null stores ""), creating section and key in
  // front of their lists when missing, and marks the ini dirty. Section
  // "SYSTEM_COMMAND" stores nothing: key "INI_FILE_FLUSH" with value "NOW"
  // writes the file at once. False only for a null section or key.
  bool WriteKey(const char* section, const char* key, const char* value);

  // Remove a key / a whole section; true (and dirty) when something went.
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

  // The whole text. When dirty and named, first writes the text to the
  // name's save path (folders made there); the dirty flag is cleared
  // whatever the write gave.
  std::string ToText();
  // Bytes ToText produces.
  size_t TextSize() const;

  bool dirty() const { return dirty_; }
  const std::optional<std::string>& fileName() const { return fileName_; }
  // Sections oldest first (the list's front is the back).
  const std::vector<IniSection>& sections() const { return sections_; }

 private:
  IniSection* FindSectionMutable(std::string_view section);
  IniKey* FindKeyMutable(std::string_view section, std::string_view key);
  std::string BuildText() const;

  std::optional<std::string> fileName_;
  std::vector<IniSection> sections_;
  bool dirty_ = false;
};

// The parse itself: appends the sections and keys found in `text` to
// `sections` (front-insertion order, as IniFile keeps them).
void Ini_ParseText(std::string_view text, std::vector<IniSection>& sections);

}  // namespace kv
