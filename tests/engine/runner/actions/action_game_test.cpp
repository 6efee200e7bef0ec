// Registration, game values, messages of the resource and drawing
// actions, and the particle slots.
#include <string>

#include "action_fixture.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/particles/particle_system.h"
#include "engine/resources/particles/particle_types.h"
#include "engine/resources/sprite_registry.h"
#include "engine/world/instance.h"
#include "engine/world/script_registry.h"

namespace kv {
namespace {

using ActionGameTest = ActionTest;

TEST_F(ActionGameTest, RegisteredInOrderWithArgumentCounts) {
  int actions = 0;
  for (int id = 0; id < Builtin_Count(); ++id)
    if (std::string(Builtin_Entry(id)->name).rfind("action_", 0) == 0) ++actions;
  EXPECT_EQ(actions, 136);
  struct Entry {
    const char* name;
    int argc;
  };
  const Entry inOrder[] = {
      {"action_path_old", 3},        {"action_set_sprite", 2},       {"action_highscore", 0},
      {"action_set_relative", 1},    {"action_move", 2},             {"action_create_object_random", 6},
      {"action_sprite_colour", 2},   {"action_sleep", 2},            {"action_replace_background", 2},
      {"action_if", 1},              {"action_execute_script", 6},   {"action_inherited", 0},
      {"action_highscore_show", 11}, {"action_draw_health", 6},      {"action_set_caption", 6},
      {"action_parttype_secondary", 5}, {"action_cd_playing", 0},   {"action_draw_text_transformed", 6},
      {"action_font", 2},            {"action_effect", 6},
  };
  int last = -1;
  for (const Entry& e : inOrder) {
    const int id = Builtin_FindIndex(e.name);
    EXPECT_GT(id, last) << e.name;
    last = id;
    int argc = -99;
    ASSERT_TRUE(Builtin_GetInfo(id, nullptr, nullptr, &argc, nullptr)) << e.name;
    EXPECT_EQ(argc, e.argc) << e.name;
  }
  EXPECT_EQ(Builtin_FindIndex("action_effect") - Builtin_FindIndex("action_path_old"), 135);
}

TEST_F(ActionGameTest, SetRelativeAndCaptions) {
  Call("action_set_relative", nullptr, {Num(1)});
  EXPECT_TRUE(Action_RelativeFlag());
  Call("action_set_relative", nullptr, {Num(0)});
  EXPECT_FALSE(Action_RelativeFlag());

  Call("action_set_caption", nullptr, {Num(0), Text("Points: "), Num(1), Text("Ships: "), Num(1), Text("HP: ")});
  const GameValues& g = Game_Values();
  EXPECT_TRUE(g.captionsChanged);
  EXPECT_FALSE(g.showScore);
  EXPECT_TRUE(g.showLives);
  EXPECT_TRUE(g.showHealth);
  EXPECT_EQ(g.scoreCaption, "Points: ");
  EXPECT_EQ(g.livesCaption, "Ships: ");
  EXPECT_EQ(g.healthCaption, "HP: ");
}

TEST_F(ActionGameTest, MissingResourcesGiveTheirMessages) {
  struct Case {
    const char* name;
    std::vector<double> numbers;
    const char* message;
  };
  const Case cases[] = {
      {"action_draw_sprite", {42, 0, 0, 0}, "Trying to draw a non-existing sprite."},
      {"action_draw_background", {42, 0, 0, 0}, "Trying to draw a non-existing background."},
      {"action_sound", {42, 0}, "Trying to play non-existing sound."},
      {"action_end_sound", {42}, "Trying to stop non-existing sound."},
  };
  for (const Case& c : cases) {
    ResetErrorState();
    std::vector<RValue> args;
    for (double n : c.numbers) args.push_back(Num(n));
    Call(c.name, nullptr, std::move(args));
    EXPECT_TRUE(ErrorSaid(c.message)) << c.name;
  }
  EXPECT_FALSE(Ask("action_if_sound", nullptr, {Num(42)}));
}

TEST_F(ActionGameTest, ReplaceNeedsTheResourceThenTheFile) {
  Sprite_ResetSlots(1);
  Sprite_SetSlot(0, "spr_ship");
  Background_ResetSlots(1);
  Background_SetSlot(0, "bg_sky");
  struct Case {
    const char* name;
    int index;
    const char* message;
  };
  const Case cases[] = {
      {"action_replace_sprite", 5, "Trying to replace non-existing resource."},
      {"action_replace_sprite", 0, "File does not exist."},
      {"action_replace_background", 5, "Trying to replace non-existing resource."},
      {"action_replace_background", 0, "File does not exist."},
      {"action_replace_sound", 5, "Trying to replace non-existing resource."},
  };
  for (const Case& c : cases) {
    ResetErrorState();
    Call(c.name, nullptr, {Num(c.index), Text("/nonexistent/folder/picture.png"), Num(1)});
    EXPECT_TRUE(ErrorSaid(c.message)) << c.name << " " << c.index;
  }
  Sprite_FreeAll();
  Background_FreeAll();
}

TEST_F(ActionGameTest, WebpageAndSnapshotRefuseBadNames) {
  Call("action_webpage", nullptr, {Num(12)});
  EXPECT_TRUE(ErrorSaid("Failed to open the webpage."));
  ResetErrorState();
  Call("action_snapshot", nullptr, {Text("")});
  EXPECT_TRUE(ErrorSaid("Trying to save screen to empty image file name."));
}

class ActionParticlesTest : public ActionTest {};

TEST_F(ActionParticlesTest, SystemIsMadeOnDemandAndSlotsStartEmpty) {
  EXPECT_EQ(Action_ParticleState().system, -1);
  EXPECT_EQ(Action_ParticleState().types[3], 0) << "before the first system the slots hold 0";
  Call("action_partsyst_clear", nullptr);
  EXPECT_EQ(Action_ParticleState().system, -1) << "clear makes no system";

  Call("action_partsyst_create", nullptr, {Num(-5)});
  const int system = Action_ParticleState().system;
  EXPECT_TRUE(ParticleSystem_Exists(system));
  for (int s = 0; s < kActionParticleSlots; ++s) {
    EXPECT_EQ(Action_ParticleState().types[s], -1);
    EXPECT_EQ(Action_ParticleState().emitters[s], -1);
  }

  Call("action_parttype_life", nullptr, {Num(2), Num(10), Num(20)});
  const int type = Action_ParticleState().types[2];
  EXPECT_TRUE(ParticleType_Exists(type));
  Call("action_parttype_gravity", nullptr, {Num(2), Num(1), Num(270)});
  EXPECT_EQ(Action_ParticleState().types[2], type) << "a filled slot keeps its type";

  Call("action_partemit_burst", nullptr, {Num(4), Num(2), Num(10)});
  EXPECT_TRUE(ErrorSaid("The particle emitter must first be created."));
  ResetErrorState();
  Call("action_partemit_create", nullptr, {Num(4), Num(0), Num(0), Num(10), Num(0), Num(10)});
  const int emitter = Action_ParticleState().emitters[4];
  EXPECT_NE(emitter, -1);
  Call("action_partemit_burst", nullptr, {Num(4), Num(2), Num(10)});
  EXPECT_TRUE(LastErrorText().empty());
  EXPECT_EQ(ParticleSystem_Count(system), 10);

  Call("action_partemit_destroy", nullptr, {Num(4)});
  EXPECT_EQ(Action_ParticleState().emitters[4], emitter) << "the slot keeps its index";

  Call("action_partsyst_destroy", nullptr);
  EXPECT_EQ(Action_ParticleState().system, -1);
  EXPECT_FALSE(ParticleSystem_Exists(system));
}

TEST_F(ActionParticlesTest, SlotsOutsideTheTablesAreRefused) {
  Call("action_partsyst_create", nullptr, {Num(0)});
  for (double slot : {-1.0, 16.0, 1e9}) {
    Call("action_parttype_life", nullptr, {Num(slot), Num(1), Num(2)});
    Call("action_partemit_create", nullptr, {Num(slot), Num(0), Num(0), Num(1), Num(0), Num(1)});
    Call("action_partemit_burst", nullptr, {Num(0), Num(slot), Num(5)});
    Call("action_parttype_secondary", nullptr, {Num(0), Num(slot), Num(1), Num(slot), Num(1)});
  }
  for (int s = 0; s < kActionParticleSlots; ++s) EXPECT_EQ(Action_ParticleState().emitters[s], -1);
  EXPECT_EQ(Action_ParticleState().types[0], -1);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// A compiled script that sums its number arguments and notes what it got.
int g_scriptArgc = -1;
std::string g_scriptText;
RValue* SumScript(CInstance*, CInstance*, RValue* result, int argc, RValue** args) {
  g_scriptArgc = argc;
  double sum = 0;
  for (int i = 0; i < argc; ++i) {
    if (KindOf(args[i]) == KIND_NUMBER) sum += args[i]->real;
    if (KindOf(args[i]) == KIND_STRING) g_scriptText = StringValueText(args[i]);
  }
  MakeReal(result, sum);
  return result;
}

TEST_F(ActionGameTest, ExecuteScriptPassesFiveCopiesAndGivesTheResult) {
  static const CompiledFunctionRow rows[] = {{"gml_Script_sum", nullptr, &SumScript}};
  Code_SetCompiledFunctionTable(rows, 1);
  Script_ResetSlots(1);
  Script_SetSlot(0, "scr_sum")->code = new CCode(0, 0);

  std::vector<RValue> args = {Num(0), Text("kept"), Num(1), Num(2), Num(3), Num(4)};
  std::vector<RValue*> pointers;
  for (RValue& a : args) pointers.push_back(&a);
  RValue result;
  MakeUndefined(&result);
  CallBuiltinByIndex(nullptr, nullptr, &result, 6, Builtin_FindIndex("action_execute_script"), pointers.data());
  EXPECT_EQ(g_scriptArgc, 5);
  EXPECT_EQ(g_scriptText, "kept");
  EXPECT_DOUBLE_EQ(result.real, 10);
  ASSERT_EQ(KindOf(&args[1]), static_cast<uint32_t>(KIND_STRING)) << "the caller's argument was released";
  EXPECT_STREQ(StringValueText(&args[1]), "kept");
  for (RValue& a : args) FreeValue(&a);

  // A missing script does nothing.
  MakeUndefined(&result);
  std::vector<RValue> missing = {Num(9), Num(0), Num(0), Num(0), Num(0), Num(0)};
  pointers.clear();
  for (RValue& a : missing) pointers.push_back(&a);
  CallBuiltinByIndex(nullptr, nullptr, &result, 6, Builtin_FindIndex("action_execute_script"), pointers.data());
  EXPECT_EQ(KindOf(&result), static_cast<uint32_t>(KIND_UNDEFINED));

  Script_FreeAll();
  Code_SetCompiledFunctionTable(HandlerRows().data(), kHandlerRows);
}

}  // namespace
}  // namespace kv
