// Line breaks for languages written without spaces. The game's texts start
// a new line at "#", and wrapped drawing breaks only at spaces, so these
// insert breaks by counting characters (code points, 1-based positions).
#include <array>
#include <string_view>

#include "game/core/api/api.h"

using namespace kv::game;

// scr_linebreak(text, maxLine, maxBack): after more than maxLine counted
// characters a "#" goes before the nearest space at most maxBack characters
// back, else before the last character counted. A "#" in the text restarts
// the count. Works in the caller's text, insert, go, prev and str; the
// caller's text ends as the result.
GAME_SCRIPT(scr_linebreak) {
  Val maxLine = args[1];
  Val maxBack = args[2];
  c[v::insert] = 0;
  c[v::go] = 0;
  c[v::prev] = 0;
  c[v::text] = args[0];
  const int32_t rounds = i32(bi::string_length(c, c[v::text]));
  for (int32_t round = 0; round < rounds; ++round) {
    if (c[v::insert] > maxLine) {
      c[v::prev] = 0;
      for (;;) {
        c[v::str] = bi::string_char_at(c, c[v::text], c[v::go] - c[v::prev]);
        if (c[v::str] == " ") break;
        c[v::prev] += 1;
        if (c[v::prev] > maxBack) {
          c[v::prev] = 0;
          break;
        }
      }
      c[v::text] = bi::string_insert(c, "#", c[v::text], c[v::go] - c[v::prev]);
      c[v::insert] = 0;
    }
    c[v::insert] += 1;
    c[v::go] += 1;
    if (bi::string_char_at(c, c[v::text], c[v::go]) == "#") c[v::insert] = 0;
  }
  return c[v::text];
}

// scr_linebreak_jp(text, maxChars [, useSpace [, markerMode]]): punctuation
// mode breaks after one of six CJK marks once more than maxChars characters
// were counted; marker mode puts a break before each lone "#". The break is
// "#", or a space with useSpace.
GAME_SCRIPT(scr_linebreak_jp) {
  static constexpr std::array<std::string_view, 6> kMarks = {"\u3002", "\u3001", "\uFF01",
                                                             "\uFF1F", "\u2026", "\uFF0C"};
  Val text = args[0];
  Val maxChars = args[1];
  const bool useSpace = args.count() > 2 && truthy(args[2]);
  const bool markerMode = args.count() > 3 && truthy(args[3]);
  Val breakChar = useSpace ? " " : "#";
  auto at = [&](const Val& position) { return bi::string_char_at(c, text, position); };
  auto isMark = [&](const Val& ch) {
    for (std::string_view mark : kMarks) {
      if (ch == mark) return true;
    }
    return false;
  };

  int count = 0;
  const int32_t length = i32(bi::string_length(c, text));
  for (int32_t i = 0; i < length; ++i) {
    if (count <= num(maxChars) && !markerMode) {
      ++count;
      continue;
    }
    Val ch = at(i);
    if (markerMode) {
      Val before = at(i - 1), after = at(i + 1);
      if (ch == "#" && before != " " && before != "#" && after != " " && after != "#" &&
          Val(i) < bi::string_length(c, text) - 2) {
        text = bi::string_insert(c, breakChar, text, i);
        count = 0;
        continue;
      }
    } else if (isMark(ch)) {
      Val after = at(i + 1);
      if (after != " " && after != "#" && Val(i) < bi::string_length(c, text) - 2) {
        text = bi::string_insert(c, breakChar, text, i + 1);
        count = 0;
        continue;
      }
    }
    ++count;
  }
  return text;
}
