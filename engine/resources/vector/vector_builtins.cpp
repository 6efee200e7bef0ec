// The built-ins on single shapes of vector sprites.
#include "engine/resources/vector/vector_builtins.h"

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/graphics/gr_services.h"
#include "engine/resources/sprite_registry.h"
#include "engine/resources/vector/vector_sprite.h"

namespace kv {
namespace {


CSprite* SpriteArg(RValue* a) {
  CSprite* s = Sprite_Get(ArgToInt32(a, 0));
  if (s == nullptr) GR_ShowError("Trying to draw non-existing sprite.");
  return s;
}

KV_BUILTIN(F_collision_shape) {
  CSprite* s = SpriteArg(args);
  Result_Bool(result, s != nullptr && Sprite_VectorShapeCollision(s, ArgToInt32(args, 1), ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 5), ArgRealToFloat(args, 6), ArgRealToFloat(args, 4),
                                                           ArgRealToFloat(args, 7), ArgRealToFloat(args, 8)));
}
KV_BUILTIN(F_draw_shape) {
  CSprite* s = SpriteArg(args);
  if (s == nullptr) return;
  const int id = ArgToInt32(args, 1);
  if (id == -1 || id == -2) {  // the start and end of a run read nothing more
    Sprite_DrawVectorItem(s, id, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1);
    return;
  }
  Sprite_DrawVectorItem(s, id, ArgToInt32(args, 2), ArgToInt32(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgRealToFloat(args, 6), ArgRealToFloat(args, 7), ArgRealToFloat(args, 8), ArgToColour(args, 9), ArgToColour(args, 10),
                        ArgRealToFloat(args, 11));
}
KV_BUILTIN(F_draw_shape_string) {
  if (CSprite* s = SpriteArg(args)) Sprite_DrawShapeString(s, ArgToString(args, 2));
}

}  // namespace

void InitVectorShapeFunctions() {
  static const BuiltinRow kVectorBuiltins[] = {
      {"collision_shape", F_collision_shape, 9, 1},
      {"draw_shape", F_draw_shape, 12, 1},
      {"draw_shape_string", F_draw_shape_string, 11, 1},
  };
  RegisterBuiltinRows(kVectorBuiltins);
}

}  // namespace kv
