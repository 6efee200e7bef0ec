#include <gtest/gtest.h>

#include <string>

#include "engine/data/files/ini_current.h"
#include "engine/data/files/ini_file.h"
#include "tests/engine/data/files/files_test_support.h"

namespace kv::test {
namespace {

// The lists in the order lookups walk them: "s{k=v,k2=v2}" per section.
std::string Dump(const IniFile& ini) {
  std::string out;
  for (auto s = ini.sections().rbegin(); s != ini.sections().rend(); ++s) {
    out += s->name + "{";
    for (auto k = s->keys.rbegin(); k != s->keys.rend(); ++k) {
      if (k != s->keys.rbegin()) out += ",";
      out += k->name + "=" + k->value;
    }
    out += "}";
  }
  return out;
}

std::string Parse(const std::string& text) {
  IniFile ini;
  ini.OpenFromString(text);
  return Dump(ini);
}

struct ParseCase {
  const char* what;
  std::string text;
  const char* lists;
};

TEST(IniParse, FollowsTheTextRules) {
  const ParseCase cases[] = {
      {"comment after value", "[s]\nkey = value ; note\n", "s{key=value}"},
      {"apostrophes keep marks", "[s]\nk='a;b#c' rest\n", "s{k=a;b#c}"},
      {"quotes, rest ignored", "[s]\nk=\"x y\" trailing ; c\n", "s{k=x y}"},
      {"key= then line end drops it", "[s]\nk=\nj=1\n", "s{j=1}"},
      {"key= comment only drops it", "[s]\nk= ; c\nj=1\n", "s{j=1}"},
      {"two quotes: empty value", "[s]\nk=\"\"\n", "s{k=}"},
      {"key= at the very end", "[s]\nk=", "s{k=}"},
      {"line without = joins next name", "[s]\r\nword\r\na=1\r\n", "s{word\r\na=1}"},
      {"keys before first section lost", "a=1\n[s]\nb=2", "s{b=2}"},
      {"repeats: later found first", "[s]\nk=1\n[s]\nk=2\nk=3\n", "s{k=3,k=2}s{k=1}"},
      {"unclosed header ends the parse", "[a]\nx=1\n[b\ny=2\n", "a{x=1}"},
      {"byte-order mark skipped", "\xEF\xBB\xBF[s]\nk=v\n", "s{k=v}"},
      {"names keep case", "[s]\nVolume=1\nvolume=2\n", "s{volume=2,Volume=1}"},
      {"header name untrimmed", "[ a b ]\nk=v", " a b {k=v}"},
      {"empty header name", "[]\nk=v", "{k=v}"},
      {"tabs and blanks cut from value", "[s]\nk=v \t\n", "s{k=v}"},
      {"hash comment line", "[s]\n# k=1\nj=2\n", "s{j=2}"},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(Parse(c.text), c.lists) << c.what;
}

TEST(IniParse, LineEndsDoNotChangeTheLists) {
  const std::string lf = "; top\n[a]\nx = 1 # one\ny='2'\n\n[b]\nz=3\n";
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(Parse(lf), Parse(crlf));
  EXPECT_EQ(Parse(lf), "b{z=3}a{y=2,x=1}");
}

// Corrupt and truncated texts give some ini and never a fault.
TEST(IniParse, SurvivesCorruptAndTruncatedText) {
  struct Case {
    const char* what;
    std::string text;
    std::string lists;
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"no header", "k=v\nj=w\n", ""},
      {"lone bracket", "[", ""},
      {"brackets only", "[[[", ""},
      {"close before open", "]x[", ""},
      {"equals only", "[s]\n=", "s{=}"},
      {"cut inside quote", "[s]\nk=\"abc", "s{k=abc}"},
      {"cut after name", "[s]\nkey", "s{}"},
      {"cut inside header", "[s]\nk=1\n[t", "s{k=1}"},
      {"zero byte kept", std::string("[s]\nk=a\0b\n", 10), std::string("s{k=a\0b}", 8)},
      {"comment to the end", "[s]\n;", "s{}"},
      {"lone CR ends value", "[s]\rk=\r", "s{}"},
      {"binary noise", std::string("\xFF\x00[\x01]=\"\xFE\n", 9), "\x01{=\xFE}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.text), c.lists) << c.what;
}

TEST(IniFileObject, WritesDeletesAndSizesItsText) {
  IniFile ini;
  EXPECT_FALSE(ini.dirty());
  EXPECT_TRUE(ini.WriteKey("a", "x", "1"));
  EXPECT_TRUE(ini.WriteKey("b", "y", nullptr));
  EXPECT_TRUE(ini.WriteKey("a", "z", "2"));
  EXPECT_TRUE(ini.WriteKey("a", "x", "3"));  // replaces in place
  EXPECT_FALSE(ini.WriteKey(nullptr, "x", "1"));
  EXPECT_FALSE(ini.WriteKey("a", nullptr, "1"));
  EXPECT_EQ(Dump(ini), "b{y=}a{z=2,x=3}");
  EXPECT_EQ(ini.ReadString("a", "x", "d"), "3");
  EXPECT_EQ(ini.ReadString("a", "q", "d"), "d");
  EXPECT_EQ(ini.ReadInt("a", "z", -1), 2);
  EXPECT_EQ(ini.ReadInt("nope", "z", -1), -1);

  const std::string text = ini.ToText();
  EXPECT_EQ(text, "[b]\r\ny=\"\"\r\n[a]\r\nz=\"2\"\r\nx=\"3\"\r\n");
  EXPECT_EQ(ini.TextSize(), text.size());
  EXPECT_FALSE(ini.dirty());

  EXPECT_FALSE(ini.DeleteKey("a", "missing"));
  EXPECT_FALSE(ini.DeleteSection("missing"));
  EXPECT_FALSE(ini.dirty());
  EXPECT_TRUE(ini.DeleteKey("a", "z"));
  EXPECT_TRUE(ini.DeleteSection("b"));
  EXPECT_TRUE(ini.dirty());
  EXPECT_EQ(Dump(ini), "a{x=3}");
}

using IniFilesTest = FilesTest;

TEST_F(IniFilesTest, OpenWriteCloseWritesInListOrder) {
  PutSave("p.ini", "[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n");
  Call("ini_open", {"p.ini"});
  Call("ini_write_real", {"c", "w", 1});
  Val text = Call("ini_close");
  const std::string expected = "[c]\r\nw=\"1.000000\"\r\n[b]\r\nz=\"3\"\r\n[a]\r\ny=\"2\"\r\nx=\"1\"\r\n";
  EXPECT_EQ(text.str(), expected);
  EXPECT_EQ(SaveText("p.ini"), expected);
  EXPECT_TRUE(NothingReported());
}

TEST_F(IniFilesTest, ReadingOnlyNeverWrites) {
  const std::string original = "; keep me\n[a]\nx = 1\n";
  PutSave("r.ini", original);
  PutGame("g.ini", original);
  for (const char* name : {"r.ini", "g.ini"}) {
    Call("ini_open", {name});
    EXPECT_EQ(CallReal("ini_read_real", {"a", "x", 0}), 1);
    Call("ini_close");
  }
  EXPECT_EQ(SaveText("r.ini"), original);
  EXPECT_FALSE(SaveExists("g.ini"));
  EXPECT_EQ(kv::testing::ReadText(GamePath("g.ini")), original);
}

TEST_F(IniFilesTest, WritesGoToTheSaveAreaWithFoldersOnlyThere) {
  PutGame("shipped.ini", "[a]\nx=1\n");
  Call("ini_open", {"shipped.ini"});
  Call("ini_write_string", {"a", "y", "2"});
  Call("ini_open", {"sub/dir/new.ini"});  // closes (and writes) the first
  EXPECT_EQ(SaveText("shipped.ini"), "[a]\r\ny=\"2\"\r\nx=\"1\"\r\n");
  EXPECT_EQ(kv::testing::ReadText(GamePath("shipped.ini")), "[a]\nx=1\n");

  EXPECT_EQ(Call("ini_read_string", {"a", "b", "none"}).str(), "none");
  Call("ini_write_real", {"s", "k", 2.5});
  Call("ini_close");
  EXPECT_EQ(SaveText("sub/dir/new.ini"), "[s]\r\nk=\"2.500000\"\r\n");
  EXPECT_FALSE(kv::testing::Exists(GamePath("sub")));
}

TEST_F(IniFilesTest, BuiltinsConvertAsScriptsExpect) {
  Call("ini_open_from_string", {"[s]\nn=12abc\nw=abc\nt=hello\n"});
  EXPECT_EQ(CallReal("ini_read_real", {"s", "n", 0}), 12);
  EXPECT_EQ(CallReal("ini_read_real", {"s", "w", 5}), 0);
  EXPECT_EQ(CallReal("ini_read_real", {"s", "missing", 7}), 7);
  EXPECT_EQ(Call("ini_read_string", {"s", "t", ""}).str(), "hello");
  EXPECT_EQ(Call("ini_read_string", {"s", "missing", 3}).str(), "3");
  EXPECT_EQ(Call("ini_read_string", {"s", "missing", 2.5}).str(), "2.50");
  Call("ini_write_string", {"s", "v", 2.5});
  EXPECT_EQ(Call("ini_read_string", {"s", "v", ""}).str(), "2.50");
  EXPECT_EQ(CallReal("ini_key_exists", {"s", "t"}), 1);
  EXPECT_EQ(CallReal("ini_key_exists", {"s", "T"}), 0);
  EXPECT_EQ(CallReal("ini_section_exists", {"s"}), 1);
  Call("ini_key_delete", {"s", "t"});
  EXPECT_EQ(CallReal("ini_key_exists", {"s", "t"}), 0);
  Call("ini_section_delete", {"s"});
  EXPECT_EQ(CallReal("ini_section_exists", {"s"}), 0);
  EXPECT_TRUE(NothingReported());
  EXPECT_EQ(Call("ini_close").str(), "");
}

TEST_F(IniFilesTest, FlushCommandWritesAtOnceAndStoresNothing) {
  Call("ini_open", {"f.ini"});
  Call("ini_write_string", {"a", "k", "v"});
  EXPECT_FALSE(SaveExists("f.ini"));
  Call("ini_write_string", {"SYSTEM_COMMAND", "INI_FILE_FLUSH", "NOW"});
  EXPECT_EQ(SaveText("f.ini"), "[a]\r\nk=\"v\"\r\n");
  EXPECT_EQ(CallReal("ini_section_exists", {"SYSTEM_COMMAND"}), 0);
}

TEST_F(IniFilesTest, WithoutAnIniEachBuiltinReportsAndKeepsItsResult) {
  struct Case {
    const char* name;
    std::initializer_list<Val> args;
    const char* message;
  };
  const Case cases[] = {
      {"ini_read_string", {"a", "b", "c"}, kIniReadUndefinedText},
      {"ini_write_string", {"a", "b", "c"}, kIniReadUndefinedText},
      {"ini_write_real", {"a", "b", 1}, kIniReadUndefinedText},
      {"ini_key_exists", {"a", "b"}, kIniReadUndefinedText},
      {"ini_section_exists", {"a"}, kIniReadUndefinedText},
      {"ini_key_delete", {"a", "b"}, kIniChangeUndefinedText},
      {"ini_section_delete", {"a"}, kIniChangeUndefinedText},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Call(c.name, c.args).undefined()) << c.name;
    EXPECT_TRUE(Reported(c.message)) << c.name;
  }
  EXPECT_EQ(CallReal("ini_read_real", {"a", "b", 4}), 4);
  EXPECT_TRUE(Reported(kIniReadUndefinedText));
  EXPECT_EQ(Call("ini_close").str(), "");
  EXPECT_TRUE(NothingReported());
  EXPECT_EQ(Ini_Open(nullptr), nullptr);
}

}  // namespace
}  // namespace kv::test
