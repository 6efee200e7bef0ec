// The first checkpoint and quicksave copies of the capturable element, the
// dialogue state and the enemy awareness: the room's starting values.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/create_stages.h"

namespace kv::game::controller {

Flow StageSnapshotCopies(Ctx& c, CreateLocals&) {
  global[v::save_capturableElement] = global[v::capturableElement];
  global[v::quicksave_capturableElement] = global[v::capturableElement];
  global[v::quicksave_someoneIsSpeaking] = global[v::someoneIsSpeaking];
  global[v::quicksave_currentDialogue] = global[v::currentDialogue];

  // The awareness copies are the controller's own (globals of the same
  // names are other variables).
  c[v::quicksave_alertedEnemies] = c[v::alertedEnemies];
  c[v::quicksave_searchingEnemies] = c[v::searchingEnemies];
  c[v::quicksave_detected] = c[v::detected];
  c[v::quicksave_incognito] = c[v::incognito];
  c[v::save_alertedEnemies] = c[v::alertedEnemies];
  c[v::save_searchingEnemies] = c[v::searchingEnemies];
  c[v::save_detected] = c[v::detected];
  c[v::save_incognito] = c[v::incognito];

  global[v::quicksave_sleepingEnemies] = global[v::sleepingEnemies];
  return Flow::kContinue;
}

}  // namespace kv::game::controller
