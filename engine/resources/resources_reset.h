// The resource layer's state at process start (see
// engine/core/core_reset.h).
//
// Resources_ResetState frees every sprite (skeletal ones with their
// skeletons), background, font (with the fonts' own textures and the
// default font), particle system, particle type, shape texture and camera;
// empties the text layout cache, the vector sprites' drawing caches, the
// camera view-area pool and the view mappings; sets the text state, font
// settings, effect state and room-drawing state back to their start values
// and clears the layer's hooks and services (camera, particle, room
// drawing, text timing, font frame counter and file reader, the skeleton
// kit's error hook and axis direction, the skeleton drawing context).
//
// Deliberately kept: the FreeType library (shared by every face, made once
// per process), the default font's glyph table (a pure function of
// constants) and the particle system serial and type generation counters
// (they only grow, so a stale handle never names a new system).
#pragma once

namespace kv {

void Resources_ResetState();
// Resources_ResetState, then Graphics_ResetState and World_Reset.
void Resources_Reset();

}  // namespace kv
