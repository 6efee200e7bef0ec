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

}  // namespace
}  // namespace kv::loader_test
