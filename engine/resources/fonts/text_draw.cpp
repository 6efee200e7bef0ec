// Text state and drawing.
#include "engine/resources/fonts/text_draw.h"

#include "engine/graphics/archive_records.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_quad.h"
#include "engine/resources/font_registry.h"
#include "engine/resources/fonts/text_layout.h"
#include "engine/resources/sprite_registry.h"

namespace kv {

namespace {
struct TextState {
  int font = -1, halign = 0, valign = 0;
  CFontKV* fallback = nullptr;
};
TextState& T() {
  static TextState state;
  return state;
}

void DrawSpriteLine(const CFontKV& font, float x, float y, std::u16string_view line, uint32_t colour, float alpha) {
  const CSprite* sprite = Sprite_Exists(font.sprite) ? Sprite_Get(font.sprite) : nullptr;
  if (!sprite) return;
  float p = x;
  for (char16_t u : line) {
    const FontGlyph* g = font.FindGlyph(u);
    if (!g) continue;
    if (g->character != ' ' && g->width < sprite->frames.size() && sprite->frames[g->width]) {
      GR_Texture_DrawEntry(sprite->frames[g->width], static_cast<float>(sprite->xOrigin),
                           static_cast<float>(sprite->yOrigin), p + g->offset * font.xscale, y, font.xscale,
                           font.yscale, 0, colour, alpha);
    }
    p += g->shift * font.xscale;
  }
}
}  // namespace

void GR_Text_SetFont(int font) { T().font = Font_Exists(font) ? font : -1; }
void GR_Text_SetHAlign(int align) { T().halign = (align == 1 || align == 2) ? align : 0; }
void GR_Text_SetVAlign(int align) { T().valign = (align == 1 || align == 2) ? align : 0; }
int GR_Text_GetFont() { return T().font; }
int GR_Text_GetHAlign() { return T().halign; }
int GR_Text_GetVAlign() { return T().valign; }
void GR_Text_SetFallbackFont(CFontKV* font) { T().fallback = font; }

void GR_Text_InstallHooks() {
  DrawTextHooks hooks;
  hooks.setFont = &GR_Text_SetFont;
  hooks.setHalign = &GR_Text_SetHAlign;
  hooks.setValign = &GR_Text_SetVAlign;
  Draw_SetTextHooks(hooks);
}

CFontKV* GR_Text_Font() {
  if (Font_Exists(T().font)) return Font_Get(T().font);
  return T().fallback;
}

int GR_Text_Width(std::string_view text, int separation, int wrapWidth) {
  const CFontKV* f = GR_Text_Font();
  return f ? Text_Width(*f, text, wrapWidth) : 0;
}

int GR_Text_Height(std::string_view text, int separation, int wrapWidth) {
  const CFontKV* f = GR_Text_Font();
  return f ? Text_Height(*f, text, separation, wrapWidth) : 0;
}

void Font_DrawLine(const CFontKV& font, float x, float y, std::u16string_view line, uint32_t colour, float alpha) {
  if (line.empty()) return;
  if (font.IsSpriteFont()) {
    DrawSpriteLine(font, x, y, line, colour, alpha);
    return;
  }
  if (!font.page) return;
  float p = x;
  for (char16_t u : line) {
    const FontGlyph* g = font.FindGlyph(u);
    if (!g) continue;
    if (!GR_Texture_DrawEntryPart(font.page, g->x, g->y, g->width, g->height, p + g->offset * font.xscale, y,
                                  font.xscale, font.yscale, 0, colour, alpha))
      return;
    p += g->shift * font.xscale;
  }
}

void GR_Text_Draw(float x, float y, std::string_view text, int separation, int wrapWidth) {
  const CFontKV* f = GR_Text_Font();
  if (!f) return;
  const TextLines& lines = Text_LinesCached(*f, text, wrapWidth);
  if (separation < 0) separation = f->GetLineHeight();
  const int count = static_cast<int>(lines.size());
  if (T().valign == 1) y -= static_cast<float>((separation * count) / 2);
  if (T().valign == 2) y -= static_cast<float>(separation * count);
  // Draw_GetColour gives 0xAARRGGBB; the quads take the script colour.
  const uint32_t argb = Draw_GetColour();
  const uint32_t colour = ((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF);
  const float alpha = Draw_GetAlpha();
  for (const std::u16string& line : lines) {
    if (!line.empty()) {
      int offset = 0;
      const int width = f->TextWidth(line);
      if (T().halign == 1) offset = -(width / 2);
      if (T().halign == 2) offset = -width;
      Font_DrawLine(*f, x + offset, y, line, colour, alpha);
    }
    y += separation;
  }
}

void GR_Text_ResetState() {
  T().font = -1;
  T().halign = 0;
  T().valign = 0;
  Draw_ResetColourAndAlpha();
}

}  // namespace kv
