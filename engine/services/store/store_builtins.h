// The steam_* built-in functions: one table row per name, in registration
// order. Each row carries the answer it gives while the store is not running
// (the only answer on a machine without the client library) and the routine
// used while it runs, which converts the arguments and calls the feature's
// operation (statistics, leaderboards, cloud files, overlay and friends,
// workshop items and queries).
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/builtin_function.h"

namespace kv {

enum class StoreAnswer : uint8_t {
  Real,   // `value`
  Empty,  // a string without text
  Int64,  // the 64-bit integer `value`
  None,   // nothing stored: the dispatcher's undefined
};

using StoreLiveRoutine = void (*)(RValue& result, int argc, RValue* args);

struct StoreBuiltin {
  const char* name;
  int8_t argc;
  StoreAnswer notInitialised;
  double value;
  StoreLiveRoutine live;  // null: the not-initialised answer in both states
};

size_t StoreBuiltin_Count();
const StoreBuiltin& StoreBuiltin_At(size_t index);
const StoreBuiltin* StoreBuiltin_Find(const char* name);

// Registers every row (flag 0) in table order.
void StoreBuiltins_Register();

// The family's start-up: starts the store for `appId`, then registers the rows.
void InitSteamFunctions(uint32_t appId, const char* programDirectory);

}  // namespace kv
