#include "tests/game/support/game_world.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/builtin_function.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/console.h"
#include "engine/core/constants.h"
#include "engine/core/error.h"
#include "engine/core/function_table.h"
#include "engine/core/globals.h"
#include "engine/core/object_base.h"
#include "engine/core/random.h"
#include "engine/core/variable_names.h"
#include "engine/data/script/math_builtins.h"
#include "engine/resources/sprite_registry.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/code_link.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/base/save_area.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/startup/compiled_game.h"
#include "engine/world/active_lists.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/frame_passes.h"
#include "engine/world/instance.h"
#include "engine/world/instance_builtin_variables.h"
#include "engine/world/instance_lifecycle.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_lists.h"
#include "engine/world/object_table.h"
#include "engine/world/room_live.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"
#include "game/core/api/registry.h"
#include "engine/world/instance_builtins.h"
#include "tests/game/support/stand_ins.h"
#include "tools/archive/archive_json.h"
#include "tools/archive/archive_writer.h"
#include "tools/archive/code_names.h"
#include "tools/gamearchive/game_assets.h"

namespace kv::game::test {

struct GameWorld::Hook {
  std::string name;
  BuiltinRoutine original = nullptr;  // the engine's routine, when there is one
  BuiltinRoutine trampoline = nullptr;
  BuiltinFake fake;
  std::vector<BuiltinCall> calls;
  bool spy = false;
};

namespace {

GameWorld* g_current = nullptr;

std::string& Captured() {
  static std::string text;
  return text;
}

struct SavedScript {
  ScriptCell* cell;
  CompiledScriptFunction fn;
};
std::vector<SavedScript>& SavedScripts() {
  static std::vector<SavedScript> saved;
  return saved;
}

// The engine state a world starts from and leaves behind.
void ResetEngine() {
  Loop_Services() = LoopServices{};
  Room_ResetLiveRooms();
  World_ResetInstances();
  Runner_FreeGameData();
  World_CurrentRoom() = nullptr;
  World_NewRoomCode() = -1;
  World_SetRoomLists(nullptr);
  Event_RecursionDepth() = 0;
  Instance_PendingRemovalCount() = 0;
  ObjectLists_Clear();
  Constant_FreeAll();
  Builtin_FreeTable();
  BuiltinFamilies_Clear();
  Function_ClearUnresolved();
  if (TWObjectBase* g = Variable_GlobalObject()) {
    Variable_SetGlobalObject(nullptr);
    Variable_SetScopeHead(nullptr);
    FreeObjectBase(g);
  }
  Variable_FreeTables();
  BuiltinVariable_FreeAll();
  Runner_SetRegistrationRecord(nullptr);
  Loader_SetCodeLinker(nullptr);
  Code_SetCompiledFunctionTable(nullptr, 0);
  CompiledGame_ClearOverrides();
  for (const SavedScript& s : SavedScripts()) s.cell->fn = s.fn;
  SavedScripts().clear();
  StandIns_Clear();
}

bool HasObject(const archive::ArchiveDesc& d, const std::string& name) {
  return std::any_of(d.objects.begin(), d.objects.end(), [&](const archive::ObjectDesc& o) { return o.name == name; });
}

bool HasSprite(const archive::ArchiveDesc& d, const std::string& name) {
  return std::any_of(d.sprites.begin(), d.sprites.end(), [&](const archive::SpriteDesc& s) { return s.name == name; });
}

void Step1() {
  DoAStep();
  const int code = World_NewRoomCode();
  if (code >= 0) SwitchRoom(code);
}

}  // namespace

GameWorld::GameWorld() {
  if (g_current != nullptr) ADD_FAILURE() << "only one GameWorld may exist at a time";
  g_current = this;
  ResetEngine();
  SetFatalErrorHook(ThrowScriptErrorHook);
  ErrorCatchFlag() = false;
  Captured().clear();
  ConsoleSettings& cs = GetConsoleSettings();
  cs.headless = true;
  cs.debuggerSink = [](const char* text) { Captured() += text; };

  Function_SetCompiledCodeMode(true);
  BuiltinVariable_Init();
  InstallInstanceVariableAccessors();
  BuiltinFamilies_Add("Math", InitMathFunctions);
  BuiltinFamilies_Add("Function_Instance", InitInstanceFunctions);
  Game_RegisterCompiledGameWith(detail::GeneratedForTests());
  RandomSetSeed(1);

  std::string base = std::filesystem::temp_directory_path() / "kv_game_test_XXXXXX";
  std::vector<char> path(base.begin(), base.end());
  path.push_back('\0');
  if (mkdtemp(path.data()) != nullptr) saveDir_ = path.data();
  SaveArea_Reset();
  SaveArea_SetSaveFolder(saveDir_ + "/");

  desc_.header.game_name = "game_test";
  desc_.code_chunk = false;  // the game's archive has no code entries: everything links by derived name
  desc_.pages.size = 256;
  archive::RoomDesc room;
  room.name = "room_test";
  room.width = 640;
  room.height = 480;
  room.speed = 60;
  desc_.rooms.push_back(room);
}

GameWorld::~GameWorld() {
  ResetEngine();
  SetFatalErrorHook(nullptr);
  GetConsoleSettings().debuggerSink = nullptr;
  SaveArea_Reset();
  if (!saveDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(saveDir_, ec);
  }
  g_current = nullptr;
}

GameWorld& GameWorld::UseObject(const std::string& name) {
  if (HasObject(desc_, name)) return *this;
  const gamearchive::GameAssets& assets = gamearchive::GameAssets::Get();
  archive::ObjectDesc o;
  if (assets.HasObject(name)) {
    o = assets.Object(name);
  } else {
    o.name = name;  // an object of the test's own
  }
  desc_.objects.push_back(o);
  if (o.parent.byName()) UseObject(o.parent.name);
  if (o.sprite.byName()) AddSprite(o.sprite.name);
  if (o.mask.byName()) AddSprite(o.mask.name);
  return *this;
}

GameWorld& GameWorld::AddSprite(const std::string& name) {
  if (HasSprite(desc_, name)) return *this;
  desc_.sprites.push_back(gamearchive::GameAssets::Get().Sprite(name));
  return *this;
}

GameWorld& GameWorld::AddSprite(const std::string& name, uint32_t width, uint32_t height) {
  if (HasSprite(desc_, name)) return *this;
  archive::SpriteDesc s;
  s.name = name;
  s.width = width;
  s.height = height;
  s.frames.push_back(archive::ImageDesc{});
  desc_.sprites.push_back(s);
  return *this;
}

GameWorld& GameWorld::Place(const std::string& object, int32_t x, int32_t y) {
  UseObject(object);
  archive::InstanceDesc in;
  in.object = object;
  in.x = x;
  in.y = y;
  room().instances.push_back(in);
  return *this;
}

void GameWorld::AddEventsFor(archive::ObjectDesc& object) { gamearchive::AddRegisteredEvents(object, desc_); }

// --- stand-ins -----------------------------------------------------------------

void GameWorld::InstallHook(Hook& hook) {
  if (hook.trampoline == nullptr) {
    Hook* h = &hook;
    hook.trampoline = StandInRoutine([h](RValue& result, CInstance* self, CInstance* other, int argc, RValue* args) {
      std::vector<Val> values;
      for (int i = 0; i < argc; ++i) values.emplace_back(args[i]);
      const Ctx c{self, other};
      if (h->fake) {
        Val r = h->fake(c, values);
        FreeValue(&result);
        result = r.Release();
      } else if (h->original != nullptr) {
        h->original(result, self, other, argc, args);
      }
      if (h->spy) h->calls.push_back({std::move(values), Val(result)});
    });
    if (hook.trampoline == nullptr) {
      ADD_FAILURE() << "too many built-in stand-ins";
      return;
    }
  }
  if (!BuiltinFamilies_Ran()) return;  // installed when the archive's header registers the built-ins
  const int id = Builtin_FindIndex(hook.name.c_str());
  if (id < 0) {
    RegisterBuiltin(hook.name.c_str(), hook.trampoline, kBuiltinVariableArgs, 0);
  } else {
    BuiltinRoutine routine = nullptr;
    Builtin_GetInfo(id, nullptr, &routine, nullptr, nullptr);
    if (routine != hook.trampoline) {
      hook.original = routine;
      Builtin_ReplaceRoutine(hook.name.c_str(), hook.trampoline);
    }
  }
}

void GameWorld::InstallBuiltinHooks() {
  for (auto& [name, hook] : hooks_) InstallHook(*hook);
}

void GameWorld::FakeBuiltin(const std::string& name, BuiltinFake fake) {
  std::unique_ptr<Hook>& hook = hooks_[name];
  if (!hook) {
    hook = std::make_unique<Hook>();
    hook->name = name;
  }
  hook->fake = std::move(fake);
  InstallHook(*hook);
  if (loaded_) CompiledGame_BindBuiltinIds();
}

const std::vector<BuiltinCall>& GameWorld::SpyBuiltin(const std::string& name) {
  std::unique_ptr<Hook>& hook = hooks_[name];
  if (!hook) {
    hook = std::make_unique<Hook>();
    hook->name = name;
  }
  hook->spy = true;
  InstallHook(*hook);
  if (loaded_) CompiledGame_BindBuiltinIds();
  return hook->calls;
}

void GameWorld::FakeEvent(const std::string& object, const std::string& kind, const std::string& sub, EventFake fake) {
  const std::string name = "qvs_Object_" + object + "_" + kind + "_" + sub;
  CompiledEventFunction fn = StandInEvent([fake = std::move(fake)](CInstance* self, CInstance* other) {
    Ctx c{self, other};
    fake(c);
  });
  ASSERT_NE(fn, nullptr) << "too many event stand-ins";
  CompiledGame_Override(name.c_str(), fn, nullptr);
}

void GameWorld::FakeScript(const std::string& script, ScriptFake fake) {
  CompiledScriptFunction fn =
      StandInScript([fake = std::move(fake)](CInstance* self, CInstance* other, RValue* result, int argc, RValue** args) {
        Ctx c{self, other};
        return detail::ReturnScriptResult(fake(c, Args(argc, args)), result);
      });
  ASSERT_NE(fn, nullptr) << "too many script stand-ins";
  CompiledGame_Override(("qvs_Script_" + script).c_str(), nullptr, fn);
  if (ScriptCell* cell = Game_FindScriptCell(script.c_str())) {
    SavedScripts().push_back({cell, cell->fn});
    cell->fn = fn;
  }
}

void GameWorld::Seed(int seed) { RandomSetSeed(seed); }

// --- loading -------------------------------------------------------------------

bool GameWorld::LoadOnly(std::string* error) {
  for (archive::ObjectDesc& o : desc_.objects) AddEventsFor(o);
  try {
    bytes_ = archive::WriteArchive(desc_);
  } catch (const std::exception& e) {
    *error = std::string("the archive builder refused the description: ") + e.what();
    return false;
  }
  if (!RunnerLoadGameBytes(bytes_, "", error)) return false;
  if (!Code_Load()) {
    *error = Loader().lastError;
    return false;
  }
  InstallBuiltinHooks();
  CompiledGame_Install();
  if (!Runner_PrepareGameData()) {
    *error = Loader().lastError;
    return false;
  }
  loaded_ = true;
  return true;
}

bool GameWorld::Load() {
  std::string error;
  if (!LoadOnly(&error)) {
    ADD_FAILURE() << "load failed: " << error;
    return false;
  }
  LoopServices& l = Loop_Services();
  l.preStep = [] { Frame_PrepareInstances(); };
  l.handleStep = HandleStep;
  l.handleAlarm = HandleAlarm;
  l.handleMovement = [] { return HandleInstanceMovement(true); };
  l.handleOther = HandleOther;
  l.handleCollision = HandleCollision;
  l.removeMarked = Room_RemoveMarkedInstances;
  l.updateActiveLists = UpdateActiveLists;
  l.enterRoom = Room_Enter;
  l.runRoomCreationCode = Room_RunCreationCode;
  l.roomStartEvent = Room_StartEvent;
  l.endRoom = [] { Room_End(false); };
  l.endAllRooms = Run_EndAllRooms;
  l.rebuildObjectLists = ObjectLists_Rebuild;
  l.resetLiveRooms = Room_ResetLiveRooms;
  Loop().headless = false;
  Loop().drawEnabled = false;
  StartGame();
  return true;
}

// --- running -------------------------------------------------------------------

CInstance* GameWorld::Create(const std::string& object, double x, double y) {
  const int index = ObjectIndex(object);
  EXPECT_GE(index, 0) << object << " is not in the archive (UseObject first)";
  return Instance_CreateWithEvents(static_cast<float>(x), static_cast<float>(y), index);
}

void GameWorld::RunEvent(CInstance* self, int kind, int sub, CInstance* other) {
  if (self == nullptr) {
    ADD_FAILURE() << "RunEvent without an instance";
    return;
  }
  PerformEvent(self, other != nullptr ? other : self, self->object_index, kind, sub);
}

void GameWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) Step1();
}

Val GameWorld::Get(CInstance* self, VarSlot slot) const { return Ctx{self, self}[slot].get(); }
void GameWorld::Set(CInstance* self, VarSlot slot, const Val& value) { Ctx{self, self}[slot] = value; }
Val GameWorld::Get(CInstance* self, BuiltinVar variable) const { return Ctx{self, self}[variable].get(); }
void GameWorld::Set(CInstance* self, BuiltinVar variable, const Val& value) { Ctx{self, self}[variable] = value; }

int GameWorld::ObjectIndex(const std::string& name) const {
  for (int i = 0; i < Object_Count(); ++i) {
    const char* n = Object_Exists(i) ? Object_GetName(i) : nullptr;
    if (n != nullptr && name == n) return i;
  }
  return -1;
}

int GameWorld::SpriteIndex(const std::string& name) const { return Sprite_Find(name.c_str()); }

CInstance* GameWorld::Find(double id) const { return Instance_Find(TruncateToInt32(id)); }

bool GameWorld::Alive(double id) const {
  const CInstance* i = Find(id);
  return i != nullptr && !i->marked && !i->deactivated;
}

std::vector<CInstance*> GameWorld::InstancesOf(const std::string& object) const {
  std::vector<CInstance*> out;
  const int index = ObjectIndex(object);
  const CObject* o = Object_Get(index);
  if (o == nullptr) return out;
  for (InstanceNode* n = o->instances.head; n != nullptr; n = n->next) {
    CInstance* i = n->instance;
    if (i != nullptr && !i->marked && !i->deactivated) out.push_back(i);
  }
  return out;
}

const std::string& GameWorld::DebugOutput() const { return Captured(); }

}  // namespace kv::game::test
