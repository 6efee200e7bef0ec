// Small forms of game code that stand for a built-in call:
//
//   exists(c, target)     the instance_exists test (any instance the target
//                         names exists), as a C++ bool
//   event_inherited(c)    runs the parent object's handler of the running event
//
// Both go through the engine's dispatcher, so tests that spy on or fake
// instance_exists and event_inherited see them.
#pragma once
#include <source_location>

#include "game/core/api/calls.h"
#include "game/core/api/ctx.h"
#include "game/core/api/val.h"

namespace kv::game {

namespace detail {
// Cells of the built-ins these forms call, bound by name at load.
extern BuiltinIdRow g_apiBuiltinRows[];
extern const int kApiBuiltinRowCount;
enum ApiBuiltin { kApiInstanceExists = 0, kApiEventInherited = 1 };
}  // namespace detail

template <GameValue T>
inline bool exists(detail::At c, const T& target) {
  return truthy(detail::CallBuiltinAt(c, detail::g_apiBuiltinRows[detail::kApiInstanceExists], target));
}

inline void event_inherited(detail::At c) {
  detail::CallBuiltinAt(c, detail::g_apiBuiltinRows[detail::kApiEventInherited]);
}

}  // namespace kv::game
