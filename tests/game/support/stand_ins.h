// Plain function pointers that call test lambdas: the engine's tables hold
// function pointers (built-in routines, compiled functions), so every
// stand-in takes one of a fixed set of trampolines. Slots are handed out
// per GameWorld and cleared with it.
#pragma once
#include <functional>

#include "engine/core/builtin_function.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/code.h"

namespace kv::game::test {

using RoutineBody = std::function<void(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)>;
using EventBody = std::function<void(CInstance* self, CInstance* other)>;
using ScriptBody = std::function<RValue*(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)>;
using GetterBody = std::function<bool(CInstance* self, int arrayIndex, RValue* out)>;

constexpr int kStandInSlots = 64;

// Null when every slot is taken.
BuiltinRoutine StandInRoutine(RoutineBody body);
CompiledEventFunction StandInEvent(EventBody body);
CompiledScriptFunction StandInScript(ScriptBody body);
BuiltinGetter StandInGetter(GetterBody body);
// Frees every slot.
void StandIns_Clear();

}  // namespace kv::game::test
