// The time-since-save counters and the autosave, a stage of the
// controller's begin step after the quicksave keys.
//
// The three counters (since the last checkpoint, since the last quicksave,
// and since the last quicksave never set back) count unpaused frames outside
// village rooms up to their caps; the snapshots reset them.
//
// In the autosave mode (the controller's), an autosave falls due once
// timeSinceLastQuicksave has passed autosaveTimerMax, where saving is
// allowed: unpaused, no menu open but menus allowed, not the map or the
// title, not a village room, not a room that forbids saving. A moment that
// is not calm (the music detecting, a player not standing safely, a second
// player without co-op or the reverse, alerted or searching enemies, a
// noise ring spreading, the objective failed) puts it off by a second. A
// calm moment is still scanned: an enemy (allies included) surprised,
// alerted, suspicious or searching, an element ball in flight or a snow mass
// still in play puts it off by five seconds and ends the begin step for the
// frame. Otherwise player 1 snapshots the level into the quicksave slot (a
// popup says so in debug mode), a quicksave is held and the last frame is
// kept as its thumbnail.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

constexpr double kAutosavedPopup = 15;
constexpr double kMaintain = 1;  // the movement state of a ball in flight

void CountSaveTimes(Ctx& c) {
  if (truthy(c[v::paused]) || c[v::roomType] == 0) return;
  if (c[v::timeSinceLastSave] < c[v::timeSinceLastSaveMax]) c[v::timeSinceLastSave] += 1;
  if (c[v::timeSinceLastQuicksave] < c[v::timeSinceLastQuicksaveMax]) c[v::timeSinceLastQuicksave] += 1;
  if (c[v::timeSinceLastQuicksaveTotal] < c[v::timeSinceLastQuicksaveTotalMax]) {
    c[v::timeSinceLastQuicksaveTotal] += 1;
  }
}

bool AutosaveAllowed(Ctx& c) {
  return truthy_int(c[v::quicksaveIsAutosave]) && !truthy(c[v::paused]) && !truthy(c[v::menu]) &&
         truthy_int(c[v::allowMenu]) && c[gv::room] != rm::room_map && c[gv::room] != rm::room_title &&
         c[v::roomType] != 0 && scr::scr_dont_save_here(c) == 0;
}

bool PlayersSafe(Ctx& c) {
  if (!truthy_int(c[v::player1Exists]) || !truthy(scr::scr_autosave_player_check(c, c[v::player1]))) return false;
  if (truthy(c[v::coop]) || truthy(c[v::player2Exists])) {
    return truthy_int(c[v::coop]) && truthy_int(c[v::player2Exists]) &&
           truthy(scr::scr_autosave_player_check(c, c[v::player2]));
  }
  return true;
}

bool CalmMoment(Ctx& c) {
  return (!exists(c, obj::obj_music_controller) || inst(c, obj::obj_music_controller)[v::detection] == 0) &&
         PlayersSafe(c) && c[v::alertedEnemies] <= 0 && c[v::searchingEnemies] <= 0 &&
         !exists(c, obj::obj_audioring256) && !truthy(global[v::objectivesFailed]);
}

// Sets the autosave back to the given number of seconds before it is due.
void PutOff(Ctx& c, double seconds) {
  c[v::timeSinceLastQuicksave] = c[v::autosaveTimerMax] - c[gv::room_speed] * seconds;
}

bool AwareEnemy(Ctx& c) {  // self: an enemy
  const Val state = c[v::state];
  return state == 2 || state == 5 || state == 4 || state == 6;
}

// Whether an instance of the object is busy (the visit stops at the first).
template <class Busy>
bool AnyBusy(Ctx& c, const ResCell& object, Busy busy) {
  if (!exists(c, object)) return false;
  for (With w(c, object); w.next();) {
    if (busy(c)) return true;
  }
  return false;
}

bool SnowInPlay(Ctx& c) {
  if (!exists(c, obj::obj_snow_fall)) return false;
  bool snowFalling = false;
  for (With w(c, obj::obj_snow_fall); w.next();) {
    if (!truthy(c[v::removed])) {
      snowFalling = true;
      break;
    }
  }
  return snowFalling;
}

}  // namespace

Flow StageAutosave(Ctx& c, BeginStepLocals&) {
  CountSaveTimes(c);
  if (!AutosaveAllowed(c) || !(c[v::timeSinceLastQuicksave] > c[v::autosaveTimerMax])) return Flow::kContinue;
  if (!CalmMoment(c)) {
    PutOff(c, 1);
    return Flow::kContinue;
  }
  const auto inFlight = [](Ctx& ball) { return ball[v::movementState] == kMaintain; };
  if (AnyBusy(c, obj::obj_enemy, AwareEnemy) || AnyBusy(c, obj::obj_fireball, inFlight) ||
      AnyBusy(c, obj::obj_waterball, inFlight) || AnyBusy(c, obj::obj_earthball, inFlight) || SnowInPlay(c)) {
    PutOff(c, 5);
    return Flow::kExitEvent;
  }
  for (With w(c, c[v::player1]); w.next();) scr::scr_checkpoint(c, 0);  // the quicksave slot
  if (truthy(c[v::debug])) {
    scr::scr_text_popup(c, c[v::player1], scr::lang(c, "boxPopupAutosaved"), -32, 1, kAutosavedPopup);
  }
  global[v::quicksaveExists] = 1;
  scr::scr_checkpoint_thumbnail(c, 0);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
