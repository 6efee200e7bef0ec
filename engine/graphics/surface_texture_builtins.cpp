// The texture_* built-ins of the surface family: existence, used fraction,
// filtering, repeat, blending, preload, priority, global scale and texture
// coordinates. Texture values are texture indexes or page-entry handles.
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/matrix_array.h"
#include "engine/graphics/surface_internal.h"

namespace kv {
namespace {

TextureArg Arg(RValue* a, int i) { return GR_ResolveTextureArg(ArgToIntOrPointer(a, i)); }

// The texture index a value names: an index, or the page of an entry.
int IndexOf(const TextureArg& t) {
  if (t.kind == TextureArgKind::Index) return t.index;
  if (t.kind == TextureArgKind::Entry) return GR_PageEntry_Texture(t.entry);
  return -1;
}

KV_BUILTIN(F_texture_exists) { Result_Flag(result, GR_Texture_Exists(IndexOf(Arg(args, 0)))); }

KV_BUILTIN(F_texture_get_width) {
  const TextureArg t = Arg(args, 0);
  Result_Real(result, t.kind == TextureArgKind::Index ? GR_Texture_GetUScale(t.index) : 1.0f);
}

KV_BUILTIN(F_texture_get_height) {
  const TextureArg t = Arg(args, 0);
  Result_Real(result, t.kind == TextureArgKind::Index ? GR_Texture_GetVScale(t.index) : 1.0f);
}

KV_BUILTIN(F_texture_set_interpolation) { GR_SetTextureInterpolation(ArgToBool(args, 0)); }
KV_BUILTIN(F_texture_set_interpolation_ext) { GR_SetStageInterpolation(ArgToInt32(args, 0), ArgToBool(args, 1)); }
KV_BUILTIN(F_texture_set_repeat) { GR_SetTextureRepeat(ArgToBool(args, 0)); }
KV_BUILTIN(F_texture_set_repeat_ext) { GR_SetStageRepeat(ArgToInt32(args, 0), ArgToBool(args, 1)); }
KV_BUILTIN(F_texture_set_blending) { GR_SetTextureBlend(ArgToBool(args, 0)); }
KV_BUILTIN(F_texture_preload) { GR_Texture_Preload(IndexOf(Arg(args, 0))); }
KV_BUILTIN(F_texture_set_priority) { GR_Texture_SetPriority(IndexOf(Arg(args, 0)), ArgToInt32(args, 1)); }

KV_BUILTIN(F_texture_global_scale) {
  const int32_t scale = ArgToInt32(args, 0);
  if (scale <= 0 || (scale & (scale - 1)) != 0)
    GR_RuntimeError("texture global scale needs to be a positive power of 2 integer (i.e. 1, 2, 4, 8....)");
  GR_State().textureGlobalScale = scale;
}

KV_BUILTIN(F_texture_get_uvs) {
  const TextureArg t = Arg(args, 0);
  double uv[8];
  GR_PageEntry_Uvs(t.kind == TextureArgKind::Entry ? t.entry : nullptr, uv);
  Array_MakeFromReals(result, uv, 8);
}

}  // namespace

void RegisterTextureBuiltins() {
  static const BuiltinRow kSurfaceTextureBuiltins[] = {
      {"texture_exists", F_texture_exists, 1, 1},
      {"texture_get_width", F_texture_get_width, 1, 1},
      {"texture_get_height", F_texture_get_height, 1, 1},
      {"texture_set_interpolation", F_texture_set_interpolation, 1, 1},
      {"texture_set_interpolation_ext", F_texture_set_interpolation_ext, 2, 1},
      {"texture_set_repeat", F_texture_set_repeat, 1, 1},
      {"texture_set_repeat_ext", F_texture_set_repeat_ext, 2, 1},
      {"texture_set_blending", F_texture_set_blending, 1, 1},
      {"texture_preload", F_texture_preload, 1, 1},
      {"texture_set_priority", F_texture_set_priority, 2, 1},
      {"texture_global_scale", F_texture_global_scale, 1, 1},
      {"texture_get_uvs", F_texture_get_uvs, 1, 1},
  };
  RegisterBuiltinRows(kSurfaceTextureBuiltins);
}

}  // namespace kv
