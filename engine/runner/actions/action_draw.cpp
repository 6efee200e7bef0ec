// Score, lives and health, the high-score table and the drawing actions.
// Relative drawing offsets every coordinate pair by self's position.
#include <cstdio>
#include <string>

#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"
#include "engine/core/memory.h"
#include "engine/data/script/math_builtins.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_primitive.h"
#include "engine/graphics/gr_quad.h"
#include "engine/resources/background_record.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/fonts/text_draw.h"
#include "engine/resources/particles/particle_effects.h"
#include "engine/resources/sprite_record.h"
#include "engine/resources/sprite_registry.h"
#include "engine/resources/sprites/sprite_draw.h"
#include "engine/runner/actions/action_routines.h"
#include "engine/runner/actions/action_support.h"
#include "engine/base/high_score.h"
#include "engine/runner/commands/game_values.h"
#include "engine/services/async/highscore_builtins.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/instance.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {

namespace {

constexpr int kOtherEvent = 7;
constexpr int kNoMoreLives = 6;
constexpr int kNoMoreHealth = 9;

// Reads four coordinates (two corners) and offsets both corners when
// relative.
struct Corners {
  float x1, y1, x2, y2;
};
Corners ReadCorners(CInstance* self, RValue* args, int first) {
  Corners c{ArgToFloat(args, first), ArgToFloat(args, first + 1), ArgToFloat(args, first + 2),
            ArgToFloat(args, first + 3)};
  RelativePosition(self, &c.x1, &c.y1);
  RelativePosition(self, &c.x2, &c.y2);
  return c;
}

uint32_t ScriptColour(RValue* args, int index) { return static_cast<uint32_t>(ArgToInt32(args, index)); }

void DrawCaptionAndNumber(CInstance* self, RValue* args, int32_t number) {
  float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  std::string text = ActionText(args, 2);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", number);
  text += digits;
  RelativePosition(self, &x, &y);
  GR_Text_Draw(x, y, text, -1, -1);
}

}  // namespace

// --- score, lives and health -------------------------------------------------------

KV_BUILTIN(F_ActionSetScore) {
  const int32_t v = ArgToInt32(args, 0);
  int32_t& score = Game_Values().score;
  score = Relative() ? static_cast<int32_t>(static_cast<uint32_t>(score) + static_cast<uint32_t>(v)) : v;
}

KV_BUILTIN(F_ActionIfScore) {
  const double v = ArgToReal(args, 0);
  Result_Flag(result, CompareByOperation(Game_Values().score, v, ArgToInt32(args, 1)));
}

KV_BUILTIN(F_ActionDrawScore) { DrawCaptionAndNumber(self, args, Game_Values().score); }

KV_BUILTIN(F_ActionHighscoreShow) {
  const CRoom* room = World_CurrentRoom();
  const int32_t w = room ? static_cast<int32_t>(room->width) : 0;
  const int32_t h = room ? static_cast<int32_t>(room->height) : 0;
  HighScore_Draw(w / 2 - 100, h / 2 - 100, w / 2 + 100, h / 2 + 100);
}

KV_BUILTIN(F_ActionHighscoreClear) { HighScore_Clear(); }

KV_BUILTIN(F_ActionSetLife) {
  const int32_t v = ArgToInt32(args, 0);
  int32_t& lives = Game_Values().lives;
  const int32_t before = lives;
  lives = Relative() ? static_cast<int32_t>(static_cast<uint32_t>(lives) + static_cast<uint32_t>(v)) : v;
  if (before > 0 && lives <= 0) PerformEventAll(kOtherEvent, kNoMoreLives);
}

KV_BUILTIN(F_ActionIfLife) {
  const double v = ArgToReal(args, 0);
  Result_Flag(result, CompareByOperation(Game_Values().lives, v, ArgToInt32(args, 1)));
}

KV_BUILTIN(F_ActionDrawLife) { DrawCaptionAndNumber(self, args, Game_Values().lives); }

KV_BUILTIN(F_ActionDrawLifeImages) {
  float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  CSprite* sprite = Sprite_Get(ArgToInt32(args, 2));
  if (!sprite) return;
  RelativePosition(self, &x, &y);
  const int32_t lives = Game_Values().lives;
  for (int32_t i = 0; i < lives; ++i)
    SpriteDraw(sprite, 0, x + static_cast<float>(i) * static_cast<float>(sprite->width), y, 1, 1, 0, 0xFFFFFF, 1);
}

KV_BUILTIN(F_ActionSetHealth) {
  const double v = ArgToReal(args, 0);
  double& health = Game_Values().health;
  const double before = health;
  health = Relative() ? health + v : v;
  if (before > 0 && health <= 0) PerformEventAll(kOtherEvent, kNoMoreHealth);
}

KV_BUILTIN(F_ActionIfHealth) {
  const double v = ArgToReal(args, 0);
  Result_Flag(result, CompareByOperation(Game_Values().health, v, ArgToInt32(args, 1)));
}

uint32_t Action_HealthBackColour(int32_t code) {
  static constexpr uint32_t kBack[17] = {0x000000, 0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000080,
                                         0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x0000FF,
                                         0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00};
  return code >= 0 && code < 17 ? kBack[code] : 0x000000;
}

void Action_HealthBarColours(int32_t code, uint32_t* min, uint32_t* mid, uint32_t* max) {
  static constexpr uint32_t kSingle[16] = {0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000080, 0x008000,
                                           0x008080, 0x800000, 0x800080, 0x808000, 0x0000FF, 0x00FF00,
                                           0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00};
  if (code == 0) {
    *min = 0x0000FF, *mid = 0x00FFFF, *max = 0x00FF00;
  } else if (code == 1) {
    *min = 0x000000, *mid = 0x808080, *max = 0xFFFFFF;
  } else {
    const uint32_t c = code >= 2 && code < 18 ? kSingle[code - 2] : 0x000000;
    *min = *mid = *max = c;
  }
}

KV_BUILTIN(F_ActionDrawHealth) {
  const Corners c = ReadCorners(self, args, 0);
  const bool showBack = ArgToBool(args, 4);
  const int32_t backCode = ArgToInt32(args, 4), barCode = ArgToInt32(args, 5);
  uint32_t min = 0, mid = 0, max = 0;
  Action_HealthBarColours(barCode, &min, &mid, &max);
  Draw_Healthbar(c.x1, c.y1, c.x2, c.y2, static_cast<float>(Game_Values().health), Action_HealthBackColour(backCode),
                 min, mid, max, 0, showBack, true);
}

KV_BUILTIN(F_ActionDrawVariable) {
  float x = ArgToFloat(args, 1), y = ArgToFloat(args, 2);
  RelativePosition(self, &x, &y);
  char* text = Math_ValueToText(&args[0]);
  GR_Text_Draw(x, y, text ? text : "", -1, -1);
  if (text) Code_MemFree(text);
}

// --- drawing -----------------------------------------------------------------------

KV_BUILTIN(F_ActionDrawSprite) {
  const int32_t index = ArgToInt32(args, 0);
  float x = ArgToFloat(args, 1), y = ArgToFloat(args, 2);
  int32_t subimage = ArgToInt32(args, 3);
  CSprite* sprite = Sprite_Get(index);
  if (!sprite) {
    ShowError("Trying to draw a non-existing sprite.", false);
    return;
  }
  RelativePosition(self, &x, &y);
  if (subimage < 0 && self) subimage = static_cast<int32_t>(self->image_index);
  SpriteDraw(sprite, subimage, x, y, 1, 1, 0, 0xFFFFFF, 1);
}

KV_BUILTIN(F_ActionDrawBackground) {
  const int32_t index = ArgToInt32(args, 0);
  float x = ArgToFloat(args, 1), y = ArgToFloat(args, 2);
  const bool tiled = ArgToReal(args, 3) > 0;
  CBackground* background = Background_Get(index);
  if (!background) {
    ShowError("Trying to draw a non-existing background.", false);
    return;
  }
  RelativePosition(self, &x, &y);
  const CRoom* room = World_CurrentRoom();
  const float w = room ? static_cast<float>(room->width) : 0, h = room ? static_cast<float>(room->height) : 0;
  GR_Texture_DrawEntryTiled(background->page, 0, 0, x, y, 1, 1, tiled, tiled, 0, 0, w, h, 0xFFFFFF, 1);
}

KV_BUILTIN(F_ActionDrawText) {
  const std::string text = ActionText(args, 0);
  float x = ArgToFloat(args, 1), y = ArgToFloat(args, 2);
  RelativePosition(self, &x, &y);
  GR_Text_Draw(x, y, text, -1, -1);
}

KV_BUILTIN(F_ActionDrawTextTransformed) {
  const std::string text = ActionText(args, 0);
  float x = ArgToFloat(args, 1), y = ArgToFloat(args, 2);
  const float xscale = ArgToFloat(args, 3), yscale = ArgToFloat(args, 4), angle = ArgToFloat(args, 5);
  RelativePosition(self, &x, &y);
  GR_Text_DrawTransformed(x, y, text, -1, -1, xscale, yscale, angle);
}

KV_BUILTIN(F_ActionDrawRectangle) {
  const Corners c = ReadCorners(self, args, 0);
  Draw_Rectangle(c.x1, c.y1, c.x2, c.y2, ArgToReal(args, 4) > 0);
}

KV_BUILTIN(F_ActionDrawGradientHor) {
  const Corners c = ReadCorners(self, args, 0);
  const uint32_t c1 = ScriptColour(args, 4), c2 = ScriptColour(args, 5);
  Draw_RectangleColour(c.x1, c.y1, c.x2, c.y2, c1, c2, c2, c1, false);
}

KV_BUILTIN(F_ActionDrawGradientVert) {
  const Corners c = ReadCorners(self, args, 0);
  const uint32_t c1 = ScriptColour(args, 4), c2 = ScriptColour(args, 5);
  Draw_RectangleColour(c.x1, c.y1, c.x2, c.y2, c1, c1, c2, c2, false);
}

KV_BUILTIN(F_ActionDrawEllipse) {
  const Corners c = ReadCorners(self, args, 0);
  Draw_Ellipse(c.x1, c.y1, c.x2, c.y2, ArgToBool(args, 4));
}

KV_BUILTIN(F_ActionDrawEllipseGradient) {
  const Corners c = ReadCorners(self, args, 0);
  Draw_EllipseColour(c.x1, c.y1, c.x2, c.y2, ScriptColour(args, 4), ScriptColour(args, 5), false);
}

KV_BUILTIN(F_ActionDrawLine) {
  const Corners c = ReadCorners(self, args, 0);
  Draw_Line(c.x1, c.y1, c.x2, c.y2);
}

KV_BUILTIN(F_ActionDrawArrow) {
  const Corners c = ReadCorners(self, args, 0);
  Draw_Arrow(c.x1, c.y1, c.x2, c.y2, ArgToFloat(args, 4));
}

KV_BUILTIN(F_ActionColour) { Draw_SetColour(ScriptColour(args, 0)); }

KV_BUILTIN(F_ActionFont) {
  const int32_t font = ArgToInt32(args, 0), align = ArgToInt32(args, 1);
  GR_Text_SetFont(font);
  GR_Text_SetHAlign(align);
}

KV_BUILTIN(F_ActionEffect) {
  const int32_t kind = ArgToInt32(args, 0);
  float x = ArgToFloat(args, 1), y = ArgToFloat(args, 2);
  const int32_t size = ArgToInt32(args, 3);
  const uint32_t colour = ScriptColour(args, 4);
  const bool below = ArgToBool(args, 5);
  RelativePosition(self, &x, &y);
  Effect_Create(below, kind, x, y, size, colour);
}

}  // namespace kv
