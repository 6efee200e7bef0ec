// Text, binary and single-file families.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/data/files/files_test_support.h"

namespace kv::test {
namespace {

using TextFileTest = FilesTest;

TEST_F(TextFileTest, ReadsLinesStringsAndNumbers) {
  PutGame("t.txt", "a\r\nb");
  const double f = CallReal("file_text_open_read", {"t.txt"});
  ASSERT_EQ(f, 1);
  EXPECT_EQ(Call("file_text_read_string", {f}).str(), "a");
  EXPECT_EQ(CallReal("file_text_eoln", {f}), 1);
  EXPECT_EQ(CallReal("file_text_eof", {f}), 0);
  EXPECT_EQ(Call("file_text_readln", {f}).str(), "\r\n");
  EXPECT_EQ(Call("file_text_read_string", {f}).str(), "b");
  EXPECT_EQ(CallReal("file_text_eof", {f}), 1);
  EXPECT_EQ(Call("file_text_readln", {f}).str(), "");
  Call("file_text_close", {f});

  PutSave("n.txt", "\xEF\xBB\xBF  12.5 x\n-3e2");
  const double g = CallReal("file_text_open_read", {"n.txt"});
  EXPECT_EQ(CallReal("file_text_read_real", {g}), 12.5);
  EXPECT_EQ(CallReal("file_text_read_real", {g}), 0);  // "x" is no number
  EXPECT_EQ(Call("file_text_read_string", {g}).str(), "x");  // the blank went with the failed number
  EXPECT_EQ(CallReal("file_text_read_real", {g}), -300);
  EXPECT_TRUE(NothingReported());
}

TEST_F(TextFileTest, SaveAreaWinsOverTheReadArea) {
  PutGame("both.txt", "game");
  PutSave("both.txt", "save");
  const double f = CallReal("file_text_open_read", {"both.txt"});
  EXPECT_EQ(Call("file_text_read_string", {f}).str(), "save");
}

TEST_F(TextFileTest, WritesReachTheDiskOnlyAtClose) {
  const double f = CallReal("file_text_open_write", {"out/w.txt"});
  ASSERT_GE(f, 1);
  Call("file_text_write_string", {f, "x\ny"});
  Call("file_text_write_real", {f, 1.5});
  Call("file_text_writeln", {f});
  EXPECT_FALSE(SaveExists("out/w.txt"));
  Call("file_text_close", {f});
  EXPECT_EQ(SaveText("out/w.txt"), "x\r\ny1.5 \r\n");

  const double never = CallReal("file_text_open_write", {"never.txt"});
  Call("file_text_write_string", {never, "lost"});
  File_CloseAll();
  EXPECT_FALSE(SaveExists("never.txt"));
}

TEST_F(TextFileTest, AppendCopiesAReadAreaFileIntoTheSaveArea) {
  PutGame("log.txt", "one\r\n");
  const double f = CallReal("file_text_open_append", {"log.txt"});
  Call("file_text_write_string", {f, "two"});
  Call("file_text_close", {f});
  EXPECT_EQ(SaveText("log.txt"), "one\r\ntwo");
  EXPECT_EQ(kv::testing::ReadText(GamePath("log.txt")), "one\r\n");
  const double g = CallReal("file_text_open_append", {"log.txt"});
  Call("file_text_writeln", {g});
  Call("file_text_close", {g});
  EXPECT_EQ(SaveText("log.txt"), "one\r\ntwo\r\n");
}

TEST_F(TextFileTest, FromStringReadsAndIsNeverWritten) {
  const double f = CallReal("file_text_open_from_string", {"l1\nl2"});
  EXPECT_EQ(Call("file_text_read_string", {f}).str(), "l1");
  Call("file_text_readln", {f});
  EXPECT_EQ(Call("file_text_read_string", {f}).str(), "l2");
  Call("file_text_close", {f});
  EXPECT_FALSE(SaveExists("FileFromString"));
  EXPECT_EQ(CallReal("file_text_open_from_string", {3}), -1);
  EXPECT_NE(TakeConsole().find("ERROR!!! :: wrong type for filename\n"), std::string::npos);
}

TEST_F(TextFileTest, SlotLimitAndMisuseReports) {
  for (int i = 1; i <= 31; ++i) ASSERT_EQ(CallReal("file_text_open_write", {"f.txt"}), i);
  EXPECT_EQ(CallReal("file_text_open_write", {"f.txt"}), -1);
  EXPECT_TRUE(Reported("Cannot open another file (maximum exceeded)."));
  EXPECT_EQ(CallReal("file_bin_open", {"b.bin", 1}), 1);  // counted apart
  File_InitTextSlots();

  EXPECT_EQ(CallReal("file_text_open_read", {"missing.txt"}), -1);
  EXPECT_NE(TakeConsole().find("ERROR!!! :: Failed to open file: missing.txt\n"), std::string::npos);
  EXPECT_EQ(CallReal("file_text_open_write", {"/etc/refused.txt"}), -1);

  const double r = CallReal("file_text_open_from_string", {"x"});
  const double w = CallReal("file_text_open_write", {"w.txt"});
  struct Misuse {
    const char* name;
    double file;
    const char* message;
  };
  const Misuse cases[] = {
      {"file_text_read_string", w, "File is not opened for reading."},
      {"file_text_eof", 7, "File is not opened for reading."},
      {"file_text_eoln", -1, "File is not opened for reading."},
      {"file_text_writeln", r, "File not opened for writing."},
      {"file_text_writeln", 40, "File not opened for writing."},
      {"file_text_close", 0, "Trying to close text file that has not been opened."},
      {"file_text_close", 32, "Trying to close text file that has not been opened."},
  };
  for (const Misuse& m : cases) {
    EXPECT_TRUE(Call(m.name, {m.file}).undefined()) << m.name;
    EXPECT_TRUE(Reported(m.message)) << m.name << " " << m.file;
  }
  Call("file_text_close", {5});  // a free slot: no report
  EXPECT_TRUE(NothingReported());
}

using BinaryFileTest = FilesTest;

TEST_F(BinaryFileTest, ModesReadWriteAndRewrite) {
  const double w = CallReal("file_bin_open", {"d/b.bin", 1});
  for (int v : {1, 255, 256 + 7, -1}) Call("file_bin_write_byte", {w, v});
  EXPECT_EQ(CallReal("file_bin_size", {w}), 4);
  EXPECT_EQ(CallReal("file_bin_position", {w}), 4);
  Call("file_bin_close", {w});
  EXPECT_EQ(SaveText("d/b.bin"), std::string("\x01\xFF\x07\xFF", 4));

  const double r = CallReal("file_bin_open", {"d/b.bin", 0});
  Call("file_bin_seek", {r, 2});
  EXPECT_EQ(CallReal("file_bin_read_byte", {r}), 7);
  Call("file_bin_write_byte", {r, 9});  // mode 0: ignored, no report
  EXPECT_TRUE(NothingReported());
  EXPECT_EQ(CallReal("file_bin_read_byte", {r}), 255);
  EXPECT_EQ(CallReal("file_bin_read_byte", {r}), 0);
  EXPECT_TRUE(Reported("Error reading byte."));
  Call("file_bin_close", {r});
  EXPECT_EQ(SaveText("d/b.bin"), std::string("\x01\xFF\x07\xFF", 4));

  const double u = CallReal("file_bin_open", {"d/b.bin", 5});  // any other mode: read and write
  EXPECT_EQ(CallReal("file_bin_read_byte", {u}), 1);
  Call("file_bin_write_byte", {u, 0x41});
  Call("file_bin_close", {u});
  EXPECT_EQ(SaveText("d/b.bin"), std::string("\x01" "A\x07\xFF", 4));

  const double z = CallReal("file_bin_open", {"d/b.bin", 2});
  Call("file_bin_rewrite", {z});
  EXPECT_EQ(CallReal("file_bin_size", {z}), 0);
  Call("file_bin_write_byte", {z, 0x42});
  EXPECT_EQ(CallReal("file_bin_read_byte", {z}), 0);  // mode 1 after rewrite
  EXPECT_TRUE(Reported("Error reading byte."));
  Call("file_bin_close", {z});
  EXPECT_EQ(SaveText("d/b.bin"), "B");
}

TEST_F(BinaryFileTest, ReadAreaFilesAreNeverWritten) {
  PutGame("g.bin", "xyz");
  const double u = CallReal("file_bin_open", {"g.bin", 2});
  Call("file_bin_seek", {u, 99});
  EXPECT_EQ(CallReal("file_bin_position", {u}), 3);
  Call("file_bin_write_byte", {u, 0x21});
  Call("file_bin_close", {u});
  EXPECT_EQ(kv::testing::ReadText(GamePath("g.bin")), "xyz");
  EXPECT_EQ(SaveText("g.bin"), "xyz!");

  EXPECT_EQ(CallReal("file_bin_open", {"none.bin", 0}), -1);
  EXPECT_NE(TakeConsole().find("Error opening binary file none.bin\n"), std::string::npos);
  struct Misuse {
    const char* name;
    const char* message;
  };
  for (const Misuse& m : {Misuse{"file_bin_size", "File is not opened."}, Misuse{"file_bin_read_byte", "File is not opened."},
                          Misuse{"file_bin_rewrite", "Trying to rewrite unopened file."},
                          Misuse{"file_bin_close", "Trying to close unopened file."}}) {
    EXPECT_TRUE(Call(m.name, {3}).undefined()) << m.name;
    EXPECT_TRUE(Reported(m.message)) << m.name;
  }
}

TEST_F(BinaryFileTest, CloseAllWritesOpenBinaryFiles) {
  const double w = CallReal("file_bin_open", {"end.bin", 1});
  Call("file_bin_write_byte", {w, 0x30});
  File_CloseAll();
  EXPECT_EQ(SaveText("end.bin"), "0");
  EXPECT_TRUE(Call("file_bin_size", {w}).undefined());
  EXPECT_TRUE(Reported("File is not opened."));
}

using SingleFileTest = FilesTest;

TEST_F(SingleFileTest, WritesAndReadsThroughTheSaveArea) {
  Call("file_open_write", {"s.txt"});
  Call("file_write_string", {"a b"});
  Call("file_writeln");
  Call("file_write_real", {2.5});
  Call("file_close");
  EXPECT_EQ(SaveText("s.txt"), "a b\r\n    2.5000");
  EXPECT_FALSE(kv::testing::Exists(GamePath("s.txt")));

  Call("file_open_append", {"s.txt"});
  Call("file_writeln");
  Call("file_write_string", {std::string(1500, 'x').c_str()});
  Call("file_close");

  Call("file_open_read", {"s.txt"});
  EXPECT_EQ(Call("file_read_string").str(), "a b");
  EXPECT_EQ(CallReal("file_read_real"), 2.5);
  EXPECT_EQ(Call("file_readln").str(), "\r\n");
  EXPECT_EQ(Call("file_read_string").str().size(), 1023u);
  EXPECT_EQ(Call("file_readln").str().size(), 1500u - 1023u);
  EXPECT_EQ(CallReal("file_eof"), 1);
  Call("file_close");
  EXPECT_TRUE(NothingReported());
}

TEST_F(SingleFileTest, MisuseReports) {
  Call("file_open_read", {"missing.txt"});  // nothing opened, no report
  EXPECT_TRUE(NothingReported());
  EXPECT_TRUE(Call("file_eof").undefined());
  EXPECT_TRUE(Reported("File is not opened for reading."));
  EXPECT_TRUE(Call("file_read_string").undefined());
  EXPECT_TRUE(Reported("File not opened for reading."));
  Call("file_write_string", {"x"});
  EXPECT_TRUE(Reported("File not opened for writing."));
  Call("file_open_write", {"/etc/refused.txt"});
  EXPECT_TRUE(Reported("Error opening file for writing."));
  Call("file_open_append", {"/etc/refused.txt"});
  EXPECT_TRUE(Reported("Error opening file for appending."));
  Call("file_close");
  EXPECT_TRUE(NothingReported());
}

}  // namespace
}  // namespace kv::test
