#include "engine/runner/startup/compiled_game.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <unordered_set>
#include <string_view>

#include "engine/core/console.h"
#include "engine/core/function_table.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/code_link.h"

namespace kv {
namespace {

struct Registry {
  std::vector<CompiledGameTables> tables;
  std::map<std::string_view, const NamedCompiledFunction*> functions;
  std::map<std::string, NamedCompiledFunction> overrides;
  std::deque<std::string> overrideNames;

  // The record and what it points to.
  GameRegistrationRecord record;
  std::vector<VariableTableRow> variableRows;
  std::vector<VariableTableRow*> variableList;
  std::vector<BuiltinIdRow*> builtinList;

  // The last link: row names are owned here and stay while code objects use them.
  std::vector<std::string> rowNames;
  std::vector<CompiledFunctionRow> rows;
  CompiledGameLink link;
};

Registry& R() {
  static Registry registry;
  return registry;
}

void AddFunctions(const NamedCompiledFunction* functions, int count) {
  for (int i = 0; i < count; ++i) {
    if (functions[i].name == nullptr) continue;
    R().functions[functions[i].name] = &functions[i];
  }
}

}  // namespace

bool CompiledGame_AddTables(const CompiledGameTables& tables) {
  Registry& r = R();
  const char* name = tables.name != nullptr ? tables.name : "";
  for (const CompiledGameTables& t : r.tables) {
    if (std::strcmp(t.name != nullptr ? t.name : "", name) == 0) return true;
  }
  if (tables.variableCount > 0) {
    for (const CompiledGameTables& t : r.tables) {
      if (t.variableCount > 0) return false;
    }
  }
  r.tables.push_back(tables);
  AddFunctions(tables.functions, tables.functionCount);
  return true;
}

void CompiledGame_Register(const NamedCompiledFunction* functions, int count) { AddFunctions(functions, count); }

void CompiledGame_Override(const char* name, CompiledEventFunction event, CompiledScriptFunction script) {
  if (name == nullptr) return;
  Registry& r = R();
  r.overrideNames.emplace_back(name);
  r.overrides[name] = NamedCompiledFunction{r.overrideNames.back().c_str(), event, script};
}

void CompiledGame_ClearOverrides() {
  R().overrides.clear();
  R().overrideNames.clear();
}

void CompiledGame_Uninstall() {
  CompiledGame_ClearOverrides();
  if (Loader_GetCodeLinker() == CompiledGame_LinkByName) {  // installed: the record is ours too
    Loader_SetCodeLinker(nullptr);
    Runner_SetRegistrationRecord(nullptr);
  }
}

void CompiledGame_Clear() {
  Registry& r = R();
  r.tables.clear();
  r.functions.clear();
  CompiledGame_Uninstall();
}

int CompiledGame_Count() { return static_cast<int>(R().functions.size()); }

const NamedCompiledFunction* CompiledGame_Find(const char* name) {
  if (name == nullptr) return nullptr;
  Registry& r = R();
  if (!r.overrides.empty()) {
    auto o = r.overrides.find(name);
    if (o != r.overrides.end()) return &o->second;
  }
  auto it = r.functions.find(name);
  return it != r.functions.end() ? it->second : nullptr;
}

std::vector<std::string> CompiledGame_Names() {
  std::vector<std::string> names;
  for (const auto& [name, f] : R().functions) names.emplace_back(name);
  for (const auto& [name, f] : R().overrides) names.push_back(name);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

const GameRegistrationRecord* CompiledGame_Record() {
  Registry& r = R();
  r.variableRows.clear();
  r.variableList.clear();
  r.builtinList.clear();
  for (const CompiledGameTables& t : r.tables) {
    for (int i = 0; i < t.variableCount; ++i) r.variableRows.push_back({t.variableNames[i], i});
    for (int i = 0; i < t.builtinIdCount; ++i) {
      if (t.builtinIds[i].name != nullptr) r.builtinList.push_back(&t.builtinIds[i]);
    }
  }
  for (VariableTableRow& row : r.variableRows) r.variableList.push_back(&row);
  r.variableList.push_back(nullptr);
  r.builtinList.push_back(nullptr);
  r.record = GameRegistrationRecord{};
  const int count = static_cast<int>(r.variableRows.size());
  r.record.globalVariableCount = count;
  r.record.instanceVariableCount = count;
  r.record.variableTable = r.variableList.data();
  r.record.builtinIdTable = r.builtinList.data();
  return &r.record;
}

void CompiledGame_BindBuiltinIds() {
  for (const CompiledGameTables& t : R().tables) {
    for (int i = 0; i < t.builtinIdCount; ++i) {
      BuiltinIdRow& row = t.builtinIds[i];
      if (row.name == nullptr) continue;
      int id = -1;
      if (!Function_Find(row.name, &id)) Function_NoteUnresolved(row.name);
      row.id = id;
    }
  }
}

bool CompiledGame_LinkByName(std::string* error) {
  Registry& r = R();
  std::vector<std::string> names;
  std::string why;
  if (!Loader_DeriveCodeNames(&names, &why)) {
    if (error != nullptr) *error = why;
    return false;
  }
  // Build the rows first, then swap them in: the code objects already made
  // (rooms' and instances' creation codes) point into the old rows until
  // they are attached below.
  std::vector<std::string> rowNames = std::move(names);
  std::vector<CompiledFunctionRow> rows(rowNames.size());
  CompiledGameLink link;
  link.codeCount = static_cast<int>(rowNames.size());
  std::unordered_set<std::string_view> listed;
  for (size_t i = 0; i < rowNames.size(); ++i) {
    const NamedCompiledFunction* f = rowNames[i].empty() ? nullptr : CompiledGame_Find(rowNames[i].c_str());
    rows[i] = {rowNames[i].c_str(), f != nullptr ? f->event : nullptr, f != nullptr ? f->script : nullptr};
    if (f != nullptr) {
      ++link.linked;
    } else if (!rowNames[i].empty() && listed.insert(rowNames[i]).second) {
      link.missing.push_back(rowNames[i]);
    }
  }
  r.rowNames = std::move(rowNames);  // the strings stay where they are
  r.rows = std::move(rows);
  Code_SetCompiledFunctionTable(r.rows.empty() ? nullptr : r.rows.data(), static_cast<int>(r.rows.size()));
  for (CCode* code = Code_ListHead(); code != nullptr; code = code->next) {
    code->compiledRow = Code_CompiledFunctionRow(code->index);
    if (code->compiledRow != nullptr && code->compiledRow->name[0] != '\0') code->name = code->compiledRow->name;
  }

  StartupConsole().Output("Linked %d of %d code entries to compiled functions\n", link.linked, link.codeCount);
  if (!link.missing.empty()) {
    std::string text = "Compiled functions missing (" + std::to_string(link.missing.size()) + "):";
    for (const std::string& n : link.missing) text += " " + n;
    DebugConsole().Output("%s\n", text.c_str());
  }
  r.link = std::move(link);
  for (const CompiledGameTables& t : r.tables) {
    if (t.afterLink != nullptr) t.afterLink();
  }
  return true;
}

const CompiledGameLink& CompiledGame_LastLink() { return R().link; }

void CompiledGame_Install() {
  Runner_SetRegistrationRecord(CompiledGame_Record());
  Loader_SetCodeLinker(CompiledGame_LinkByName);
}

}  // namespace kv
