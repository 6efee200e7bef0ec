#include "engine/data/files/file_text_io.h"

namespace kv {

std::string File_ReadLineText(LoadSave_File* file, size_t maxBytes, bool consumeEnd) {
  std::string text;
  size_t taken = 0;
  while (taken < maxBytes && !LoadSave_FEoln(file)) {
    const int c = LoadSave_FGetc(file);
    ++taken;
    if (c != 0xFF) text += static_cast<char>(c);
  }
  if (consumeEnd && taken < maxBytes && !LoadSave_FEof(file)) {
    if (LoadSave_FGetc(file) == '\r' && !LoadSave_FEof(file) && file->bytes()[static_cast<size_t>(file->cursor())] == '\n')
      LoadSave_FGetc(file);
  }
  return text;
}

std::string File_ReadThroughLineEnd(LoadSave_File* file, size_t maxBytes) {
  std::string text;
  while (text.size() < maxBytes && !LoadSave_FEof(file)) {
    const int c = LoadSave_FGetc(file);
    text += static_cast<char>(c);
    if (c == '\n') break;
  }
  return text;
}

}  // namespace kv
