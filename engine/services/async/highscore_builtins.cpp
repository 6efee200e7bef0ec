#include "engine/services/async/highscore_builtins.h"

#include <cstdio>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/builtin_variables.h"
#include "engine/base/high_score.h"
#include "engine/services/async/service_builtin_util.h"

namespace kv {

using services::ClearInput;

namespace {

std::string TextArg(RValue* args, int index) { return ArgToStdString(args, index); }

KV_BUILTIN(F_highscore_add) {
  const std::string name = TextArg(args, 0);
  HighScore_Add(name.c_str(), ArgToInt32(args, 1));
}

// The current value of the `score` variable, 0 while nothing serves it.
int32_t CurrentScore() {
  RValue value;
  MakeUndefined(&value);
  const int id = BuiltinVariable_Find("score");
  int32_t score = 0;
  if (id >= 0 && BuiltinVariable_Read(nullptr, id, kNoArrayIndex, &value)) {
    const uint32_t kind = KindOf(&value);
    if (kind == KIND_NUMBER || kind == KIND_INT32 || kind == KIND_INT64 || kind == KIND_BOOL) {
      score = ValueToInt32(&value);
    }
  }
  ClearValue(&value);
  return score;
}

KV_BUILTIN(F_highscore_add_current) {
  HighScore_Add("DEFAULT", CurrentScore());
  ClearInput();
}

KV_BUILTIN(F_highscore_value) { Result_Real(result, HighScore_Value(ArgToInt32(args, 0))); }

KV_BUILTIN(F_highscore_name) {
  const char* name = HighScore_Name(ArgToInt32(args, 0));
  Result_String(result, name != nullptr ? name : "");
}

KV_BUILTIN(F_highscore_clear) {
  const std::string& empty = GetHighScoreDisplay().emptyName;
  for (int place = 1; place <= HighScoreTable::kPlaces; ++place) HighScore_Set(place, empty.c_str(), 0);
}

KV_BUILTIN(F_highscore_set_strings) {
  HighScoreDisplay& d = GetHighScoreDisplay();
  d.caption = TextArg(args, 0);
  d.emptyName = TextArg(args, 1);
  d.closingText = TextArg(args, 2);
}

KV_BUILTIN(F_highscore_set_font) {
  const char* name = ArgToString(args, 0);
  if (name == nullptr) return;
  HighScoreDisplay& d = GetHighScoreDisplay();
  d.fontName = name;
  d.fontSize = ArgToInt32(args, 1);
}

KV_BUILTIN(F_highscore_set_background) { GetHighScoreDisplay().background = ArgToInt32(args, 0); }
KV_BUILTIN(F_highscore_set_border) { GetHighScoreDisplay().border = ArgToBool(args, 0); }

KV_BUILTIN(F_highscore_set_colors) {
  HighScoreDisplay& d = GetHighScoreDisplay();
  d.backgroundColour = ArgToInt32(args, 0);
  d.newEntryColour = ArgToInt32(args, 1);
  d.otherColour = ArgToInt32(args, 2);
}

KV_BUILTIN(F_highscore_show) {
  (void)ArgToInt32(args, 0);
  HighScore_Show();
  ClearInput();
}

KV_BUILTIN(F_highscore_show_ext) {
  (void)ArgToInt32(args, 0);
  HighScoreDisplay& d = GetHighScoreDisplay();
  d.background = ArgToInt32(args, 1);
  d.border = ArgToBool(args, 2);
  d.newEntryColour = ArgToInt32(args, 3);
  d.otherColour = ArgToInt32(args, 4);
  d.fontName = TextArg(args, 5);
  d.fontSize = ArgToInt32(args, 6);
  HighScore_Show();
  ClearInput();
}

KV_BUILTIN(F_draw_highscore) {
  HighScore_Draw(ArgToInt32(args, 0), ArgToInt32(args, 1), ArgToInt32(args, 2), ArgToInt32(args, 3));
}

}  // namespace

HighScoreDisplay& GetHighScoreDisplay() {
  static HighScoreDisplay display = [] {
    HighScoreDisplay d;
    d.caption = kHighScoreCaption;
    d.emptyName = kHighScoreDefaultName;
    d.closingText = kHighScoreClosingText;
    d.fontName = kHighScoreFont;
    return d;
  }();
  return display;
}

void HighScoreDisplay_Reset() {
  HighScoreDisplay& d = GetHighScoreDisplay();
  d = HighScoreDisplay();
  d.caption = kHighScoreCaption;
  d.emptyName = kHighScoreDefaultName;
  d.closingText = kHighScoreClosingText;
  d.fontName = kHighScoreFont;
}

HighScoreDrawHooks& GetHighScoreDrawHooks() {
  static HighScoreDrawHooks hooks;
  return hooks;
}

void HighScore_Draw(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const HighScoreDrawHooks& hooks = GetHighScoreDrawHooks();
  if (hooks.drawText == nullptr || hooks.textWidth == nullptr) return;
  const int64_t step = (static_cast<int64_t>(y2) - y1) / 10;
  int64_t y = y1;
  for (int place = 1; place <= HighScoreTable::kPlaces; ++place) {
    const char* name = HighScore_Name(place);
    hooks.drawText(static_cast<float>(x1), static_cast<float>(y), name != nullptr ? name : "");
    char score[256];
    std::snprintf(score, sizeof score, "%d", HighScore_Value(place));
    const float width = hooks.textWidth(score);
    hooks.drawText(static_cast<float>(x2) - width, static_cast<float>(y), score);
    y += step;
  }
}

void RegisterHighScoreBuiltins() {
  static constexpr BuiltinRow kHighscoreBuiltins[] = {
      {"highscore_add", F_highscore_add, 2, 0},
      {"highscore_add_current", F_highscore_add_current, 0, 0},
      {"highscore_value", F_highscore_value, 1, 0},
      {"highscore_name", F_highscore_name, 1, 0},
      {"highscore_clear", F_highscore_clear, 0, 0},
      {"highscore_set_strings", F_highscore_set_strings, 3, 0},
      {"highscore_set_font", F_highscore_set_font, 3, 0},
      {"highscore_set_background", F_highscore_set_background, 1, 0},
      {"highscore_set_border", F_highscore_set_border, 1, 0},
      {"highscore_set_colors", F_highscore_set_colors, 3, 0},
      {"highscore_show", F_highscore_show, 1, 0},
      {"highscore_show_ext", F_highscore_show_ext, 7, 0},
      {"draw_highscore", F_draw_highscore, 4, 0},
  };
  RegisterBuiltinRows(kHighscoreBuiltins);
}

}  // namespace kv
