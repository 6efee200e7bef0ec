// The `with` statement of game code:
//
//   for (With w(c, obj::obj_shrine_destroyed); w.next();) {
//     c[v::hasSelfFire] = 1;  // self is each instance in turn, other the code's self
//   }
//
// The target selects the instances as the engine's WithBegin does (an
// object: its live instances and those of its descendants, the last one
// gathered first; an id: that instance; -1 self; -2 other; -3 every live
// instance; noone and global: no body). The list is fixed when the loop
// starts. Leaving the loop in any way (the end, break, return, an error
// thrown through it) puts self and other back.
#pragma once
#include "engine/world/with_iteration.h"
#include "game/core/api/ctx.h"
#include "game/core/api/val.h"

namespace kv::game {

class With {
 public:
  template <GameValue T>
  With(Ctx& c, const T& target) : c_(c) {
    count_ = WithBegin(&it_, &c.self, &c.other, detail::Int32Of(target));
  }
  ~With() { WithEnd(&it_, &c_.self, &c_.other); }
  With(const With&) = delete;
  With& operator=(const With&) = delete;

  // True while there is an instance to run the body for: the first call
  // tells whether the target selected any, later calls move to the next.
  bool next() {
    if (first_) {
      first_ = false;
      return count_ > 0;
    }
    return count_ > 0 && WithNext(&it_, &c_.self);
  }
  // WithBegin's count (-1 for noone and global, 0 for nothing selected).
  int count() const { return count_; }

 private:
  Ctx& c_;
  WithIterator it_;
  int count_ = 0;
  bool first_ = true;
};

}  // namespace kv::game
