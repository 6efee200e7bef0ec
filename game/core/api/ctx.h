// The context of one unit of running game code: the instance it runs for
// (self) and the other instance of the event (other). Every compiled game
// function gets one from its marker (game/core/api/markers.h) and passes it
// on to the calls it makes; a `with` statement (with.h) changes self and
// other for its body and puts them back on every way out.
#pragma once

namespace kv {
class CInstance;
}

namespace kv::game {

class Ref;
class BuiltinRef;
struct VarSlot;
struct BuiltinVar;

struct Ctx {
  CInstance* self = nullptr;
  CInstance* other = nullptr;

  // self's own variable (v::name) and self's built-in variable (bv::name,
  // gv::name); defined in vars.h.
  Ref operator[](VarSlot slot) const;
  BuiltinRef operator[](BuiltinVar variable) const;
};

}  // namespace kv::game
