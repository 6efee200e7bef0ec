// Registration of the generated tables, resource resolution after each
// link, and the slow paths of the variable and value types.
#include "game/core/api/registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "engine/audio/assets/archive_sounds.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/memory.h"
#include "engine/graphics/archive_records.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/font_registry.h"
#include "engine/resources/sprite_registry.h"
#include "engine/world/object_table.h"
#include "engine/world/path_registry.h"
#include "engine/world/room_record.h"
#include "engine/world/timeline_registry.h"
#include "game/core/api/bi_direct.h"
#include "game/core/api/helpers.h"
#include "game/core/api/vars.h"

namespace kv::game {

namespace detail {

BuiltinIdRow g_directBuiltinRows[] = {
    {"point_distance", -1},
    {"ds_grid_get", -1},
    {nullptr, -1},
};
const int kDirectBuiltinRowCount = 2;

BuiltinIdRow g_apiBuiltinRows[] = {
    {"instance_exists", -1},
    {"event_inherited", -1},
    {nullptr, -1},
};
const int kApiBuiltinRowCount = 2;

RValue* MissingSelfCell(int slot) {
  RaiseRuntimeError("Variable access without an instance (variable %d)", slot);
  static RValue scratch;
  FreeValue(&scratch);
  MakeUndefined(&scratch);
  return &scratch;
}

TWObjectBase* GlobalObject() {
  TWObjectBase* g = Variable_GlobalObject();
  return g != nullptr ? g : Variable_CreateGlobalObject(Generated().variableCount);
}

}  // namespace detail

namespace {

std::vector<std::string>& Missing() {
  static std::vector<std::string> names;
  return names;
}

int FindObject(const char* name) {
  for (int i = 0; i < Object_Count(); ++i) {
    const char* n = Object_Exists(i) ? Object_GetName(i) : nullptr;
    if (n != nullptr && std::strcmp(n, name) == 0) return i;
  }
  return -1;
}

int FindSound(const char* name) {
  const ArchiveSoundTables& t = ArchiveSounds();
  const std::vector<SoundRecord>& sounds = t.newAudio ? t.sounds : t.legacySounds;
  for (size_t i = 0; i < sounds.size(); ++i) {
    if (sounds[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int FindShader(const char* name) {
  const std::vector<ShaderRecord>& shaders = ArchiveShaders();
  for (size_t i = 0; i < shaders.size(); ++i) {
    if (shaders[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

constexpr int kMissingObject = -4;  // noone

int Resolve(const ResCell& cell) {
  switch (cell.kind) {
    case ResourceKind::kObject: {
      // An object the archive lacks names no instance: noone, not -1,
      // which instance tests and with-statements would read as self.
      const int index = FindObject(cell.name);
      return index >= 0 ? index : kMissingObject;
    }
    case ResourceKind::kSprite: return Sprite_Find(cell.name);
    case ResourceKind::kSound: return FindSound(cell.name);
    case ResourceKind::kRoom: return Room_Find(cell.name);
    case ResourceKind::kBackground: return Background_Find(cell.name);
    case ResourceKind::kFont: return Font_Find(cell.name);
    case ResourceKind::kShader: return FindShader(cell.name);
    case ResourceKind::kPath: return Path_Find(cell.name);
    case ResourceKind::kTimeline: return TimeLine_Find(cell.name);
  }
  return -1;
}

void AfterLink() {
  std::vector<std::string> missing = Game_ResolveResources();
  if (missing.empty()) return;
  std::string text = "Game resources missing (" + std::to_string(missing.size()) + "):";
  for (const std::string& n : missing) text += " " + n;
  DebugConsole().Output("%s\n", text.c_str());
}

}  // namespace

void Game_RegisterCompiledGame() {
  static const detail::GeneratedExtension kNothing = {nullptr, 0, nullptr, 0};
  Game_RegisterCompiledGameWith(kNothing);
}

void Game_RegisterCompiledGameWith(const detail::GeneratedExtension& extra) {
  const detail::GeneratedTables& g = detail::Generated();
  // One variable table: the game's slots, then the names only tests use.
  static std::vector<const char*> names;
  names.assign(g.variableNames, g.variableNames + g.variableCount);
  names.insert(names.end(), extra.variableNames, extra.variableNames + extra.variableCount);
  CompiledGameTables tables;
  tables.name = "game";
  tables.functions = g.functions;
  tables.functionCount = g.functionCount;
  tables.variableNames = names.data();
  tables.variableCount = static_cast<int>(names.size());
  tables.builtinIds = g.builtins;
  tables.builtinIdCount = g.builtinCount;
  tables.afterLink = AfterLink;
  CompiledGame_AddTables(tables);
  CompiledGameTables direct;
  direct.name = "game direct built-ins";
  direct.builtinIds = detail::g_directBuiltinRows;
  direct.builtinIdCount = detail::kDirectBuiltinRowCount;
  CompiledGame_AddTables(direct);
  CompiledGameTables api;
  api.name = "game api built-ins";
  api.builtinIds = detail::g_apiBuiltinRows;
  api.builtinIdCount = detail::kApiBuiltinRowCount;
  CompiledGame_AddTables(api);
  if (extra.functionCount > 0) CompiledGame_Register(extra.functions, extra.functionCount);
}

std::vector<std::string> Game_StubNames() {
  const detail::GeneratedTables& g = detail::Generated();
  return std::vector<std::string>(g.stubNames, g.stubNames + g.stubCount);
}

std::vector<std::string> Game_ResolveResources() {
  const detail::GeneratedTables& g = detail::Generated();
  std::vector<std::string> missing;
  for (int i = 0; i < g.resourceGroupCount; ++i) {
    const ResourceGroup& group = g.resources[i];
    for (int k = 0; k < group.count; ++k) {
      ResCell& cell = group.cells[k];
      cell.index = Resolve(cell);
      if (cell.index < 0) missing.push_back(std::string(group.ns) + "::" + cell.name);
    }
  }
  Missing() = missing;
  return missing;
}

const std::vector<std::string>& Game_MissingResources() { return Missing(); }

ScriptCell* Game_FindScriptCell(const char* name) {
  const detail::GeneratedTables& g = detail::Generated();
  for (int i = 0; i < g.scriptCount; ++i) {
    if (std::strcmp(g.scripts[i].name, name) == 0) return &g.scripts[i];
  }
  return nullptr;
}

ResCell* Game_FindResourceCell(const char* ns, const char* name) {
  const detail::GeneratedTables& g = detail::Generated();
  for (int i = 0; i < g.resourceGroupCount; ++i) {
    const ResourceGroup& group = g.resources[i];
    if (std::strcmp(group.ns, ns) != 0) continue;
    for (int k = 0; k < group.count; ++k) {
      if (std::strcmp(group.cells[k].name, name) == 0) return &group.cells[k];
    }
  }
  return nullptr;
}

int Game_VariableSlot(const char* name) {
  const detail::GeneratedTables& g = detail::Generated();
  for (int i = 0; i < g.variableCount; ++i) {
    if (std::strcmp(g.variableNames[i], name) == 0) return i;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Slow paths of the value and variable types

std::string Val::text() const {
  char* t = ValueToText(&v_);
  std::string s = t != nullptr ? t : "";
  Code_MemFree(t);
  return s;
}

std::ostream& operator<<(std::ostream& out, const Val& v) {
  switch (v.kind()) {
    case KIND_STRING: return out << '"' << v.text() << '"';
    case KIND_UNDEFINED: return out << "undefined";
    case KIND_UNSET: return out << "<unset>";
    case KIND_NUMBER:
    case KIND_BOOL:
    case KIND_INT32:
    case KIND_INT64: {
      // Full precision: the shortest text that reads back as the same number.
      char text[40];
      const double d = v.num();
      for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, d);
        if (std::strtod(text, nullptr) == d || d != d) break;
      }
      return out << text;
    }
    default: return out << v.text();
  }
}

Val TargetOwnRef::get() const {
  switch (target_) {
    case -1: return c_[VarSlot{slot_}].get();
    case -2: return c_.other != nullptr ? Ref(GetObjectVarRef(c_.other, slot_)).get() : Val();
    case -5: return global[VarSlot{slot_}].get();
    default: {
      Val v;
      GetTargetOwnVariable(target_, slot_, kNoArrayIndex, v.raw());
      return v.kind() == KIND_UNSET ? Val() : v;
    }
  }
}

Val TargetOwnElement::get() const {
  switch (target_) {
    case -1: return c_[VarSlot{slot_}][index_].get();
    case -2: return c_.other != nullptr ? Ref(GetObjectVarRef(c_.other, slot_))[index_].get() : Val();
    case -5: return global[VarSlot{slot_}][index_].get();
    default: {
      Val v;
      GetTargetOwnVariable(target_, slot_, index_, v.raw());
      return v.kind() == KIND_UNSET ? Val() : v;
    }
  }
}

void TargetOwnElement::Write(const RValue* value) const {
  switch (target_) {
    case -1:
      c_[VarSlot{slot_}][index_] = Val(*value);
      return;
    case -2:
      if (c_.other != nullptr) Ref(GetObjectVarRef(c_.other, slot_))[index_] = Val(*value);
      return;
    case -5:
      global[VarSlot{slot_}][index_] = Val(*value);
      return;
    default:
      SetTargetOwnVariable(target_, slot_, index_, value);
  }
}

void TargetOwnRef::Write(const RValue* value) const {
  switch (target_) {
    case -1:
      c_[VarSlot{slot_}] = Val(*value);
      return;
    case -2:
      if (c_.other != nullptr) AssignValue(GetObjectVarRef(c_.other, slot_), value);
      return;
    case -5:
      SetGlobalVariable(kVariableIdBase + slot_, kNoArrayIndex, value);
      return;
    default:
      SetTargetOwnVariable(target_, slot_, kNoArrayIndex, value);
  }
}

Val TargetBuiltinRef::get() const {
  Val v;
  switch (target_) {
    case -1: BuiltinVariable_Read(c_.self, id_, index_, v.raw()); break;
    case -2: BuiltinVariable_Read(c_.other, id_, index_, v.raw()); break;
    default: GetTargetVariable(target_, id_, index_, v.raw());
  }
  return v;
}

void TargetBuiltinRef::Write(const RValue* value) const {
  Val copy(*value);  // setters take a writable value
  switch (target_) {
    case -1: BuiltinVariable_Write(c_.self, id_, index_, copy.raw()); break;
    case -2: BuiltinVariable_Write(c_.other, id_, index_, copy.raw()); break;
    default: SetTargetVariable(target_, id_, index_, copy.raw());
  }
}

}  // namespace kv::game
