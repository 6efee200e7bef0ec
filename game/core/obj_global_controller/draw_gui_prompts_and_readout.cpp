// Sections 7 to 9 of the controller's Draw GUI event: the upgrade and
// shard prompts, the speedrun timer (the level's time at the top left once
// the room has settled, in main levels and the forest's other place) and
// the debug readout (the build line with the same time, and the frame-rate
// line, moved down by 18 pixels with the debug overlay).
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/draw_gui_stages.h"

namespace kv::game::controller {
namespace {

// "mm : ss : hh" from the timer fields of the level's time.
Val LevelTimeText(Ctx& c) {
  const Val fields = scr::scr_draw_timer(c, c[v::timeThisLevel]);
  return fields.at(2, 1) + " : " + fields.at(1, 1) + " : " + fields.at(0, 1);
}

}  // namespace

Flow StageUpgradePrompts(Ctx& c, DrawGuiLocals&) {
  scr::scr_gui_upgrade_points_available(c, 0);
  if (truthy(c[v::drawCharmChangePrompt]) && !truthy(c[v::paused]) && !truthy(c[v::menu])) {
    scr::scr_gui_upgrade_points_available(c, 1);
  }
  return Flow::kContinue;
}

Flow StageSpeedrunTimer(Ctx& c, DrawGuiLocals&) {
  if (!(truthy(global[v::speedrun]) && !truthy(c[v::paused]) && !truthy(c[v::menu]) &&
        !(c[v::viewStartTimer] < c[v::viewStartTimerMax]) && !truthy(c[v::cameraCutscene]) &&
        (truthy(scr::scr_level_is_main(c)) || c[gv::room] == rm::room_forest_elsewhere))) {
    return Flow::kContinue;
  }
  const Val text = LevelTimeText(c);
  bi::draw_set_colour(c, k::c_white);
  bi::draw_set_halign(c, k::fa_left);
  bi::draw_set_valign(c, k::fa_top);
  bi::draw_set_font(c, inst(c, obj::obj_text_controller)[v::font_en]);
  scr::scr_draw_text_outline(c, 32, 32, text);
  bi::draw_set_font(c, global[v::fontMain]);
  return Flow::kContinue;
}

Flow StageDebugReadout(Ctx& c, DrawGuiLocals&) {
  if (!(!truthy(global[v::levelEditorMenu]) && !truthy(global[v::ruvBuild]) && c[gv::room] != rm::room_title_crawl &&
        truthy(global[v::drawGUI]) && truthy(global[v::drawDebugOverlay]) &&
        (!truthy(c[v::paused]) || !truthy(c[v::scoreScreenExists])))) {
    return Flow::kContinue;
  }
  bi::draw_set_font(c, fnt::font_pixel_type);
  bi::draw_set_colour(c, k::c_white);
  bi::draw_set_halign(c, k::fa_left);
  bi::draw_set_valign(c, k::fa_top);
  bi::draw_set_alpha(c, 1);
  const Val top = truthy(global[v::debugOverlay]) ? Val(22) : Val(4);
  bi::draw_text(c, 4, top, Val("Build v0.17.7.230 - ") + LevelTimeText(c));
  bi::draw_text(c, 4, top + 12,
                Val("FPS REAL ") + bi::string_format(c, c[v::fpsDraw], 3, 0) + " - FPS " +
                    bi::string_format(c, c[gv::fps], 3, 0) + " - MIN " + bi::string_format(c, c[v::fpsMin], 3, 0) +
                    " - AVG " + bi::string_format(c, c[v::fpsAvg] / c[v::fpsCount], 4, 0));
  bi::draw_set_halign(c, k::fa_left);
  bi::draw_set_font(c, global[v::fontMain]);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
