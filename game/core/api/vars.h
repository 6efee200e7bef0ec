// Variables of game code.
//
//   c[v::hasSelfFire]            self's own variable (a Ref: read and written in place)
//   c[bv::x], c[gv::room_speed]  self's built-in variable, through the built-in variable table
//   c[bv::alarm][0]              a built-in variable with a subscript
//   global[v::abilities]         a global variable (global[v::abilities][96000] an element)
//   inst(c, t)[v::selfFire]      the own variable of the instances a target names
//   inst(c, t)[bv::sprite_index] the built-in variable of the instances a target names
//
// v:: names are generated from their use in the game sources (one slot per
// name, shared by own and global variables, as the compiled game's
// variable table); bv:: (instance) and gv:: (global) built-in variables
// have the engine's fixed ids.
//
// Targets (inst): -1 self, -2 other, -3 every live instance, -4 noone, -5
// global, 0..99999 an object index (its live instances and those of its
// descendants), from 100000 an instance id; a target given as a value is
// truncated to an integer. A target read takes the first instance
// selected and yields undefined when none is; a write goes to every
// instance selected: for own variables nothing happens when none is, for
// built-in variables an object or instance target with no instance raises
// "Unable to find any instance for object index ..." (noone and the other
// negative targets stay quiet).
#pragma once
#include <cstdint>

#include "engine/core/builtin_variables.h"
#include "engine/core/globals.h"
#include "engine/core/object_base.h"
#include "engine/world/instance.h"
#include "engine/world/instance_variables.h"
#include "game/core/api/ctx.h"
#include "game/core/api/val.h"

namespace kv::game {

// A game variable: the slot of the compiled game's variable table.
struct VarSlot {
  int slot;
  constexpr int id() const { return kVariableIdBase + slot; }
};

// A built-in variable: its id in the built-in variable table.
struct BuiltinVar {
  int id;
};

namespace detail {
// The cell read or written when self is missing (an error is raised first).
RValue* MissingSelfCell(int slot);
// The global object, made when the game has none yet.
TWObjectBase* GlobalObject();
}  // namespace detail

inline Ref Ctx::operator[](VarSlot slot) const {
  return Ref(self != nullptr ? GetObjectVarRef(self, slot.slot) : detail::MissingSelfCell(slot.slot));
}

// ---------------------------------------------------------------------------
// Built-in variables of one instance

class BuiltinRef : public detail::Compound<BuiltinRef> {
 public:
  using IsGameProxy = void;
  BuiltinRef(CInstance* self, int id, int index = kNoArrayIndex) : self_(self), id_(id), index_(index) {}

  Val get() const {
    Val v;
    BuiltinVariable_Read(self_, id_, index_, v.raw());
    return v;
  }
  operator Val() const { return get(); }  // NOLINT
  double num() const { return get().num(); }
  // The subscripted variable (alarm[3], view_xview[0]).
  BuiltinRef operator[](int index) const { return BuiltinRef(self_, id_, index); }

  // Writes through the variable's setter; a variable that cannot be set
  // ignores the write.
  template <GameValue T>
  const BuiltinRef& operator=(const T& value) const {
    auto h = detail::Operand(value);
    BuiltinVariable_Write(self_, id_, index_, const_cast<RValue*>(h.get()));
    return *this;
  }
  const BuiltinRef& operator=(const BuiltinRef& other) const { return *this = other.get(); }

 private:
  CInstance* self_;
  int id_;
  int index_;
};

inline BuiltinRef Ctx::operator[](BuiltinVar variable) const { return BuiltinRef(self, variable.id); }

// ---------------------------------------------------------------------------
// Global variables

// A global variable's cell: read in place; writes go through the global
// object's write (a new global gets the enumerable, configurable and
// writable flags).
class GlobalRef : public Ref {
 public:
  GlobalRef(RValue* cell, int slot) : Ref(cell), slot_(slot) {}
  GlobalRef(const GlobalRef&) = default;
  const GlobalRef& operator=(const GlobalRef& other) const { return *this = Val(*other.cell()); }
  template <GameValue T>
  const GlobalRef& operator=(const T& value) const {
    auto h = detail::Operand(value);
    SetGlobalVariable(kVariableIdBase + slot_, kNoArrayIndex, h.get());
    return *this;
  }

 private:
  int slot_;
};

struct Global {
  GlobalRef operator[](VarSlot slot) const {
    return GlobalRef(GetObjectVarRef(detail::GlobalObject(), slot.slot), slot.slot);
  }
};
inline constexpr Global global{};

// ---------------------------------------------------------------------------
// Targets

class TargetOwnElement;

class TargetOwnRef : public detail::Compound<TargetOwnRef> {
 public:
  using IsGameProxy = void;
  TargetOwnRef(const Ctx& c, int32_t target, int slot) : c_(c), target_(target), slot_(slot) {}
  Val get() const;
  operator Val() const { return get(); }  // NOLINT
  double num() const { return get().num(); }
  template <GameValue T>
  const TargetOwnRef& operator=(const T& value) const {
    auto h = detail::Operand(value);
    Write(h.get());
    return *this;
  }
  const TargetOwnRef& operator=(const TargetOwnRef& other) const { return *this = other.get(); }
  // An element of the variable's array (row * 32000 + column), and at(row, column).
  TargetOwnElement operator[](int index) const;
  TargetOwnElement at(int row, int column) const;

 private:
  void Write(const RValue* value) const;
  Ctx c_;
  int32_t target_;
  int slot_;
};

// An element of an own array variable of what a target names: read from the
// first instance selected, written into every one.
class TargetOwnElement : public detail::Compound<TargetOwnElement> {
 public:
  using IsGameProxy = void;
  TargetOwnElement(const Ctx& c, int32_t target, int slot, int index)
      : c_(c), target_(target), slot_(slot), index_(index) {}
  Val get() const;
  operator Val() const { return get(); }  // NOLINT
  double num() const { return get().num(); }
  template <GameValue T>
  const TargetOwnElement& operator=(const T& value) const {
    auto h = detail::Operand(value);
    Write(h.get());
    return *this;
  }
  const TargetOwnElement& operator=(const TargetOwnElement& other) const { return *this = other.get(); }

 private:
  void Write(const RValue* value) const;
  Ctx c_;
  int32_t target_;
  int slot_;
  int index_;
};

inline TargetOwnElement TargetOwnRef::operator[](int index) const {
  return TargetOwnElement(c_, target_, slot_, index);
}
inline TargetOwnElement TargetOwnRef::at(int row, int column) const {
  return TargetOwnElement(c_, target_, slot_, ArrayIndex(row, column));
}

class TargetBuiltinRef : public detail::Compound<TargetBuiltinRef> {
 public:
  using IsGameProxy = void;
  TargetBuiltinRef(const Ctx& c, int32_t target, int id, int index = kNoArrayIndex)
      : c_(c), target_(target), id_(id), index_(index) {}
  Val get() const;
  operator Val() const { return get(); }  // NOLINT
  double num() const { return get().num(); }
  TargetBuiltinRef operator[](int index) const { return TargetBuiltinRef(c_, target_, id_, index); }
  template <GameValue T>
  const TargetBuiltinRef& operator=(const T& value) const {
    auto h = detail::Operand(value);
    Write(h.get());
    return *this;
  }
  const TargetBuiltinRef& operator=(const TargetBuiltinRef& other) const { return *this = other.get(); }

 private:
  void Write(const RValue* value) const;
  Ctx c_;
  int32_t target_;
  int id_;
  int index_;
};

class Target {
 public:
  Target(const Ctx& c, int32_t target) : c_(c), target_(target) {}
  TargetOwnRef operator[](VarSlot slot) const { return TargetOwnRef(c_, target_, slot.slot); }
  TargetBuiltinRef operator[](BuiltinVar variable) const { return TargetBuiltinRef(c_, target_, variable.id); }
  int32_t id() const { return target_; }

 private:
  Ctx c_;
  int32_t target_;
};

// The instances a target names (an id, an object index, a value holding
// either, or one of the negative targets).
template <GameValue T>
inline Target inst(const Ctx& c, const T& target) {
  return Target(c, detail::Int32Of(target));
}

// The other instance of the running code: other(c)[v::hp], other(c)[bv::x].
inline Target other(const Ctx& c) { return Target(c, -2); }

// Value kinds.
template <GameValue T>
inline bool is_unset(const T& x) {
  auto h = detail::Operand(x);
  return KindOf(h.get()) == KIND_UNSET;
}
template <GameValue T>
inline bool is_string(const T& x) {
  auto h = detail::Operand(x);
  return KindOf(h.get()) == KIND_STRING;
}
template <GameValue T>
inline bool is_undefined(const T& x) {
  auto h = detail::Operand(x);
  return KindOf(h.get()) == KIND_UNDEFINED;
}

}  // namespace kv::game
