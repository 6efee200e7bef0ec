// Scripts: registry, preparation and execution.
#include "engine/world/script_registry.h"

#include <cstdio>

#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/core/function_table.h"
#include "engine/data/buffer/memory_stream.h"
#include "engine/world/event_record.h"
#include "engine/world/resource_table.h"

namespace kv {

CScript::~CScript() { delete code; }

std::string CScript::GetText() const {
  if (!source.empty() || scrambledText.empty()) return source;
  uint8_t table[256];
  Stream_UnscrambleTable(kScriptTextSeed, table);
  std::string text(scrambledText.size(), '\0');
  for (size_t i = 0; i < scrambledText.size(); ++i) text[i] = static_cast<char>(table[scrambledText[i]]);
  return text;
}

namespace {
ResourceTable<CScript>& Table() {
  static ResourceTable<CScript> table;
  return table;
}
std::vector<int>& GlobalInit() {
  static std::vector<int> codes;
  return codes;
}
std::string& ErrorText() {
  static std::string text;
  return text;
}
}  // namespace

int Script_Count() { return Table().Count(); }

ScriptArgumentFrame& Script_ArgumentFrame() {
  static ScriptArgumentFrame frame;
  return frame;
}

CScript* Script_Get(int index) { return Table().Get(index); }
bool Script_Exists(int index) { return Table().Exists(index); }
const char* Script_GetName(int index) { return Table().GetName(index); }
int Script_Find(const char* name) { return Table().FindDescending(name); }

void Script_ResetSlots(int count) { Table().Reset(count); }
CScript* Script_SetSlot(int index, const char* name) { return Table().Set(index, std::make_unique<CScript>(), name); }

void Script_SetGlobalInitCodes(std::vector<int> codes) { GlobalInit() = std::move(codes); }
const std::vector<int>& Script_GlobalInitCodes() { return GlobalInit(); }
const char* Script_ErrorText() { return ErrorText().c_str(); }

bool Script_Prepare(const ScriptPrepareOptions& o) {
  ResourceTable<CScript>& t = Table();
  for (int i = 0; i < t.Count(); ++i) {
    CScript* s = t.Get(i);
    if (s == nullptr) continue;
    const char* why = nullptr;
    if (!o.codeAvailable) {
      why = "no code was loaded";
    } else if (o.bytecode && (s->codeIndex < 0 || s->codeIndex >= o.codeCount)) {
      why = "the script's code number names no code entry";
    }
    if (why != nullptr) {
      char text[1024];
      std::snprintf(text, sizeof text, "COMPILATION ERROR in Script: %s\n%s", t.GetName(i), why);
      ErrorText() = text;
      RuntimeConsole().Output("%s\n", text);
      return false;
    }
    delete s->code;
    s->code = MakeArchiveCode(s->codeIndex);
  }
  for (int codeIndex : GlobalInit()) {
    CCode* code = MakeArchiveCode(codeIndex);
    RValue result;
    MakeUndefined(&result);
    Code_Execute(o.globalSelf, o.globalSelf, code, &result, 0);
    FreeValue(&result);
    delete code;
  }
  if (o.scriptObjectMode) {
    for (int i = 0; i < t.Count(); ++i) {
      CScript* s = t.Get(i);
      if (s == nullptr || s->code == nullptr || s->code->localsInfo != 0) continue;
      RValue result;
      MakeUnset(&result);
      Script_Execute(i, o.globalSelf, o.globalSelf, 0, &result, nullptr);
      FreeValue(&result);
    }
  }
  return true;
}

bool Script_Execute(int index, CInstance* self, CInstance* other, int argc, RValue* result, RValue* args) {
  CScript* s = Table().Get(index);
  if (s == nullptr) return false;
  bool ok = true;
  const CompiledFunctionRow* row = s->code != nullptr ? s->code->compiledRow : nullptr;
  if (row != nullptr && row->script != nullptr) {
    std::vector<RValue*> pointers(static_cast<size_t>(argc > 0 ? argc : 0));
    for (int i = 0; i < argc; ++i) pointers[static_cast<size_t>(i)] = &args[i];
    row->script(self, other, result, argc, pointers.data());
  } else if (s->code != nullptr) {
    ok = Code_ExecuteArgs(self, other, s->code, result, argc, args);
    if (!ok) {
      char text[1024];
      std::snprintf(text, sizeof text, "In script %s:\n%s", Table().GetName(index), Code_ErrorText());
      ErrorText() = text;
    }
  }
  for (int i = 0; i < argc; ++i) {
    FreeValue(&args[i]);
    MakeUndefined(&args[i]);
  }
  return ok;
}

void Script_InstallFunctionSource() {
  FunctionNameSource source;
  source.find = [](const char* name) { return Script_Find(name); };
  source.nameOf = [](int index) -> const char* { return Script_Exists(index) ? Script_GetName(index) : nullptr; };
  Function_SetScriptSource(source);
}

void Script_FreeAll() {
  Table().Clear();
  GlobalInit().clear();
  ErrorText().clear();
}

void Script_CallWithArgumentCopies(int index, CInstance* self, CInstance* other, int count, const RValue* args,
                                   RValue& result) {
  if (count < 0) count = 0;
  if (count > kScriptCallMaxArgs) count = kScriptCallMaxArgs;
  RValue copies[kScriptCallMaxArgs] = {};  // slots past `count` read as the real 0
  for (int i = 0; i < count; ++i) CopyValue(&copies[i], &args[i]);
  RValue value;
  MakeUndefined(&value);
  ScriptArgumentFrame& frame = Script_ArgumentFrame();
  const ScriptArgumentFrame saved = frame;
  frame.args = copies;
  frame.count = count;
  const bool ok = Script_Execute(index, self, other, count, &value, copies);
  frame = saved;
  if (!ok) {
    const char* text = Script_ErrorText();
    if (text != nullptr && *text != '\0') ShowError(text, false);
  }
  for (int i = 0; i < count; ++i) FreeValue(&copies[i]);
  FreeValue(&result);
  result = value;
}

}  // namespace kv
