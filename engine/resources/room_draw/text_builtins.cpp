#include "engine/resources/room_draw/text_builtins.h"

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/memory.h"
#include "engine/core/value.h"
#include "engine/resources/fonts/text_draw.h"

namespace kv {
namespace {

std::string T(RValue* a) { return Draw_ValueToText(&a[2]); }

KV_BUILTIN(F_draw_text) { GR_Text_Draw(ArgRealToFloat(args, 0), ArgRealToFloat(args, 1), T(args), -1, -1); }
KV_BUILTIN(F_draw_text_ext) { GR_Text_Draw(ArgRealToFloat(args, 0), ArgRealToFloat(args, 1), T(args), ArgToInt32(args, 3), ArgToInt32(args, 4)); }
KV_BUILTIN(F_draw_text_transformed) {
  GR_Text_DrawTransformed(ArgRealToFloat(args, 0), ArgRealToFloat(args, 1), T(args), -1, -1, ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5));
}
KV_BUILTIN(F_draw_text_ext_transformed) {
  GR_Text_DrawTransformed(ArgRealToFloat(args, 0), ArgRealToFloat(args, 1), T(args), ArgToInt32(args, 3), ArgToInt32(args, 4), ArgRealToFloat(args, 5), ArgRealToFloat(args, 6), ArgRealToFloat(args, 7));
}
KV_BUILTIN(F_draw_text_colour) {
  GR_Text_DrawColour(ArgRealToFloat(args, 0), ArgRealToFloat(args, 1), T(args), -1, -1, ArgToInt32Bits(args, 3), ArgToInt32Bits(args, 4), ArgToInt32Bits(args, 5), ArgToInt32Bits(args, 6), ArgRealToFloat(args, 7));
}
KV_BUILTIN(F_draw_text_ext_colour) {
  GR_Text_DrawColour(ArgRealToFloat(args, 0), ArgRealToFloat(args, 1), T(args), ArgToInt32(args, 3), ArgToInt32(args, 4), ArgToInt32Bits(args, 5), ArgToInt32Bits(args, 6), ArgToInt32Bits(args, 7), ArgToInt32Bits(args, 8), ArgRealToFloat(args, 9));
}
KV_BUILTIN(F_draw_text_transformed_colour) {
  GR_Text_DrawTransformedColour(ArgRealToFloat(args, 0), ArgRealToFloat(args, 1), T(args), -1, -1, ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgToInt32Bits(args, 6), ArgToInt32Bits(args, 7),
                                ArgToInt32Bits(args, 8), ArgToInt32Bits(args, 9), ArgRealToFloat(args, 10));
}
KV_BUILTIN(F_draw_text_ext_transformed_colour) {
  GR_Text_DrawTransformedColour(ArgRealToFloat(args, 0), ArgRealToFloat(args, 1), T(args), ArgToInt32(args, 3), ArgToInt32(args, 4), ArgRealToFloat(args, 5), ArgRealToFloat(args, 6), ArgRealToFloat(args, 7), ArgToInt32Bits(args, 8),
                                ArgToInt32Bits(args, 9), ArgToInt32Bits(args, 10), ArgToInt32Bits(args, 11), ArgRealToFloat(args, 12));
}
KV_BUILTIN(F_string_width) { Result_Real(result, GR_Text_Width(ArgToStdString(args, 0), -1, -1)); }
KV_BUILTIN(F_string_height) { Result_Real(result, GR_Text_Height(ArgToStdString(args, 0), -1, -1)); }
KV_BUILTIN(F_string_width_ext) { Result_Real(result, GR_Text_Width(ArgToStdString(args, 0), ArgToInt32(args, 1), ArgToInt32(args, 2))); }
KV_BUILTIN(F_string_height_ext) { Result_Real(result, GR_Text_Height(ArgToStdString(args, 0), ArgToInt32(args, 1), ArgToInt32(args, 2))); }

}  // namespace

std::string Draw_ValueToText(const RValue* value) {
  char* text = ValueToText(value);
  std::string out = text != nullptr ? text : "";
  Code_MemFree(text);
  return out;
}

void InitTextDrawFunctions() {
  static const BuiltinRow kTextBuiltins[] = {
      {"draw_text", F_draw_text, 3, 1},
      {"draw_text_ext", F_draw_text_ext, 5, 1},
      {"draw_text_transformed", F_draw_text_transformed, 6, 1},
      {"draw_text_ext_transformed", F_draw_text_ext_transformed, 8, 1},
      {"draw_text_colour", F_draw_text_colour, 8, 1},
      {"draw_text_color", F_draw_text_colour, 8, 1},
      {"draw_text_ext_colour", F_draw_text_ext_colour, 10, 1},
      {"draw_text_ext_color", F_draw_text_ext_colour, 10, 1},
      {"draw_text_transformed_colour", F_draw_text_transformed_colour, 11, 1},
      {"draw_text_transformed_color", F_draw_text_transformed_colour, 11, 1},
      {"draw_text_ext_transformed_colour", F_draw_text_ext_transformed_colour, 13, 1},
      {"draw_text_ext_transformed_color", F_draw_text_ext_transformed_colour, 13, 1},
      {"string_width", F_string_width, 1, 1},
      {"string_height", F_string_height, 1, 1},
      {"string_width_ext", F_string_width_ext, 3, 1},
      {"string_height_ext", F_string_height_ext, 3, 1},
  };
  RegisterBuiltinRows(kTextBuiltins);
}

}  // namespace kv
