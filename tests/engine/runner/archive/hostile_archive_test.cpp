// Hostile archives: inputs made to break the loader's own bookkeeping rather
// than to run off the end of a chunk (corruption_test.cpp covers those).
#include "engine/runner/archive/chunk_readers.h"
#include "engine/world/object_table.h"
#include "loader_fixture.h"

namespace kv::loader_test {
namespace {

// Appends a chunk after the last one and makes the FORM length match.
void AppendChunk(std::vector<uint8_t>& bytes, const char* tag, const std::vector<uint32_t>& words) {
  const size_t at = bytes.size();
  bytes.resize(at + 8 + 4 * words.size());
  std::memcpy(bytes.data() + at, tag, 4);
  WriteU32(bytes, at + 4, static_cast<uint32_t>(4 * words.size()));
  for (size_t i = 0; i < words.size(); ++i) WriteU32(bytes, at + 8 + 4 * i, words[i]);
  WriteU32(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
}

class HostileArchiveTest : public LoaderTest {
 protected:
  void SetUp() override {
    LoaderTest::SetUp();
    built_ = BuildArchive(FullDesc());
  }
  BuiltArchive built_;
};

TEST_F(HostileArchiveTest, ASecondObjectChunkThatFailsLeavesNoPointerToAFreedParent) {
  // The first object chunk links obj_child (3) to obj_parent (0). A second
  // one replaces object 0 with a fresh record, then fails on its next
  // element: the child must not keep pointing at the freed record, which
  // the clean-up after the failed load would read.
  const WrittenChunk* objects = FindChunk(built_, "OBJT");
  ASSERT_NE(objects, nullptr);
  const uint32_t parentRecord = ReadU32(built_.data, objects->offset + 12);
  std::vector<uint8_t> bytes = built_.data;
  AppendChunk(bytes, "OBJT", {2, parentRecord, 0xFFFFFF00u});

  EXPECT_FALSE(Load(bytes));
  EXPECT_NE(error_.find("chunk OBJT"), std::string::npos) << error_;
  const CObject* child = Object_Get(3);
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(child->parent_object == nullptr || child->parent_object == Object_Get(0));
  Runner_FreeGameData();
  Object_ClearAll();
  EXPECT_EQ(Object_Count(), 0);
}

TEST_F(HostileArchiveTest, SizesOutsideTheirRangeFailWithTheFieldAndTheRange) {
  const uint32_t header = FindChunk(built_, "GEN8")->offset + 8;
  const uint32_t sprite = ReadU32(built_.data, FindChunk(built_, "SPRT")->offset + 12);
  const uint32_t room = ReadU32(built_.data, FindChunk(built_, "ROOM")->offset + 12);
  const uint32_t view = ReadU32(built_.data, ReadU32(built_.data, room + 44) + 4);
  struct Case {
    uint32_t at;
    uint32_t value;
    const char* message;
  };
  const Case cases[] = {
      // The window's size once aborted inside the GL driver (2^31 - 1) or
      // overflowed the display-mode search (2^31).
      {header + 60, 0x7FFFFFFFu, "window width 2147483647 is outside 1 to 16384"},
      {header + 60, 0x80000000u, "window width 2147483648 is outside 1 to 16384"},
      {header + 64, 0, "window height 0 is outside 1 to 16384"},
      {room + 8, 0xFFFFFFFFu, "room width 4294967295 is outside 0 to 16777216"},
      {room + 12, 0x01000001u, "room height 16777217 is outside 0 to 16777216"},
      {view + 20, 0x7FFFFFFFu, "view port x 2147483647 is outside -16777216 to 16777216"},
      {view + 28, 0xFFFFFFFFu, "view port width -1 is outside 0 to 16384"},
      {view + 32, 16385, "view port height 16385 is outside 0 to 16384"},
      {sprite + 8, 0x10000000u, "sprite height 268435456 is outside 0 to 65536"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<uint8_t> bytes = built_.data;
    WriteU32(bytes, c.at, c.value);
    EXPECT_FALSE(Load(bytes));
    EXPECT_NE(error_.find(c.message), std::string::npos) << error_;
    Runner_FreeGameData();
  }
  // The largest sizes of each range still load.
  std::vector<uint8_t> bytes = built_.data;
  WriteU32(bytes, header + 60, 16384);
  WriteU32(bytes, room + 8, 0x01000000u);
  WriteU32(bytes, view + 28, 16384);
  EXPECT_TRUE(Load(bytes)) << error_;
}

}  // namespace
}  // namespace kv::loader_test
