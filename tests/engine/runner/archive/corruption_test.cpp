// Truncated and corrupt archives of every chunk kind fail with a message
// that names the chunk and an offset, and never read out of bounds (run
// this binary under AddressSanitizer to check the latter).
#include "loader_fixture.h"

namespace kv::loader_test {
namespace {

class CorruptionTest : public LoaderTest {
 protected:
  void SetUp() override {
    LoaderTest::SetUp();
    built_ = BuildArchive(FullDesc());
  }

  // Loads `bytes` and expects a failure naming a chunk.
  void ExpectFailure(const std::vector<uint8_t>& bytes, const std::string& label) {
    SCOPED_TRACE(label);
    EXPECT_FALSE(Load(bytes));
    EXPECT_NE(error_.find("Corrupt archive: chunk "), std::string::npos) << error_;
    EXPECT_NE(error_.find("offset "), std::string::npos) << error_;
    Runner_FreeGameData();
  }

  // The archive cut inside the chunk's data at `fraction`, with the chunk's
  // and the FORM's lengths made to match the cut: the container is
  // consistent and the chunk's own reader meets the missing bytes.
  std::vector<uint8_t> CutInside(const WrittenChunk& c, double fraction) const {
    std::vector<uint8_t> bytes = built_.data;
    const uint32_t keep = static_cast<uint32_t>(c.size * fraction);
    bytes.resize(c.offset + 8 + keep);
    WriteU32(bytes, c.offset + 4, keep);
    WriteU32(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
    return bytes;
  }

  BuiltArchive built_;
};

TEST_F(CorruptionTest, EveryChunkCutShortFails) {
  for (const WrittenChunk& c : built_.chunks) {
    if (c.tag == "DAFL") continue;  // eight bytes nobody reads
    for (double fraction : {0.0, 0.5, 0.9}) {
      if (c.tag == "FONT" && fraction == 0.9) continue;  // only the ignored tail table is cut
      // Texture images are bounded by the end of the archive, not parsed here:
      // a cut image is the decoder's failure.
      if (c.tag == "TXTR" && fraction > 0.0) continue;
      if (fraction == 0.0 && c.size > 0) {
        // A chunk of length 0 is passed over; cut to 3 bytes instead.
        std::vector<uint8_t> bytes = CutInside(c, 0.0);
        bytes.resize(bytes.size() + 3, 0xFF);
        WriteU32(bytes, c.offset + 4, 3);
        WriteU32(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
        ExpectFailure(bytes, c.tag + " cut to 3 bytes");
        continue;
      }
      ExpectFailure(CutInside(c, fraction), c.tag + " cut at " + std::to_string(fraction));
    }
  }
}

TEST_F(CorruptionTest, ChunkLengthPastTheEndNamesThatChunk) {
  for (const WrittenChunk& c : built_.chunks) {
    std::vector<uint8_t> bytes = built_.data;
    bytes.resize(c.offset + 8 + c.size / 2);
    WriteU32(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
    if (c.size / 2 == c.size) continue;
    SCOPED_TRACE(c.tag);
    EXPECT_FALSE(Load(bytes));
    EXPECT_NE(error_.find("chunk " + c.tag + ", offset " + std::to_string(c.offset)), std::string::npos) << error_;
    Runner_FreeGameData();
  }
}

TEST_F(CorruptionTest, BadOffsetsAndCountsFail) {
  struct Case {
    const char* corruption;  // archive_corrupt syntax
  };
  const Case cases[] = {
      {"bad-offset:SPRT:0"}, {"bad-offset:SPRT:1"}, {"bad-offset:BGND:0"}, {"bad-offset:PATH:0"},
      {"bad-offset:SCPT:1"}, {"bad-offset:FONT:0"}, {"bad-offset:TMLN:0"}, {"bad-offset:OBJT:3"},
      {"bad-offset:ROOM:0"}, {"bad-offset:SOND:0"}, {"bad-offset:AGRP:1"}, {"bad-offset:AUDO:0"},
      {"bad-offset:SHDR:0"}, {"bad-offset:TPAG:0"}, {"bad-offset:TXTR:0"}, {"bad-offset:EXTN:0"},
      {"bad-offset:CODE:0"}, {"bad-count:SPRT"},    {"bad-count:ROOM"},    {"bad-count:TPAG"},
      {"bad-count:GLOB"},    {"bad-count:CODE"},    {"bad-count:STRG"},    {"bad-count:EXTN"},
      {"patch:LANG:4:1000000"}, {"patch:OPTN:60:4000000"}, {"patch:GEN8:128:4000000"},
      {"patch:GEN8:40:4"},   // game name reference at the FORM header
  };
  for (const Case& k : cases) {
    std::vector<uint8_t> bytes = built_.data;
    ApplyCorruption(bytes, ParseCorruption(k.corruption));
    ExpectFailure(bytes, k.corruption);
  }
}

TEST_F(CorruptionTest, RecordFieldsPointingOutsideFail) {
  // Fields inside records: a sprite frame's page entry, a sprite's mask
  // count, an object's event-type count, a room's instance list.
  const uint32_t sprite = ReadU32(built_.data, FindChunk(built_, "SPRT")->offset + 12);
  const uint32_t object = ReadU32(built_.data, FindChunk(built_, "OBJT")->offset + 12);
  const uint32_t room = ReadU32(built_.data, FindChunk(built_, "ROOM")->offset + 12);
  struct Case {
    const char* label;
    uint32_t at;
    uint32_t value;
  };
  const Case cases[] = {
      {"sprite frame page", sprite + 60, 0xFFFFFFF0u},
      {"sprite mask count", sprite + 60 + 16, 0x10000000u},
      {"sprite width", sprite + 4, 0x7FFFFFFFu},
      {"object event types", object + 80, 16},
      {"object create list", object + 84, 0xFFFFFF00u},
      {"room instance list", room + 48, 0xFFFFFF00u},
      {"room background list", room + 40, 3},
  };
  for (const Case& k : cases) {
    std::vector<uint8_t> bytes = built_.data;
    WriteU32(bytes, k.at, k.value);
    ExpectFailure(bytes, k.label);
  }
}

}  // namespace
}  // namespace kv::loader_test
