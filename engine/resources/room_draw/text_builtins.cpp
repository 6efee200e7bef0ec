#include "engine/resources/room_draw/text_builtins.h"

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/memory.h"
#include "engine/core/value.h"
#include "engine/resources/fonts/text_draw.h"

namespace kv {
namespace {

#define KV_BUILTIN(name) \
  void name([[maybe_unused]] RValue& r, CInstance*, CInstance*, [[maybe_unused]] int argc, RValue* a)

float F(RValue* a, int i) { return static_cast<float>(ArgToReal(a, i)); }
int32_t I(RValue* a, int i) { return ArgToInt32(a, i); }
uint32_t U(RValue* a, int i) { return static_cast<uint32_t>(ArgToInt32(a, i)); }
std::string T(RValue* a) { return Draw_ValueToText(&a[2]); }

KV_BUILTIN(F_draw_text) { GR_Text_Draw(F(a, 0), F(a, 1), T(a), -1, -1); }
KV_BUILTIN(F_draw_text_ext) { GR_Text_Draw(F(a, 0), F(a, 1), T(a), I(a, 3), I(a, 4)); }
KV_BUILTIN(F_draw_text_transformed) {
  GR_Text_DrawTransformed(F(a, 0), F(a, 1), T(a), -1, -1, F(a, 3), F(a, 4), F(a, 5));
}
KV_BUILTIN(F_draw_text_ext_transformed) {
  GR_Text_DrawTransformed(F(a, 0), F(a, 1), T(a), I(a, 3), I(a, 4), F(a, 5), F(a, 6), F(a, 7));
}
KV_BUILTIN(F_draw_text_colour) {
  GR_Text_DrawColour(F(a, 0), F(a, 1), T(a), -1, -1, U(a, 3), U(a, 4), U(a, 5), U(a, 6), F(a, 7));
}
KV_BUILTIN(F_draw_text_ext_colour) {
  GR_Text_DrawColour(F(a, 0), F(a, 1), T(a), I(a, 3), I(a, 4), U(a, 5), U(a, 6), U(a, 7), U(a, 8), F(a, 9));
}
KV_BUILTIN(F_draw_text_transformed_colour) {
  GR_Text_DrawTransformedColour(F(a, 0), F(a, 1), T(a), -1, -1, F(a, 3), F(a, 4), F(a, 5), U(a, 6), U(a, 7),
                                U(a, 8), U(a, 9), F(a, 10));
}
KV_BUILTIN(F_draw_text_ext_transformed_colour) {
  GR_Text_DrawTransformedColour(F(a, 0), F(a, 1), T(a), I(a, 3), I(a, 4), F(a, 5), F(a, 6), F(a, 7), U(a, 8),
                                U(a, 9), U(a, 10), U(a, 11), F(a, 12));
}
KV_BUILTIN(F_string_width) { MakeReal(&r, GR_Text_Width(ArgToStdString(a, 0), -1, -1)); }
KV_BUILTIN(F_string_height) { MakeReal(&r, GR_Text_Height(ArgToStdString(a, 0), -1, -1)); }
KV_BUILTIN(F_string_width_ext) { MakeReal(&r, GR_Text_Width(ArgToStdString(a, 0), I(a, 1), I(a, 2))); }
KV_BUILTIN(F_string_height_ext) { MakeReal(&r, GR_Text_Height(ArgToStdString(a, 0), I(a, 1), I(a, 2))); }

}  // namespace

std::string Draw_ValueToText(const RValue* value) {
  char* text = ValueToText(value);
  std::string out = text != nullptr ? text : "";
  Code_MemFree(text);
  return out;
}

void InitTextDrawFunctions() {
  static const BuiltinRow kEntries[] = {
      {"draw_text", F_draw_text, 3},
      {"draw_text_ext", F_draw_text_ext, 5},
      {"draw_text_transformed", F_draw_text_transformed, 6},
      {"draw_text_ext_transformed", F_draw_text_ext_transformed, 8},
      {"draw_text_colour", F_draw_text_colour, 8},
      {"draw_text_color", F_draw_text_colour, 8},
      {"draw_text_ext_colour", F_draw_text_ext_colour, 10},
      {"draw_text_ext_color", F_draw_text_ext_colour, 10},
      {"draw_text_transformed_colour", F_draw_text_transformed_colour, 11},
      {"draw_text_transformed_color", F_draw_text_transformed_colour, 11},
      {"draw_text_ext_transformed_colour", F_draw_text_ext_transformed_colour, 13},
      {"draw_text_ext_transformed_color", F_draw_text_ext_transformed_colour, 13},
      {"string_width", F_string_width, 1},
      {"string_height", F_string_height, 1},
      {"string_width_ext", F_string_width_ext, 3},
      {"string_height_ext", F_string_height_ext, 3},
  };
  RegisterBuiltinRows(kEntries, 1);
}

}  // namespace kv
