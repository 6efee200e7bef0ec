// The gpu_* built-ins: scripts read and change blending, depth test and
// write, fog, culling, colour write, alpha test and the per-stage sampler
// settings, save and restore the whole set on the cache's stack, and take or
// apply snapshots held in a ds_map. They never touch the device: every value
// lives in the render-state cache (RenderStates()), the same one the d3d_*
// and draw_set_* built-ins change, and reaches the device at the next flush.
#pragma once
#include <cstdint>

namespace kv {

// Registers the 76 gpu_* names in their fixed order (archives of the layer
// era; the 3D registrar calls it).
void RegisterGpuStateBuiltins();

// One named state of a snapshot map: its engine id and whether the cached
// value holds the bits of a float32.
struct GpuStateName {
  const char* name;
  int id;
  bool isFloat;
};
// The 18 render states and the 10 per-stage sampler states, in map order.
// A sampler key is the name followed by the stage number ("magfilter0").
const GpuStateName* GpuRenderStateNames(int* count);
const GpuStateName* GpuSamplerStateNames(int* count);

// A new map (its handle) holding every named render state and every sampler
// state of stages 0-7.
int32_t GpuState_Snapshot();
// Applies the entries of a live map whose keys name a state; other keys and
// sampler stages outside 0-7 are skipped. False when the map is dead.
bool GpuState_Apply(int32_t mapHandle);

}  // namespace kv
