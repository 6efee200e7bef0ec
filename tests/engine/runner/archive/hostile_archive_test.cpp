// Hostile archives: inputs made to break the loader's own bookkeeping rather
// than to run off the end of a chunk (corruption_test.cpp covers those).
#include "engine/core/builtin_function.h"
#include "engine/core/function_table.h"
#include "engine/runner/archive/chunk_readers.h"
#include "engine/runner/archive/code_chunks.h"
#include "tools/archive/bytecode_asm.h"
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

KV_BUILTIN(F_kv_hostile_probe) {}
void RegisterProbe() {
  static const BuiltinRow kRows[] = {{"kv_hostile_probe", F_kv_hostile_probe, kBuiltinVariableArgs, 0}};
  RegisterBuiltinRows(kRows);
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

TEST_F(HostileArchiveTest, ReferencesOfAnArchiveInOtherMemoryAreNeverPatchedIntoTheLoadersBytes) {
  // The function chunk's references were patched into the loader's own
  // bytes whatever archive was dispatched: into another archive's copy at
  // this archive's offsets, or through a null pointer when it had none.
  ArchiveDesc d;
  d.header.game_name = "refs";
  AddProgram(AssembleListing(".code main\npush.d 1\ncall.i kv_hostile_probe 1\npopz.v\nexit.i\n"), &d);
  RegisterProbe();
  const std::vector<uint8_t> bytes = WriteArchive(d);
  ASSERT_TRUE(Load(bytes)) << error_;
  const std::vector<uint8_t> owned = Loader().ownedBytes;
  std::vector<uint8_t> other = bytes;
  EXPECT_FALSE(Chunk_Dispatch(ArchiveBytes(other.data(), other.size())));
  EXPECT_NE(Loader().lastError.find("chunk FUNC"), std::string::npos) << Loader().lastError;
  EXPECT_NE(Loader().lastError.find("references cannot be patched"), std::string::npos) << Loader().lastError;
  EXPECT_EQ(Loader().ownedBytes, owned);
  EXPECT_EQ(other, bytes);

  Loader().ownedBytes.clear();
  Loader().archive = ArchiveBytes();
  EXPECT_FALSE(Chunk_Dispatch(ArchiveBytes(other.data(), other.size())));
  EXPECT_NE(Loader().lastError.find("references cannot be patched"), std::string::npos) << Loader().lastError;
}

TEST_F(HostileArchiveTest, ReferencesWithNowhereToPatchThemFailInsteadOfWritingThroughNull) {
  RegisterProbe();
  // A function chunk at 8 {name; count 1; first occurrence 8}, the name's
  // string entry at 20.
  const std::string name = "kv_hostile_probe";
  std::vector<uint8_t> bytes(24 + name.size() + 1, 0);
  WriteU32(bytes, 8, 24);
  WriteU32(bytes, 12, 1);
  WriteU32(bytes, 16, 8);
  WriteU32(bytes, 20, static_cast<uint32_t>(name.size()));
  std::memcpy(bytes.data() + 24, name.c_str(), name.size() + 1);
  const ArchiveBytes a(bytes.data(), bytes.size());
  const std::vector<uint8_t> before = bytes;
  EXPECT_THROW(Chunk_FUNC(a, nullptr, 8, 12, false), ArchiveError);
  EXPECT_EQ(bytes, before);
  std::vector<uint8_t> writable = bytes;
  Chunk_FUNC(a, writable.data(), 8, 12, false);
  int id = -1;
  ASSERT_TRUE(Function_Find("kv_hostile_probe", &id));
  EXPECT_EQ(ReadU32(writable, 12), static_cast<uint32_t>(id)) << "the occurrence's operand names the function";
}

}  // namespace
}  // namespace kv::loader_test
