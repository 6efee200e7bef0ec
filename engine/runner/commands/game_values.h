// The game-wide values that belong to the running game rather than to an
// instance or a room: score, lives and health with their captions and
// display flags, the cursor sprite and the room transition kind. Saved
// games carry them; the global built-in variables read and write them.
// Main thread only.
#pragma once
#include <cstdint>
#include <string>

namespace kv {

struct GameValues {
  int32_t score = 0;
  int32_t lives = -1;
  double health = 100;
  bool showScore = true;
  bool showLives = false;
  bool showHealth = false;
  // Set by the show_score writer and the set-caption action.
  bool captionsChanged = false;
  // Empty: no caption.
  std::string scoreCaption;
  std::string livesCaption;
  std::string healthCaption = "Health: ";
  int32_t cursorSprite = -1;
  // Room transitions do not exist: every room change and every write of the
  // variable leave it 0.
  int32_t transitionKind = 0;
};

GameValues& Game_Values();

// The start of each game: score 0, lives -1, cursor sprite -1, transition
// kind 0 (the rest keeps its value).
void GameValues_ResetForGameStart();

// Global built-in variables of this module (score, lives, health,
// cursor_sprite, the show_ and caption_ variables and the transition ones):
// installs their accessors where the variable is registered and still a
// placeholder; returns the number installed (one family of
// GlobalVariables_Install).
int GameValueVariables_Install();

}  // namespace kv
