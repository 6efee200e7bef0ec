#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/buffer_interface.h"
#include "engine/core/console.h"
#include "engine/world/room_live.h"
#include "events_fixture.h"

namespace kv {
namespace {

// A typed buffer that keeps each written value with its type, so the tests
// see the exact sequence; reads hand the values back in order and report a
// read past the end.
class TypedBuffer : public IBuffer {
 public:
  struct Entry {
    int type;
    RValue value;
  };
  ~TypedBuffer() override {
    for (Entry& e : entries_) FreeValue(&e.value);
  }
  int Write(int type, const RValue* value) override {
    Entry e{type, {}};
    MakeUndefined(&e.value);
    CopyValue(&e.value, value);
    entries_.push_back(e);
    return 0;
  }
  int Read(int type, RValue* out) override {
    if (cursor_ >= entries_.size()) {
      AssignValue(out, &zero_);
      return 1;
    }
    const Entry& e = entries_[cursor_++];
    if (e.type != type) ++typeMismatches;
    AssignValue(out, &e.value);
    return 0;
  }
  int64_t BytesLeft() const override { return static_cast<int64_t>(entries_.size() - cursor_) * 4; }

  std::vector<Entry>& entries() { return entries_; }
  void Rewind() { cursor_ = 0; }
  void Truncate(size_t n) {
    while (entries_.size() > n) {
      FreeValue(&entries_.back().value);
      entries_.pop_back();
    }
  }
  int typeMismatches = 0;

 private:
  std::vector<Entry> entries_;
  size_t cursor_ = 0;
  RValue zero_{};
};

using InstanceSaveTest = EventsTest;

CInstance* MakeRichInstance() {
  CInstance* i = Instance_Create(12.5f, -3.25f, 0);
  i->image_index = 2.5f;
  i->image_blend = 0x123456;
  i->image_alpha = 0.5f;
  i->SetHSpeed(3);
  i->friction = 0.25f;
  i->bbox_left = 1;
  i->bbox_right = 20;
  i->bbox_top = -4;
  i->bbox_bottom = 9;
  i->bbox_dirty = false;
  i->visible = true;
  i->SetAlarm(3, 17);
  i->path_index = 2;
  i->path_position = 0.75f;
  i->path_xorigin = 40;
  i->timeline_running = true;
  i->outside_room = true;
  i->layer = 6;
  Instance_SetDepth(i, -7);
  MakeReal(i->GetVarRef(0), 42);
  MakeString(i->GetVarRef(3), "name");
  return i;
}

TEST_F(InstanceSaveTest, SaveLoadRoundTripRestoresStateAsSaved) {
  MakeObject(0, "obj_saved")->depth = 99;
  CInstance* source = MakeRichInstance();
  TypedBuffer buffer;
  source->Save(&buffer);
  // The fixed part: 4 + 10 + 13 + 4 + 3 + 12 + 1 + 9 + 7 + 1 values, then
  // the variable count and one serialised value per instance slot.
  ASSERT_GT(buffer.entries().size(), 64u + kInstanceSlots);
  EXPECT_EQ(buffer.entries()[0].type, 6);   // id
  EXPECT_EQ(buffer.entries()[4].type, 8);   // image_index
  EXPECT_EQ(buffer.entries()[10].type, 5);  // image_blend
  EXPECT_EQ(buffer.entries()[12].type, 8);  // depth
  EXPECT_EQ(buffer.entries()[64].type, 6);  // variable count
  EXPECT_EQ(Real(buffer.entries()[64].value), kInstanceSlots);

  auto* loaded = new CInstance(0, 0, 0, -1, false);
  ASSERT_TRUE(loaded->Load(&buffer, true));
  EXPECT_EQ(buffer.typeMismatches, 0);
  EXPECT_EQ(loaded->id, source->id);
  EXPECT_EQ(loaded->object, Object_Get(0));
  EXPECT_EQ(Object_Get(0)->instances.count, 2);
  EXPECT_FLOAT_EQ(loaded->x, 12.5f);
  EXPECT_FLOAT_EQ(loaded->depth, -7);  // the saved depth, not the object's
  EXPECT_EQ(loaded->image_blend, 0x123456u);
  EXPECT_FLOAT_EQ(loaded->hspeed, 3);
  EXPECT_EQ(loaded->bbox_left, 1);
  EXPECT_EQ(loaded->bbox_bottom, 9);
  EXPECT_FALSE(loaded->bbox_dirty);
  EXPECT_EQ(loaded->GetAlarm(3), 17);
  EXPECT_FLOAT_EQ(loaded->path_xorigin, 40);
  EXPECT_TRUE(loaded->timeline_running);
  EXPECT_EQ(loaded->layer, 6);
  EXPECT_DOUBLE_EQ(Real(*loaded->GetVarRef(0)), 42);
  EXPECT_STREQ(StringValueText(loaded->GetVarRef(3)), "name");
  EXPECT_EQ(loaded->FindVarRef(5), nullptr);  // unset slots make no cells
  delete loaded;
}

TEST_F(InstanceSaveTest, VariableCountMismatchWarnsAndCorruptCountsFail) {
  MakeObject(0, "obj");
  CInstance* source = MakeRichInstance();
  TypedBuffer buffer;
  source->Save(&buffer);
  std::string captured;
  static std::string* sink = nullptr;
  sink = &captured;
  ConsoleSettings& settings = GetConsoleSettings();
  const ConsoleSettings saved = settings;
  settings.headless = true;
  settings.debuggerSink = [](const char* text) { *sink += text; };

  // One value fewer than the game's count: a warning, the last slot left as it was.
  buffer.entries()[64].value.real = kInstanceSlots - 1;
  buffer.Truncate(buffer.entries().size() - 1);
  auto* loaded = new CInstance(0, 0, 0, -1, false);
  MakeReal(loaded->GetVarRef(kInstanceSlots - 1), 7);
  EXPECT_TRUE(loaded->Load(&buffer, false));
  EXPECT_NE(captured.find("WARNING! game_load variable mismatch - unpredictable results!"), std::string::npos);
  EXPECT_DOUBLE_EQ(Real(*loaded->GetVarRef(kInstanceSlots - 1)), 7);
  EXPECT_EQ(Object_Get(0)->instances.count, 1);  // not joined

  // A count the remaining data cannot hold is refused without reading.
  buffer.Rewind();
  buffer.entries()[64].value.real = 1e9;
  EXPECT_FALSE(loaded->Load(&buffer, false));
  // Data cut short.
  TypedBuffer shortBuffer;
  source->Save(&shortBuffer);
  shortBuffer.Truncate(20);
  EXPECT_FALSE(loaded->Load(&shortBuffer, false));
  delete loaded;
  settings = saved;
}

TEST_F(InstanceSaveTest, CopyTakesStateButNotPathOriginOrFlags) {
  MakeObject(0, "obj");
  CInstance* source = MakeRichInstance();
  source->create_done = true;
  source->destroy_done = true;
  auto* copy = new CInstance(source->x, source->y, source->id, source->object_index, false);
  copy->carried_over = true;
  copy->CopyFrom(source, false);
  EXPECT_EQ(copy->id, source->id);
  EXPECT_EQ(copy->object, source->object);
  EXPECT_EQ(Object_Get(0)->instances.count, 1);  // not joined
  EXPECT_FLOAT_EQ(copy->depth, -7);
  EXPECT_FLOAT_EQ(copy->path_position, 0.75f);
  EXPECT_FLOAT_EQ(copy->path_xorigin, 0);  // not copied
  EXPECT_EQ(copy->GetAlarm(3), 17);
  EXPECT_FALSE(copy->carried_over);
  EXPECT_FALSE(copy->create_done);
  EXPECT_FALSE(copy->destroy_done);
  // Variables are a copy: the string is shared, the cells are not.
  EXPECT_STREQ(StringValueText(copy->GetVarRef(3)), "name");
  MakeReal(copy->GetVarRef(0), 1);
  EXPECT_DOUBLE_EQ(Real(*source->GetVarRef(0)), 42);
  delete copy;
}

}  // namespace
}  // namespace kv
