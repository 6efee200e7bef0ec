#include "engine/runner/commands/game_values.h"

namespace kv {

GameValues& Game_Values() {
  static GameValues values;
  return values;
}

void GameValues_ResetForGameStart() {
  GameValues& v = Game_Values();
  v.score = 0;
  v.lives = -1;
  v.cursorSprite = -1;
  v.transitionKind = 0;
}

}  // namespace kv
