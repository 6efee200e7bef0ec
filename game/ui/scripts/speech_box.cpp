// scr_text(text, textSpeedOffset, x, y, speaker, dialogue, boxType): makes
// one speech box (obj_text) for a line a character says and fixes its
// text, font, size, anchor, GUI rectangle, voice and timings; what the box
// does afterwards is its own behaviour. An ordinary box is registered in
// `txt`; a tutorial box (boxType argument 2) in `player1txt` or
// `player2txt` instead, fading in with the pop-up sound. Result: 0.
#include "game/core/api/api.h"
#include "game/ui/gui_size.h"

using namespace kv::game;

GAME_SCRIPT(scr_text) {
  Val text = args[0];
  Val textSpeedOffset = args[1];
  Val x = args[2];
  Val y = args[3];
  Val speaker = args[4];
  Val dialogue = args[5];
  Val boxTypeArgument = args[6];
  auto controller = inst(c, obj::obj_global_controller);

  const int depthStep = exists(c, global[v::txt]) ? -1 : 0;
  Val box;
  if (boxTypeArgument == 2) {
    box = bi::instance_create(c, x, y, obj::obj_text);
    if (speaker == global[v::player1] || truthy(inst(c, speaker)[v::menhir])) {
      global[v::player1txt] = box;
    } else if (truthy_int(controller[v::coop]) && speaker == controller[v::player2]) {
      global[v::player2txt] = box;
    }
    inst(c, box)[v::growthPadding] = 10;
    inst(c, box)[v::alpha] = 0;
    scr::scr_sound(c, snd::snd_ui_tutorial_popup, k::noone, 10, false, 1, 1, 1, 1);
    bi::audio_play_sound(c, snd::snd_ui_tutorial_popup, 10, false);
  } else {
    box = bi::instance_create(c, x, y, obj::obj_text);
    global[v::txt] = box;
  }

  for (With w(c, box); w.next();) {
    // Type, text and font.
    c[v::boxType] = exists(c, obj::obj_global_controller) ? Val(controller[v::textBoxMode]) : boxTypeArgument;
    c[v::padding] = 10;
    c[v::text] = (is_string(text) ? text : Val("")) + " ";
    c[v::font] = global[v::fontMain];
    if (global[v::language] == 1) {
      c[v::text] = scr::scr_linebreak(c, c[v::text], 12, 15);
    } else if (global[v::language] == 6) {
      c[v::text] = scr::scr_linebreak_jp(c, c[v::text], 12);
    }

    // The wrap width by box type and font.
    const bool smallFont = c[v::font] == fnt::font_m6x11_12;
    if (c[v::boxType] == 1) {
      if (smallFont) {
        c[v::maxLength] = bi::string_length(c, c[v::text]) > 65 ? 200 : 100;
      } else {
        c[v::maxLength] = 320;
      }
    } else if (c[v::boxType] == 2) {
      c[v::maxLength] = smallFont ? 320 : 700;
    } else if (c[v::boxType] == 0) {
      c[v::maxLength] = ui::GuiWidth(c) - 64;
    } else {
      c[v::maxLength] = 100;
    }
    c[v::additionalZoomOffsetX] = c[v::maxLength] <= 100 ? 48 : 96;
    c[v::textSpeedOffset] = textSpeedOffset;
    c[v::speaker] = speaker;
    c[v::dialogue] = dialogue;
    c[bv::depth] += depthStep;

    // A speaker's new, different line cuts its previous one.
    if (global[v::currentDialogue] != k::noone && global[v::currentDialogueSpeaker] == speaker &&
        global[v::currentDialogue] != dialogue) {
      bi::audio_stop_sound(c, global[v::currentDialogue]);
    }
    global[v::currentDialogue] = dialogue;
    global[v::currentDialogueSpeaker] = speaker;

    // Measuring.
    bi::draw_set_font(c, c[v::font]);
    c[v::textLength] = bi::string_length(c, c[v::text]);
    c[v::fontSize] = bi::font_get_size(c, c[v::font]);
    c[v::separation] = scr::scr_font_separation(c, c[v::font], c[v::fontSize]);
    c[v::textWidth] = bi::string_width_ext(c, c[v::text], c[v::separation], c[v::maxLength]);
    c[v::textHeight] = bi::string_height_ext(c, c[v::text], c[v::separation], c[v::maxLength]);
    c[v::boxWidth] = c[v::textWidth] + c[v::padding] * 2;
    c[v::boxHeight] = c[v::textHeight] + c[v::padding] * 2;
    c[v::boxWidthDefault] = c[v::boxWidth];
    c[v::boxWidthZoomed] = c[v::boxWidth];
    c[v::boxHeightDefault] = c[v::boxHeight];
    c[v::boxHeightZoomed] = c[v::boxHeight];

    // The anchor and the box's offset from it.
    auto who = inst(c, speaker);
    if (speaker == k::noone) {
      c[v::speakerX] = x;
      c[v::speakerY] = y;
      c[v::speakerOffsetX] = 0;
      c[v::speakerOffsetY] = 0;
    } else {
      c[v::speakerX] = who[bv::x];
      c[v::speakerY] = who[bv::y];
      c[v::speakerOffsetX] = -(c[v::boxWidth] * 0.5);
      const bool coopPlayer = truthy_int(controller[v::coop]) && truthy(who[v::player]);
      if (coopPlayer && who[v::playerNumber] == 1) {
        c[v::speakerOffsetY] = -100 - c[v::boxHeight];
      } else if (coopPlayer && who[v::playerNumber] == 2) {
        c[v::speakerOffsetY] = 100 + c[v::padding];
      } else if (truthy(controller[v::zoom])) {  // also a co-op player numbered neither 1 nor 2
        c[v::speakerOffsetY] = -45 - c[v::boxHeightZoomed];
      } else {
        c[v::speakerOffsetY] = -70 - c[v::boxHeight];
      }
      if (c[v::boxType] != 2) who[v::speech] = 2;
    }

    // The rectangle on the GUI layer, measured from the right and bottom of view 0.
    Val guiWidth = ui::GuiWidth(c);
    Val guiHeight = ui::GuiHeight(c);
    Val right = c[gv::view_xview][0] + c[gv::view_wview][0];
    c[v::x1] = guiWidth - (right - (c[v::speakerX] + c[v::speakerOffsetX]));
    c[v::x2] = guiWidth - (right - (c[v::speakerX] + c[v::speakerOffsetX] + c[v::boxWidth]));
    const bool tutorialType = c[v::boxType] == 2;
    if (tutorialType && exists(c, speaker) && truthy(who[v::player]) && who[v::playerNumber] == 1) {
      c[v::y1] = who[bv::bbox_bottom];
      c[v::y2] = who[bv::bbox_bottom] + c[v::boxHeight];
    } else if (tutorialType && truthy_int(controller[v::coop]) && exists(c, speaker) && truthy(who[v::player]) &&
               who[v::playerNumber] == 2) {
      c[v::y1] = guiHeight - c[v::boxHeight] + 16;
      c[v::y2] = guiHeight;
    } else {
      // Every other box (a tutorial-type box of any other speaker too, which
      // would otherwise have no height at all) sits at its offset.
      Val bottom = c[gv::view_yview][0] + c[gv::view_hview][0];
      c[v::y1] = guiHeight - (bottom - (c[v::speakerY] + c[v::speakerOffsetY]));
      c[v::y2] = guiHeight - (bottom - (c[v::speakerY] + c[v::speakerOffsetY] + c[v::boxHeight]));
    }
    c[v::tw] = 16;
    c[v::tx1] = c[v::x1];
    c[v::ty1] = c[v::y1] + c[v::boxHeight] + 1;
    c[v::tx2] = c[v::tx1] + c[v::tw];

    // Voice, typing speed and display time.
    const bool voiced = dialogue != k::noone && truthy_int(global[v::speechVocalisations]) &&
                        (truthy_int(global[v::voicesNPC]) || truthy_int(global[v::voicesUtterances]) ||
                         (truthy(who[v::npc]) && who[v::class_] == 2) || (truthy(who[v::npc]) && who[v::class_] == 4));
    auto baseTiming = [&] {
      c[v::textSpeed] = 0.55 * textSpeedOffset;
      if (c[v::textSpeed] <= 0.2) c[v::textSpeed] = 0.2;
      c[v::displayTime] =
          c[v::textLength] + c[gv::room_speed] + c[gv::room_speed] * (3 - c[v::textSpeed]) * 1.3;
    };
    if (voiced) {
      for (With s(c, speaker); s.next();) {
        if (truthy(bi::audio_is_playing(c, c[v::currentVoice]))) bi::audio_sound_gain(c, c[v::currentVoice], 0, 60);
        c[v::currentVoice] = scr::scr_sound(c, other(c)[v::dialogue], c[v::emitterLoud], 10, false,
                                            c[v::speechPitch], c[v::speechPitch], 0, controller[v::voiceVolume], 1, 1);
      }
      if (truthy(global[v::voicesUtterances])) {
        baseTiming();
      } else {
        c[v::displayTime] = bi::audio_sound_length(c, dialogue) * c[gv::room_speed] + 10;
        c[v::textSpeed] = c[v::displayTime] / 300 * textSpeedOffset;
      }
    } else {
      baseTiming();
      if (truthy(controller[v::cameraCutscene])) c[v::displayTime] *= 1.6;
    }
    if (who[v::class_] == 6 && who[v::state] == 7) c[v::displayTime] /= 2;
    c[v::interruptTime] = c[v::displayTime] - 30;
    if (c[v::interruptTime] < 10) c[v::interruptTime] = 10;
  }
  return 0;
}
