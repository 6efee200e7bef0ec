// The draw-state and colour built-ins.
#include <algorithm>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_render_state.h"

namespace kv {
namespace {

#define KV_BUILTIN(name) void name([[maybe_unused]] RValue& r, CInstance*, CInstance*, int, [[maybe_unused]] RValue* a)

int32_t I(RValue* a, int i) { return ArgToInt32(a, i); }
void Real(RValue& r, double v) { MakeReal(&r, v); }

KV_BUILTIN(F_set_colour) { Draw_SetColour(static_cast<uint32_t>(I(a, 0))); }
KV_BUILTIN(F_get_colour) { Real(r, Draw_GetColour() & 0xFFFFFF); }
KV_BUILTIN(F_set_alpha) { Draw_SetAlpha(ArgToFloat(a, 0)); }
KV_BUILTIN(F_get_alpha) { Real(r, Draw_GetAlpha()); }
KV_BUILTIN(F_make_rgb) { Real(r, Colour_MakeRGB(I(a, 0), I(a, 1), I(a, 2))); }
KV_BUILTIN(F_make_hsv) { Real(r, Colour_HSVToRGB(I(a, 0) & 255, I(a, 1) & 255, I(a, 2) & 255)); }
KV_BUILTIN(F_get_red) { Real(r, Colour_GetRed(I(a, 0))); }
KV_BUILTIN(F_get_green) { Real(r, Colour_GetGreen(I(a, 0))); }
KV_BUILTIN(F_get_blue) { Real(r, Colour_GetBlue(I(a, 0))); }
KV_BUILTIN(F_get_hue) {
  int h = 0;
  Colour_RGBToHSV(static_cast<uint32_t>(I(a, 0)), &h, nullptr, nullptr);
  Real(r, h);
}
KV_BUILTIN(F_get_saturation) {
  int s = 0;
  Colour_RGBToHSV(static_cast<uint32_t>(I(a, 0)), nullptr, &s, nullptr);
  Real(r, s);
}
KV_BUILTIN(F_get_value) {
  int v = 0;
  Colour_RGBToHSV(static_cast<uint32_t>(I(a, 0)), nullptr, nullptr, &v);
  Real(r, v);
}
KV_BUILTIN(F_merge) {
  Real(r, Colour_Merge(static_cast<uint32_t>(I(a, 0)), static_cast<uint32_t>(I(a, 1)), ArgToFloat(a, 2)));
}
KV_BUILTIN(F_blend_mode) { GR_SetBlendMode(I(a, 0)); }
KV_BUILTIN(F_blend_mode_ext) { GR_SetBlendFactors(static_cast<uint32_t>(I(a, 0)), static_cast<uint32_t>(I(a, 1))); }
KV_BUILTIN(F_colour_write) { GR_SetColourWrite(ArgToBool(a, 0), ArgToBool(a, 1), ArgToBool(a, 2), ArgToBool(a, 3)); }
KV_BUILTIN(F_set_alpha_test) {
  const bool on = ArgToBool(a, 0);
  if (GR_Device()) GR_SetAlphaTest(on);
}
KV_BUILTIN(F_get_alpha_test) { Real(r, GR_GetAlphaTest() ? 1.0 : 0.0); }
KV_BUILTIN(F_set_alpha_ref) { GR_SetAlphaRef(static_cast<uint32_t>(I(a, 0))); }
KV_BUILTIN(F_get_alpha_ref) { Real(r, GR_GetAlphaRef()); }
KV_BUILTIN(F_set_font) { Draw_SetFont(I(a, 0)); }
KV_BUILTIN(F_set_halign) { Draw_SetHalign(I(a, 0)); }
KV_BUILTIN(F_set_valign) { Draw_SetValign(I(a, 0)); }
KV_BUILTIN(F_enable_drawevent) { Draw().drawEvent = ArgToBool(a, 0); }
KV_BUILTIN(F_enable_swf_aa) { Draw().swfAntialias = ArgToBool(a, 0); }
KV_BUILTIN(F_set_swf_aa_level) {
  const float level = ArgToFloat(a, 0);
  Draw().swfAntialiasLevel = level > 1.0f ? 1.0f : level > 0.0f ? level : 0.0f;  // NaN gives 0
}
KV_BUILTIN(F_get_swf_aa_level) { Real(r, Draw().swfAntialiasLevel); }
KV_BUILTIN(F_corner_id) { Draw().cornerIds = ArgToBool(a, 0); }

#undef KV_BUILTIN

}  // namespace

void InitDrawStateFunctions() {
  static const BuiltinRow kEntries[] = {
      {"draw_set_colour", F_set_colour, 1},
      {"draw_set_color", F_set_colour, 1},
      {"draw_get_colour", F_get_colour, 0},
      {"draw_get_color", F_get_colour, 0},
      {"draw_set_alpha", F_set_alpha, 1},
      {"draw_get_alpha", F_get_alpha, 0},
      {"make_colour_rgb", F_make_rgb, 3},
      {"make_color_rgb", F_make_rgb, 3},
      {"make_colour", F_make_rgb, 3},
      {"make_color", F_make_rgb, 3},
      {"make_colour_hsv", F_make_hsv, 3},
      {"make_color_hsv", F_make_hsv, 3},
      {"colour_get_red", F_get_red, 1},
      {"color_get_red", F_get_red, 1},
      {"colour_get_green", F_get_green, 1},
      {"color_get_green", F_get_green, 1},
      {"colour_get_blue", F_get_blue, 1},
      {"color_get_blue", F_get_blue, 1},
      {"colour_get_hue", F_get_hue, 1},
      {"color_get_hue", F_get_hue, 1},
      {"colour_get_saturation", F_get_saturation, 1},
      {"color_get_saturation", F_get_saturation, 1},
      {"colour_get_value", F_get_value, 1},
      {"color_get_value", F_get_value, 1},
      {"merge_colour", F_merge, 3},
      {"merge_color", F_merge, 3},
      {"draw_set_blend_mode", F_blend_mode, 1},
      {"draw_set_blend_mode_ext", F_blend_mode_ext, 2},
      {"draw_set_colour_write_enable", F_colour_write, 4},
      {"draw_set_color_write_enable", F_colour_write, 4},
      {"draw_set_alpha_test", F_set_alpha_test, 1},
      {"draw_get_alpha_test", F_get_alpha_test, 0},
      {"draw_set_alpha_test_ref_value", F_set_alpha_ref, 1},
      {"draw_get_alpha_test_ref_value", F_get_alpha_ref, 0},
      {"draw_set_font", F_set_font, 1},
      {"draw_set_halign", F_set_halign, 1},
      {"draw_set_valign", F_set_valign, 1},
      {"draw_enable_drawevent", F_enable_drawevent, 1},
      {"draw_enable_swf_aa", F_enable_swf_aa, 1},
      {"draw_set_swf_aa_level", F_set_swf_aa_level, 1},
      {"draw_get_swf_aa_level", F_get_swf_aa_level, 0},
      {"shader_enable_corner_id", F_corner_id, 1},
  };
  RegisterBuiltinRows(kEntries, 1);
}

}  // namespace kv
