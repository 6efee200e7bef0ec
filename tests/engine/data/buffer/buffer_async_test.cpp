// Asynchronous buffer saves and loads, with and without groups, in a scratch
// save area.
#include <cstring>
#include <string>

#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_map.h"
#include "tests/engine/data/buffer/buffer_test_support.h"
#include "tests/engine/base/save_area_fixture.h"

namespace kv::buffer_test {
namespace {

using kv::testing::Exists;
using kv::testing::ReadText;
using kv::testing::WriteText;

class BufferAsync : public kv::testing::SaveAreaTest {
 protected:
  void ResetEngine() override { Data_Reset(); }
  void SetUp() override {
    SaveAreaTest::SetUp();
    env_.Up();
  }

  // A fixed buffer holding the text; returns its index.
  static int32_t Holding(const std::string& text) {
    const int32_t index = Buffer_Create(static_cast<int32_t>(text.size()), BUFFER_FIXED, 1);
    std::memcpy(Buffer_Get(index)->Data(), text.data(), text.size());
    return index;
  }

  // A number field of an event map.
  static double Field(int32_t map, const char* key) {
    CDS_Map* m = DsMap_Find(map);
    if (m == nullptr) return -999;
    RValue k;
    MakeString(&k, key);
    MapEntry* e = m->Find(&k);
    FreeValue(&k);
    return e != nullptr ? e->value.real : -999;
  }

  // The one event the next update must give, checked against the request.
  void ExpectOneEvent(double id, int status) {
    const std::vector<BufferAsyncEvent> events = BufferAsync_Update();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventNumber, 72);
    EXPECT_EQ(Field(events[0].map, "id"), id);
    EXPECT_EQ(Field(events[0].map, "status"), status);
    EXPECT_EQ(Field(events[0].map, "error"), 0);
  }

  BufferEnvironment env_;
};

TEST_F(BufferAsync, SaveWithoutGroupGoesToDefault) {
  const int32_t b = Holding("quick save data");
  const double id = Call("buffer_save_async", {b, "quicksave.sav", 0, -1}).num();
  EXPECT_EQ(id, 0);
  Buffer_Get(b)->Data()[0] = 'X';  // the bytes were taken at the call
  EXPECT_FALSE(Exists(P("save/default/quicksave.sav")));  // written at the update
  ExpectOneEvent(id, 1);
  EXPECT_EQ(ReadText(P("save/default/quicksave.sav")), "quick save data");
  EXPECT_TRUE(BufferAsync_Update().empty());
}

TEST_F(BufferAsync, SaveTakesOnlyBytesInsideTheBuffer) {
  const int32_t b = Holding("abcdef");
  Call("buffer_save_async", {b, "range.bin", 4, 100});
  Call("buffer_save_async", {b, "before.bin", -3, 2});
  EXPECT_EQ(BufferAsync_Update().size(), 2u);
  EXPECT_EQ(ReadText(P("save/default/range.bin")), "ef");
  EXPECT_EQ(ReadText(P("save/default/before.bin")), "ab");
  EXPECT_EQ(RaisedBy([] { Call("buffer_save_async", {7, "x.bin", 0, -1}); }), "Illegal Buffer Index 7");
}

TEST_F(BufferAsync, LoadFindsGroupedOrPlainFilesAndGrowsTheBuffer) {
  Directory_Create(P("save/default"));
  WriteText(P("save/default/a.bin"), "grouped");
  WriteText(P("save/b.bin"), "plain");
  const int32_t fixed = Buffer_Create(2, BUFFER_FIXED, 1);
  const double first = Call("buffer_load_async", {fixed, "a.bin", 0, -1}).num();
  ExpectOneEvent(first, 1);
  EXPECT_EQ(Bytes(Buffer_Get(fixed)), (std::vector<uint8_t>{'g', 'r', 'o', 'u', 'p', 'e', 'd'}));
  const double second = Call("buffer_load_async", {fixed, "b.bin", 1, 3}).num();
  EXPECT_EQ(second, first + 1);
  ExpectOneEvent(second, 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(Buffer_Get(fixed)->Data()), 7), "gplaped");
  Call("buffer_load_async", {fixed, "none.bin", 0, -1});
  ExpectOneEvent(second + 1, 0);
}

TEST_F(BufferAsync, ADeletedBufferIsNotWritten) {
  WriteText(P("save/c.bin"), "data");
  const int32_t b = Buffer_Create(2, BUFFER_GROW, 1);
  const double id = Call("buffer_load_async", {b, "c.bin", 0, -1}).num();
  Call("buffer_delete", {b});
  ASSERT_EQ(Buffer_Create(2, BUFFER_GROW, 1), b);  // the index is reused
  ExpectOneEvent(id, 0);
  EXPECT_EQ(Buffer_Get(b)->GetSize(), 2);
}

TEST_F(BufferAsync, GroupOfSavesIsOneEventInItsFolder) {
  Call("buffer_async_group_begin", {"slot1"});
  EXPECT_EQ(Call("buffer_save_async", {Holding("one"), "a.sav", 0, -1}).num(), -1);
  EXPECT_EQ(Call("buffer_save_async", {Holding("two"), "b.sav", 0, -1}).num(), -1);
  EXPECT_EQ(BufferAsync_PendingRequests(), 0u);
  const double id = Call("buffer_async_group_end").num();
  EXPECT_GE(id, 0);
  ExpectOneEvent(id, 1);
  EXPECT_EQ(ReadText(P("save/slot1/a.sav")), "one");
  EXPECT_EQ(ReadText(P("save/slot1/b.sav")), "two");
}

TEST_F(BufferAsync, AFailedWriteClearsTheStatus) {
  Call("buffer_async_group_begin", {"slot2"});
  Call("buffer_save_async", {Holding("ok"), "fine.sav", 0, -1});
  Call("buffer_save_async", {Holding("no"), "../../elsewhere/escape.sav", 0, -1});
  ExpectOneEvent(Call("buffer_async_group_end").num(), 0);
  EXPECT_EQ(ReadText(P("save/slot2/fine.sav")), "ok");
  EXPECT_FALSE(Exists(P("elsewhere/escape.sav")));
}

TEST_F(BufferAsync, GroupMisuse) {
  const int32_t b = Holding("x");
  EXPECT_EQ(RaisedBy([] { Call("buffer_async_group_end"); }), "no matching buffer_group_begin");
  for (const char* bad : {"a b", "a/b", "a\\b", "a\tb"}) {
    EXPECT_EQ(RaisedBy([&] { Call("buffer_async_group_begin", {bad}); }),
              "Group name should not contain whitespace or slash characters.")
        << bad;
  }
  Call("buffer_async_group_begin", {"g"});
  EXPECT_EQ(RaisedBy([] { Call("buffer_async_group_begin", {"h"}); }), "only one buffer group at a time");
  Call("buffer_save_async", {b, "s.sav", 0, -1});
  EXPECT_EQ(RaisedBy([&] { Call("buffer_load_async", {b, "s.sav", 0, -1}); }),
            "mixing async save and loads in the same group");
  Call("buffer_async_group_end");
  BufferAsync_Update();

  Call("buffer_async_group_begin", {"g"});
  Call("buffer_load_async", {b, "s.sav", 0, -1});
  EXPECT_EQ(RaisedBy([&] { Call("buffer_save_async", {b, "t.sav", 0, -1}); }),
            "mixing async save and loads in the same group");
  Call("buffer_async_group_end");
  ExpectOneEvent(1, 1);  // the second request: the load of g/s.sav

  Call("buffer_async_group_begin", {"empty"});
  EXPECT_EQ(RaisedBy([] { Call("buffer_async_group_end"); }), "no content in group to save");
  EXPECT_EQ(RaisedBy([] { Call("buffer_async_group_end"); }), "no matching buffer_group_begin");  // it closed
}

TEST_F(BufferAsync, LoadGroupMayNotMixBundleAndSaveFiles) {
  WriteText(P("game/bundled.bin"), "b");
  WriteText(P("save/saved.bin"), "s");
  const int32_t b = Buffer_Create(1, BUFFER_GROW, 1);
  Call("buffer_async_group_begin", {"mix"});
  Call("buffer_load_async", {b, "bundled.bin", 0, -1});
  Call("buffer_load_async", {b, "saved.bin", 0, -1});
  EXPECT_EQ(RaisedBy([] { Call("buffer_async_group_end"); }),
            "Do not mix buffer loads from bundle and savedata in one group.");
  EXPECT_NE(env_.TakeOutput().find("LOAD: numFiles 2, numBundleFiles 1"), std::string::npos);
  EXPECT_EQ(BufferAsync_PendingRequests(), 0u);
}

TEST_F(BufferAsync, GroupOptions) {
  EXPECT_EQ(Call("buffer_async_group_option", {"subtitle", "Saving"}).num(), 1);
  EXPECT_EQ(Call("buffer_async_group_option", {"showdialog", 1}).num(), 1);
  EXPECT_EQ(Call("buffer_async_group_option", {"accountindex", 3}).num(), 0);
  EXPECT_EQ(BufferAsync_Options().subtitle, "Saving");
  EXPECT_EQ(BufferAsync_Options().accountIndex, 3);
  Call("buffer_async_group_begin", {"g"});
  Call("buffer_save_async", {Holding("x"), "x.sav", 0, -1});
  Call("buffer_async_group_end");
  EXPECT_EQ(BufferAsync_Options().accountIndex, -1);
  EXPECT_EQ(Call("buffer_async_group_option", {"colour", 1}).num(), 0);
  EXPECT_NE(env_.TakeOutput().find("unknown option colour passed to F_BUFFER_Async_Group_Option"),
            std::string::npos);

  // "temprloc" can name a folder inside the save area, never one outside.
  const size_t before = SaveArea_SaveList().size();
  Call("buffer_async_group_option", {"temprloc", P("elsewhere").c_str()});
  EXPECT_EQ(SaveArea_SaveList().size(), before);
  EXPECT_EQ(LoadSave_MapSavePath((P("elsewhere") + "/f.sav").c_str()), "");
  Call("buffer_async_group_option", {"temprloc", P("save/tmp").c_str()});
  EXPECT_EQ(SaveArea_SaveList().size(), before + 1);
}

}  // namespace
}  // namespace kv::buffer_test
