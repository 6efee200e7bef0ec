// The reviewed built-ins that game code calls straight into engine code,
// without the dispatcher's lookup: each keeps the built-in's argument
// conversions and result. tools/gamegen leaves these names out of the
// generated bi:: list (it reads the `inline Val name(Ctx& ...` lines here).
// A built-in joins this list only when its engine routine exists and its
// shape has been checked against the built-in's description.
#pragma once
#include <tuple>
#include <utility>

#include "engine/core/builtin_function.h"
#include "engine/core/registration.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/script/math_routines.h"
#include "engine/world/instance.h"
#include "engine/world/instance_lifecycle.h"
#include "game/core/api/calls.h"
#include "game/core/api/ctx.h"
#include "game/core/api/val.h"

namespace kv::game {

namespace detail {

// Every built-in below, by name: the game test harness refuses fakes and
// spies of them (tools/gamegen checks that this list and the functions agree).
inline constexpr const char* kDirectBuiltinNames[] = {"point_distance", "instance_create", "ds_grid_get"};

// Cells of the direct built-ins, bound by name with the generated ones (the
// entry names argument errors).
extern BuiltinIdRow g_directBuiltinRows[];
extern const int kDirectBuiltinRowCount;
enum DirectBuiltin { kDirectPointDistance = 0, kDirectDsGridGet = 1 };

// Runs an engine routine with bit copies of the arguments and the spare
// undefined slots the dispatcher gives, under the built-in's call scope.
template <class... A>
inline Val CallRoutineDirect(const Ctx& c, BuiltinRoutine routine, int directRow, const A&... a) {
  constexpr int n = static_cast<int>(sizeof...(A));
  auto holders = std::make_tuple(Operand(a)...);
  RValue args[n + kBuiltinSpareArgs];
  const RValue* pointers[n > 0 ? n : 1] = {};
  PointersOf(holders, pointers, std::index_sequence_for<A...>{});
  for (int i = 0; i < n; ++i) args[i] = *pointers[i];
  for (int i = n; i < n + kBuiltinSpareArgs; ++i) MakeUndefined(&args[i]);
  Val result;
  BuiltinCallScope scope(Builtin_Entry(g_directBuiltinRows[directRow].id));
  routine(*result.raw(), c.self, c.other, n, args);
  return result;
}

}  // namespace detail

namespace bi {

// point_distance(x1, y1, x2, y2): the math family's routine (single
// precision throughout).
template <GameValue A, GameValue B, GameValue C, GameValue D>
inline Val point_distance(Ctx& c, const A& x1, const B& y1, const C& x2, const D& y2) {
  return detail::CallRoutineDirect(c, math_routines::PointDistance, detail::kDirectPointDistance, x1, y1, x2, y2);
}

// instance_create(x, y, object): a new instance at (x, y) in single
// precision, its pre-create and create events run before the id comes
// back; a missing object reports "Creating instance for non-existing
// object: %d" and gives -1.
template <GameValue X, GameValue Y, GameValue O>
inline Val instance_create(Ctx& c, const X& x, const Y& y, const O& object) {
  CInstance* i = Instance_CreateWithEvents(static_cast<float>(detail::NumberOf(x)),
                                           static_cast<float>(detail::NumberOf(y)), detail::Int32Of(object));
  return Val(i != nullptr ? i->id : -1);
}

// ds_grid_get(grid, x, y): the grid entry of compiled code (DsGrid_GetCell),
// not the guarded built-in: a cell outside the grid writes the "reading"
// line and gives a copy of cell (0, 0) (undefined for a grid without
// cells); a handle with no grid reports it and gives undefined.
template <GameValue G, GameValue X, GameValue Y>
inline Val ds_grid_get(Ctx& c, const G& grid, const X& x, const Y& y) {
  (void)c;
  BuiltinCallScope scope(Builtin_Entry(detail::g_directBuiltinRows[detail::kDirectDsGridGet].id));
  const RValue* cell = DsGrid_GetCell(detail::Int32Of(grid), detail::Int32Of(x), detail::Int32Of(y));
  return cell != nullptr ? Val(*cell) : Val();
}

}  // namespace bi
}  // namespace kv::game
