// Comma-separated text files read into a table of text cells (the grid
// built-in wraps the table into a grid).
//
// Lines end at "\r\n", "\r" or "\n"; text after the last line break is a
// line too. The column count is the field count of the first line; fields
// beyond it are dropped. A field may be quoted: a quote opens a quoted
// stretch at the start of a line or right after a comma and closes it right
// before a comma or the end of the line; inside, commas are kept and a
// doubled quote gives one quote. An empty line gives one empty field.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct CsvTable {
  int columns = 0;
  // One entry per line; each holds at most `columns` fields (a short line
  // leaves the cells after its last field unset).
  std::vector<std::vector<std::string>> rows;
};

// The fields of one line (without its line break).
std::vector<std::string> Csv_SplitLine(std::string_view line);

// Parses a whole text; nothing when it holds no line at all (empty text).
std::optional<CsvTable> Csv_Parse(std::string_view text);

// Reads a script file name from its save path when it exists in the save
// area, else from its read path, and parses it; nothing when the file exists
// in neither place or is empty.
std::optional<CsvTable> Csv_LoadTable(const char* name);

}  // namespace kv
