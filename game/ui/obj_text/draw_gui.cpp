// A speech box's GUI draw event (see draw_gui_stages.h): the layout comes
// from the box type and the speaker (a bobcat or demon gets no box); the
// circle precision ends at 64 whenever the gate let the event draw.
#include "game/core/api/api.h"
#include "game/ui/gui_size.h"
#include "game/ui/obj_text/draw_gui_stages.h"

using namespace kv::game;

namespace kv::game::speech_box {

Flow StageGate(Ctx& c, DrawGuiLocals& l) {
  const bool guiOff = i32(global[v::drawGUI]) < 1 && i32(global[v::drawSpeechBoxes]) < 1;
  const bool replaceable =
      bi::instance_number(c, obj::obj_text) >= 2 && c[v::displayTimer] >= c[v::interruptTime];
  if (truthy(global[v::paused]) || truthy(global[v::menu]) || guiOff || truthy(global[v::zoom]) || replaceable ||
      exists(c, obj::obj_readable_popup)) {
    return Flow::kExitEvent;
  }
  l.guiWidth = ui::GuiWidth(c);
  l.guiHeight = ui::GuiHeight(c);
  l.guiWidthHalf = exists(c, obj::obj_display_controller)
                       ? Val(inst(c, obj::obj_display_controller)[v::guiWidthHalf])
                       : l.guiWidth * 0.5;

  Val speaker = c[v::speaker];
  auto who = inst(c, speaker);
  if (speaker > k::noone && exists(c, speaker) && who[v::class_] != 2 && who[v::class_] != 4 &&
      c[v::boxType] != 2) {
    if (c[v::boxType] == 1) l.layout = 1;
    if (c[v::boxType] == 0) l.layout = 0;
  } else if (c[v::boxType] == 2 && exists(c, speaker)) {
    l.layout = 2;
  }
  return Flow::kContinue;
}

}  // namespace kv::game::speech_box

GAME_EVENT(obj_text, Draw, 64) {
  speech_box::DrawGuiLocals l;
  GAME_STAGE(speech_box::StageGate, c, l);
  GAME_STAGE(speech_box::StageBubbleFrame, c, l);
  GAME_STAGE(speech_box::StageSpeakerText, c, l);
  GAME_STAGE(speech_box::StageTutorialBox, c, l);
  bi::draw_set_circle_precision(c, 64);
}
