// The game harness: variables, globals, calls and files by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/builtin_function.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/variable_names.h"
#include "engine/resources/sprite_registry.h"
#include "engine/runner/startup/compiled_game.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_table.h"
#include "engine/world/room_record.h"
#include "game/core/api/registry.h"
#include "tests/game/support/game_world.h"

namespace kv::game::test {
namespace {

// The game's slot of an own or global variable name, or -1.
int SlotOf(const std::string& name) { return Variable_FindSlot(name.c_str()); }

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

}  // namespace

Val GameWorld::Get(CInstance* self, VarSlot slot) const { return Ctx{self, self}[slot].get(); }
void GameWorld::Set(CInstance* self, VarSlot slot, const Val& value) { Ctx{self, self}[slot] = value; }
Val GameWorld::Get(CInstance* self, BuiltinVar variable) const { return Ctx{self, self}[variable].get(); }
void GameWorld::Set(CInstance* self, BuiltinVar variable, const Val& value) { Ctx{self, self}[variable] = value; }

bool GameWorld::IsSet(CInstance* self, VarSlot slot) const {
  return self != nullptr && KindOf(GetObjectVarRef(self, slot.slot)) != KIND_UNSET;
}

bool GameWorld::IsSet(CInstance* self, const std::string& name) const {
  const int slot = SlotOf(name);
  if (slot < 0) {
    ADD_FAILURE() << name << " is no variable the game or its tests name";
    return false;
  }
  return IsSet(self, VarSlot{slot});
}

Val GameWorld::Var(CInstance* self, const std::string& name) const {
  const int id = BuiltinVariable_Find(name.c_str());
  if (id >= 0) return Get(self, BuiltinVar{id});
  const int slot = SlotOf(name);
  if (slot < 0) {
    ADD_FAILURE() << name << " is no variable the game or its tests name";
    return Val();
  }
  return Get(self, VarSlot{slot});
}

void GameWorld::SetVar(CInstance* self, const std::string& name, const Val& value) {
  const int id = BuiltinVariable_Find(name.c_str());
  if (id >= 0) return Set(self, BuiltinVar{id}, value);
  const int slot = SlotOf(name);
  if (slot < 0) {
    ADD_FAILURE() << name << " is no variable the game or its tests name";
    return;
  }
  Set(self, VarSlot{slot}, value);
}

Val GameWorld::Global(VarSlot slot) const { return global[slot].get(); }
void GameWorld::SetGlobal(VarSlot slot, const Val& value) { global[slot] = value; }

Val GameWorld::Global(const std::string& name) const {
  const int id = BuiltinVariable_Find(name.c_str());
  if (id >= 0) {
    Val v;
    BuiltinVariable_Read(nullptr, id, kNoArrayIndex, v.raw());
    return v;
  }
  const int slot = SlotOf(name);
  if (slot < 0) {
    ADD_FAILURE() << name << " is no variable the game or its tests name";
    return Val();
  }
  return Global(VarSlot{slot});
}

void GameWorld::SetGlobal(const std::string& name, const Val& value) {
  const int id = BuiltinVariable_Find(name.c_str());
  if (id >= 0) {
    Val copy = value;
    if (!BuiltinVariable_Write(nullptr, id, kNoArrayIndex, copy.raw())) {
      ADD_FAILURE() << name << " cannot be set (PinBuiltinVariable pins a read-only one)";
    }
    return;
  }
  const int slot = SlotOf(name);
  if (slot < 0) {
    ADD_FAILURE() << name << " is no variable the game or its tests name";
    return;
  }
  SetGlobal(VarSlot{slot}, value);
}

Val GameWorld::Call(const std::string& builtin, const std::vector<Val>& args, CInstance* self) {
  const int id = Builtin_FindIndex(builtin.c_str());
  if (id < 0) {
    ADD_FAILURE() << builtin << " is not a registered built-in (is the world loaded?)";
    return Val();
  }
  std::vector<Val> copies = args;
  std::vector<RValue*> pointers;
  for (Val& v : copies) pointers.push_back(v.raw());
  Val result;
  CallBuiltinByIndex(self, self, result.raw(), static_cast<int>(pointers.size()), id, pointers.data());
  return result;
}

Val GameWorld::CallScript(const std::string& script, const std::vector<Val>& args, CInstance* self) {
  CompiledScriptFunction fn = nullptr;
  if (ScriptCell* cell = Game_FindScriptCell(script.c_str())) fn = cell->fn;
  if (fn == nullptr) {
    const NamedCompiledFunction* f = CompiledGame_Find(("qvs_Script_" + script).c_str());
    if (f != nullptr) fn = f->script;
  }
  if (fn == nullptr) {
    ADD_FAILURE() << script << " is neither written nor declared";
    return Val();
  }
  std::vector<Val> copies = args;
  std::vector<RValue*> pointers;
  for (Val& v : copies) pointers.push_back(v.raw());
  Val result;
  fn(self, self, result.raw(), static_cast<int>(pointers.size()), pointers.data());
  return result;
}

int GameWorld::ObjectIndex(const std::string& name) const {
  for (int i = 0; i < Object_Count(); ++i) {
    const char* n = Object_Exists(i) ? Object_GetName(i) : nullptr;
    if (n != nullptr && name == n) return i;
  }
  return -1;
}

int GameWorld::SpriteIndex(const std::string& name) const { return Sprite_Find(name.c_str()); }
int GameWorld::RoomIndex(const std::string& name) const { return Room_Find(name.c_str()); }

CInstance* GameWorld::Find(double id) const { return Instance_Find(TruncateToInt32(id)); }

bool GameWorld::Alive(double id) const {
  const CInstance* i = Find(id);
  return i != nullptr && !i->marked && !i->deactivated;
}

std::vector<CInstance*> GameWorld::InstancesOf(const std::string& object) const {
  std::vector<CInstance*> out;
  const CObject* o = Object_Get(ObjectIndex(object));
  if (o == nullptr) return out;
  for (InstanceNode* n = o->instances.head; n != nullptr; n = n->next) {
    CInstance* i = n->instance;
    if (i != nullptr && !i->marked && !i->deactivated) out.push_back(i);
  }
  return out;
}

// --- files -----------------------------------------------------------------------

void GameWorld::WriteSave(const std::string& file, const std::string& text) {
  const std::filesystem::path path = std::filesystem::path(saveDir_) / file;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);  // a file in a folder of the save area
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) ADD_FAILURE() << "cannot write " << file << " into the save area";
}

std::optional<std::string> GameWorld::ReadSave(const std::string& file) const {
  std::ifstream in(saveDir_ + "/" + file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::optional<std::string> GameWorld::ReadIni(const std::string& file, const std::string& section,
                                              const std::string& key) const {
  const std::optional<std::string> text = ReadSave(file);
  if (!text) return std::nullopt;
  std::istringstream lines(*text);
  std::string line, current;
  while (std::getline(lines, line)) {
    line = Trim(line);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      current = line.substr(1, line.size() - 2);
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos || current != section || Trim(line.substr(0, eq)) != key) continue;
    std::string value = Trim(line.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
  }
  return std::nullopt;
}

}  // namespace kv::game::test
