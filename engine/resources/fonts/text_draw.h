// Text drawing: the current text font and alignments, and drawing wrapped,
// aligned text glyph by glyph as textured quads into the vertex batch.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/resources/font_record.h"

namespace kv {

// The font in use: font `index` when it exists, else null (the caller
// falls back to the default font; without one nothing is drawn).
void GR_Text_SetFont(int font);
void GR_Text_SetHAlign(int align);  // 0 left, 1 centre, 2 right
void GR_Text_SetVAlign(int align);  // 0 top, 1 middle, 2 bottom
int GR_Text_GetFont();
int GR_Text_GetHAlign();
int GR_Text_GetVAlign();
// Installs the setters as the draw state's text hooks.
void GR_Text_InstallHooks();
// The font the next call uses: the current font, else the built-in
// default font (made on first need).
CFontKV* GR_Text_Font();

// Timing of text drawing: GR_Text_Draw and GR_Text_DrawTransformed open a
// "Text" bar in kTextTimingColour before they draw and close it after.
constexpr uint32_t kTextTimingColour = 0xFFFF00;
struct TextTimingHooks {
  void (*begin)(uint32_t colour, const char* label) = nullptr;
  void (*end)() = nullptr;
};
void GR_Text_SetTimingHooks(const TextTimingHooks& hooks);
const TextTimingHooks& GR_Text_TimingHooks();

// Measures with the font in use (0 without one).
int GR_Text_Width(std::string_view text, int separation, int wrapWidth);
int GR_Text_Height(std::string_view text, int separation, int wrapWidth);
// Draws in the draw colour and alpha; separation < 0 means the line height.
void GR_Text_Draw(float x, float y, std::string_view text, int separation, int wrapWidth);
// Rotated (degrees) and scaled; the font's own scale does not apply.
void GR_Text_DrawTransformed(float x, float y, std::string_view text, int separation, int wrapWidth, float xscale,
                             float yscale, float angle);
// Corner colours (script colours) run along each line: top from colour1 to
// colour2, bottom from colour4 to colour3.
void GR_Text_DrawColour(float x, float y, std::string_view text, int separation, int wrapWidth, uint32_t colour1,
                        uint32_t colour2, uint32_t colour3, uint32_t colour4, float alpha);
// Both of the above.
void GR_Text_DrawTransformedColour(float x, float y, std::string_view text, int separation, int wrapWidth,
                                   float xscale, float yscale, float angle, uint32_t colour1, uint32_t colour2,
                                   uint32_t colour3, uint32_t colour4, float alpha);
// Font -1, alignments 0 and the draw colour reset.
void GR_Text_ResetState();
// Deletes the default font, lets the debug overlay forget the sheet texture
// it wrapped (the texture is released) and resets the state.
void GR_Text_Shutdown();

// One line of `font` at (x, y) (top-left of the line), script colour.
void Font_DrawLine(const CFontKV& font, float x, float y, std::u16string_view line, uint32_t colour, float alpha);
// At scale xs, ys and `angle` degrees about (x, y).
void Font_DrawLineTransformed(const CFontKV& font, float x, float y, std::u16string_view line, float xs, float ys,
                              float angle, uint32_t colour, float alpha);
// Gradient colours; at the font's own scale when `transform` is null, else
// at transform {xs, ys, angle in degrees}.
void Font_DrawLineColour(const CFontKV& font, float x, float y, std::u16string_view line, const uint32_t colours[4],
                         float alpha, const float* transform = nullptr);

}  // namespace kv
