// Text state and drawing.
#include "engine/resources/fonts/text_draw.h"

#include <cmath>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_quad.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/font_registry.h"
#include "engine/resources/fonts/default_font.h"
#include "engine/resources/fonts/text_layout.h"
#include "engine/resources/sprite_registry.h"

namespace kv {

namespace {
struct TextState {
  int font = -1, halign = 0, valign = 0;
  TextTimingHooks timing;
};
TextState& T() {
  static TextState state;
  return state;
}

// Encloses a draw call in the "Text" timing bar.
class TextTiming {
 public:
  TextTiming() {
    if (T().timing.begin != nullptr) T().timing.begin(kTextTimingColour, "Text");
  }
  ~TextTiming() {
    if (T().timing.end != nullptr) T().timing.end();
  }
  TextTiming(const TextTiming&) = delete;
  TextTiming& operator=(const TextTiming&) = delete;
};

// A font-file glyph that is not in the glyph cache (no cache texture) has
// no image: it only advances.
bool HasImage(const FontGlyph& g) { return g.x >= 0 && g.y >= 0; }

// The texture of a textured font's page (a copy: the table may grow while
// glyphs are cached); false when there is none (the font draws nothing).
bool PageTexture(const CFontKV& font, TextureSlot* out) {
  const TextureSlot* s = font.page != nullptr ? GR_Texture_GetSlot(font.page->page) : nullptr;
  if (s == nullptr || s->texture == nullptr) return false;
  *out = *s;
  return true;
}

// The four vertex colours (0xAARRGGBB) of a glyph quad, with the corner ids
// while they are switched on.
void GlyphColours(uint32_t colour, float alpha, uint32_t out[4]) {
  const uint32_t argb = ColourAlphaToARGB(colour, alpha);
  static const uint32_t kIds[4] = {0x00000000u, 0x00000001u, 0x00010000u, 0x00010001u};
  for (int i = 0; i < 4; ++i) out[i] = Draw().cornerIds ? (argb & ~0x00010001u) | kIds[i] : argb;
}

// One glyph quad (corners top-left, top-right, bottom-right, bottom-left)
// sampling the glyph's cell on the page grown by the font's inset.
void EmitGlyph(const CFontKV& font, const TextureSlot& s, const FontGlyph& g, const QuadCorner c[4],
               const uint32_t colours[4]) {
  const float e = font.inset;
  const float left = static_cast<float>(font.page->sourceX + g.x), top = static_cast<float>(font.page->sourceY + g.y);
  GR_Texture_EmitQuad(s.texture, c, (left - e) * s.invWidth, (top - e) * s.invHeight,
                      (left + g.width + e) * s.invWidth, (top + g.height + e) * s.invHeight, colours);
}

// A line of a textured font along the x axis at scale sx, sy: each quad
// spans the glyph's scaled rectangle grown by the inset (not scaled).
void DrawTexturedLine(const CFontKV& font, float x, float y, std::u16string_view line, float sx, float sy,
                      uint32_t colour, float alpha) {
  TextureSlot s;
  if (!PageTexture(font, &s)) return;
  uint32_t colours[4];
  GlyphColours(colour, alpha, colours);
  const float e = font.inset;
  float p = x;
  for (char16_t u : line) {
    const FontGlyph* g = font.FindGlyph(u);
    if (!g) continue;
    if (HasImage(*g)) {
      const float left = p + g->offset * sx - e, right = p + g->offset * sx + g->width * sx + e;
      const float top = y - e, bottom = y + g->height * sy + e;
      const QuadCorner c[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
      EmitGlyph(font, s, *g, c, colours);
    }
    p += g->shift * sx;
  }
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
void GR_Text_SetTimingHooks(const TextTimingHooks& hooks) { T().timing = hooks; }
const TextTimingHooks& GR_Text_TimingHooks() { return T().timing; }

void GR_Text_InstallHooks() {
  DrawTextHooks hooks;
  hooks.setFont = &GR_Text_SetFont;
  hooks.setHalign = &GR_Text_SetHAlign;
  hooks.setValign = &GR_Text_SetVAlign;
  Draw_SetTextHooks(hooks);
}

CFontKV* GR_Text_Font() {
  if (Font_Exists(T().font)) return Font_Get(T().font);
  return GR_Text_CreateDefaultFont();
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
  DrawTexturedLine(font, x, y, line, font.xscale, font.yscale, colour, alpha);
}

void GR_Text_Draw(float x, float y, std::string_view text, int separation, int wrapWidth) {
  const TextTiming timing;
  const CFontKV* f = GR_Text_Font();
  if (!f) return;
  const TextLines& lines = Text_LinesCached(*f, text, wrapWidth);
  if (separation < 0) separation = f->GetLineHeight();
  const int count = static_cast<int>(lines.size());
  if (T().valign == 1) y -= static_cast<float>((separation * count) / 2);
  if (T().valign == 2) y -= static_cast<float>(separation * count);
  const uint32_t colour = Draw_GetColour() & 0xFFFFFFu;  // script colour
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

void Font_DrawLineTransformed(const CFontKV& font, float x, float y, std::u16string_view line, float xs, float ys,
                              float angle, uint32_t colour, float alpha) {
  if (line.empty()) return;
  const CSprite* sprite = font.IsSpriteFont() && Sprite_Exists(font.sprite) ? Sprite_Get(font.sprite) : nullptr;
  if (font.IsSpriteFont() && sprite == nullptr) return;
  if (!sprite && std::fabs(angle) < 0.001f) {
    DrawTexturedLine(font, x, y, line, xs, ys, colour, alpha);
    return;
  }
  TextureSlot s;
  if (!sprite && !PageTexture(font, &s)) return;
  uint32_t colours[4];
  GlyphColours(colour, alpha, colours);
  const float r = angle * 0.017453292f;
  const float cr = std::cos(r), sr = std::sin(r);
  const float cs = xs * cr, sn = xs * sr;
  const float e = font.inset;
  for (char16_t u : line) {
    const FontGlyph* g = font.FindGlyph(u);
    if (!g) continue;
    const float gx = x + cs * g->offset, gy = y - sn * g->offset;
    if (sprite) {
      if (g->character != ' ' && g->width < sprite->frames.size() && sprite->frames[g->width])
        GR_Texture_DrawEntry(sprite->frames[g->width], static_cast<float>(sprite->xOrigin),
                             static_cast<float>(sprite->yOrigin), gx, gy, xs, ys, r, colour, alpha);
    } else if (HasImage(*g)) {
      // The glyph's box along the rotated axes; the inset moves the top
      // corners up-left and the bottom corners down-right on the screen.
      const float trx = gx + g->width * xs * cr, try_ = gy - g->width * xs * sr;
      const float dx = g->height * ys * sr, dy = g->height * ys * cr;
      const QuadCorner c[4] = {
          {gx - e, gy - e}, {trx - e, try_ - e}, {trx + dx + e, try_ + dy + e}, {gx + dx + e, gy + dy + e}};
      EmitGlyph(font, s, *g, c, colours);
    }
    x += cs * g->shift;
    y -= sn * g->shift;
  }
}

void Font_DrawLineColour(const CFontKV& font, float x, float y, std::u16string_view line, const uint32_t colours[4],
                         float alpha, const float* transform) {
  if (line.empty()) return;
  const CSprite* sprite = font.IsSpriteFont() && Sprite_Exists(font.sprite) ? Sprite_Get(font.sprite) : nullptr;
  if (font.IsSpriteFont() ? sprite == nullptr : font.page == nullptr) return;
  const float sx = transform ? transform[0] : font.xscale, sy = transform ? transform[1] : font.yscale;
  const float r = transform ? transform[2] * 0.017453292f : 0.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  const float total = static_cast<float>(font.TextWidth(line));
  const float w = total != 0 ? total : 1.0f;  // an empty-width line: no division by zero
  float t = 0;
  for (char16_t u : line) {
    const FontGlyph* g = font.FindGlyph(u);
    if (!g) continue;
    const float h = static_cast<float>(g->shift);
    const uint32_t c1 = Colour_Merge(colours[0], colours[1], t / w);
    const uint32_t c2 = Colour_Merge(colours[0], colours[1], (t + h) / w);
    const uint32_t c3 = Colour_Merge(colours[3], colours[2], (t + h) / w);
    const uint32_t c4 = Colour_Merge(colours[3], colours[2], t / w);
    const float gx = x + cs * g->offset * sx, gy = y - sn * g->offset * sx;
    if (sprite) {
      if (g->character != ' ' && g->width < sprite->frames.size() && sprite->frames[g->width])
        GR_Texture_DrawEntryGeneral(sprite->frames[g->width], 0, 0, static_cast<float>(sprite->width),
                                    static_cast<float>(sprite->height), gx, gy, sx, sy, r, c1, c2, c3, c4, alpha);
    } else if (HasImage(*g)) {
      GR_Texture_DrawEntryGeneral(font.page, g->x, g->y, g->width, g->height, gx, gy, sx, sy, r, c1, c2, c3, c4,
                                  alpha);
    }
    t += h;
    x += cs * h * sx;
    y -= sn * h * sx;
  }
}

namespace {

// Lines of a scaled and rotated text: each line's start, shifted along the
// line for the horizontal alignment, and the whole block for the vertical
// one. `draw` gets the start and the units of every non-empty line.
template <typename DrawLine>
void ForEachTransformedLine(const CFontKV& f, float x, float y, std::string_view text, int separation, int wrapWidth,
                            float xscale, float yscale, float angle, DrawLine draw) {
  const TextLines& lines = Text_LinesCached(f, text, wrapWidth);
  if (separation < 0) separation = f.GetLineHeight();
  const float r = angle * 3.1415927f / 180.0f, s = std::sin(r), c = std::cos(r);
  const float dx = s * yscale * separation, dy = c * yscale * separation;
  const float count = static_cast<float>(lines.size());
  if (T().valign == 1) x -= count * dx * 0.5f, y -= count * dy * 0.5f;
  if (T().valign == 2) x -= count * dx, y -= count * dy;
  for (const std::u16string& line : lines) {
    float v = 0;
    if (T().halign != 0) {
      const float width = static_cast<float>(f.TextWidth(line)) * xscale;
      v = T().halign == 1 ? -(width * 0.5f) : -width;
    }
    if (!line.empty()) draw(x + c * v, y - s * v, line);
    x += dx;
    y += dy;
  }
}

}  // namespace

void GR_Text_DrawTransformed(float x, float y, std::string_view text, int separation, int wrapWidth, float xscale,
                             float yscale, float angle) {
  const TextTiming timing;
  const CFontKV* f = GR_Text_Font();
  if (!f) return;
  const uint32_t colour = Draw_GetColour() & 0xFFFFFFu;
  const float alpha = Draw_GetAlpha();
  ForEachTransformedLine(*f, x, y, text, separation, wrapWidth, xscale, yscale, angle,
                         [&](float lx, float ly, const std::u16string& line) {
                           Font_DrawLineTransformed(*f, lx, ly, line, xscale, yscale, angle, colour, alpha);
                         });
}

void GR_Text_DrawColour(float x, float y, std::string_view text, int separation, int wrapWidth, uint32_t colour1,
                        uint32_t colour2, uint32_t colour3, uint32_t colour4, float alpha) {
  const CFontKV* f = GR_Text_Font();
  if (!f) return;
  const TextLines& lines = Text_LinesCached(*f, text, wrapWidth);
  if (separation < 0) separation = f->GetLineHeight();
  const int count = static_cast<int>(lines.size());
  if (T().valign == 1) y -= static_cast<float>((separation * count) / 2);
  if (T().valign == 2) y -= static_cast<float>(separation * count);
  const uint32_t colours[4] = {colour1, colour2, colour3, colour4};
  for (const std::u16string& line : lines) {
    if (!line.empty()) {
      const int width = f->TextWidth(line);
      const int offset = T().halign == 1 ? -(width / 2) : T().halign == 2 ? -width : 0;
      Font_DrawLineColour(*f, x + offset, y, line, colours, alpha);
    }
    y += separation;
  }
}

void GR_Text_DrawTransformedColour(float x, float y, std::string_view text, int separation, int wrapWidth,
                                   float xscale, float yscale, float angle, uint32_t colour1, uint32_t colour2,
                                   uint32_t colour3, uint32_t colour4, float alpha) {
  const CFontKV* f = GR_Text_Font();
  if (!f) return;
  const uint32_t colours[4] = {colour1, colour2, colour3, colour4};
  const float transform[3] = {xscale, yscale, angle};
  ForEachTransformedLine(*f, x, y, text, separation, wrapWidth, xscale, yscale, angle,
                         [&](float lx, float ly, const std::u16string& line) {
                           Font_DrawLineColour(*f, lx, ly, line, colours, alpha, transform);
                         });
}

void GR_Text_ResetState() {
  T().font = -1;
  T().halign = 0;
  T().valign = 0;
  Draw_ResetColourAndAlpha();
}

void GR_Text_Shutdown() {
  DefaultFont_Free();
  GR_Text_ResetState();
}

}  // namespace kv
