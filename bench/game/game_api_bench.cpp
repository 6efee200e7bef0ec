// The cost of the game-code API against the same statements written on the
// raw runtime calls that compiled game code makes (cells from the object's
// variable storage, CompareValues, the value operators, the built-in
// dispatcher, the built-in variable table).
//
// One iteration runs a typical statement mix on one instance:
//
//   if (temperature < temperatureMax) temperature += 1; else temperature = 0;
//   elevated = temperature >= 10;
//   glow = abs(selfFireXOffset - x);              // a built-in call
//   if (truthy(elevated) && glow > 2) selfFireYOffset = glow + y;
//   hasSelfFire = selfFireYOffset;
//
//   BM_StatementMixApi   written with the API
//   BM_StatementMixRaw   written on the raw calls
// The ratio Api / Raw is the API's overhead (goal: at most 1.1).
#include <benchmark/benchmark.h>

#include "engine/core/builtin_function.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/function_table.h"
#include "engine/core/object_base.h"
#include "engine/core/operators.h"
#include "engine/core/variable_names.h"
#include "engine/data/script/math_builtins.h"
#include "engine/world/instance.h"
#include "engine/world/instance_builtin_variables.h"
#include "engine/world/instance_registry.h"
#include "engine/world/instance_variables.h"
#include "game/core/api/api.h"
#include "game/core/api/registry.h"

namespace {

using namespace kv;
using namespace kv::game;

struct Fixture {
  Fixture() {
    Variable_InitTables(0, kv::game::detail::Generated().variableCount);
    BuiltinVariable_Init();
    InstallInstanceVariableAccessors();
    Builtin_FreeTable();
    InitMathFunctions();
    abs.id = Builtin_FindIndex("abs");
    self = Instance_Create(3, 4, -1);
    Ctx c{self, self};
    c[v::temperature] = 0;
    c[v::temperatureMax] = 20;
    c[v::selfFireXOffset] = -5;
    c[v::selfFireYOffset] = 0;
    c[v::elevated] = 0;
    c[v::glow] = 0;
    c[v::hasSelfFire] = 0;
  }
  ~Fixture() {
    World_ResetInstances();
    Builtin_FreeTable();
    BuiltinVariable_FreeAll();
    Variable_FreeTables();
  }
  BuiltinIdRow abs{"abs", -1};
  CInstance* self = nullptr;
};

void BM_StatementMixApi(benchmark::State& state) {
  Fixture f;
  Ctx c{f.self, f.self};
  for (auto _ : state) {
    if (c[v::temperature] < c[v::temperatureMax]) {
      c[v::temperature] += 1;
    } else {
      c[v::temperature] = 0;
    }
    c[v::elevated] = c[v::temperature] >= 10;
    c[v::glow] = kv::game::detail::CallBuiltin(c, f.abs, c[v::selfFireXOffset] - c[bv::x]);
    if (truthy(c[v::elevated]) && c[v::glow] > 2) c[v::selfFireYOffset] = c[v::glow] + c[bv::y];
    c[v::hasSelfFire] = c[v::selfFireYOffset];
    benchmark::DoNotOptimize(f.self);
  }
}
BENCHMARK(BM_StatementMixApi);

// The raw calls: what compiled code does for the same statements.
void BM_StatementMixRaw(benchmark::State& state) {
  Fixture f;
  CInstance* self = f.self;
  const int idX = BuiltinVariable_Find("x"), idY = BuiltinVariable_Find("y");
  const int sT = v::temperature.slot, sTM = v::temperatureMax.slot, sE = v::elevated.slot, sG = v::glow.slot;
  const int sX = v::selfFireXOffset.slot, sY = v::selfFireYOffset.slot, sH = v::hasSelfFire.slot;
  for (auto _ : state) {
    RValue* t = GetObjectVarRef(self, sT);
    if (CompareValues(t, GetObjectVarRef(self, sTM), MathEpsilon()) < 0) {
      RValue one;
      MakeReal(&one, 1);
      AddAssign(t, &one);
    } else {
      FreeValue(t);
      MakeReal(t, 0);
    }
    RValue ten;
    MakeReal(&ten, 10);
    const bool atLeast = CompareValues(GetObjectVarRef(self, sT), &ten, MathEpsilon()) >= 0;
    RValue* e = GetObjectVarRef(self, sE);
    FreeValue(e);
    MakeReal(e, atLeast ? 1 : 0);

    RValue x, difference, result;
    MakeUndefined(&x);
    GetInstanceVariable(self, idX, kNoArrayIndex, &x);
    SubValueValue(&difference, GetObjectVarRef(self, sX), &x);
    RValue* args[] = {&difference};
    MakeUndefined(&result);
    CallBuiltinByIndex(self, self, &result, 1, f.abs.id, args);
    AssignValue(GetObjectVarRef(self, sG), &result);
    FreeValue(&result);
    FreeValue(&difference);
    FreeValue(&x);

    RValue two;
    MakeReal(&two, 2);
    if (ValueIsTrue(GetObjectVarRef(self, sE)) && CompareValues(GetObjectVarRef(self, sG), &two, MathEpsilon()) > 0) {
      RValue y, sum;
      MakeUndefined(&y);
      GetInstanceVariable(self, idY, kNoArrayIndex, &y);
      AddValueValue(&sum, GetObjectVarRef(self, sG), &y);
      AssignValue(GetObjectVarRef(self, sY), &sum);
      FreeValue(&sum);
      FreeValue(&y);
    }
    AssignValue(GetObjectVarRef(self, sH), GetObjectVarRef(self, sY));
    benchmark::DoNotOptimize(self);
  }
}
BENCHMARK(BM_StatementMixRaw);

}  // namespace
