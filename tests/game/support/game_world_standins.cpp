// The game harness: stand-ins for built-ins, events and scripts, spies, pinned
// built-in variables, the draw-call log and the engine reset of a world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/core/builtin_function.h"
#include "engine/core/builtin_variables.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/startup/compiled_game.h"
#include "engine/runner/startup/engine_reset.h"
#include "game/core/api/bi_direct.h"
#include "game/core/api/flow.h"
#include "game/core/api/registry.h"
#include "game/core/api/stubs.h"
#include "tests/game/support/game_world.h"
#include "tests/game/support/game_world_state.h"
#include "tests/game/support/stand_ins.h"

namespace kv::game::test {

namespace {

struct SavedScript {
  ScriptCell* cell;
  CompiledScriptFunction fn;
};

struct HarnessState {
  std::vector<SavedScript> savedScripts;
  std::vector<DrawCall> drawLog;
  std::map<std::string, std::vector<BuiltinCall>*> spies;  // by built-in name
};

HarnessState& H() {
  static HarnessState state;
  return state;
}

bool CalledDirectly(const std::string& name) {
  return std::find(std::begin(detail::kDirectBuiltinNames), std::end(detail::kDirectBuiltinNames), name) !=
         std::end(detail::kDirectBuiltinNames);
}

// The dispatcher's observer: spies and the draw-call log.
void ObserveCall(const BuiltinFunction& entry, int argc, const RValue* args, const RValue& result) {
  HarnessState& h = H();
  const bool draw = std::strncmp(entry.name, "draw_", 5) == 0;
  auto spy = h.spies.find(entry.name);
  if (!draw && spy == h.spies.end()) return;
  std::vector<Val> values;
  for (int i = 0; i < argc; ++i) values.emplace_back(args[i]);
  if (draw) h.drawLog.push_back({entry.name, values});
  if (spy != h.spies.end()) spy->second->push_back({std::move(values), Val(result)});
}

}  // namespace

GameWorld*& CurrentWorld() {
  static GameWorld* world = nullptr;
  return world;
}

std::string& CapturedDebugText() {
  static std::string text;
  return text;
}

void ResetEngineForWorld() {
  Engine_Reset();
  HarnessState& h = H();
  // Newest first: a script faked twice gets its own function back.
  for (auto s = h.savedScripts.rbegin(); s != h.savedScripts.rend(); ++s) s->cell->fn = s->fn;
  h.savedScripts.clear();
  h.drawLog.clear();
  h.spies.clear();
  StandIns_Clear();
  Stubs_ClearCalled();
  Trace_Enable(false);
  Trace_Clear();
  Stage_ClearStandIns();
}

void WorldHooks::Install(GameWorld& w) {
  w.InstallBuiltinHooks();
  Builtin_SetCallObserver(ObserveCall);
}

GameWorld::Hook& GameWorld::HookFor(const std::string& name) {
  std::unique_ptr<Hook>& hook = hooks_[name];
  if (!hook) {
    hook = std::make_unique<Hook>();
    hook->name = name;
  }
  return *hook;
}

void GameWorld::InstallHook(Hook& hook) {
  if (!hook.fake) return;  // spies watch through the dispatcher's observer
  if (hook.trampoline == nullptr) {
    Hook* h = &hook;
    hook.trampoline = StandInRoutine([h](RValue& result, CInstance* self, CInstance* other, int argc, RValue* args) {
      std::vector<Val> values;
      for (int i = 0; i < argc; ++i) values.emplace_back(args[i]);
      const Ctx c{self, other};
      Val r = h->fake(c, values);
      FreeValue(&result);
      result = r.Release();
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
  CompiledGame_BindBuiltinIds();
}

void GameWorld::FakeBuiltin(const std::string& name, BuiltinFake fake) {
  if (CalledDirectly(name)) {
    ADD_FAILURE() << name << " is called straight into engine code by game code (bi_direct.h): a fake would not be seen";
    return;
  }
  Hook& hook = HookFor(name);
  hook.fake = std::move(fake);
  InstallHook(hook);
  if (loaded_) CompiledGame_BindBuiltinIds();
}

const std::vector<BuiltinCall>& GameWorld::SpyBuiltin(const std::string& name) {
  Hook& hook = HookFor(name);
  if (CalledDirectly(name)) {
    ADD_FAILURE() << name << " is called straight into engine code by game code (bi_direct.h): a spy would see nothing";
    return hook.calls;
  }
  hook.spy = true;
  H().spies[name] = &hook.calls;
  return hook.calls;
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
    H().savedScripts.push_back({cell, cell->fn});
    cell->fn = fn;
  }
}

void GameWorld::FakeStage(const std::string& stage, StageFake fake) { Stage_SetStandIn(stage, std::move(fake)); }

const std::vector<ScriptCall>& GameWorld::SpyScript(const std::string& script) {
  std::vector<ScriptCall>& calls = scriptCalls_[script];
  // One spy per script: a second would wrap the first and log each call twice.
  if (!spiedScripts_.insert(script).second) return calls;
  ScriptCell* cell = Game_FindScriptCell(script.c_str());
  const NamedCompiledFunction* linked = CompiledGame_Find(("qvs_Script_" + script).c_str());
  CompiledScriptFunction original = cell != nullptr ? cell->fn : linked != nullptr ? linked->script : nullptr;
  if (original == nullptr) {
    ADD_FAILURE() << script << " is neither a script of the game nor a stand-in";
    return calls;
  }
  std::vector<ScriptCall>* log = &calls;
  CompiledScriptFunction fn = StandInScript(
      [original, log](CInstance* self, CInstance* other, RValue* result, int argc, RValue** args) {
        std::vector<Val> values;
        for (int i = 0; i < argc; ++i) values.emplace_back(args[i] != nullptr ? Val(*args[i]) : Val());
        RValue* r = original(self, other, result, argc, args);
        log->push_back({std::move(values), r != nullptr ? Val(*r) : Val()});
        return r;
      });
  if (fn == nullptr) {
    ADD_FAILURE() << "too many script stand-ins";
    return calls;
  }
  CompiledGame_Override(("qvs_Script_" + script).c_str(), nullptr, fn);
  if (cell != nullptr) {
    H().savedScripts.push_back({cell, cell->fn});
    cell->fn = fn;
  }
  return calls;
}

void GameWorld::PinBuiltinVariable(const std::string& name, const Val& value) {
  if (!loaded_) {
    ADD_FAILURE() << "PinBuiltinVariable before Load";
    return;
  }
  const int id = BuiltinVariable_Find(name.c_str());
  if (id < 0) {
    ADD_FAILURE() << name << " is not a built-in variable";
    return;
  }
  const BuiltinVariable* e = BuiltinVariable_Get(id);
  BuiltinGetter getter = StandInGetter([value](CInstance*, int, RValue* out) {
    CopyValue(out, value.raw());
    return true;
  });
  ASSERT_NE(getter, nullptr) << "too many pinned variables";
  BuiltinVariable_SetAccessors(id, getter, e->setter);
}

const std::vector<DrawCall>& GameWorld::DrawLog() const { return H().drawLog; }
void GameWorld::ClearDrawLog() { H().drawLog.clear(); }
const std::string& GameWorld::DebugOutput() const { return CapturedDebugText(); }

}  // namespace kv::game::test
