// The debugger's commands on their own: request packets straight into
// ProcessDebugPacket against the loaded test game, replies read from the
// reply buffer (nothing is sent). Reply lengths and batches, the paging of
// arrays and engine buffers, breakpoint entries, the sent-name record,
// tags, console capture and the structure's byte blocks.
#include <gtest/gtest.h>

#include "engine/core/builtin_function.h"
#include "engine/core/value.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/graphics/surface.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/debugger/debug_commands.h"
#include "engine/runner/debugger/debug_link.h"
#include "engine/runner/debugger/debug_structure.h"
#include "engine/vm/vm_breakpoints.h"
#include "engine/world/game_builtins.h"
#include "engine/world/world_state.h"
#include "engine/core/code.h"
#include "tests/engine/runner/debugger/debugger_run_fixture.h"

namespace kv::debug_test {
namespace {

class DebugCommands : public DebuggerRun {
 protected:
  void SetUp() override {
    DebuggerRun::SetUp();
    ASSERT_TRUE(Start(TestGame(), ""));
    reply_ = std::make_unique<Buffer_Standard>(1024, BUFFER_GROW, 1);
  }
  void TearDown() override {
    reply_.reset();
    DebuggerRun::TearDown();
  }

  // Runs one request; the reply bytes (from 0 to the cursor) or nothing
  // when the request was refused as malformed.
  std::optional<Reply> Run(uint32_t command, const Bytes& args = Bytes()) {
    reply_->Seek(BUFFER_SEEK_START, 0);
    const std::vector<uint8_t> packet = Request(command, args);
    if (!ProcessDebugPacket(nullptr, reply_.get(), packet.data(), static_cast<int>(packet.size()))) return std::nullopt;
    const int32_t n = reply_->Tell();
    return Reply(std::vector<uint8_t>(reply_->Data(), reply_->Data() + n));
  }

  std::unique_ptr<Buffer_Standard> reply_;
};

TEST_F(DebugCommands, RepliesCarryTheirLengthAndBatchesTheirEntries) {
  std::optional<Reply> picked = Run(kDebugPickedInstance);
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(picked->size(), 16u) << "command 15 alone: a 16-byte reply";
  EXPECT_EQ(picked->U32(), kDebugPacketMagic);
  EXPECT_EQ(picked->U32(), 16u);
  EXPECT_EQ(picked->U32(), 15u);
  EXPECT_EQ(picked->S32(), -1) << "nothing picked";

  // A batch: 15 gives only the picked id after its number; an unknown
  // sub-command keeps its number and has no data.
  std::optional<Reply> batch = Run(kDebugBatch, Bytes().S32(3).S32(15).S32(42).S32(1).U32(77).S32(2));
  ASSERT_TRUE(batch.has_value());
  EXPECT_EQ(batch->U32(), kDebugPacketMagic);
  EXPECT_EQ(batch->U32(), batch->size()) << "the length word equals the bytes sent";
  EXPECT_EQ(batch->U32(), 19u);
  EXPECT_EQ(batch->U32(), 3u);
  EXPECT_EQ(batch->U32(), 15u);
  EXPECT_EQ(batch->S32(), -1);
  EXPECT_EQ(batch->U32(), 42u);
  EXPECT_EQ(batch->U32(), 1u);
  EXPECT_EQ(batch->U32(), 0u) << "running";
  EXPECT_EQ(batch->U32(), 77u) << "the frame data's echo";

  for (int32_t count : {0, -3}) {
    std::optional<Reply> empty = Run(kDebugBatch, Bytes().S32(count));
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->size(), 16u);
    empty->Skip(12);
    EXPECT_EQ(empty->S32(), count) << "the count as given";
  }
  EXPECT_NE(ConsoleText().find("Debug_ReadCommand: unknown command 42"), std::string::npos);
  EXPECT_FALSE(Run(kDebugBatch, Bytes().S32(1000)).has_value()) << "a batch count the packet cannot hold";
}

TEST_F(DebugCommands, ArraysArePagedTenRowsAtATime) {
  ArrayRecords_Track(true);
  struct Case {
    int rows;
    int32_t start;
    uint32_t wantStart, wantCount;
  } cases[] = {{25, 20, 20, 5}, {25, -1, 0, 0}, {8, -1, 0, 8}, {25, 0, 0, 10}, {8, 30, 30, 0}};
  for (const Case& c : cases) {
    RValue array;
    MakeUndefined(&array);
    for (int row = 0; row < c.rows; ++row) {
      RValue item;
      MakeReal(&item, row);
      ArraySetElement(&array, &item, ArrayIndex(row, 0));
      ArraySetElement(&array, &item, ArrayIndex(row, 1));
    }
    const uint64_t reference = reinterpret_cast<uintptr_t>(array.arr);
    std::optional<Reply> r = Run(kDebugArrays, Bytes().U32(1).U64(reference).S32(c.start));
    ASSERT_TRUE(r.has_value());
    r->Skip(12);
    EXPECT_EQ(r->U32(), 1u);
    EXPECT_EQ(r->U64(), reference);
    EXPECT_EQ(r->U32(), static_cast<uint32_t>(c.rows));
    EXPECT_EQ(r->U32(), c.wantStart) << c.rows << " rows from " << c.start;
    EXPECT_EQ(r->U32(), c.wantCount) << c.rows << " rows from " << c.start;
    for (uint32_t i = 0; i < c.wantCount; ++i) {
      EXPECT_EQ(r->U32(), 2u);
      EXPECT_EQ(r->ReadValue().number, c.wantStart + i);
      r->ReadValue();
    }
    EXPECT_EQ(r->position(), r->size());
    FreeValue(&array);
    // Freed: the same reference is no array any more.
    std::optional<Reply> gone = Run(kDebugArrays, Bytes().U32(1).U64(reference).S32(0));
    ASSERT_TRUE(gone.has_value());
    gone->Skip(12 + 4 + 8);
    EXPECT_EQ(gone->U32(), 0u) << "a freed array has no rows";
  }
  // Objects: 0 and addresses that are not live objects are missing.
  int local = 0;
  std::optional<Reply> objects =
      Run(kDebugObjects, Bytes().U32(2).U64(0).U64(reinterpret_cast<uintptr_t>(&local)));
  ASSERT_TRUE(objects.has_value());
  objects->Skip(12);
  EXPECT_EQ(objects->U32(), 2u);
  EXPECT_EQ(objects->U64(), 0u);
  EXPECT_EQ(objects->U32(), 0u);
  objects->U64();
  EXPECT_EQ(objects->U32(), 0u);
}

TEST_F(DebugCommands, EngineBuffersAreSentInBlocksOf1024Bytes) {
  const int32_t big = Buffer_Create(3000, BUFFER_FIXED, 1);
  Buffer_Get(big)->Data()[2048] = 0xAB;
  const int32_t empty = Buffer_Create(0, BUFFER_GROW, 1);
  struct Case {
    int32_t index;
    uint32_t block;
    uint32_t offset, length;
  } cases[] = {{big, 5, 2048, 952}, {big, 1, 1024, 1024}, {big, 0, 0, 1024}, {empty, 3, 0, 0}};
  for (const Case& c : cases) {
    std::optional<Reply> r = Run(kDebugBuffers, Bytes().S32(1).S32(c.index).U32(c.block));
    ASSERT_TRUE(r.has_value());
    r->Skip(12);
    EXPECT_EQ(r->U32(), 1u);
    EXPECT_EQ(r->S32(), c.index);
    r->Skip(4 * 4);  // size, type, alignment, cursor
    EXPECT_EQ(r->U32(), c.offset) << "block " << c.block;
    EXPECT_EQ(r->U32(), c.length) << "block " << c.block;
    if (c.offset == 2048) {
      EXPECT_EQ(r->bytes()[r->position()], 0xAB);
    }
    r->Skip(c.length);
    EXPECT_EQ(r->position(), r->size());
  }
  std::optional<Reply> missing = Run(kDebugBuffers, Bytes().S32(1).S32(9999).U32(0));
  ASSERT_TRUE(missing.has_value());
  missing->Skip(16);
  EXPECT_EQ(missing->S32(), 9999);
  EXPECT_EQ(missing->U32(), 0xFFFFFFFFu);
}

TEST_F(DebugCommands, BreakpointsNeedAnInstructionAndKeepTheirFirstEntry) {
  // The step event's code: push.v (8 bytes), pushi.e, add, pop.v (8 bytes), exit.
  uint64_t step = 0;
  for (CCode* c = Code_ListHead(); c != nullptr; c = c->next)
    if (c->name != nullptr && std::string(c->name) == "qvs_Object_obj_thing_Step_0") step = Debug_CodeReference(c);
  ASSERT_NE(step, 0u);
  auto set = [&](uint64_t address, uint32_t enable) {
    EXPECT_TRUE(Run(kDebugBreakpoints, Bytes().U32(1).U64(address).U32(enable)).has_value());
  };
  EXPECT_FALSE(Debugger_BreakpointsReceived());
  EXPECT_TRUE(Run(kDebugBreakpoints, Bytes().U32(0)).has_value());
  EXPECT_TRUE(Debugger_BreakpointsReceived()) << "an empty list counts as received";
  set(step + 4, 1);   // inside push.v's operand
  set(step + 2, 1);   // not a word
  set(step + 400, 1); // past the code
  set(12345, 1);      // no code at all
  EXPECT_EQ(Breakpoint_Count(), 0);
  set(step + 8, 1);
  const int placed = Breakpoint_Count();
  EXPECT_GE(placed, 1);
  set(step + 8, 1);
  EXPECT_EQ(Breakpoint_Count(), placed) << "the same address keeps its first entry";
  set(step + 8, 0);
  EXPECT_EQ(Breakpoint_Count(), 0);
  EXPECT_FALSE(Run(kDebugBreakpoints, Bytes().U32(2).U64(step).U32(1)).has_value())
      << "a list the packet cannot hold is refused whole";
  EXPECT_EQ(Breakpoint_Count(), 0);
}

TEST_F(DebugCommands, GlobalNamesGoOutOncePerConnection) {
  EXPECT_TRUE(DebugNames_MarkSent(3)) << "no record yet: every name goes out";
  EXPECT_TRUE(DebugNames_MarkSent(3));
  DebugNames_Reset(2);
  EXPECT_TRUE(DebugNames_MarkSent(1));
  EXPECT_FALSE(DebugNames_MarkSent(1));
  EXPECT_TRUE(DebugNames_MarkSent(500)) << "the record grows";
  EXPECT_FALSE(DebugNames_MarkSent(500));
  EXPECT_TRUE(DebugNames_MarkSent(100000));
  EXPECT_TRUE(DebugNames_MarkSent(100000)) << "ids from 100000 on always go out";
}

TEST_F(DebugCommands, TagsAndCaptureHaveTheirLimits) {
  Loader().header.noDebug = 0;
  Debug_AddTag(1, "not kept before the layer era");
  EXPECT_TRUE(Debug_Tags().empty());
  Loader().header.major = 2;
  ASSERT_TRUE(Debug_TagsKept());
  for (int i = 0; i < kDebugTagLimit + 2; ++i) Debug_AddTag(2, "tag");
  EXPECT_EQ(Debug_Tags().size(), static_cast<size_t>(kDebugTagLimit));
  Debug_AddTag(1, std::string(600, 'x').c_str());
  const std::string text = ConsoleText();
  size_t first = text.find("Tag name array exceeds max length of 4096 per frame");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("Tag name array exceeds", first + 1), std::string::npos) << "printed once";

  std::optional<Reply> frame = Run(kDebugFrameData, Bytes().U32(5).S32(2));
  ASSERT_TRUE(frame.has_value());
  frame->Skip(12);
  EXPECT_EQ(frame->U32(), 0u);
  EXPECT_EQ(frame->U32(), 5u);
  const uint32_t samples = frame->U32();
  frame->Skip(samples * 4 + 4 + 4 + 8);  // samples, fps, memory, 0
  EXPECT_EQ(frame->U16(), kDebugTagLimit);
  EXPECT_EQ(frame->U16(), 2u);
  EXPECT_EQ(frame->Text(), "tag");
  EXPECT_TRUE(Debug_Tags().empty()) << "the frame data empties the tags";
  Debug_AddTag(1, std::string(600, 'x').c_str());
  ASSERT_EQ(Debug_Tags().size(), 1u);
  EXPECT_EQ(Debug_Tags()[0].text.size(), 511u);

  DebugOutput_Take();
  DebugOutput_Append(std::string(kDebugOutputLimit - 10, 'a').c_str());
  DebugOutput_Append("0123456789A");  // would pass the limit by one: dropped whole
  DebugOutput_Append("0123456789");
  EXPECT_EQ(DebugOutput_Take().size(), kDebugOutputLimit);
}

// Calls a built-in by name with number arguments; the result's number.
double Call(const char* name, std::vector<double> numbers) {
  std::vector<RValue> values(numbers.size());
  std::vector<RValue*> args;
  for (size_t i = 0; i < numbers.size(); ++i) {
    MakeReal(&values[i], numbers[i]);
    args.push_back(&values[i]);
  }
  RValue result;
  MakeUndefined(&result);
  CallBuiltinByIndex(nullptr, nullptr, &result, static_cast<int>(args.size()), Builtin_FindIndex(name), args.data());
  const double n = ValueToReal(&result);
  FreeValue(&result);
  return n;
}

TEST_F(DebugCommands, TheGameTagsItsFramesInTheLayerEra) {
  Loader().header.noDebug = 0;
  Loader().header.major = 2;
  World_Modes().layerEra = true;  // as a layer-era archive sets it when loaded
  const double surface = Call("surface_create", {64, 32});
  ASSERT_GE(surface, 0);
  Call("surface_free", {surface});
  Call("draw_texture_flush", {});
  Game_Restart();
  std::vector<std::pair<int, std::string>> tags;
  for (const DebugTag& t : Debug_Tags()) tags.emplace_back(t.kind, t.text);
  const int id = static_cast<int>(surface);
  EXPECT_EQ(tags, (std::vector<std::pair<int, std::string>>{{4, "Create 64x32 surface (id " + std::to_string(id) + ")"},
                                                           {4, "Free surface (id " + std::to_string(id) + ")"},
                                                           {4, "Flushed all textures"},
                                                           {2, "Game restarted"}}));
}

TEST_F(DebugCommands, FrameRatesAreAveragedOrSampledAtMost128Times) {
  const auto frameRate = [&](Reply* r) {
    r->Skip(12);
    EXPECT_EQ(r->U32(), 0u);  // running
    EXPECT_EQ(r->U32(), 3u);  // the echo
  };
  // Before the layer era: the average, truncated; 0 without samples.
  Loader().header.major = 1;
  for (double fps : {10.0, 20.0, 31.0}) Debug_RecordFrameRate(fps);
  std::optional<Reply> r = Run(kDebugFrameData, Bytes().U32(3).S32(0));
  ASSERT_TRUE(r.has_value());
  frameRate(&*r);
  EXPECT_EQ(r->S32(), 20);
  r = Run(kDebugFrameData, Bytes().U32(3).S32(0));
  ASSERT_TRUE(r.has_value());
  frameRate(&*r);
  EXPECT_EQ(r->S32(), 0) << "no sample since the last query";

  // The layer era: the samples themselves, the 129th and later dropped.
  Loader().header.major = 2;
  for (int i = 0; i < kDebugFrameSamples + 5; ++i) Debug_RecordFrameRate(i);
  r = Run(kDebugFrameData, Bytes().U32(3).S32(0));
  ASSERT_TRUE(r.has_value());
  frameRate(&*r);
  ASSERT_EQ(r->U32(), static_cast<uint32_t>(kDebugFrameSamples));
  for (int i = 0; i < kDebugFrameSamples; ++i) ASSERT_EQ(r->F32(), static_cast<float>(i));
  r = Run(kDebugFrameData, Bytes().U32(3).S32(0));
  ASSERT_TRUE(r.has_value());
  frameRate(&*r);
  EXPECT_EQ(r->U32(), 0u) << "emptied by the query";
}

// A data structure's value through a built-in, as text ("" for a number).
std::string ValueText(const char* builtin, std::vector<double> numbers, double* number) {
  std::vector<RValue> values(numbers.size());
  std::vector<RValue*> args;
  for (size_t i = 0; i < numbers.size(); ++i) {
    MakeReal(&values[i], numbers[i]);
    args.push_back(&values[i]);
  }
  RValue result;
  MakeUndefined(&result);
  CallBuiltinByIndex(nullptr, nullptr, &result, static_cast<int>(args.size()), Builtin_FindIndex(builtin), args.data());
  std::string text;
  if (KindOf(&result) == KIND_STRING) {
    text = StringValueText(&result);
  } else {
    *number = ValueToReal(&result);
  }
  FreeValue(&result);
  return text;
}

TEST_F(DebugCommands, TheDebuggerSetsDataStructureValues) {
  const double list = Call("ds_list_create", {});
  Call("ds_list_add", {list, 1});
  Call("ds_list_add", {list, 2});
  const double grid = Call("ds_grid_create", {3, 2});
  struct Case {
    const char* what;
    uint32_t kind;
    double id;
    int32_t position, row;
    bool text;
    uint32_t stored;
  } cases[] = {
      {"a list entry as text", 0, list, 1, 0, true, 1},
      {"a list entry as a number", 0, list, 0, 0, false, 1},
      {"past the list's end", 0, list, 2, 0, false, 0},
      {"a grid cell", 5, grid, 2, 1, false, 1},
      {"outside the grid", 5, grid, 3, 0, false, 0},
      {"no such list", 0, 9999, 0, 0, false, 0},
      {"no such kind", 9, list, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    Bytes args = Bytes().U32(c.kind).S32(static_cast<int32_t>(c.id)).S32(c.position).S32(c.row).U32(c.text ? 1 : 0);
    if (c.text) {
      args.Text("seven");
    } else {
      args.F64(2.5);
    }
    std::optional<Reply> r = Run(kDebugSetDataStructureValue, args);
    ASSERT_TRUE(r.has_value()) << c.what;
    EXPECT_EQ(r->size(), 16u) << c.what;
    r->Skip(12);
    EXPECT_EQ(r->U32(), c.stored) << c.what;
  }
  double number = 0;
  EXPECT_EQ(ValueText("ds_list_find_value", {list, 1}, &number), "seven");
  EXPECT_EQ(ValueText("ds_list_find_value", {list, 0}, &number), "");
  EXPECT_EQ(number, 2.5);
  EXPECT_EQ(ValueText("ds_grid_get", {grid, 2, 1}, &number), "");
  EXPECT_EQ(number, 2.5);
  EXPECT_FALSE(Run(kDebugSetDataStructureValue, Bytes().U32(0).S32(0).S32(0).S32(0).U32(1).U32(50)).has_value())
      << "a text that runs past the end";
}

TEST_F(DebugCommands, ImagesOfSurfacesAndTexturesAreReadBack) {
  const double surface = Call("surface_create", {4, 2});
  ASSERT_GE(surface, 0);
  Call("surface_set_target", {surface});
  Call("draw_clear_alpha", {255, 1});  // red
  Call("surface_reset_target", {});
  const int texture = Surface_Get(static_cast<int32_t>(surface))->textureIndex;
  std::optional<Reply> r = Run(kDebugImages, Bytes()
                                                 .S32(4)
                                                 .U32(static_cast<uint32_t>(surface)).U32(0)
                                                 .U32(static_cast<uint32_t>(texture)).U32(1)
                                                 .U32(999).U32(0)
                                                 .U32(12345).U32(1));
  ASSERT_TRUE(r.has_value());
  r->Skip(12);
  EXPECT_EQ(r->U32(), 4u);
  for (int32_t surfaceId : {static_cast<int32_t>(surface), -1}) {
    EXPECT_EQ(r->S32(), texture);
    EXPECT_EQ(r->S32(), surfaceId);
    EXPECT_EQ(r->U32(), 4u);
    EXPECT_EQ(r->U32(), 2u);
    ASSERT_EQ(r->U32(), 32u);
    for (int p = 0; p < 8; ++p) EXPECT_EQ(r->U32(), 0xFFFF0000u) << "pixel " << p << " as 0xAARRGGBB";
  }
  EXPECT_EQ(r->S32(), -1) << "no such surface";
  EXPECT_EQ(r->S32(), -1) << "no such texture";
  EXPECT_EQ(r->position(), r->size());
}

TEST_F(DebugCommands, ByteBlocksArePaddedToWords) {
  const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (uint32_t length : {5u, 8u, 0u}) {
    reply_->Seek(BUFFER_SEEK_START, 0);
    DebugBuffer_WriteBytes(reply_.get(), bytes, length);
    EXPECT_EQ(reply_->Tell(), static_cast<int32_t>(4 + ((length + 3) & ~3u))) << length;
  }
}

}  // namespace
}  // namespace kv::debug_test
