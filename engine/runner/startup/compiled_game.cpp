#include "engine/runner/startup/compiled_game.h"

#include <map>
#include <string_view>

namespace kv {
namespace {

std::map<std::string_view, const NamedCompiledFunction*>& Registered() {
  static std::map<std::string_view, const NamedCompiledFunction*> functions;
  return functions;
}

}  // namespace

void CompiledGame_Register(const NamedCompiledFunction* functions, int count) {
  for (int i = 0; i < count; ++i) {
    if (functions[i].name == nullptr) continue;
    Registered()[functions[i].name] = &functions[i];
  }
}

void CompiledGame_Clear() { Registered().clear(); }
int CompiledGame_Count() { return static_cast<int>(Registered().size()); }

const NamedCompiledFunction* CompiledGame_Find(const char* name) {
  if (name == nullptr) return nullptr;
  auto it = Registered().find(name);
  return it != Registered().end() ? it->second : nullptr;
}

std::vector<CompiledFunctionRow> CompiledGame_BuildTable(int codeCount, const char* (*nameOf)(int index),
                                                         int* linked) {
  std::vector<CompiledFunctionRow> rows;
  int found = 0;
  for (int i = 0; i < codeCount; ++i) {
    const char* name = nameOf != nullptr ? nameOf(i) : "";
    if (name == nullptr) name = "";
    const NamedCompiledFunction* f = CompiledGame_Find(name);
    if (f != nullptr) {
      rows.push_back({f->name, f->event, f->script});
      ++found;
    } else {
      rows.push_back({name, nullptr, nullptr});
    }
  }
  if (linked != nullptr) *linked = found;
  return rows;
}

}  // namespace kv
