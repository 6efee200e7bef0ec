// The sprite size variables: the instance's sprite width, height and
// origin, scaled by its image scale; 0 without an instance or a sprite.
#include "engine/core/builtin_variable_values.h"
#include "engine/core/builtin_variables.h"
#include "engine/resources/sprite_record.h"
#include "engine/resources/sprite_registry.h"
#include "engine/world/instance.h"

namespace kv {
namespace {

template <int kWhich>
bool GetSpriteSize(CInstance* self, int, RValue* out) {
  const CSprite* s = self && Sprite_Exists(self->sprite_index) ? Sprite_Get(self->sprite_index) : nullptr;
  if (!s) return Var_PutNumber(out, 0);
  const double xs = self->image_xscale, ys = self->image_yscale;
  switch (kWhich) {
    case 0: return Var_PutNumber(out, static_cast<double>(s->width) * xs);
    case 1: return Var_PutNumber(out, static_cast<double>(s->height) * ys);
    case 2: return Var_PutNumber(out, static_cast<double>(s->xOrigin) * xs);
    default: return Var_PutNumber(out, static_cast<double>(s->yOrigin) * ys);
  }
}

const BuiltinVariableRow kRows[] = {
    {"sprite_width", GetSpriteSize<0>, nullptr},
    {"sprite_height", GetSpriteSize<1>, nullptr},
    {"sprite_xoffset", GetSpriteSize<2>, nullptr},
    {"sprite_yoffset", GetSpriteSize<3>, nullptr},
};

}  // namespace

int SpriteVariables_Install() { return BuiltinVariable_InstallRows(kRows); }

}  // namespace kv
