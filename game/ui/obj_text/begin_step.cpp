// A speech box's begin step (see begin_step_stages.h).
#include "game/core/api/api.h"
#include "game/ui/gui_size.h"
#include "game/ui/obj_text/begin_step_stages.h"

using namespace kv::game;

namespace kv::game::speech_box {

Flow StageGateAndCopies(Ctx& c, BeginStepLocals&) {
  if (!truthy(scr::scr_tutorial_global_control_check(c))) return Flow::kExitEvent;
  scr::scr_tutorial_global_to_local_step(c);
  if (exists(c, obj::obj_display_controller)) c[v::zoomFactor] = inst(c, obj::obj_display_controller)[v::viewZoom];
  c[v::displayWidth] = ui::GuiWidth(c);
  c[v::displayHeight] = ui::GuiHeight(c);
  if (truthy(c[v::paused])) return Flow::kExitEvent;
  return Flow::kContinue;
}

Flow StageFollowSpeaker(Ctx& c, BeginStepLocals& l) {
  if (is_positive(c[v::growthPadding]) && c[v::alpha] >= 0.5) c[v::growthPadding] -= 0.5;

  Val speaker = c[v::speaker];
  auto who = inst(c, speaker);
  const bool talks = truthy(who[v::player]) || (truthy(who[v::npc]) && who[v::state] != 8);
  if (!exists(c, speaker) || !(c[v::boxType] == 2 || (talks && who[v::hp] > 0))) {
    bi::instance_destroy(c);
    return Flow::kContinue;
  }

  c[v::speakerX] = who[bv::x];
  if (truthy(who[v::player]) && who[v::bodyState] == 3) {  // mantling: the ledge's height
    c[v::speakerY] = who[v::mantlingDestinationY];
  } else {
    c[v::speakerY] = who[bv::y];
  }
  global[v::someoneIsSpeaking] = true;

  if (c[v::boxType] == 2) {
    c[v::boxColour] = c[v::boxColourTutorial];
    c[v::textColour] = c[v::textColourTutorial];
  } else if (truthy(global[v::textBoxColours])) {
    if (who[v::class_] == 6) {  // an ally villager
      c[v::boxColour] = c[v::boxColourAlly];
      c[v::shadowColour] = c[v::shadowColourAlly];
    } else if (truthy(who[v::npc])) {
      c[v::boxColour] = c[v::boxColourEnemy];
      c[v::shadowColour] = c[v::shadowColourEnemy];
    } else {
      c[v::boxColour] = c[v::boxColourDefault];
      c[v::shadowColour] = 0;
    }
    c[v::borderColour] = c[v::borderColourDefault];
  }

  GAME_SUBSTAGE(StagePlacement, c, l);

  if (truthy(who[v::removed]) || who[v::temperature] <= -100) bi::instance_destroy(c);
  return Flow::kContinue;
}

Flow StageLifeAndRounding(Ctx& c, BeginStepLocals&) {
  if (c[v::lifeTimer] < c[v::lifeTimerMax]) {
    c[v::lifeTimer] += 1;
    if (c[v::lifeTimer] == 1) c[bv::visible] = true;
  }
  c[v::x1] = bi::floor(c, c[v::x1]);
  c[v::x2] = bi::floor(c, c[v::x2]);
  c[v::y1] = bi::floor(c, c[v::y1]);
  c[v::y2] = bi::floor(c, c[v::y2]);
  return Flow::kContinue;
}

}  // namespace kv::game::speech_box

GAME_EVENT(obj_text, Step, 1) {
  speech_box::BeginStepLocals l;
  GAME_STAGE(speech_box::StageGateAndCopies, c, l);
  GAME_STAGE(speech_box::StageFollowSpeaker, c, l);
  GAME_STAGE(speech_box::StageLifeAndRounding, c, l);
}
