// Hashing and encoding built-ins: texts, their 16-bit forms and files in
// either place.
#include "engine/runner/builtins/text_digests.h"
#include "tests/engine/runner/builtins/runner_builtins_fixture.h"

namespace kv::test {
namespace {

using HashBuiltinsTest = RunnerBuiltinsTest;

TEST_F(HashBuiltinsTest, TextDigestsMatchTheStandardVectors) {
  EXPECT_EQ(CallText("md5_string_utf8", {Str("abc")}), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(CallText("sha1_string_utf8", {Str("abc")}), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(CallText("md5_string_utf8", {Str("")}), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(CallText("sha1_string_utf8", {Str("")}), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  // Numbers are hashed as their text.
  EXPECT_EQ(CallText("md5_string_utf8", {Num(5)}), CallText("md5_string_utf8", {Str("5")}));
}

TEST_F(HashBuiltinsTest, UnicodeFormsDigestSixteenBitUnits) {
  // ASCII: each character followed by a zero byte.
  const std::string wide("a\0b\0c\0", 6);
  EXPECT_EQ(CallText("md5_string_unicode", {Str("abc")}), Digest_Hex(DigestKind::Md5, wide));
  EXPECT_EQ(CallText("sha1_string_unicode", {Str("abc")}), Digest_Hex(DigestKind::Sha1, wide));
  // Two- and three-byte characters become one unit each: e-acute 0x00E9,
  // the euro sign 0x20AC.
  const std::vector<uint8_t> units = Digest_Utf16Units("\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(units, (std::vector<uint8_t>{0xE9, 0x00, 0xAC, 0x20}));
}

TEST_F(HashBuiltinsTest, FilesAreHashedFromTheSaveAreaFirstThenBesideTheProgram) {
  kv::testing::WriteText(P("game/data.bin"), "abc");
  EXPECT_EQ(CallText("md5_file", {Str("data.bin")}), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(CallText("sha1_file", {Str("data.bin")}), "a9993e364706816aba3e25717850c26c9cd0d89d");

  // A saved copy wins; larger than one 2,048-byte piece.
  const std::string big(5000, 'x');
  kv::testing::WriteText(P("save/data.bin"), big);
  EXPECT_EQ(CallText("md5_file", {Str("data.bin")}), Digest_Hex(DigestKind::Md5, big));
  EXPECT_EQ(CallText("sha1_file", {Str("data.bin")}), Digest_Hex(DigestKind::Sha1, big));

  // Missing: an empty string, nothing reported.
  EXPECT_EQ(CallText("md5_file", {Str("missing.bin")}), "");
  EXPECT_EQ(CallText("sha1_file", {Str("missing.bin")}), "");
  EXPECT_FALSE(ErrorOccurred());
}

TEST_F(HashBuiltinsTest, Base64RoundTrip) {
  EXPECT_EQ(CallText("base64_encode", {Str("hello world")}), "aGVsbG8gd29ybGQ=");
  EXPECT_EQ(CallText("base64_decode", {Str("aGVsbG8gd29ybGQ=")}), "hello world");
  EXPECT_EQ(CallText("base64_encode", {Str("")}), "");
  // Decoding stops at the first character outside the alphabet.
  EXPECT_EQ(CallText("base64_decode", {Str("aGk=!!!")}), "hi");
}

}  // namespace
}  // namespace kv::test
