// The bytecode interpreter against Lua 5.4 on the same programs: a numeric
// loop, recursive fib(27), string building, array fill and sum, and updates
// of an instance variable over 1000 instances. The listings and the Lua
// scripts are in bench/vm_programs. Lua runs as a `lua5.4` subprocess (the
// Debian package lua5.4, needed by this benchmark only: scripts/bench_vm_lua.sh
// installs it); the script times its own runs with os.clock, so process
// start-up is not counted. scripts/bench_vm_lua.sh prints the ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/builtin_variables.h"
#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/core/function_table.h"
#include "engine/core/globals.h"
#include "engine/core/variable_names.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/startup/vm_wiring.h"
#include "engine/vm/vm.h"
#include "engine/world/instance_builtin_variables.h"
#include "engine/world/instance_registry.h"
#include "engine/world/instance_variables.h"
#include "engine/world/object_table.h"
#include "engine/world/script_registry.h"
#include "tools/archive/archive_writer.h"
#include "tools/archive/bytecode_asm.h"

namespace {

using namespace kv;

std::string ReadFile(const std::string& name) {
  std::ifstream in(std::string(KV_VM_PROGRAMS) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every listing in one archive, loaded once; 1000 instances of object 0.
struct Programs {
  Programs() {
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debuggerSink = [](const char*) {};
    Function_SetCompiledCodeMode(true);
    Runner_InstallInterpreter();
    archive::ArchiveDesc d;
    // One listing, so that every variable gets one slot.
    std::string listing;
    for (const char* p : {"numeric", "fib", "strings", "arrays", "instances"}) listing += ReadFile(std::string(p) + ".kvasm");
    archive::AddProgram(archive::AssembleListing(listing), &d);
    archive::ObjectDesc object;
    object.name = "obj_bench";
    d.objects.push_back(object);
    std::string error;
    if (!RunnerLoadGameBytes(archive::WriteArchive(d), "", &error) || !Code_Load() || !LoadGameData()) {
      std::fprintf(stderr, "load failed: %s %s\n", error.c_str(), Loader().lastError.c_str());
      std::abort();
    }
    ScriptPrepareOptions so;
    so.codeCount = static_cast<int>(Loader().codeCount);
    Script_Prepare(so);
    BuiltinVariable_Init();
    InstallInstanceVariableAccessors();
    RValue zero;
    MakeReal(&zero, 0);
    const int hp = Variable_FindSlot("hp") + kVariableIdBase;
    for (int i = 0; i < 1000; ++i) SetInstanceVariable(Instance_Create(0, 0, 0), hp, kNoArrayIndex, &zero);
  }
  CCode* Code(const char* name) {
    const auto& entries = Loader().codeEntries;
    for (size_t i = 0; i < entries.size(); ++i)
      if (std::string(entries[i].name) == name) return new CCode(static_cast<int>(i), 0);
    std::abort();
  }
};

Programs& P() {
  static Programs programs;
  return programs;
}

volatile uint32_t g_sink = 0;

void RunVM(benchmark::State& state, const char* code, double argument) {
  CCode* c = P().Code(code);
  for (auto _ : state) {
    RValue arg, result;
    MakeReal(&arg, argument);
    MakeUndefined(&result);
    VM_Execute(c, nullptr, nullptr, &result, nullptr, 1, &arg);
    g_sink = g_sink + result.kind;  // the result is used
    FreeValue(&result);
  }
  delete c;
}

// One Lua run: the script's function called with `argument` until 50 ms
// passed; the time of one call.
void RunLua(benchmark::State& state, const char* script, double argument) {
  const std::string driver = "local run = dofile('" + std::string(KV_VM_PROGRAMS) + "/" + script +
                             "') local reps, t0 = 0, os.clock() repeat run(" + std::to_string(argument) +
                             ") reps = reps + 1 until os.clock() - t0 >= 0.05 print((os.clock() - t0) / reps)";
  const std::string command = "lua5.4 -e \"" + driver + "\"";
  for (auto _ : state) {
    FILE* lua = popen(command.c_str(), "r");
    double seconds = 0;
    if (lua == nullptr || std::fscanf(lua, "%lf", &seconds) != 1) {
      if (lua != nullptr) pclose(lua);
      state.SkipWithError("lua5.4 did not run (apt-get install lua5.4)");
      break;
    }
    pclose(lua);
    state.SetIterationTime(seconds);
  }
}

void BM_VM_NumericLoop(benchmark::State& s) { RunVM(s, "numeric", static_cast<double>(s.range(0))); }
void BM_Lua_NumericLoop(benchmark::State& s) { RunLua(s, "numeric.lua", static_cast<double>(s.range(0))); }
void BM_VM_Fib27(benchmark::State& s) { RunVM(s, "fib_main", 27); }
void BM_Lua_Fib27(benchmark::State& s) { RunLua(s, "fib.lua", 27); }
void BM_VM_StringBuilding(benchmark::State& s) { RunVM(s, "strings", static_cast<double>(s.range(0))); }
void BM_Lua_StringBuilding(benchmark::State& s) { RunLua(s, "strings.lua", static_cast<double>(s.range(0))); }
void BM_VM_ArrayFillSum(benchmark::State& s) { RunVM(s, "arrays", static_cast<double>(s.range(0))); }
void BM_Lua_ArrayFillSum(benchmark::State& s) { RunLua(s, "arrays.lua", static_cast<double>(s.range(0))); }
// range(0) updates: passes over the 1000 instances.
void BM_VM_InstanceUpdates(benchmark::State& s) { RunVM(s, "instances", static_cast<double>(s.range(0) / 1000)); }
void BM_Lua_InstanceUpdates(benchmark::State& s) { RunLua(s, "instances.lua", static_cast<double>(s.range(0) / 1000)); }

#define KV_SIZES ->Arg(1000)->Arg(10000)->Arg(50000)
BENCHMARK(BM_VM_NumericLoop) KV_SIZES;
BENCHMARK(BM_Lua_NumericLoop) KV_SIZES->UseManualTime()->Iterations(3);
BENCHMARK(BM_VM_Fib27)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_Fib27)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_VM_StringBuilding) KV_SIZES;
BENCHMARK(BM_Lua_StringBuilding) KV_SIZES->UseManualTime()->Iterations(3);
BENCHMARK(BM_VM_ArrayFillSum) KV_SIZES;
BENCHMARK(BM_Lua_ArrayFillSum) KV_SIZES->UseManualTime()->Iterations(3);
BENCHMARK(BM_VM_InstanceUpdates) KV_SIZES;
BENCHMARK(BM_Lua_InstanceUpdates) KV_SIZES->UseManualTime()->Iterations(3);

}  // namespace
