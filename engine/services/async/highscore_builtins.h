// The high-score built-ins over the runner's table (high_score.h):
// highscore_add, highscore_value, highscore_clear, draw_highscore and the
// display settings the family accepts. There is no high-score window:
// highscore_show shows nothing.
#pragma once
#include <cstdint>
#include <string>

namespace kv {

// The family's texts and display settings. Only the empty-place name is
// used (by highscore_clear); the rest is stored for the scripts' sake.
struct HighScoreDisplay {
  std::string caption;
  std::string emptyName;
  std::string closingText;
  std::string fontName;
  int32_t fontSize = 12;
  int32_t background = -1;
  bool border = true;
  int32_t newEntryColour = 0;
  int32_t otherColour = 0;
  int32_t backgroundColour = 0;
};
HighScoreDisplay& GetHighScoreDisplay();
// Back to the initial texts and settings.
void HighScoreDisplay_Reset();

// Text drawing of draw_highscore, with the current font, colour and
// alignment. Installed by the text-drawing layer; without it nothing is drawn.
struct HighScoreDrawHooks {
  void (*drawText)(float x, float y, const char* text) = nullptr;
  float (*textWidth)(const char* text) = nullptr;
};
HighScoreDrawHooks& GetHighScoreDrawHooks();

// Draws the table: ten rows from y1 down in steps of (y2 - y1) / 10
// (integer division), each name at x1 and its score right-aligned at x2.
void HighScore_Draw(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

void RegisterHighScoreBuiltins();

}  // namespace kv
