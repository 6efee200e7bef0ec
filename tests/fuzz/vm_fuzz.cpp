// libFuzzer target: any bytes as the instructions of a code entry, written
// into an archive by the archive builder, loaded through the loader (CODE,
// VARI, FUNC) and run by the interpreter against a world with instances.
// The same code is also script 0, so calls may recurse into it. Errors are
// caught (the code ends); only a few harmless built-ins exist; a branch
// limit ends endless loops. The sanitizers catch everything else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/function_table.h"
#include "engine/core/globals.h"
#include "engine/core/memory.h"
#include "engine/core/object_base.h"
#include "engine/core/variable_names.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/startup/vm_wiring.h"
#include "engine/vm/vm.h"
#include "engine/world/instance_builtin_variables.h"
#include "engine/world/instance_registry.h"
#include "engine/world/instance_variables.h"
#include "engine/world/object_table.h"
#include "engine/world/script_registry.h"
#include "tools/archive/archive_writer.h"

namespace {

KV_BUILTIN(F_fuzz_sum) {
  double sum = 0;
  for (int i = 0; i < argc; ++i) sum += kv::KindOf(&args[i]) == kv::KIND_NUMBER ? args[i].real : 0;
  kv::Result_Real(result, sum);
}

KV_BUILTIN(F_fuzz_text) {
  char* t = argc > 0 ? kv::ValueToText(&args[0]) : nullptr;
  kv::Result_String(result, t != nullptr ? t : "");
  kv::Code_MemFree(t);
}

void RegisterFuzzBuiltins() {
  static const kv::BuiltinRow kRows[] = {
      {"fuzz_sum", F_fuzz_sum, kv::kBuiltinVariableArgs, 0},
      {"fuzz_text", F_fuzz_text, kv::kBuiltinVariableArgs, 0},
  };
  kv::RegisterBuiltinRows(kRows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool init = [] {
    kv::GetConsoleSettings().headless = true;
    kv::GetConsoleSettings().debuggerSink = [](const char*) {};
    kv::Function_SetCompiledCodeMode(true);
    kv::BuiltinVariable_Init();
    kv::InstallInstanceVariableAccessors();
    kv::BuiltinFamilies_Add("Fuzz", RegisterFuzzBuiltins);
    kv::Runner_InstallInterpreter();
    return true;
  }();
  (void)init;
  if (size < 2) return 0;
  kv::archive::ArchiveDesc d;
  kv::archive::BytecodeDesc code;
  code.code_name = "main";
  code.locals = static_cast<uint16_t>(data[0] & 7);
  code.argument_word = static_cast<uint16_t>((data[1] & 0xE0) << 8);
  code.bytes.assign(data + 2, data + size);
  code.bytes.resize((code.bytes.size() + 3) & ~size_t{3}, 0);
  code.local_names = {"a", "b", "c", "d", "e", "f", "g"};
  d.bytecode.push_back(code);
  d.scripts.push_back({"s0", "main"});
  kv::archive::ObjectDesc object;
  object.name = "obj";
  d.objects.push_back(object);
  std::string error;
  kv::ErrorCatchFlag() = true;
  if (kv::RunnerLoadGameBytes(kv::archive::WriteArchive(d), "", &error) && kv::Code_Load() && kv::LoadGameData()) {
    kv::ScriptPrepareOptions so;
    so.codeCount = static_cast<int>(kv::Loader().codeCount);
    if (kv::Script_Prepare(so)) {
      kv::VMEnvironment env = kv::VM_Environment();
      env.branchLimit = 1 << 16;
      kv::VM_SetEnvironment(env);
      kv::CInstance* a = kv::Instance_Create(1, 2, 0);
      kv::CInstance* b = kv::Instance_Create(3, 4, 0);
      kv::Instance_Create(5, 6, 0);
      kv::CCode* main = nullptr;
      for (size_t i = 0; i < kv::Loader().codeEntries.size(); ++i)
        if (std::string(kv::Loader().codeEntries[i].name) == "main") main = new kv::CCode(static_cast<int>(i), 0);
      kv::RValue args[2];
      kv::MakeReal(&args[0], 3);
      kv::MakeString(&args[1], "arg");
      kv::RValue result;
      kv::MakeUndefined(&result);
      kv::VM_ResetCounters();
      if (main != nullptr) kv::VM_Execute(main, a, b, &result, nullptr, 2, args);
      kv::FreeValue(&result);
      kv::FreeValue(&args[1]);
      delete main;
      kv::Instance_DeleteAll();
    }
  }
  if (kv::TWObjectBase* global = kv::Variable_GlobalObject()) {
    kv::Variable_SetGlobalObject(nullptr);
    kv::FreeObjectBase(global);
  }
  kv::Runner_FreeGameData();
  // The interpreter's shared string constants go with the archive.
  kv::VMEnvironment env = kv::VM_Environment();
  env.strings = nullptr;
  env.stringCount = 0;
  kv::VM_SetEnvironment(env);
  kv::ErrorPendingFlag() = false;
  return 0;
}
