// The game value variables: score, lives and health (with their "No More"
// events), the cursor sprite, the captions and their switches, and the room
// transition.
#include "engine/core/builtin_variable_values.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/console.h"
#include "engine/runner/commands/game_values.h"
#include "engine/world/event_dispatch.h"

namespace kv {
namespace {

constexpr int kOtherEvent = 7;
constexpr int kNoMoreLives = 6;
constexpr int kNoMoreHealth = 9;

bool Get_score(CInstance*, int, RValue* out) { return Var_PutNumber(out, Game_Values().score); }
bool Set_score(CInstance*, int, RValue* v) {
  Game_Values().score = Var_Rounded(v);
  return true;
}
bool Get_lives(CInstance*, int, RValue* out) { return Var_PutNumber(out, Game_Values().lives); }
bool Set_lives(CInstance*, int, RValue* v) {
  const int32_t old = Game_Values().lives;
  Game_Values().lives = Var_Rounded(v);
  if (old > 0 && Game_Values().lives <= 0) PerformEventAll(kOtherEvent, kNoMoreLives);
  return true;
}
bool Get_health(CInstance*, int, RValue* out) { return Var_PutNumber(out, Game_Values().health); }
bool Set_health(CInstance*, int, RValue* v) {
  const double old = Game_Values().health;
  Game_Values().health = Var_Real(v);
  if (old > 0 && Game_Values().health <= 0) PerformEventAll(kOtherEvent, kNoMoreHealth);
  return true;
}
bool Get_cursor_sprite(CInstance*, int, RValue* out) { return Var_PutNumber(out, Game_Values().cursorSprite); }
bool Set_cursor_sprite(CInstance*, int, RValue* v) {
  Game_Values().cursorSprite = Var_Rounded(v);
  return true;
}
bool Get_show_score(CInstance*, int, RValue* out) { return Var_PutNumber(out, Game_Values().showScore); }
bool Set_show_score(CInstance*, int, RValue* v) {
  Game_Values().showScore = Var_Flag(v);
  Game_Values().captionsChanged = true;
  return true;
}
bool Get_show_lives(CInstance*, int, RValue* out) { return Var_PutNumber(out, Game_Values().showLives); }
bool Set_show_lives(CInstance*, int, RValue* v) {
  Game_Values().showLives = Var_Flag(v);
  return true;
}
bool Get_show_health(CInstance*, int, RValue* out) { return Var_PutNumber(out, Game_Values().showHealth); }
bool Set_show_health(CInstance*, int, RValue* v) {
  Game_Values().showHealth = Var_Flag(v);
  return true;
}

// Captions always hold a string.
template <std::string GameValues::*M>
bool GetCaption(CInstance*, int, RValue* out) {
  return Var_PutText(out, Game_Values().*M);
}
template <std::string GameValues::*M>
bool SetCaption(CInstance*, int, RValue* v) {
  Game_Values().*M = Var_Text(v);
  return true;
}

bool Get_transition_kind(CInstance*, int, RValue* out) { return Var_PutNumber(out, Game_Values().transitionKind); }
bool Set_transition_kind(CInstance*, int, RValue* v) {
  Game_Values().transitionKind = Var_Rounded(v);
  RuntimeConsole().Output(
      "BUG: Room transitions don't function well - setting to 0 - look at Variable_BuiltIn SV_TransitionKind() .\n");
  Game_Values().transitionKind = 0;
  return true;
}
bool Get_transition_steps(CInstance*, int, RValue* out) { return Var_PutNumber(out, 0); }
bool Set_transition_steps(CInstance*, int, RValue*) { return true; }

const BuiltinVariableRow kRows[] = {
    {"transition_kind", Get_transition_kind, Set_transition_kind},
    {"transition_steps", Get_transition_steps, Set_transition_steps},
    {"score", Get_score, Set_score},
    {"lives", Get_lives, Set_lives},
    {"health", Get_health, Set_health},
    {"cursor_sprite", Get_cursor_sprite, Set_cursor_sprite},
    {"show_score", Get_show_score, Set_show_score},
    {"show_lives", Get_show_lives, Set_show_lives},
    {"show_health", Get_show_health, Set_show_health},
    {"caption_score", GetCaption<&GameValues::scoreCaption>, SetCaption<&GameValues::scoreCaption>},
    {"caption_lives", GetCaption<&GameValues::livesCaption>, SetCaption<&GameValues::livesCaption>},
    {"caption_health", GetCaption<&GameValues::healthCaption>, SetCaption<&GameValues::healthCaption>},
};

}  // namespace

int GameValueVariables_Install() { return BuiltinVariable_InstallRows(kRows); }

}  // namespace kv
