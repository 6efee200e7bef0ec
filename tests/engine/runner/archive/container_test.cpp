// The container: FORM tag in both byte orders, the size rule, the chunk
// walk, unknown chunks and the failure texts.
#include "engine/resources/sprite_registry.h"
#include "engine/world/room_record.h"
#include "loader_fixture.h"

namespace kv::loader_test {
namespace {

TEST_F(LoaderTest, FullArchiveLoadsAndPreparesWithoutMessages) {
  ASSERT_TRUE(LoadDesc(FullDesc())) << error_;
  EXPECT_TRUE(Loader().headerRead);
  EXPECT_EQ(Sprite_Count(), 2);
  EXPECT_EQ(Room_Count(), 2);
  EXPECT_EQ(Captured(), "");
}

TEST_F(LoaderTest, ReversedFormTagIsAccepted) {
  std::vector<uint8_t> bytes = WriteArchive(FullDesc());
  std::memcpy(bytes.data(), "MROF", 4);
  ASSERT_TRUE(Load(bytes)) << error_;
  EXPECT_EQ(Sprite_Count(), 2);
}

TEST_F(LoaderTest, FormLengthThatDoesNotMatchFailsTheLoad) {
  for (int delta : {-1, 1}) {
    std::vector<uint8_t> bytes = WriteArchive(FullDesc());
    WriteU32(bytes, 4, ReadU32(bytes, 4) + static_cast<uint32_t>(delta));
    std::string error;
    EXPECT_FALSE(RunnerLoadGameBytes(bytes, "", &error)) << delta;
    EXPECT_NE(error.find("FORM length"), std::string::npos) << error;
    // The dispatcher refuses the same archive instead of reporting success.
    EXPECT_FALSE(Chunk_Dispatch(ArchiveBytes(bytes.data(), bytes.size())));
    EXPECT_EQ(Sprite_Count(), 0);
  }
}

TEST_F(LoaderTest, NotAnArchiveFails) {
  std::string error;
  EXPECT_FALSE(RunnerLoadGameBytes({}, "missing.win", &error));
  EXPECT_EQ(error, "Unable to find game!!: missing.win");
  EXPECT_FALSE(RunnerLoadGameBytes({'R', 'I', 'F', 'F', 0, 0, 0, 0}, "", &error));
  EXPECT_NE(error.find("not a FORM archive"), std::string::npos) << error;
}

TEST_F(LoaderTest, UnknownChunkIsReportedThenTheGameFailsToLoad) {
  std::vector<uint8_t> bytes = WriteArchive(FullDesc());
  Corruption c;
  c.kind = Corruption::Kind::UnknownTag;
  c.chunk = "DAFL";
  c.tag = "ABCD";
  ApplyCorruption(bytes, c);
  ASSERT_TRUE(RunnerLoadGameBytes(bytes, "", &error_)) << error_;
  ASSERT_TRUE(Code_Load());
  EXPECT_FALSE(Runner_PrepareGameData());
  EXPECT_EQ(Captured(), "unknown Chunk ABCD:1145258561\nFailed to load the game\n");
  // The walk went on past the unknown chunk.
  EXPECT_EQ(Room_Count(), 2);
}

TEST_F(LoaderTest, EmptyChunkIsPassedOverEvenWithAnUnknownTag) {
  // FORM { GEN8(len 0) ABCD(len 0) }
  std::vector<uint8_t> bytes = {'F', 'O', 'R', 'M', 16, 0, 0, 0, 'G', 'E', 'N', '8', 0, 0, 0, 0,
                                'A', 'B', 'C', 'D', 0, 0, 0, 0};
  ASSERT_TRUE(Load(bytes)) << error_;
  EXPECT_EQ(Captured(), "");
  EXPECT_FALSE(Loader().headerRead);
}

TEST_F(LoaderTest, ChunkRunningPastTheEndNamesTheChunkAndOffset) {
  BuiltArchive built = BuildArchive(FullDesc());
  const WrittenChunk* sprt = FindChunk(built, "SPRT");
  ASSERT_NE(sprt, nullptr);
  WriteU32(built.data, sprt->offset + 4, 0x7FFFFFF0);
  EXPECT_FALSE(Load(built.data));
  EXPECT_NE(error_.find("chunk SPRT"), std::string::npos) << error_;
  EXPECT_NE(error_.find("offset " + std::to_string(sprt->offset)), std::string::npos) << error_;
}

}  // namespace
}  // namespace kv::loader_test
