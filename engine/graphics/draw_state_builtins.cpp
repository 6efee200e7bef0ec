// The draw-state and colour built-ins.
#include <algorithm>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_render_state.h"

namespace kv {
namespace {


KV_BUILTIN(F_set_colour) { Draw_SetColour(static_cast<uint32_t>(ArgToInt32(args, 0))); }
KV_BUILTIN(F_get_colour) { Result_Real(result, Draw_GetColour() & 0xFFFFFF); }
KV_BUILTIN(F_set_alpha) { Draw_SetAlpha(ArgToFloat(args, 0)); }
KV_BUILTIN(F_get_alpha) { Result_Real(result, Draw_GetAlpha()); }
KV_BUILTIN(F_make_rgb) { Result_Real(result, Colour_MakeRGB(ArgToInt32(args, 0), ArgToInt32(args, 1), ArgToInt32(args, 2))); }
KV_BUILTIN(F_make_hsv) { Result_Real(result, Colour_HSVToRGB(ArgToInt32(args, 0) & 255, ArgToInt32(args, 1) & 255, ArgToInt32(args, 2) & 255)); }
KV_BUILTIN(F_get_red) { Result_Real(result, Colour_GetRed(ArgToInt32(args, 0))); }
KV_BUILTIN(F_get_green) { Result_Real(result, Colour_GetGreen(ArgToInt32(args, 0))); }
KV_BUILTIN(F_get_blue) { Result_Real(result, Colour_GetBlue(ArgToInt32(args, 0))); }
KV_BUILTIN(F_get_hue) {
  int h = 0;
  Colour_RGBToHSV(static_cast<uint32_t>(ArgToInt32(args, 0)), &h, nullptr, nullptr);
  Result_Real(result, h);
}
KV_BUILTIN(F_get_saturation) {
  int s = 0;
  Colour_RGBToHSV(static_cast<uint32_t>(ArgToInt32(args, 0)), nullptr, &s, nullptr);
  Result_Real(result, s);
}
KV_BUILTIN(F_get_value) {
  int v = 0;
  Colour_RGBToHSV(static_cast<uint32_t>(ArgToInt32(args, 0)), nullptr, nullptr, &v);
  Result_Real(result, v);
}
KV_BUILTIN(F_merge) {
  Result_Real(result, Colour_Merge(static_cast<uint32_t>(ArgToInt32(args, 0)), static_cast<uint32_t>(ArgToInt32(args, 1)), ArgToFloat(args, 2)));
}
KV_BUILTIN(F_blend_mode) { GR_SetBlendMode(ArgToInt32(args, 0)); }
KV_BUILTIN(F_blend_mode_ext) { GR_SetBlendFactors(static_cast<uint32_t>(ArgToInt32(args, 0)), static_cast<uint32_t>(ArgToInt32(args, 1))); }
KV_BUILTIN(F_colour_write) { GR_SetColourWrite(ArgToBool(args, 0), ArgToBool(args, 1), ArgToBool(args, 2), ArgToBool(args, 3)); }
KV_BUILTIN(F_set_alpha_test) {
  const bool on = ArgToBool(args, 0);
  if (GR_Device()) GR_SetAlphaTest(on);
}
KV_BUILTIN(F_get_alpha_test) { Result_Flag(result, GR_GetAlphaTest()); }
KV_BUILTIN(F_set_alpha_ref) { GR_SetAlphaRef(static_cast<uint32_t>(ArgToInt32(args, 0))); }
KV_BUILTIN(F_get_alpha_ref) { Result_Real(result, GR_GetAlphaRef()); }
KV_BUILTIN(F_set_font) { Draw_SetFont(ArgToInt32(args, 0)); }
KV_BUILTIN(F_set_halign) { Draw_SetHalign(ArgToInt32(args, 0)); }
KV_BUILTIN(F_set_valign) { Draw_SetValign(ArgToInt32(args, 0)); }
KV_BUILTIN(F_enable_drawevent) { Draw().drawEvent = ArgToBool(args, 0); }
KV_BUILTIN(F_enable_swf_aa) { Draw().swfAntialias = ArgToBool(args, 0); }
KV_BUILTIN(F_set_swf_aa_level) {
  const float level = ArgToFloat(args, 0);
  Draw().swfAntialiasLevel = level > 1.0f ? 1.0f : level > 0.0f ? level : 0.0f;  // NaN gives 0
}
KV_BUILTIN(F_get_swf_aa_level) { Result_Real(result, Draw().swfAntialiasLevel); }
KV_BUILTIN(F_corner_id) { Draw().cornerIds = ArgToBool(args, 0); }

}  // namespace

void InitDrawStateFunctions() {
  static const BuiltinRow kDrawStateBuiltins[] = {
      {"draw_set_colour", F_set_colour, 1, 1},
      {"draw_set_color", F_set_colour, 1, 1},
      {"draw_get_colour", F_get_colour, 0, 1},
      {"draw_get_color", F_get_colour, 0, 1},
      {"draw_set_alpha", F_set_alpha, 1, 1},
      {"draw_get_alpha", F_get_alpha, 0, 1},
      {"make_colour_rgb", F_make_rgb, 3, 1},
      {"make_color_rgb", F_make_rgb, 3, 1},
      {"make_colour", F_make_rgb, 3, 1},
      {"make_color", F_make_rgb, 3, 1},
      {"make_colour_hsv", F_make_hsv, 3, 1},
      {"make_color_hsv", F_make_hsv, 3, 1},
      {"colour_get_red", F_get_red, 1, 1},
      {"color_get_red", F_get_red, 1, 1},
      {"colour_get_green", F_get_green, 1, 1},
      {"color_get_green", F_get_green, 1, 1},
      {"colour_get_blue", F_get_blue, 1, 1},
      {"color_get_blue", F_get_blue, 1, 1},
      {"colour_get_hue", F_get_hue, 1, 1},
      {"color_get_hue", F_get_hue, 1, 1},
      {"colour_get_saturation", F_get_saturation, 1, 1},
      {"color_get_saturation", F_get_saturation, 1, 1},
      {"colour_get_value", F_get_value, 1, 1},
      {"color_get_value", F_get_value, 1, 1},
      {"merge_colour", F_merge, 3, 1},
      {"merge_color", F_merge, 3, 1},
      {"draw_set_blend_mode", F_blend_mode, 1, 1},
      {"draw_set_blend_mode_ext", F_blend_mode_ext, 2, 1},
      {"draw_set_colour_write_enable", F_colour_write, 4, 1},
      {"draw_set_color_write_enable", F_colour_write, 4, 1},
      {"draw_set_alpha_test", F_set_alpha_test, 1, 1},
      {"draw_get_alpha_test", F_get_alpha_test, 0, 1},
      {"draw_set_alpha_test_ref_value", F_set_alpha_ref, 1, 1},
      {"draw_get_alpha_test_ref_value", F_get_alpha_ref, 0, 1},
      {"draw_set_font", F_set_font, 1, 1},
      {"draw_set_halign", F_set_halign, 1, 1},
      {"draw_set_valign", F_set_valign, 1, 1},
      {"draw_enable_drawevent", F_enable_drawevent, 1, 1},
      {"draw_enable_swf_aa", F_enable_swf_aa, 1, 1},
      {"draw_set_swf_aa_level", F_set_swf_aa_level, 1, 1},
      {"draw_get_swf_aa_level", F_get_swf_aa_level, 0, 1},
      {"shader_enable_corner_id", F_corner_id, 1, 1},
  };
  RegisterBuiltinRows(kDrawStateBuiltins);
}

}  // namespace kv
