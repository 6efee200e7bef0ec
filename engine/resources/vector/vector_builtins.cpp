// The built-ins on single shapes of vector sprites.
#include "engine/resources/vector/vector_builtins.h"

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/graphics/gr_services.h"
#include "engine/resources/sprite_registry.h"
#include "engine/resources/vector/vector_sprite.h"

namespace kv {
namespace {

#define KV_BUILTIN(name) \
  void name([[maybe_unused]] RValue& r, CInstance*, CInstance*, [[maybe_unused]] int argc, RValue* a)

float F(RValue* a, int i) { return static_cast<float>(ArgToReal(a, i)); }
int32_t I(RValue* a, int i) { return ArgToInt32(a, i); }
uint32_t C(RValue* a, int i) { return static_cast<uint32_t>(ArgToInt64(a, i)) & 0xFFFFFFu; }

CSprite* SpriteArg(RValue* a) {
  CSprite* s = Sprite_Get(I(a, 0));
  if (s == nullptr) GR_ShowError("Trying to draw non-existing sprite.");
  return s;
}

KV_BUILTIN(F_collision_shape) {
  CSprite* s = SpriteArg(a);
  MakeBool(&r, s != nullptr && Sprite_VectorShapeCollision(s, I(a, 1), F(a, 2), F(a, 3), F(a, 5), F(a, 6), F(a, 4),
                                                           F(a, 7), F(a, 8)));
}
KV_BUILTIN(F_draw_shape) {
  CSprite* s = SpriteArg(a);
  if (s == nullptr) return;
  const int id = I(a, 1);
  if (id == -1 || id == -2) {  // the start and end of a run read nothing more
    Sprite_DrawVectorItem(s, id, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1);
    return;
  }
  Sprite_DrawVectorItem(s, id, I(a, 2), I(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7), F(a, 8), C(a, 9), C(a, 10),
                        F(a, 11));
}
KV_BUILTIN(F_draw_shape_string) {
  if (CSprite* s = SpriteArg(a)) Sprite_DrawShapeString(s, ArgToString(a, 2));
}

}  // namespace

void InitVectorShapeFunctions() {
  static const BuiltinRow kRows[] = {
      {"collision_shape", F_collision_shape, 9},
      {"draw_shape", F_draw_shape, 12},
      {"draw_shape_string", F_draw_shape_string, 11},
  };
  RegisterBuiltinRows(kRows, 1);
}

}  // namespace kv
