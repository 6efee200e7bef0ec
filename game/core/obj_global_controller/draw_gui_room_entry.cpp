// Sections 1 to 5 of the controller's Draw GUI event.
//
// While a room settles (viewStartTimer below viewStartTimerMax) a release
// build covers it: a story level shows the load screen up to the counter's
// 3, then a black cover fading from 0.9 to 0.4; tutorial levels, the map
// and the title show the cover at once. A pending restart or language
// change (alarm 1 or 2) shows the load screen without story text. The fade
// to black and the fade in advance once per drawn frame, paused or not.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/draw_gui_stages.h"

namespace kv::game::controller {
namespace {

bool InChickenTutorial(Ctx& c) {
  const Val room = c[gv::room];
  return room == rm::room_tutorial_chicken1 || room == rm::room_tutorial_chicken2 ||
         room == rm::room_tutorial_chicken3;
}

bool InPalaceWing(Ctx& c) {
  const Val room = c[gv::room];
  return room == rm::room_palace_sewers || room == rm::room_palace_reactor || room == rm::room_palace_labs;
}

// The palace lobby counts only when entered from outside the palace.
bool LobbyFromInside(Ctx& c) {
  return c[gv::room] == rm::room_palace_lobby && !(global[v::lastVisitedPalaceRoom] <= -1);
}

bool StoryCover(Ctx& c) {
  return c[v::viewStartTimer] > 3 && !truthy(global[v::tutorialLevel]) && c[v::roomType] != 0 &&
         !InChickenTutorial(c) && !InPalaceWing(c) && !LobbyFromInside(c);
}

bool TutorialCover(Ctx& c) {
  return (truthy_int(global[v::tutorialLevel]) || c[gv::room] == rm::room_map || c[gv::room] == rm::room_title) &&
         !InChickenTutorial(c);
}

// Rooms that never show the load screen while they settle.
bool RoomWithoutLoadScreen(Ctx& c) {
  const Val room = c[gv::room];
  return room == rm::room_map || room == rm::room_title || room == rm::room_editor || room == rm::room_editor_init ||
         room == rm::room_title_crawl || room == rm::room_palace_sewers || room == rm::room_palace_reactor ||
         room == rm::room_palace_labs || room == rm::room_cutscene_snow_end || room == rm::room_cutscene_palace_end ||
         room == rm::room_cutscene_boss_start;
}

bool EntryLoadScreen(Ctx& c) {
  return c[v::viewStartTimer] <= 3 && !truthy(global[v::tutorialLevel]) && c[v::roomType] != 0 &&
         truthy_int(c[v::releaseBuild]) && !RoomWithoutLoadScreen(c) && !LobbyFromInside(c) &&
         !truthy(scr::scr_music_village_burning_rooms(c));
}

// A black rectangle over the room's size (not the GUI's), then opaque white.
void CoverRoom(Ctx& c, const Val& alpha) {
  bi::draw_set_alpha(c, alpha);
  bi::draw_set_colour(c, k::c_black);
  bi::draw_rectangle(c, 0, 0, c[gv::room_width], c[gv::room_height], 0);
  bi::draw_set_alpha(c, 1);
  bi::draw_set_colour(c, k::c_white);
}

}  // namespace

Flow StageRoomEntryCovers(Ctx& c, DrawGuiLocals& l) {
  // 1 and 2: the room-entry cover, else the room-entry load screen.
  if (c[v::viewStartTimer] < c[v::viewStartTimerMax] && (StoryCover(c) || TutorialCover(c)) &&
      truthy_int(c[v::releaseBuild]) && c[v::roomType] != 0) {
    CoverRoom(c, truthy(c[v::paused]) ? Val(1) : 1 - (c[v::viewStartTimer] - 3) / c[v::viewStartTimerMax]);
  } else if (EntryLoadScreen(c)) {
    scr::scr_draw_load_screen(c);
  }

  // 3: the load screen while the controller waits to restart or to change language.
  if (c[bv::alarm][1] > -1 || c[bv::alarm][2] > -1) {
    global[v::loadScreenStoryText] = "";
    scr::scr_draw_load_screen(c);
  }

  // 4: the fade to black; in the first chicken tutorial its end leads to the village.
  if (truthy_int(global[v::fadeToBlack]) && truthy_int(c[v::releaseBuild])) {
    global[v::fadeToBlackTimer] += 1;
    l.fadeAlpha = global[v::fadeToBlackTimer] / global[v::fadeToBlackTimerMax];
    CoverRoom(c, l.fadeAlpha);
    if (global[v::fadeToBlackTimer] >= global[v::fadeToBlackTimerMax]) {
      global[v::fadeToBlack] = 0;
      if (c[gv::room] == rm::room_tutorial_chicken1) bi::room_goto(c, rm::room_village_start);
    }
  }

  // 5: the fade in, from white after the start-up performance test.
  if (truthy(c[v::fadeInFromBlack])) {
    c[v::fadeInFromBlackTimer] -= 1;
    l.fadeAlpha = c[v::fadeInFromBlackTimer] / c[v::fadeInFromBlackTimerMax];
    if (l.fadeAlpha > 1) l.fadeAlpha = 1;
    bi::draw_set_alpha(c, l.fadeAlpha);
    bi::draw_set_colour(c, global[v::previousRoom] == rm::room_performance ? Val(k::c_white) : Val(k::c_black));
    bi::draw_rectangle(c, -200, -200, l.guiWidth + 200, l.guiHeight + 200, 0);
    bi::draw_set_alpha(c, 1);
    bi::draw_set_colour(c, k::c_white);
    bi::draw_set_blend_mode(c, k::bm_normal);
    if (c[v::fadeInFromBlackTimer] <= 0) {
      c[v::fadeInFromBlack] = 0;
      c[v::fadeInFromBlackTimer] = c[v::fadeInFromBlackTimerMax];
    }
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
