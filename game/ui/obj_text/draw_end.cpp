// A speech box's draw-end event: it types its text (a word, or in languages
// without spaces a phrase, at a time, pausing ten frames at punctuation),
// plays a voice tone for every typing frame, lets player one's jump key
// complete and then close a line during a camera cutscene, counts its
// display time and closes itself when it is over (not a tutorial-layout
// box), and fades in. It draws nothing; the draw alpha ends at 1. Nothing
// moves without a global controller or while the game is paused or a menu
// is open.
#include <array>
#include <string_view>

#include "game/core/api/api.h"
#include "game/core/api/number_kind.h"

using namespace kv::game;

namespace {

// Where a revealed text may end: a space or any of the pause characters.
constexpr std::array<std::string_view, 11> kPauseCharacters = {
    ".", ",", "?", "!", "-", "\u3001", "\u3002", "\uFF01", "\uFF1F", "\u2026", "\uFF0C"};

bool IsPause(const Val& ch) {
  for (std::string_view p : kPauseCharacters) {
    if (ch == p) return true;
  }
  return false;
}

bool IsBreak(const Val& ch) { return ch == " " || IsPause(ch); }

void PlayTone(Ctx& c, Val speaker) {
  auto who = inst(c, speaker);
  bi::audio_play_sound(c, snd::snd_temp_speech_tone_new5, 10, false);
  // A speaker without a voice pitch of its own (a player) speaks at 1.
  Val pitch = who[v::myPitch];
  if (!is_number_kind(pitch)) pitch = 1;
  if (truthy(who[v::npc]) && who[v::state] == 5) {  // alert
    pitch = pitch * bi::random_range(c, 1.1, 1.5);
  } else {
    pitch = pitch * bi::random_range(c, 0.8, 1.2);
  }
  bi::audio_sound_pitch(c, snd::snd_temp_speech_tone_new5, pitch);
  auto controller = inst(c, obj::obj_global_controller);
  bi::audio_sound_gain(c, snd::snd_temp_speech_tone_new5, controller[v::voiceVolume] * controller[v::masterVolume], 0);
}

}  // namespace

GAME_EVENT(obj_text, Draw, 73) {
  if (!truthy(scr::scr_tutorial_global_control_check(c))) return;
  if (truthy(c[v::paused]) || truthy(c[v::menu])) return;
  auto controller = inst(c, obj::obj_global_controller);

  // Jump completes the line, then closes it, during a camera cutscene.
  if (truthy_int(controller[v::cameraCutscene]) && !truthy(controller[v::allowPlayerMovement]) &&
      truthy_int(c[v::player1Exists]) && truthy(inst(c, c[v::player1])[v::key_jump_pressed]) &&
      (c[gv::room] != rm::room_village_meteor ||
       (exists(c, obj::obj_enemy) && inst(c, obj::obj_enemy)[v::hsp] == 0))) {
    if (c[v::timer] < c[v::textLength]) {
      c[v::print] = c[v::text];
      c[v::timer] = c[v::textLength];
      c[v::wait] = 0;
    } else if (c[v::displayTimer] < c[v::displayTime]) {
      c[v::displayTimer] = c[v::displayTime];
    }
  }

  if (c[v::timer] < c[v::textLength] && !truthy(c[v::wait])) {
    c[v::timer] += c[v::textSpeed];
    Val typed = bi::string_char_at(c, c[v::text], c[v::timer]);
    Val next = bi::string_char_at(c, c[v::text], c[v::timer] + 1);
    if (IsBreak(typed) || c[v::timer] >= c[v::textLength] - 1) {
      c[v::print] = bi::string_copy(c, c[v::text], 0, c[v::timer]);
    }
    if ((typed == "." && next != ".") || (typed != "." && IsPause(typed))) {
      c[v::wait] = 1;
    } else if (typed != " ") {
      Val speaker = c[v::speaker];
      auto who = inst(c, speaker);
      if ((!truthy(global[v::voicesNPC]) || truthy_int(global[v::voicesUtterances])) &&
          truthy_int(global[v::speechSynthesised]) && c[v::alpha] >= 1 && exists(c, speaker) &&
          who[v::class_] != 2 && who[v::class_] != 4 && truthy_int(global[v::drawGUI])) {
        PlayTone(c, speaker);
      }
    }
  }

  if (truthy(c[v::wait])) {
    c[v::waitTimer] += 1;
    if (c[v::waitTimer] >= 10) {
      c[v::wait] = 0;
      c[v::waitTimer] = 0;
    }
  }

  if (c[v::displayTimer] < c[v::displayTime] && c[v::boxType] != 2) {
    c[v::displayTimer] += 1;
  } else if (c[v::displayTimer] >= c[v::displayTime] && c[v::boxType] != 2) {
    bi::instance_destroy(c);
  }

  if (c[v::alpha] < 1) {
    c[v::alpha] += 0.2 * c[v::textSpeed];
  } else {
    c[v::alpha] = 1;
  }
  bi::draw_set_alpha(c, 1);
}
