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

float F(RValue* a, int i) { return static_cast<float>(ArgToReal(a, i)); }
int32_t I(RValue* a, int i) { return ArgToInt32(a, i); }
uint32_t C(RValue* a, int i) { return static_cast<uint32_t>(ArgToInt64(a, i)) & 0xFFFFFFu; }

CSprite* SpriteArg(RValue* a) {
  CSprite* s = Sprite_Get(I(a, 0));
  if (s == nullptr) GR_ShowError("Trying to draw non-existing sprite.");
  return s;
}

KV_BUILTIN(F_collision_shape) {
  CSprite* s = SpriteArg(args);
  Result_Bool(result, s != nullptr && Sprite_VectorShapeCollision(s, I(args, 1), F(args, 2), F(args, 3), F(args, 5), F(args, 6), F(args, 4),
                                                           F(args, 7), F(args, 8)));
}
KV_BUILTIN(F_draw_shape) {
  CSprite* s = SpriteArg(args);
  if (s == nullptr) return;
  const int id = I(args, 1);
  if (id == -1 || id == -2) {  // the start and end of a run read nothing more
    Sprite_DrawVectorItem(s, id, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1);
    return;
  }
  Sprite_DrawVectorItem(s, id, I(args, 2), I(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7), F(args, 8), C(args, 9), C(args, 10),
                        F(args, 11));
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
