// Text helpers of the message and text-drawing built-ins.
#include <string>

#include "engine/core/utf8.h"
#include "engine/world/game_builtins.h"
#include "engine/world/world_state.h"

namespace kv {

int Dialog_ConvertHashNewlines(std::string* text) {
  if (!text) return 0;
  if (World_Modes().layerEra) return Utf8_Length(text->c_str());
  std::string out;
  out.reserve(text->size());
  int count = 0;
  bool afterBackslash = false;  // the last character written is a '\' taken from the text
  const char* cursor = text->c_str();
  while (*cursor != '\0') {
    const uint16_t c = Utf8_DecodeChar(&cursor);
    if (c == '#') {
      if (afterBackslash) {
        out.back() = '#';  // "\#" is a literal '#'
      } else {
        out.push_back('\r');
        ++count;
      }
      afterBackslash = false;
      continue;
    }
    char bytes[4];
    char* end = bytes;
    Utf8_EncodeChar(&end, c);
    out.append(bytes, end);
    ++count;
    afterBackslash = c == '\\';
  }
  *text = std::move(out);
  return count;
}

int Text_CountLines(const char* text) {
  if (!text) return 0;
  int lines = 0;
  char previous = '\0';
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\r' || (*p == '\n' && previous != '\r')) ++lines;
    previous = *p;
  }
  return lines;
}

}  // namespace kv
