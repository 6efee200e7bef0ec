#include "engine/base/csv.h"

#include "engine/base/file_io.h"
#include "engine/base/save_area.h"

namespace kv {

std::vector<std::string> Csv_SplitLine(std::string_view line) {
  std::vector<std::string> fields;
  std::string current;
  bool quoted = false;
  bool strayPending = false;  // a lone quote inside a field: the first is dropped, the second kept
  const size_t n = line.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = line[i];
    if (c == '"') {
      if (!quoted && (i == 0 || line[i - 1] == ',')) {
        quoted = true;
      } else if (quoted && (i + 1 == n || line[i + 1] == ',')) {
        quoted = false;
      } else if (!strayPending) {
        strayPending = true;
      } else {
        strayPending = false;
        current += '"';
      }
      continue;
    }
    if (c == ',' && !quoted) {
      fields.push_back(std::move(current));
      current.clear();
      strayPending = false;
      continue;
    }
    current += c;
  }
  fields.push_back(std::move(current));
  return fields;
}

std::optional<CsvTable> Csv_Parse(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));  // a last line without a break
  if (lines.empty()) return std::nullopt;

  CsvTable table;
  table.columns = static_cast<int>(Csv_SplitLine(lines[0]).size());
  table.rows.reserve(lines.size());
  for (std::string_view line : lines) {
    std::vector<std::string> fields = Csv_SplitLine(line);
    if (fields.size() > static_cast<size_t>(table.columns)) fields.resize(static_cast<size_t>(table.columns));
    table.rows.push_back(std::move(fields));
  }
  return table;
}

std::optional<CsvTable> Csv_LoadTable(const char* name) {
  if (name == nullptr) return std::nullopt;
  std::optional<FileBytes> bytes;
  if (LoadSave_SaveFileExists(name)) {
    bytes = LoadSave_ReadSaveFile(name);
  } else if (LoadSave_BundleFileExists(name)) {
    bytes = LoadSave_ReadBundleFile(name);
  }
  if (!bytes) return std::nullopt;
  return Csv_Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace kv
