// Game and room control on games made by the archive builder: variables
// by name, inherited and user events, debug output, time lines from the
// archive, room changes and saved games.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <string>

#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/base/input/io_state.h"
#include "engine/base/save_area.h"
#include "engine/world/timeline_registry.h"
#include "tests/engine/runner/control/control_fixture.h"

namespace kv::control_test {
namespace {

constexpr int kPlayer = 0;
constexpr int kChild = 1;

void Log(const std::string& what, CInstance* self) {
  GameLog().push_back(what + ":" + (self ? std::to_string(self->object_index) : std::string("-")));
}

// obj_player's create: its hp by name, the global level, and a time line.
void PlayerCreate(CInstance* self, CInstance*) {
  Log("player-create", self);
  ScriptArgs hp;
  hp.Num(self->id).Str("hp").Num(10 + self->object_index);
  RValue done = CallBound(self, "variable_instance_set", hp);
  FreeValue(&done);
  ScriptArgs level;
  level.Str("level").Num(3);
  RValue ignored = CallBound(self, "variable_global_set", level);
  FreeValue(&ignored);
}
void PlayerUser3(CInstance* self, CInstance*) { Log("player-user3", self); }
void ChildCreate(CInstance* self, CInstance*) {
  Log("child-create", self);
  RValue ignored = CallBound(self, "event_inherited");
  FreeValue(&ignored);
}
void RoomCreate(CInstance* self, CInstance*) {
  ScriptArgs text;
  text.Str("room_a is ready");
  RValue ignored = CallBound(self, "show_debug_message", text);
  FreeValue(&ignored);
}
void Moment10(CInstance* self, CInstance*) { Log("moment-10", self); }

const NamedCompiledFunction kFunctions[] = {
    {"qvs_Object_obj_player_Create_0", PlayerCreate, nullptr},
    {"qvs_Object_obj_player_Other_13", PlayerUser3, nullptr},
    {"qvs_Object_obj_child_Create_0", ChildCreate, nullptr},
    {"qvs_Room_room_a_Create", RoomCreate, nullptr},
    {"qvs_Timeline_tl_walk_10", Moment10, nullptr},
};

ArchiveDesc Game() {
  ArchiveDesc d;
  d.header.game_name = "control";
  ObjectDesc player;
  player.name = "obj_player";
  player.events = {{kEvCreate, 0, ""}, {kEvOther, 13, ""}};
  d.objects.push_back(player);
  ObjectDesc child;
  child.name = "obj_child";
  child.parent = "obj_player";
  child.events = {{kEvCreate, 0, ""}};
  d.objects.push_back(child);
  TimelineDesc walk;
  walk.name = "tl_walk";
  walk.moments = {{0, ""}, {10, ""}, {13, ""}};
  d.timelines.push_back(walk);
  RoomDesc a;
  a.name = "room_a";
  a.creation_code = true;
  InstanceDesc in;
  in.object = "obj_player";
  in.x = 10;
  in.y = 20;
  a.instances.push_back(in);
  in.object = "obj_child";
  in.x = 30;
  a.instances.push_back(in);
  d.rooms.push_back(a);
  RoomDesc b;
  b.name = "room_b";
  b.persistent = true;
  d.rooms.push_back(b);
  return d;
}

double Real(const RValue& v) { return v.real; }

class ControlGameTest : public ControlRunnerTest {
 protected:
  void SetUp() override {
    ControlRunnerTest::SetUp();
    StartGame(Game(), kFunctions, static_cast<int>(std::size(kFunctions)), {"hp", "mana", "level"});
  }
};

TEST_F(ControlGameTest, VariablesByNameAndEventsOnABuilderGame) {
  EXPECT_EQ(GameLog(), (std::vector<std::string>{"player-create:0", "child-create:1", "player-create:1"}));
  EXPECT_EQ(DebugText(), "room_a is ready\n");
  CInstance* player = FirstOf(kPlayer);
  CInstance* child = FirstOf(kChild);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(child, nullptr);

  ScriptArgs getPlayer;
  getPlayer.Num(player->id).Str("hp");
  EXPECT_EQ(Real(CallNamed(nullptr, "variable_instance_get", getPlayer)), 10);
  ScriptArgs getChild;
  getChild.Num(child->id).Str("hp");
  EXPECT_EQ(Real(CallNamed(nullptr, "variable_instance_get", getChild)), 11);  // set by the inherited create
  ScriptArgs exists;
  exists.Num(kPlayer).Str("mana");
  EXPECT_EQ(Real(CallNamed(nullptr, "variable_instance_exists", exists)), 0);
  ScriptArgs set;
  set.Num(child->id).Str("mana").Num(2);
  CallNamed(nullptr, "variable_instance_set", set);
  EXPECT_EQ(Real(CallNamed(nullptr, "variable_instance_exists", exists)), 1);  // the child is a player

  ScriptArgs level;
  level.Str("level");
  EXPECT_EQ(Real(CallNamed(nullptr, "variable_global_get", level)), 3);
  EXPECT_EQ(Real(CallNamed(nullptr, "variable_global_exists", level)), 1);
  ScriptArgs newGlobal;
  newGlobal.Str("checkpoint").Str("cave");
  CallNamed(nullptr, "variable_global_set", newGlobal);
  ScriptArgs checkpoint;
  checkpoint.Str("checkpoint");
  RValue cave = CallNamed(nullptr, "variable_global_get", checkpoint);
  EXPECT_STREQ(StringValueText(&cave), "cave");
  FreeValue(&cave);

  GameLog().clear();
  ScriptArgs user;
  user.Num(3);
  CallNamed(child, "event_user", user);
  EXPECT_EQ(GameLog(), (std::vector<std::string>{"player-user3:1"}));
}

TEST_F(ControlGameTest, TimelineFromTheArchiveRunsInTheFrameLoop) {
  CInstance* player = FirstOf(kPlayer);
  ASSERT_EQ(TimeLine_Find("tl_walk"), 0);
  player->timeline_index = 0;
  player->timeline_running = true;
  player->timeline_position = 9;
  player->timeline_speed = 3;
  GameLog().clear();
  Step();
  EXPECT_EQ(GameLog(), (std::vector<std::string>{"moment-10:0"}));
  EXPECT_FLOAT_EQ(player->timeline_position, 12);
  player->timeline_running = false;
  Step();
  EXPECT_FLOAT_EQ(player->timeline_position, 12);
}

TEST_F(ControlGameTest, NextRoomAfterTheLastIsFatal) {
  CallBound(nullptr, "room_goto_next");
  EXPECT_EQ(World_NewRoomCode(), 1);
  Room_SwitchTo(World_NewRoomCode());
  EXPECT_EQ(World_CurrentRoomIndex(), 1);
  try {
    CallBound(nullptr, "room_goto_next");
    ADD_FAILURE() << "no error";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.message(), "Moving to next room after the last room.");
  }
  EXPECT_EQ(World_NewRoomCode(), -400);
}

TEST_F(ControlGameTest, SavedBufferIsLoadedAtTheNextStep) {
  const int buffer = Buffer_Create(1024, BUFFER_GROW, 1);
  ScriptArgs save;
  save.Num(buffer);
  CallBound(nullptr, "game_save_buffer", save);
  CInstance* player = FirstOf(kPlayer);
  const int playerId = player->id;

  // Room b, then the load queued from the start of the buffer.
  ScriptArgs goB;
  goB.Num(1);
  CallBound(nullptr, "room_goto", goB);
  Room_SwitchTo(World_NewRoomCode());
  ASSERT_EQ(World_CurrentRoomIndex(), 1);
  EXPECT_EQ(Instance_Find(playerId), nullptr);
  Buffer_Get(buffer)->Seek(BUFFER_SEEK_START, 0);
  ScriptArgs load;
  load.Num(buffer);
  CallBound(nullptr, "game_load_buffer", load);
  Buffer_Delete(buffer);
  EXPECT_EQ(World_CurrentRoomIndex(), 1);  // not before the next step
  Step();
  EXPECT_EQ(World_CurrentRoomIndex(), 0);
  CInstance* back = Instance_Find(playerId);
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ(back->x, 10);
  ScriptArgs hp;
  hp.Num(playerId).Str("hp");
  EXPECT_EQ(Real(CallNamed(nullptr, "variable_instance_get", hp)), 10);
  EXPECT_EQ(Room_Live(1), nullptr);  // room b was first entered after the save
  EXPECT_FALSE(GameSave_LoadPending());
}

TEST_F(ControlGameTest, AQueuedLoadStartsWithNoInputLeftFromBeforeIt) {
  const int buffer = Buffer_Create(1024, BUFFER_GROW, 1);
  ScriptArgs save;
  save.Num(buffer);
  CallBound(nullptr, "game_save_buffer", save);
  Buffer_Get(buffer)->Seek(BUFFER_SEEK_START, 0);
  Loop_Services().ioStartStep = IO_StartStep;  // the step reads the window's input
  Step();
  IO_OnKeyDown('A', false);
  IO_OnMouseDown(1, 4, 4);
  CallBound(nullptr, "game_load_buffer", save);
  Buffer_Delete(buffer);
  Step();
  EXPECT_FALSE(IO_KeyDown('A'));
  EXPECT_FALSE(IO_MouseDown(1, 0));
  IO_Clear();
}

TEST_F(ControlGameTest, SavedFileIsLoadedAtTheNextStep) {
  char folder[] = "/tmp/kv_control_save_XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  SaveArea_Reset();
  SaveArea_SetSaveFolder(folder);
  SaveArea_SetProgramFolder(std::string(folder) + "/");
  SaveArea_SetWorkingDirectory(std::string(folder) + "/");
  ScriptArgs name;
  name.Str("slot1.dat");
  CallNamed(nullptr, "game_save", name);
  struct stat st;
  EXPECT_EQ(::stat((std::string(folder) + "/slot1.dat").c_str(), &st), 0);

  CInstance* player = FirstOf(kPlayer);
  player->SetPosition(77, 0);
  ScriptArgs missing;
  missing.Str("nothing_here.dat");
  CallNamed(nullptr, "game_load", missing);
  EXPECT_NE(DebugText().find("WARNING: Game load failed, nothing_here.dat not found\n"), std::string::npos);
  CallNamed(nullptr, "game_load", name);
  Step();
  EXPECT_FLOAT_EQ(FirstOf(kPlayer)->x, 10);

  SaveArea_Reset();
  ::unlink((std::string(folder) + "/slot1.dat").c_str());
  ::rmdir(folder);
}

}  // namespace
}  // namespace kv::control_test
