// The checkpoint locks, on the settle window's frames at which the counter
// stands at 3 (every frame of a level-start hold; repeated runs change
// nothing once a mode has acted). By global.checkpointLock:
//   1  every shrine not locked by a live lock gets a new lock on itself;
//   2  every such shrine adopts the lock the room places over it, if any
//      (its checkpointLock names no instance otherwise);
//   0  every shrine that is locked or has a live lock loses the lock over
//      it, if any, and is unlocked (one locked with no lock over it stays
//      locked).
// Any other value does nothing. A shrine it locks or unlocks has its
// checkpoint copy of the lock state (save_locked) set with it.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

bool LockedByLiveLock(Ctx& c) { return truthy(c[v::locked]) && exists(c, c[v::checkpointLock]); }

void Lock(Ctx& c) {
  c[v::locked] = 1;
  c[v::save_locked] = c[v::locked];
}

void CreateLocks(Ctx& c) {
  for (With shrine(c, obj::obj_checkpoint); shrine.next();) {
    if (LockedByLiveLock(c)) continue;
    c[v::checkpointLock] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_checkpoint_lock);
    inst(c, c[v::checkpointLock])[v::parent] = c[bv::id];
    Lock(c);
  }
}

void AdoptPlacedLocks(Ctx& c) {
  for (With shrine(c, obj::obj_checkpoint); shrine.next();) {
    if (LockedByLiveLock(c)) continue;
    c[v::checkpointLock] = bi::instance_place(c, c[bv::x], c[bv::y], obj::obj_checkpoint_lock);
    if (exists(c, c[v::checkpointLock])) {
      inst(c, c[v::checkpointLock])[v::parent] = c[bv::id];
      Lock(c);
    }
  }
}

void RemoveLocks(Ctx& c) {
  for (With shrine(c, obj::obj_checkpoint); shrine.next();) {
    if (!truthy_int(c[v::locked]) && !exists(c, c[v::checkpointLock])) continue;
    c[v::checkpointLock] = bi::instance_place(c, c[bv::x], c[bv::y], obj::obj_checkpoint_lock);
    if (exists(c, c[v::checkpointLock])) {
      for (With lock(c, c[v::checkpointLock]); lock.next();) bi::instance_destroy(c);
      c[v::locked] = 0;
      c[v::save_locked] = c[v::locked];
    }
  }
}

}  // namespace

Flow StageCheckpointLocks(Ctx& c, BeginStepLocals&) {
  const Val mode = global[v::checkpointLock];
  if (!exists(c, obj::obj_checkpoint)) return Flow::kContinue;
  if (mode == 1) {
    CreateLocks(c);
  } else if (mode == 2) {
    AdoptPlacedLocks(c);
  } else if (mode == 0) {
    RemoveLocks(c);
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
