#include "engine/runner/startup/vm_wiring.h"

#include <algorithm>
#include <vector>

#include "engine/core/code.h"
#include "engine/core/collector.h"
#include "engine/core/globals.h"
#include "engine/core/variable_names.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/archive/runner_ini.h"
#include "engine/runner/startup/startup_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/vm/vm.h"

namespace kv {

namespace {

struct ArchiveView {
  const uint8_t* base = nullptr;
  uint32_t strgOffset = 0;
  std::vector<const char*> strings;
};

ArchiveView& View() {
  static ArchiveView view;
  return view;
}

void RefreshIfNew() {
  const LoaderState& L = Loader();
  ArchiveView& v = View();
  if (v.base == L.archive.base() && v.strgOffset == L.strgOffset) return;
  Runner_RefreshInterpreterArchive();
}

bool LoadCode(CCode* code, int index) {
  const LoaderState& L = Loader();
  if (index < 0 || static_cast<size_t>(index) >= L.codeEntries.size()) return false;
  const CodeEntry& e = L.codeEntries[static_cast<size_t>(index)];
  if (e.length == 0) return false;
  RefreshIfNew();
  VMBuffer* buffer = nullptr;
  if (!e.converted.empty()) {
    buffer = VMBuffer_Create(reinterpret_cast<const uint8_t*>(e.converted.data()),
                             static_cast<int>(e.converted.size() * 4), true, e.localCount, e.argumentWord);
  } else {
    if (!L.archive.Has(e.instructionOffset, e.length)) return false;
    buffer = VMBuffer_Create(L.archive.base() + e.instructionOffset, static_cast<int>(e.length), false, e.localCount,
                             e.argumentWord);
  }
  code->vmBuffer = buffer;
  if (code->name == nullptr || code->name[0] == '\0') code->name = e.name;
  code->localCount = e.localCount;
  code->argCount = e.argumentWord & 0x1FFF;
  code->codeFlags = (e.argumentWord >> 13) & 7;
  return true;
}

bool ExecuteCode(CCode* code, CInstance* self, CInstance* other, RValue* result, int argc, RValue* args) {
  return VM_Execute(code, self, other, result, nullptr, argc, args);
}

void PumpMessages() { ProcessMessages(); }

}  // namespace

void Runner_ForgetInterpreterArchive() { View() = ArchiveView{}; }

void Runner_RefreshInterpreterArchive() {
  const LoaderState& L = Loader();
  ArchiveView& v = View();
  v.base = L.archive.base();
  v.strgOffset = L.strgOffset;
  v.strings.assign(L.strgCount, nullptr);
  for (uint32_t i = 0; i < L.strgCount; ++i) {
    try {
      const uint32_t entry = L.archive.ListElement(L.strgOffset, i, "string entry");
      if (entry != 0) v.strings[i] = L.archive.StrAt(entry + 4, "string entry");
    } catch (const std::exception&) {
      v.strings[i] = nullptr;  // a damaged entry pushes an empty string
    }
  }
  VMEnvironment env = VM_Environment();
  env.strings = v.strings.data();
  env.stringCount = static_cast<int>(v.strings.size());
  env.maxLocalCount = 0;
  if (L.version15Plus && L.variOffset != 0 && L.archive.Has(L.variOffset, 12)) {
    const uint32_t locals = L.archive.U32(L.variOffset + 8ull, "local count");
    env.maxLocalCount = locals < 65536 ? static_cast<int>(locals) : 65535;
  }
  // A bytecode archive's globals live in the global object (a compiled
  // game's registration record makes it from its own counts).
  if (Variable_GlobalObject() == nullptr) {
    uint32_t globals = 1;
    if (L.version15Plus && L.variOffset != 0 && L.archive.Has(L.variOffset, 12))
      globals = std::max<uint32_t>(1, std::min<uint32_t>(L.archive.U32(L.variOffset, "global count"), 65536));
    Variable_CreateGlobalObject(static_cast<int>(globals));
  }
  env.collectorMode = Collector_Mode();
  env.trace = RunnerIniState().trace.value_or(env.trace);
  env.pumpMessages = PumpMessages;
  VM_SetEnvironment(env);
}

void Runner_InstallInterpreter() {
  CodeInterpreterHooks hooks;
  hooks.load = LoadCode;
  hooks.execute = ExecuteCode;
  hooks.freeBuffer = VMBuffer_Free;
  Code_SetInterpreterHooks(hooks);
  View() = ArchiveView();
  Startup_Services().vmInit = VM_Init;
  Variable_SetRunningScriptNameProvider(VM_RunningCodeName);
  VMEnvironment env = VM_Environment();
  env.pumpMessages = PumpMessages;
  VM_SetEnvironment(env);
}

}  // namespace kv
