#include "engine/base/file_stream.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

#include "tests/engine/base/save_area_fixture.h"

namespace kv::testing {
namespace {

class FileStreamTest : public SaveAreaTest {};

TEST_F(FileStreamTest, ReadOfMissingFileFailsButWriteCreatesItInTheSaveArea) {
  EXPECT_EQ(LoadSave_FOpen("new.txt", "r"), nullptr);
  auto stream = LoadSave_FOpen("new.txt", "w");
  ASSERT_NE(stream, nullptr);
  EXPECT_FALSE(Exists(P("save/new.txt"))) << "nothing reaches the disk before close";
  EXPECT_TRUE(LoadSave_FClose(std::move(stream)));
  EXPECT_TRUE(Exists(P("save/new.txt")));
  EXPECT_EQ(ReadText(P("save/new.txt")), "");
  EXPECT_FALSE(Exists(P("game/new.txt")));
  // A later read finds it through the save path.
  auto again = LoadSave_FOpen("new.txt", "r");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(LoadSave_FEof(again.get()));
}

TEST_F(FileStreamTest, WriteModeStartsEmptyAndNestedFoldersAreMade) {
  WriteText(P("save/old.txt"), "old bytes");
  auto stream = LoadSave_FOpen("old.txt", "wb");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->bytes().size(), 0u);
  LoadSave_FWrite("new", 1, 3, stream.get());
  EXPECT_TRUE(LoadSave_FClose(std::move(stream)));
  EXPECT_EQ(ReadText(P("save/old.txt")), "new");

  auto nested = LoadSave_FOpen("slots\\one\\data.bin", "w");
  LoadSave_FWrite("x", 1, 1, nested.get());
  EXPECT_TRUE(LoadSave_FClose(std::move(nested)));
  EXPECT_EQ(ReadText(P("save/slots/one/data.bin")), "x");
}

TEST_F(FileStreamTest, TextModeSkipsByteOrderMarkOnlyInTextMode) {
  WriteText(P("game/bom.txt"), "\xEF\xBB\xBFhi");
  auto text = LoadSave_FOpen("bom.txt", "rt");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(LoadSave_FGetc(text.get()), 'h');
  auto binary = LoadSave_FOpen("bom.txt", "r");
  ASSERT_NE(binary, nullptr);
  EXPECT_EQ(LoadSave_FGetc(binary.get()), 0xEF);
}

TEST_F(FileStreamTest, ProgramSideIsReadFirstAndAppendRewritesWholeFileInSaveArea) {
  WriteText(P("game/log.txt"), "program");
  WriteText(P("save/log.txt"), "saved");
  auto read = LoadSave_FOpen("log.txt", "r");
  char buffer[16] = {};
  EXPECT_EQ(LoadSave_FRead(buffer, 1, sizeof buffer, read.get()), 7u);
  EXPECT_STREQ(buffer, "program");

  std::remove(P("game/log.txt").c_str());
  auto append = LoadSave_FOpen("log.txt", "a");
  ASSERT_NE(append, nullptr);
  EXPECT_EQ(LoadSave_FTell(append.get()), 5);
  LoadSave_FPuts(append.get(), "+more");
  EXPECT_TRUE(LoadSave_FClose(std::move(append)));
  EXPECT_EQ(ReadText(P("save/log.txt")), "saved+more");
}

TEST_F(FileStreamTest, PutsTurnsLoneLineFeedsIntoCrLf) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {{"a\nb", "a\r\nb"}, {"a\r\nb", "a\r\nb"}, {"\n", "\r\n"}, {"x\n\ny", "x\r\n\r\ny"}, {"", ""}};
  for (const auto& c : cases) {
    auto stream = LoadSave_FOpen("puts.txt", "w");
    EXPECT_EQ(LoadSave_FPuts(stream.get(), c.in), std::strlen(c.out)) << c.in;
    ASSERT_TRUE(LoadSave_FClose(std::move(stream)));
    EXPECT_EQ(ReadText(P("save/puts.txt")), c.out);
  }
}

TEST_F(FileStreamTest, CursorRulesAtTheEnd) {
  WriteText(P("game/ab.txt"), "a\r\n");
  auto stream = LoadSave_FOpen("ab.txt", "r");
  EXPECT_FALSE(LoadSave_FEoln(stream.get()));
  EXPECT_EQ(LoadSave_FGetc(stream.get()), 'a');
  EXPECT_TRUE(LoadSave_FEoln(stream.get()));
  EXPECT_EQ(LoadSave_FSeek(stream.get(), 0, 2), 3);
  EXPECT_TRUE(LoadSave_FEof(stream.get()));
  EXPECT_EQ(LoadSave_FGetc(stream.get()), -1);
  EXPECT_EQ(LoadSave_FTell(stream.get()), 4) << "size + 1 after reading at the end";
  char byte;
  EXPECT_EQ(LoadSave_FRead(&byte, 1, 1, stream.get()), 0u);
  EXPECT_EQ(LoadSave_FSeek(stream.get(), -100, 1), 0);
  EXPECT_EQ(LoadSave_FSeek(stream.get(), 100, 0), 3);
  EXPECT_EQ(LoadSave_FSeek(stream.get(), 1, 7), 3) << "an unknown whence leaves the cursor";
}

TEST_F(FileStreamTest, ReadRealStopsAtTheNumberAndAtTheBufferEnd) {
  WriteText(P("game/n.txt"), "  12.5x");
  auto stream = LoadSave_FOpen("n.txt", "r");
  double value = -1;
  EXPECT_EQ(LoadSave_FReadReal(stream.get(), &value), 4u);
  EXPECT_EQ(value, 12.5);
  EXPECT_EQ(LoadSave_FGetc(stream.get()), 'x');
  EXPECT_EQ(LoadSave_FReadReal(stream.get(), &value), 0u);
  EXPECT_EQ(value, 0.0);

  // The buffer has no terminator: a number at its very end is read whole and
  // bytes written after it later are not part of it.
  auto tail = LoadSave_FOpen("tail.txt", "w");
  LoadSave_FWrite("-7", 1, 2, tail.get());
  LoadSave_FSeek(tail.get(), 0, 0);
  EXPECT_EQ(LoadSave_FReadReal(tail.get(), &value), 2u);
  EXPECT_EQ(value, -7.0);
}

TEST_F(FileStreamTest, ReadRealIgnoresTheProcessLocale) {
  const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  if (german == nullptr) german = std::setlocale(LC_NUMERIC, "de_DE");
  WriteText(P("game/n.txt"), "1.25");
  auto stream = LoadSave_FOpen("n.txt", "r");
  double value = 0;
  EXPECT_EQ(LoadSave_FReadReal(stream.get(), &value), 4u);
  EXPECT_EQ(value, 1.25);
  std::setlocale(LC_NUMERIC, "C");
}

TEST_F(FileStreamTest, FailedWriteBackIsReported) {
  auto refused = LoadSave_FOpen(P("elsewhere/out.txt").c_str(), "w");
  ASSERT_NE(refused, nullptr) << "opening for writing never fails";
  LoadSave_FWrite("data", 1, 4, refused.get());
  EXPECT_FALSE(LoadSave_FClose(std::move(refused)));
  EXPECT_TRUE(MessageContains("Error! not allowing save with filename"));
  EXPECT_FALSE(Exists(P("elsewhere/out.txt")));

  ASSERT_TRUE(Directory_Create(P("save/folder.txt")));
  CapturedMessages().clear();
  auto blocked = LoadSave_FOpen("folder.txt", "w");
  EXPECT_FALSE(LoadSave_FClose(std::move(blocked)));
  EXPECT_TRUE(MessageContains("Error! could not write file '" + P("save/folder.txt")));
}

TEST_F(FileStreamTest, StreamNeverClosedLeavesFileAsItWas) {
  WriteText(P("save/keep.txt"), "keep");
  {
    auto stream = LoadSave_FOpen("keep.txt", "w");
    LoadSave_FWrite("lost", 1, 4, stream.get());
  }
  EXPECT_EQ(ReadText(P("save/keep.txt")), "keep");
}

}  // namespace
}  // namespace kv::testing
