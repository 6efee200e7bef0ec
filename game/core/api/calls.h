// Calls from game code.
//
//   bi::instance_nearest(c, x, y, obj::obj_shrine)   a built-in function
//   scr::scr_carrying(c, -1)                          a game script
//
// Both take any game values as arguments and give a Val. A built-in is
// called through the engine's dispatcher by the id bound to its name at
// load (a name the engine lacks raises an error naming it when called); a
// few reviewed built-ins are bound straight to engine code (bi_direct.h).
// A script is called directly with copies of its arguments, through its
// cell (tests can stand in for it); a script that the game does not
// define yet gives undefined.
//
// Every call records its file and line in the frame of the running game
// function, so a run-time error names where it happened.
//
// Inside a script (GAME_SCRIPT) the arguments are `args`: args.count(),
// args[i] (a copy; undefined past the end), args.get(i, fallback) (the
// fallback past the end) and args.ref(i) (the argument cell itself; past
// the end a script error).
#pragma once
#include <cstddef>
#include <source_location>
#include <tuple>
#include <utility>

#include "engine/core/builtin_function.h"
#include "engine/core/code.h"
#include "engine/core/error.h"
#include "engine/core/function_table.h"
#include "engine/core/registration.h"
#include "game/core/api/ctx.h"
#include "game/core/api/val.h"

namespace kv::game {

// A script the game code calls: its name and its function (null while the
// game does not define it).
struct ScriptCell {
  const char* name;
  CompiledScriptFunction fn;
};

class Args {
 public:
  Args(int count, RValue** values) : count_(count > 0 ? count : 0), values_(values) {}
  int count() const { return count_; }
  Val operator[](int i) const {
    return i >= 0 && i < count_ && values_[i] != nullptr ? Val(*values_[i]) : Val();
  }
  // The argument, or `fallback` when the call passed fewer arguments.
  template <class T>
  Val get(int i, const T& fallback) const {
    return i >= 0 && i < count_ && values_[i] != nullptr ? Val(*values_[i]) : Val(fallback);
  }
  // The argument's own cell. Past the end a script error is raised (the
  // cell of a scratch undefined value comes back when errors are caught).
  RValue* ref(int i) const;

 private:
  int count_;
  RValue** values_;
};

namespace detail {

template <class Tuple, size_t... I>
inline void PointersOf(const Tuple& holders, const RValue** out, std::index_sequence<I...>) {
  ((out[I] = std::get<I>(holders).get()), ...);
}

template <class... A>
inline Val CallBuiltin(const Ctx& c, const BuiltinIdRow& row, const A&... a) {
  constexpr size_t n = sizeof...(A);
  auto holders = std::make_tuple(Operand(a)...);
  const RValue* pointers[n > 0 ? n : 1] = {};
  PointersOf(holders, pointers, std::index_sequence_for<A...>{});
  Val result;
  // A name bound to an extension function (ids from 500000) runs through the
  // extension call path, as compiled code calls it.
  if (row.id >= kExtensionIdBase) {
    CallExtensionById(c.self, c.other, result.raw(), static_cast<int>(n), row.id, const_cast<RValue**>(pointers));
  } else {
    CallBuiltinByIndex(c.self, c.other, result.raw(), static_cast<int>(n), row.id, const_cast<RValue**>(pointers));
  }
  return result;
}

// A copy of any game value (reference counts taken).
template <class T>
inline Val CopyOf(const T& x) {
  auto h = Operand(x);
  return Val(*h.get());
}

template <class... A>
inline Val CallScript(const Ctx& c, const ScriptCell& cell, const A&... a) {
  constexpr size_t n = sizeof...(A);
  Val copies[n > 0 ? n : 1] = {CopyOf(a)...};
  RValue* pointers[n > 0 ? n : 1] = {};
  for (size_t i = 0; i < n; ++i) pointers[i] = copies[i].raw();
  Val result;
  if (cell.fn != nullptr) cell.fn(c.self, c.other, result.raw(), static_cast<int>(n), pointers);
  return result;
}

// The call site of a built-in or script call. The generated bi:: and scr::
// wrappers take it as their first parameter, made from the caller's Ctx&,
// so the location is the caller's.
struct At {
  Ctx& c;
  std::source_location where;
  At(Ctx& ctx, std::source_location w = std::source_location::current()) : c(ctx), where(w) {}  // NOLINT
};

// The running game function's frame takes the call site's file and line.
inline void MarkCallSite(const std::source_location& where) {
  ScriptFrame* f = ScriptFrameHead();
  if (f != nullptr) {
    f->file = where.file_name();
    f->line = static_cast<int>(where.line());
  }
}

template <class... A>
inline Val CallBuiltinAt(At at, const BuiltinIdRow& row, const A&... a) {
  MarkCallSite(at.where);
  return CallBuiltin(at.c, row, a...);
}

template <class... A>
inline Val CallScriptAt(At at, const ScriptCell& cell, const A&... a) {
  MarkCallSite(at.where);
  return CallScript(at.c, cell, a...);
}

// The end of a script function: the body's value becomes the result.
inline RValue* ReturnScriptResult(Val value, RValue* result) {
  if (result == nullptr) return nullptr;
  FreeValue(result);
  *result = value.Release();
  return result;
}

}  // namespace detail

}  // namespace kv::game
