// Corrupt variants of an archive: each is reported by the info reader with
// the chunk and the offset of the damage, and no damage makes it crash.
#include <gtest/gtest.h>

#include <set>

#include "tests/tools/archive/archive_fixture.h"
#include "tools/archive/archive_corrupt.h"
#include "tools/archive/archive_error.h"
#include "tools/archive/archive_writer.h"

namespace kv::archive::test {
namespace {

class CorruptArchive : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    clean_ = new std::vector<uint8_t>(WriteArchive(FullDesc()));
    info_ = new ArchiveInfo(InspectArchive(*clean_));
  }
  static void TearDownTestSuite() {
    delete clean_;
    delete info_;
  }
  // Byte offset of element i of chunk `tag`'s list, inside the chunk's data.
  static uint32_t InData(const std::string& tag, uint32_t file_offset) { return file_offset - ChunkData(*info_, tag); }
  static uint32_t Element(const std::string& tag, size_t i) { return ListElement(*clean_, *info_, tag, i); }
  static std::string Patch(const std::string& tag, uint32_t file_offset, uint32_t value) {
    return "patch:" + tag + ":" + std::to_string(InData(tag, file_offset)) + ":" + std::to_string(value);
  }
  static std::vector<uint8_t>* clean_;
  static ArchiveInfo* info_;
};
std::vector<uint8_t>* CorruptArchive::clean_ = nullptr;
ArchiveInfo* CorruptArchive::info_ = nullptr;

TEST_F(CorruptArchive, EachCorruptionIsReportedAtItsChunkAndOffset) {
  ASSERT_TRUE(info_->ok());
  struct Case {
    std::string damage;
    std::string chunk;    // reported chunk
    std::string message;  // part of the reported message
  };
  const uint32_t sprite0 = info_->sprites[0].offset;
  const uint32_t sound0 = Element("SOND", 0);
  const uint32_t room0 = Element("ROOM", 0);
  const uint32_t object3 = Element("OBJT", 3);
  const uint32_t code0 = Element("CODE", 0);
  const uint32_t string0 = Element("STRG", 0);
  const Case cases[] = {
      {"truncate:" + std::to_string(clean_->size() - 100), "FORM", "does not match the file size"},
      {"form-length", "FORM", "does not match the file size"},
      {"unknown-tag:SHDR", "ABCD", "unknown chunk tag \"ABCD\""},
      {"chunk-length:ROOM", "ROOM", "runs past the end of the archive"},
      {"bad-offset:SPRT:1", "SPRT", "lies outside SPRT"},
      {"bad-offset:OBJT:3:8", "OBJT", "lies outside OBJT"},
      {"bad-offset:TPAG:0", "TPAG", "lies outside TPAG"},
      {"bad-offset:STRG:2", "STRG", "lies outside STRG"},
      {"bad-offset:TXTR:0", "TXTR", "lies outside TXTR"},
      {"bad-offset:GEN8:40:16", "GEN8", "is not the text of a STRG entry"},
      {"bad-count:ROOM", "ROOM", "does not fit"},
      {"bad-count:AUDO:1000", "AUDO", "does not fit"},
      {Patch("SPRT", sprite0 + 56, 0x7FFFFFFF), "SPRT", "frames: count 2147483647 does not fit"},
      {Patch("SPRT", sprite0, sprite0), "SPRT", "is not the text of a STRG entry"},
      {Patch("SPRT", sprite0 + 60, sprite0), "SPRT", "is not a texture-page entry"},
      {Patch("OBJT", object3 + 80, 16), "OBJT", "16 event types (at most 15)"},
      {Patch("ROOM", room0 + 48, 0xFFFFFF00), "ROOM", "room 0 instance"},
      {Patch("ROOM", room0 + 32, 999), "ROOM", "code number 999 has no CODE entry"},
      {Patch("SOND", sound0 + 32, 5), "SOND", "AUDO index 5 is past the 1 AUDO entries"},
      {Patch("SCPT", Element("SCPT", 1) + 4, 13), "SCPT", "has no CODE entry (13 entries)"},
      {Patch("TPAG", info_->page_entries[2].offset + 20, 99), "TPAG", "page 99 is not a TXTR texture"},
      {Patch("TPAG", info_->page_entries[2].offset, 0x00000FFF), "TPAG", "source rectangle lies outside texture"},
      {Patch("CODE", code0 + 12, 0x7FFFFFF0), "CODE", "instructions"},
      {Patch("STRG", string0, 0x7FFFFFF0), "STRG", "runs outside STRG"},
      {Patch("TXTR", info_->textures[0].png_offset, 0), "TXTR", "is not a PNG image"},
      {Patch("FONT", Element("FONT", 0) + 40, 100000), "FONT", "glyphs: count 100000 does not fit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    std::vector<uint8_t> data = *clean_;
    const uint32_t at = ApplyCorruption(data, ParseCorruption(c.damage));
    const ArchiveInfo info = InspectArchive(data);
    ASSERT_FALSE(info.ok());
    EXPECT_EQ(info.problem->chunk, c.chunk);
    EXPECT_NE(info.problem->message.find(c.message), std::string::npos) << info.problem->message;
    const uint32_t expected_at = c.damage.rfind("truncate", 0) == 0 ? 4 : at;
    EXPECT_EQ(info.problem->offset, expected_at) << info.problem->message;
    const std::string text = FormatProblem(*info.problem);
    EXPECT_NE(text.find("chunk " + c.chunk + " at offset "), std::string::npos) << text;
  }
}

TEST_F(CorruptArchive, BadCorruptionRequestsAreRefused) {
  for (const char* damage : {"explode", "bad-offset:SPR", "patch:SPRT:1", "bad-offset:SPRT:9", "patch:NONE:0:0",
                           "truncate:999999999", "form-length:x"}) {
    SCOPED_TRACE(damage);
    std::vector<uint8_t> data = *clean_;
    EXPECT_THROW(ApplyCorruption(data, ParseCorruption(damage)), ArchiveBuildError);
  }
}

// Every 32-bit word of the archive replaced, one at a time, by values that
// stress counts and offsets: the reader must finish and, when it reports a
// problem, name a chunk of the archive.
TEST_F(CorruptArchive, NoSingleWordDamageCrashesTheReader) {
  std::set<std::string> tags = {"FORM"};
  std::set<size_t> header_words = {4};  // damage there renames chunks or shifts the walk
  for (const InfoChunk& c : info_->chunks) {
    tags.insert(c.tag);
    header_words.insert(c.offset);
    header_words.insert(c.offset + 4);
  }
  size_t reported = 0;
  std::vector<uint8_t> data = *clean_;
  for (size_t at = 0; at + 4 <= data.size(); at += 4) {
    const uint32_t old = ReadU32(data, at);
    for (uint32_t v : {0u, 0xFFFFFFFFu, 0x7FFFFFF0u, old + 1, old ^ 0x00010000u}) {
      for (int i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(v >> (8 * i));
      const ArchiveInfo info = InspectArchive(data);
      if (!info.ok()) {
        ++reported;
        ASSERT_TRUE(tags.count(info.problem->chunk) || header_words.count(at)) << info.problem->chunk << " at " << at;
        ASSERT_LE(info.problem->offset, data.size());
      }
    }
    for (int i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(old >> (8 * i));
  }
  EXPECT_GT(reported, data.size() / 8) << "most damage is noticed";
  // Cut at every length: always the size rule.
  for (size_t n = 0; n < data.size(); n += 7) {
    const ArchiveInfo info = InspectArchive(data.data(), n);
    ASSERT_FALSE(info.ok());
    ASSERT_EQ(info.problem->chunk, "FORM");
  }
}

}  // namespace
}  // namespace kv::archive::test
