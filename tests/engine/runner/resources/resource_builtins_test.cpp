// Resource built-ins over a builder-made archive: asset lookup, the path,
// object and script families and their error messages.
#include "engine/audio/legacy/legacy_sound.h"
#include "engine/audio/legacy/sound_hardware.h"
#include "engine/core/builtin_function.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/resources/background_registry.h"
#include "engine/runner/startup/global_variables.h"
#include "engine/core/constants.h"
#include "engine/core/error_report.h"
#include "engine/runner/resources/resource_builtins.h"
#include "engine/world/object_table.h"
#include "engine/world/path_registry.h"
#include "engine/world/room_record.h"
#include "engine/data/buffer/memory_stream.h"
#include "engine/world/script_registry.h"
#include "engine/world/world_state.h"
#include "tests/engine/runner/archive/loader_fixture.h"
#include "tests/support/builtin_call.h"

namespace kv::loader_test {
namespace {

class ResourceBuiltinsTest : public LoaderTest {
 protected:
  void SetUp() override {
    LoaderTest::SetUp();
    Constant_SetResourceResolver(Resource_FindIndex);
    World_RoomServices().backgroundExists = Background_Exists;
    InitResourceFunctions();
  }
  // Loads the full test archive with a room named like the parent object.
  void LoadShared() {
    ArchiveDesc d = FullDesc();
    ASSERT_FALSE(d.rooms.empty());
    d.rooms.push_back(d.rooms[0]);
    d.rooms.back().name = "obj_parent";
    ASSERT_TRUE(LoadDesc(d)) << error_;
  }
  RValue Call(const char* name, std::vector<RValue> args) { return test_support::CallBuiltinTaking(name, std::move(args)); }
  static RValue R(double v) {
    RValue x{};
    MakeReal(&x, v);
    return x;
  }
  static RValue S(const char* t) {
    RValue x{};
    MakeString(&x, t);
    return x;
  }
  void Do(const char* name, std::vector<RValue> args) {
    RValue r = Call(name, std::move(args));
    FreeValue(&r);
  }
  double Num(const char* name, std::vector<RValue> args) {
    RValue r = Call(name, std::move(args));
    EXPECT_EQ(r.kind & KIND_MASK, static_cast<uint32_t>(KIND_NUMBER)) << name;
    return r.real;
  }
};

TEST_F(ResourceBuiltinsTest, AssetLookupFindsEveryKindByName) {
  LoadShared();
  struct Case {
    const char* name;
    int type;
  } const cases[] = {{"spr_ball", 1},   {"bg_sky", 4},  {"pth_patrol", 5},
                     {"fnt_small", 7},  {"tl_intro", 8},   {"obj_child", 0}, {"room_a", 3},
                     {"sh_tint", 10}};
  for (const Case& c : cases) {
    const double index = Num("asset_get_index", {S(c.name)});
    EXPECT_GE(index, 0) << c.name;
    EXPECT_EQ(Num("asset_get_type", {S(c.name)}), c.type) << c.name;
  }
  EXPECT_EQ(Num("asset_get_index", {S("spr_ball")}), 1);
  EXPECT_EQ(Num("asset_get_index", {S("obj_child")}), 3);
  // An object and a room share a name: both built-ins pick the object.
  EXPECT_EQ(Num("asset_get_index", {S("obj_parent")}), 0);
  EXPECT_EQ(Num("asset_get_type", {S("obj_parent")}), 0);
  EXPECT_EQ(Num("asset_get_index", {S("no_such_asset")}), -1);
  EXPECT_EQ(Num("asset_get_type", {S("no_such_asset")}), -1);
  // No resource of the name: the constant table answers.
  Constant_AddReal("my_const_value", 13);
  EXPECT_EQ(Num("asset_get_index", {S("my_const_value")}), 13);
}

TEST_F(ResourceBuiltinsTest, PathFamilyEditsAndMissingPaths) {
  LoadShared();
  const int p = static_cast<int>(Num("path_add", {}));
  EXPECT_EQ(Path_GetName(p), "__newpath" + std::to_string(p));
  Do("path_add_point", {R(p), R(0), R(0), R(100)});
  Do("path_add_point", {R(p), R(30), R(40), R(100)});
  EXPECT_DOUBLE_EQ(Num("path_get_length", {R(p)}), 100) << "a new path is closed: there and back";
  EXPECT_EQ(Num("path_get_number", {R(p)}), 2);
  EXPECT_EQ(Num("path_get_point_y", {R(p), R(1)}), 40);
  EXPECT_EQ(Num("path_get_point_y", {R(p), R(5)}), 0);
  const int copy = static_cast<int>(Num("path_duplicate", {R(p)}));
  EXPECT_NE(copy, p);
  EXPECT_EQ(Num("path_get_number", {R(copy)}), 2);

  EXPECT_EQ(Num("path_duplicate", {R(9999)}), 0);
  EXPECT_NE(LastErrorText().find("Trying to duplicate non-existing path."), std::string::npos);
  EXPECT_EQ(Num("path_get_length", {R(9999)}), -1);
  EXPECT_EQ(Num("path_delete", {R(9999)}), 0);
  EXPECT_NE(LastErrorText().find("Trying to delete non-existing path."), std::string::npos);
  RValue name = Call("path_get_name", {R(9999)});
  EXPECT_STREQ(name.str->text, "<undefined>");
  FreeValue(&name);
}

// A path made at run time starts closed: (0, 0) -> (100, 0) runs there and
// back; opened, it is the one leg.
TEST_F(ResourceBuiltinsTest, ANewPathIsClosed) {
  LoadShared();
  const int p = static_cast<int>(Num("path_add", {}));
  EXPECT_EQ(Num("path_get_closed", {R(p)}), 1);
  Do("path_add_point", {R(p), R(0), R(0), R(100)});
  Do("path_add_point", {R(p), R(100), R(0), R(100)});
  struct Case {
    double closed, length, xAt75;
  } cases[] = {{1, 200, 50}, {0, 100, 75}, {1, 200, 50}};
  for (const Case& c : cases) {
    Do("path_set_closed", {R(p), R(c.closed)});
    EXPECT_DOUBLE_EQ(Num("path_get_length", {R(p)}), c.length) << c.closed;
    EXPECT_DOUBLE_EQ(Num("path_get_x", {R(p), R(0.75)}), c.xAt75) << c.closed;
  }
}

TEST_F(ResourceBuiltinsTest, ObjectParentRulesRefuseCycles) {
  LoadShared();
  // obj_child (3) has obj_parent (0) as its parent.
  ASSERT_NE(Object_Get(3), nullptr);
  ASSERT_EQ(Object_Get(3)->parent, 0);
  EXPECT_EQ(Num("object_is_ancestor", {R(3), R(0)}), 1);
  EXPECT_EQ(Num("object_is_ancestor", {R(0), R(3)}), 0);
  EXPECT_EQ(Num("object_is_ancestor", {R(0), R(-1)}), 1);

  const int before = Object_Get(0)->parent;
  Do("object_set_parent", {R(0), R(3)});
  EXPECT_NE(LastErrorText().find("Creating a cycle in the parent relation."), std::string::npos);
  EXPECT_EQ(Object_Get(0)->parent, before);
  Do("object_set_parent", {R(0), R(77)});
  EXPECT_NE(LastErrorText().find("Setting a non-existing parent."), std::string::npos);

  Do("object_set_parent", {R(3), R(-5)});
  EXPECT_EQ(Num("object_get_parent", {R(3)}), -1);
  Do("object_set_parent", {R(0), R(3)});
  EXPECT_EQ(Num("object_get_parent", {R(0)}), 3);

  Do("object_set_solid", {R(3), R(3)});
  EXPECT_EQ(Num("object_get_solid", {R(3)}), 1);
  Do("object_set_solid", {R(3), R(0)});
  EXPECT_EQ(Num("object_get_solid", {R(3)}), 0);
  EXPECT_EQ(Num("object_get_sprite", {R(500)}), -1);
  EXPECT_EQ(Num("object_delete", {R(500)}), 0);
  EXPECT_NE(LastErrorText().find("Trying to delete non-existing object."), std::string::npos);
}

TEST_F(ResourceBuiltinsTest, RoomTilesViewsAndTimeLines) {
  LoadShared();
  const int room = 0;
  struct Case {
    double alpha;
    uint32_t colour;
  } const cases[] = {{2, 0xFFFFFFFFu}, {-1, 0x00FFFFFFu}, {0.5, 0x7FFFFFFFu}};
  for (const Case& c : cases) {
    const double id = Num("room_tile_add_ext", {R(room), R(0), R(0), R(0), R(8), R(8), R(1), R(2), R(5), R(1),
                                                R(1), R(c.alpha)});
    ASSERT_GE(id, 0);
    EXPECT_EQ(Room_Get(room)->tiles.back().colour, c.colour) << c.alpha;
    EXPECT_EQ(Room_Get(room)->tiles.back().id, static_cast<uint32_t>(id));
  }
  EXPECT_EQ(Num("room_tile_add", {R(room), R(99), R(0), R(0), R(8), R(8), R(0), R(0), R(0)}), -1);
  EXPECT_NE(LastErrorText().find("Background does not exist."), std::string::npos);

  Do("room_set_viewport", {R(room), R(1), R(1), R(10), R(20), R(300), R(200)});
  for (int view : {1, 8}) {
    RValue port = Call("room_get_viewport", {R(room), R(view)});
    ASSERT_EQ(port.kind & KIND_MASK, static_cast<uint32_t>(KIND_ARRAY));
    const double want[2][5] = {{1, 10, 20, 300, 200}, {0, 0, 0, 0, 0}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ArrayElementForRead(&port, i)->real, want[view == 8][i]) << view << i;
    FreeValue(&port);
  }

  const int tl = static_cast<int>(Num("timeline_add", {}));
  EXPECT_EQ(Num("timeline_size", {R(tl)}), 0);
  Do("timeline_moment_add_script", {R(tl), R(30), R(0)});
  Do("timeline_moment_add_script", {R(tl), R(10), R(0)});
  Do("timeline_moment_add_script", {R(tl), R(30), R(1)});
  EXPECT_EQ(Num("timeline_size", {R(tl)}), 2);
  EXPECT_EQ(Num("timeline_max_moment", {R(tl)}), 30);
  Do("timeline_moment_clear", {R(tl), R(30)});
  EXPECT_EQ(Num("timeline_max_moment", {R(tl)}), 10);
  EXPECT_EQ(Num("timeline_size", {R(9999)}), -1);
}

TEST_F(ResourceBuiltinsTest, SoundsFollowTheAudioEngineChoice) {
  Audio_Configure(false, true);
  RValue added = Call("sound_add", {S("missing.wav"), R(0), R(1)});
  EXPECT_EQ(added.kind & KIND_MASK, static_cast<uint32_t>(KIND_UNDEFINED));
  EXPECT_EQ(Sound_Count(), 0);
  EXPECT_EQ(Num("sound_get_kind", {R(0)}), -1);
  Audio_Configure(false, false);
  EXPECT_EQ(Num("sound_add", {S("/nonexistent/missing.wav"), R(0), R(1)}), -1);
  EXPECT_EQ(Num("sound_delete", {R(4)}), 0);
  EXPECT_NE(LastErrorText().find("Trying to delete non-existing sound."), std::string::npos);
  EXPECT_EQ(Num("sound_exists", {R(4)}), 0);
}

TEST_F(ResourceBuiltinsTest, SoundDiscardReachesOnlyTheLegacyTable) {
  SoundRecord record;
  record.present = true;
  record.name = "snd_a";
  record.fileName = "a.wav";
  Sound_Init({record});
  // A sound holding hardware slot 0 (without mixer data).
  SoundHardware().slots.clear();
  SoundHardware().slots.emplace_back();
  SoundHardware().slots[0].inUse = true;
  Sound_Get(0)->hardwareSlot = 0;

  Audio_Configure(false, true);
  Do("sound_discard", {R(0)});
  EXPECT_EQ(Sound_Get(0)->hardwareSlot, 0) << "the newer audio engine keeps its own buffers";
  Audio_Configure(false, false);
  Do("sound_discard", {R(0)});
  EXPECT_EQ(Sound_Get(0)->hardwareSlot, -1);
  EXPECT_FALSE(SoundHardware().slots[0].inUse);
  Do("sound_restore", {R(0)});  // no archive data and no file: nothing to load
  EXPECT_EQ(Sound_Get(0)->hardwareSlot, -1);
  Do("sound_discard", {R(7)});
  Do("sound_restore", {R(-1)});
  EXPECT_FALSE(ErrorOccurred()) << "a missing sound is no error";
  Sound_Clear();
  SoundHardware().slots.clear();
}

int g_seenArgs = -1;
int g_frameCount = -1;
double g_lastArg = 0;
RValue* CountingScript(CInstance*, CInstance*, RValue* result, int argc, RValue** args) {
  g_seenArgs = argc;
  g_frameCount = Script_ArgumentFrame().count;
  g_lastArg = argc > 0 ? args[argc - 1]->real : 0;
  MakeReal(result, 42);
  return result;
}

TEST_F(ResourceBuiltinsTest, ScriptExecutePassesAtMostFifteenArguments) {
  static const CompiledFunctionRow kRows[] = {{"qvs_Script_scr_count", nullptr, CountingScript}};
  Code_SetCompiledFunctionTable(kRows, 1);
  Script_ResetSlots(1);
  Script_SetSlot(0, "scr_count")->code = new CCode(0, 0);

  std::vector<RValue> args = {R(0)};
  for (int i = 1; i <= 19; ++i) args.push_back(R(i));
  EXPECT_EQ(Num("script_execute", args), 42);
  EXPECT_EQ(g_seenArgs, 15);
  EXPECT_EQ(g_frameCount, 15);
  EXPECT_EQ(Script_ArgumentFrame().count, 0) << "the caller's argument count comes back";
  EXPECT_EQ(g_lastArg, 15);

  EXPECT_EQ(Num("script_execute", {R(0), R(7)}), 42);
  EXPECT_EQ(g_seenArgs, 1);

  ResetErrorState();
  RValue r = Call("script_execute", {R(3)});
  EXPECT_EQ(r.kind & KIND_MASK, static_cast<uint32_t>(KIND_UNDEFINED));
  EXPECT_NE(LastErrorText().find("Trying to execute non-existing script."), std::string::npos);
  EXPECT_EQ(Num("script_exists", {R(0)}), 1);
  EXPECT_EQ(Num("script_exists", {R(1)}), 0);

  Script_FreeAll();
  Code_SetCompiledFunctionTable(nullptr, 0);
}

// script_get_text: the kept text, else the scrambled text unscrambled with
// the scripts' seed, else the empty text.
TEST_F(ResourceBuiltinsTest, ScriptTextComesFromTheSourceOrTheScrambledStream) {
  Script_ResetSlots(3);
  Script_SetSlot(0, "scr_plain")->source = "return 1;";
  const std::string text = "show_message(\"hi\"); // \xC3\xA9";
  uint8_t table[256];
  Stream_ScrambleTable(kScriptTextSeed, table);
  std::vector<uint8_t> scrambled;
  for (char c : text) scrambled.push_back(table[static_cast<uint8_t>(c)]);
  CScript* stored = Script_SetSlot(1, "scr_stored");
  stored->scrambledText = scrambled;
  ASSERT_NE(std::string(scrambled.begin(), scrambled.end()), text) << "the stream really is scrambled";
  Script_SetSlot(2, "scr_compiled");
  for (const auto& [index, expected] : {std::pair{0, "return 1;"}, {1, text.c_str()}, {2, ""}, {7, ""}}) {
    RValue r = Call("script_get_text", {R(index)});
    ASSERT_EQ(r.kind & KIND_MASK, static_cast<uint32_t>(KIND_STRING)) << index;
    EXPECT_STREQ(StringValueText(&r), expected) << index;
    FreeValue(&r);
  }
  Script_FreeAll();
}

}  // namespace
}  // namespace kv::loader_test
