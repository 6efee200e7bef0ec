#include "engine/resources/particles/particle_builtins.h"

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/resources/particles/particle_draw.h"
#include "engine/resources/particles/particle_effects.h"
#include "engine/resources/particles/particle_emitter.h"
#include "engine/resources/particles/particle_services.h"
#include "engine/resources/particles/particle_system.h"
#include "engine/resources/particles/particle_types.h"
#include "engine/resources/particles/particle_update.h"

namespace kv {
namespace {


// A layer argument: a name (letter case ignored) or a layer id; the id of a
// layer of the room the layer functions work on, else -1.
int FindLayerArg(RValue* a, int i) {
  const ParticleServices& s = Particle_Services();
  if (KindOf(&a[i]) == KIND_STRING) {
    const char* name = ArgToString(a, i);
    return s.findLayerByName != nullptr && name != nullptr ? s.findLayerByName(name) : -1;
  }
  const int id = ArgToInt32(a, i);
  int depth = 0;
  bool inCurrent = false;
  return s.findLayer != nullptr && s.findLayer(id, &depth, &inCurrent) ? id : -1;
}

// --- types ----------------------------------------------------------------------
KV_BUILTIN(F_type_create) { Result_Real(result, ParticleType_Create()); }
KV_BUILTIN(F_type_destroy) { ParticleType_Destroy(ArgToInt32(args, 0)); }
KV_BUILTIN(F_type_exists) { Result_Flag(result, ParticleType_Exists(ArgToInt32(args, 0))); }
KV_BUILTIN(F_type_clear) { ParticleType_Clear(ArgToInt32(args, 0)); }
KV_BUILTIN(F_type_shape) { ParticleType_Shape(ArgToInt32(args, 0), ArgToInt32(args, 1)); }
KV_BUILTIN(F_type_sprite) { ParticleType_Sprite(ArgToInt32(args, 0), ArgToInt32(args, 1), ArgToBool(args, 2), ArgToBool(args, 3), ArgToBool(args, 4)); }
KV_BUILTIN(F_type_size) { ParticleType_Size(ArgToInt32(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4)); }
KV_BUILTIN(F_type_scale) { ParticleType_Scale(ArgToInt32(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2)); }
KV_BUILTIN(F_type_life) { ParticleType_Life(ArgToInt32(args, 0), ArgToInt32(args, 1), ArgToInt32(args, 2)); }
KV_BUILTIN(F_type_step) { ParticleType_Step(ArgToInt32(args, 0), ArgToInt32(args, 1), ArgToInt32(args, 2)); }
KV_BUILTIN(F_type_death) { ParticleType_Death(ArgToInt32(args, 0), ArgToInt32(args, 1), ArgToInt32(args, 2)); }
KV_BUILTIN(F_type_speed) { ParticleType_Speed(ArgToInt32(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4)); }
KV_BUILTIN(F_type_direction) { ParticleType_Direction(ArgToInt32(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4)); }
KV_BUILTIN(F_type_orientation) {
  ParticleType_Orientation(ArgToInt32(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4), ArgToBool(args, 5));
}
KV_BUILTIN(F_type_gravity) { ParticleType_Gravity(ArgToInt32(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2)); }
KV_BUILTIN(F_type_colour_mix) { ParticleType_ColourMix(ArgToInt32(args, 0), ArgToInt32Bits(args, 1), ArgToInt32Bits(args, 2)); }
KV_BUILTIN(F_type_colour_rgb) {
  ParticleType_ColourRGB(ArgToInt32(args, 0), ArgToInt32Bits(args, 1), ArgToInt32Bits(args, 2), ArgToInt32Bits(args, 3), ArgToInt32Bits(args, 4), ArgToInt32Bits(args, 5), ArgToInt32Bits(args, 6));
}
KV_BUILTIN(F_type_colour_hsv) {
  ParticleType_ColourHSV(ArgToInt32(args, 0), ArgToInt32Bits(args, 1), ArgToInt32Bits(args, 2), ArgToInt32Bits(args, 3), ArgToInt32Bits(args, 4), ArgToInt32Bits(args, 5), ArgToInt32Bits(args, 6));
}
KV_BUILTIN(F_type_colour1) { ParticleType_Colour1(ArgToInt32(args, 0), ArgToInt32Bits(args, 1)); }
KV_BUILTIN(F_type_colour2) { ParticleType_Colour2(ArgToInt32(args, 0), ArgToInt32Bits(args, 1), ArgToInt32Bits(args, 2)); }
KV_BUILTIN(F_type_colour3) { ParticleType_Colour3(ArgToInt32(args, 0), ArgToInt32Bits(args, 1), ArgToInt32Bits(args, 2), ArgToInt32Bits(args, 3)); }
KV_BUILTIN(F_type_alpha1) { ParticleType_Alpha1(ArgToInt32(args, 0), ArgToFloat(args, 1)); }
KV_BUILTIN(F_type_alpha2) { ParticleType_Alpha2(ArgToInt32(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2)); }
KV_BUILTIN(F_type_alpha3) { ParticleType_Alpha3(ArgToInt32(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3)); }
KV_BUILTIN(F_type_blend) { ParticleType_Blend(ArgToInt32(args, 0), ArgToBool(args, 1)); }

// --- systems --------------------------------------------------------------------
KV_BUILTIN(F_system_create) { Result_Real(result, ParticleSystem_Create(-1, true)); }
KV_BUILTIN(F_system_create_layer) {
  const int layer = FindLayerArg(args, 0);
  const bool persistent = argc >= 2 ? ArgToBool(args, 1) : false;
  Result_Real(result, layer != -1 ? ParticleSystem_Create(layer, persistent) : -1);
}
KV_BUILTIN(F_system_get_layer) { Result_Real(result, ParticleSystem_GetLayer(ArgToInt32(args, 0))); }
KV_BUILTIN(F_system_layer) {
  Result_Real(result, -1);
  const int layer = FindLayerArg(args, 1);
  if (layer != -1) ParticleSystem_SetLayer(ArgToInt32(args, 0), layer);
}
KV_BUILTIN(F_system_destroy) { ParticleSystem_Destroy(ArgToInt32(args, 0)); }
KV_BUILTIN(F_system_exists) { Result_Flag(result, ParticleSystem_Exists(ArgToInt32(args, 0))); }
KV_BUILTIN(F_system_clear) { ParticleSystem_Clear(ArgToInt32(args, 0)); }
KV_BUILTIN(F_system_draw_order) { ParticleSystem_DrawOrder(ArgToInt32(args, 0), ArgToBool(args, 1)); }
KV_BUILTIN(F_system_depth) { ParticleSystem_Depth(ArgToInt32(args, 0), ArgToFloat(args, 1)); }
KV_BUILTIN(F_system_position) { ParticleSystem_Position(ArgToInt32(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2)); }
KV_BUILTIN(F_system_automatic_update) { ParticleSystem_AutoUpdate(ArgToInt32(args, 0), ArgToBool(args, 1)); }
KV_BUILTIN(F_system_automatic_draw) { ParticleSystem_AutoDraw(ArgToInt32(args, 0), ArgToBool(args, 1)); }
KV_BUILTIN(F_system_update) { ParticleSystem_Update(ArgToInt32(args, 0)); }
KV_BUILTIN(F_system_drawit) { ParticleSystem_DrawAt(ArgToInt32(args, 0)); }

// --- particles ------------------------------------------------------------------
KV_BUILTIN(F_particles_create) { ParticleSystem_CreateParticles(ArgToInt32(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToInt32(args, 3), ArgToInt32(args, 4)); }
KV_BUILTIN(F_particles_create_colour) {
  ParticleSystem_CreateParticlesColour(ArgToInt32(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToInt32(args, 3), ArgToInt32Bits(args, 4), ArgToInt32(args, 5));
}
KV_BUILTIN(F_particles_clear) { ParticleSystem_ClearParticles(ArgToInt32(args, 0)); }
KV_BUILTIN(F_particles_count) { Result_Real(result, ParticleSystem_Count(ArgToInt32(args, 0))); }

// --- emitters -------------------------------------------------------------------
KV_BUILTIN(F_emitter_create) { Result_Real(result, ParticleEmitter_Create(ArgToInt32(args, 0))); }
KV_BUILTIN(F_emitter_destroy) { ParticleEmitter_Destroy(ArgToInt32(args, 0), ArgToInt32(args, 1)); }
KV_BUILTIN(F_emitter_destroy_all) { ParticleEmitter_DestroyAll(ArgToInt32(args, 0)); }
KV_BUILTIN(F_emitter_exists) { Result_Flag(result, ParticleEmitter_Exists(ArgToInt32(args, 0), ArgToInt32(args, 1))); }
KV_BUILTIN(F_emitter_clear) { ParticleEmitter_Clear(ArgToInt32(args, 0), ArgToInt32(args, 1)); }
KV_BUILTIN(F_emitter_region) {
  ParticleEmitter_Region(ArgToInt32(args, 0), ArgToInt32(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4), ArgToFloat(args, 5), ArgToInt32(args, 6), ArgToInt32(args, 7));
}
KV_BUILTIN(F_emitter_burst) { ParticleEmitter_Burst(ArgToInt32(args, 0), ArgToInt32(args, 1), ArgToInt32(args, 2), ArgToInt32(args, 3)); }
KV_BUILTIN(F_emitter_stream) { ParticleEmitter_Stream(ArgToInt32(args, 0), ArgToInt32(args, 1), ArgToInt32(args, 2), ArgToInt32(args, 3)); }

// --- effects --------------------------------------------------------------------
KV_BUILTIN(F_effect_create_below) { Effect_Create(true, ArgToInt32(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToInt32(args, 3), ArgToInt32Bits(args, 4)); }
KV_BUILTIN(F_effect_create_above) { Effect_Create(false, ArgToInt32(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToInt32(args, 3), ArgToInt32Bits(args, 4)); }
KV_BUILTIN(F_effect_clear) { Effect_Clear(); }

}  // namespace

void InitParticleFunctions() {
  static const BuiltinRow kParticleBuiltins[] = {
      {"part_type_create", F_type_create, 0, 1},
      {"part_type_destroy", F_type_destroy, 1, 1},
      {"part_type_exists", F_type_exists, 1, 1},
      {"part_type_clear", F_type_clear, 1, 1},
      {"part_type_shape", F_type_shape, 2, 1},
      {"part_type_sprite", F_type_sprite, 5, 1},
      {"part_type_size", F_type_size, 5, 1},
      {"part_type_scale", F_type_scale, 3, 1},
      {"part_type_life", F_type_life, 3, 1},
      {"part_type_step", F_type_step, 3, 1},
      {"part_type_death", F_type_death, 3, 1},
      {"part_type_speed", F_type_speed, 5, 1},
      {"part_type_direction", F_type_direction, 5, 1},
      {"part_type_orientation", F_type_orientation, 6, 1},
      {"part_type_gravity", F_type_gravity, 3, 1},
      {"part_type_colour_mix", F_type_colour_mix, 3, 1},
      {"part_type_color_mix", F_type_colour_mix, 3, 1},
      {"part_type_colour_rgb", F_type_colour_rgb, 7, 1},
      {"part_type_color_rgb", F_type_colour_rgb, 7, 1},
      {"part_type_colour_hsv", F_type_colour_hsv, 7, 1},
      {"part_type_color_hsv", F_type_colour_hsv, 7, 1},
      {"part_type_colour1", F_type_colour1, 2, 1},
      {"part_type_color1", F_type_colour1, 2, 1},
      {"part_type_colour2", F_type_colour2, 3, 1},
      {"part_type_color2", F_type_colour2, 3, 1},
      {"part_type_colour3", F_type_colour3, 4, 1},
      {"part_type_color3", F_type_colour3, 4, 1},
      {"part_type_colour", F_type_colour3, 4, 1},
      {"part_type_color", F_type_colour3, 4, 1},
      {"part_type_alpha1", F_type_alpha1, 2, 1},
      {"part_type_alpha2", F_type_alpha2, 3, 1},
      {"part_type_alpha3", F_type_alpha3, 4, 1},
      {"part_type_alpha", F_type_alpha3, 4, 1},
      {"part_type_blend", F_type_blend, 2, 1},
      {"part_system_create", F_system_create, 0, 1},
      {"part_system_create_layer", F_system_create_layer, 2, 1},
      {"part_system_get_layer", F_system_get_layer, 1, 1},
      {"part_system_layer", F_system_layer, 2, 1},
      {"part_system_destroy", F_system_destroy, 1, 1},
      {"part_system_exists", F_system_exists, 1, 1},
      {"part_system_clear", F_system_clear, 1, 1},
      {"part_system_draw_order", F_system_draw_order, 2, 1},
      {"part_system_depth", F_system_depth, 2, 1},
      {"part_system_position", F_system_position, 3, 1},
      {"part_system_automatic_update", F_system_automatic_update, 2, 1},
      {"part_system_automatic_draw", F_system_automatic_draw, 2, 1},
      {"part_system_update", F_system_update, 1, 1},
      {"part_system_drawit", F_system_drawit, 1, 1},
      {"part_particles_create", F_particles_create, 5, 1},
      {"part_particles_create_colour", F_particles_create_colour, 6, 1},
      {"part_particles_create_color", F_particles_create_colour, 6, 1},
      {"part_particles_clear", F_particles_clear, 1, 1},
      {"part_particles_count", F_particles_count, 1, 1},
      {"part_emitter_create", F_emitter_create, 1, 1},
      {"part_emitter_destroy", F_emitter_destroy, 2, 1},
      {"part_emitter_destroy_all", F_emitter_destroy_all, 1, 1},
      {"part_emitter_exists", F_emitter_exists, 2, 1},
      {"part_emitter_clear", F_emitter_clear, 2, 1},
      {"part_emitter_region", F_emitter_region, 8, 1},
      {"part_emitter_burst", F_emitter_burst, 4, 1},
      {"part_emitter_stream", F_emitter_stream, 4, 1},
      {"effect_create_below", F_effect_create_below, 5, 1},
      {"effect_create_above", F_effect_create_above, 5, 1},
      {"effect_clear", F_effect_clear, 0, 1},
  };
  RegisterBuiltinRows(kParticleBuiltins);
}

}  // namespace kv
