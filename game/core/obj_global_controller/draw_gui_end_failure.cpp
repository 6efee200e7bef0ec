// The failure overlay of the controller's Draw GUI End event. A level is
// lost when every player is dead (in co-op both, with player 2 there) or an
// objective failed, once the room has settled, outside the village's
// backup room, with no menu open and no pause but a failed objective's.
// The GUI is tinted dark red at once; after deathTimerMax drawn frames the
// view is asked to zoom in (while nothing is paused), a failed objective
// pauses the game once, and the failure text shows every frame.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/draw_gui_end_stages.h"

namespace kv::game::controller {
namespace {

bool LevelLost(Ctx& c) {
  const bool objectivesFailed = truthy_int(global[v::objectivesFailed]);
  const Val hp1 = inst(c, c[v::player1])[v::hp];
  const Val hp2 = inst(c, c[v::player2])[v::hp];
  auto controller = inst(c, obj::obj_global_controller);
  return !truthy(c[v::menu]) && (!truthy(c[v::paused]) || (truthy_int(c[v::paused]) && objectivesFailed)) &&
         c[gv::room] != rm::room_village_start_backup && truthy_int(c[v::player1Exists]) &&
         ((!truthy(c[v::coop]) && hp1 <= 0) ||
          (truthy_int(c[v::coop]) && truthy_int(c[v::player2Exists]) && hp1 <= 0 && hp2 <= 0) || objectivesFailed) &&
         controller[v::viewStartTimer] >= controller[v::viewStartTimerMax];
}

}  // namespace

Flow StageFailureOverlay(Ctx& c, DrawGuiEndLocals&) {
  if (!LevelLost(c)) return Flow::kContinue;
  bi::draw_set_colour(c, k::c_maroon);
  bi::draw_set_alpha(c, 0.6);
  bi::draw_set_blend_mode(c, k::bm_add);
  bi::draw_rectangle(c, 0, 0, c[gv::room_width], c[gv::room_height], 0);
  bi::draw_set_blend_mode(c, k::bm_normal);
  bi::draw_set_alpha(c, 1);
  if (global[v::deathTimer] < global[v::deathTimerMax]) {
    global[v::deathTimer] += 1;
    return Flow::kContinue;
  }
  if (!truthy(c[v::paused]) && !truthy(c[v::menu])) inst(c, obj::obj_display_controller)[v::zoomIn] = 1;
  if (truthy_int(global[v::objectivesFailed]) && !truthy(c[v::paused])) scr::scr_pause(c);
  scr::scr_menu_draw_failure_text(c);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
