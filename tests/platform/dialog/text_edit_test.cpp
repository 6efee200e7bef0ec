// The edit field's text: typing, the editing keys, the byte limit and
// multi-byte characters, and what a paste lets in.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/dialog/text_edit.h"

namespace kv::dialogs {
namespace {

TEST(TextEditTest, EditingKeysWorkOnWholeCharacters) {
  struct Case {
    const char* name;
    std::function<void(TextEdit&)> edit;
    const char* text;
    size_t cursor;
  } cases[] = {
      {"typing appends", [](TextEdit& e) { e.Insert("ab"); e.Insert("c"); }, "abc", 3},
      {"backspace takes the character before", [](TextEdit& e) { e.Insert("abc"); e.Backspace(); }, "ab", 2},
      {"left then insert", [](TextEdit& e) { e.Insert("ac"); e.Left(); e.Insert("b"); }, "abc", 2},
      {"home then delete", [](TextEdit& e) { e.Insert("xabc"); e.Home(); e.Delete(); }, "abc", 0},
      {"end after home", [](TextEdit& e) { e.Insert("ab"); e.Home(); e.End(); e.Insert("c"); }, "abc", 3},
      {"backspace at the start does nothing", [](TextEdit& e) { e.Insert("a"); e.Home(); e.Backspace(); }, "a", 0},
      {"delete at the end does nothing", [](TextEdit& e) { e.Insert("a"); e.Delete(); }, "a", 1},
      {"a two-byte character goes at once", [](TextEdit& e) { e.Insert("a\xC3\xA9"); e.Backspace(); }, "a", 1},
      {"left steps over a three-byte character",
       [](TextEdit& e) { e.Insert("\xE2\x82\xAC"); e.Left(); e.Insert("x"); }, "x\xE2\x82\xAC", 1},
      {"delete takes a whole character",
       [](TextEdit& e) { e.Insert("\xE2\x82\xAC" "b"); e.Home(); e.Delete(); }, "b", 0},
      {"a paste stops at its first line break", [](TextEdit& e) { e.Insert("one\r\ntwo"); }, "one", 3},
      {"control characters are dropped", [](TextEdit& e) { e.Insert("a\tb\x7F" "c"); }, "abc", 3},
      {"moving into a character lands on its start",
       [](TextEdit& e) { e.Insert("a\xC3\xA9z"); e.MoveTo(2); e.Insert("-"); }, "a-\xC3\xA9z", 2},
  };
  for (const Case& c : cases) {
    TextEdit e;
    c.edit(e);
    EXPECT_EQ(e.text(), c.text) << c.name;
    EXPECT_EQ(e.cursor(), c.cursor) << c.name;
  }
}

TEST(TextEditTest, TheLimitKeepsWholeCharacters) {
  TextEdit e("", 5);
  e.Insert("abcd\xC3\xA9");  // 6 bytes: the two-byte character does not fit
  EXPECT_EQ(e.text(), "abcd");
  e.Insert("x");
  EXPECT_EQ(e.text(), "abcdx");
  e.Insert("y");
  EXPECT_EQ(e.text(), "abcdx") << "full";
  TextEdit start("a long default", 6);
  EXPECT_EQ(start.text(), "a long");
  EXPECT_EQ(start.cursor(), 6u) << "a set text leaves the cursor at its end";
}

TEST(TextEditTest, BrokenSequencesReadAsReplacementCharacters) {
  const std::string text = "a\xC3" "b\xFF";
  size_t at = 0;
  EXPECT_EQ(Utf8Next(text, &at), 'a');
  EXPECT_EQ(Utf8Next(text, &at), 0xFFFDu) << "a lead byte without its continuation";
  EXPECT_EQ(Utf8Next(text, &at), 'b');
  EXPECT_EQ(Utf8Next(text, &at), 0xFFFDu);
  EXPECT_EQ(at, text.size());
}

}  // namespace
}  // namespace kv::dialogs
