// The graphics layer's state at process start (see
// engine/core/core_reset.h).
//
// Graphics_ResetState frees every model, vertex buffer, vertex format,
// surface, shader and texture while the device still exists, then shuts an
// open device down as the runner's shutdown does; it forgets the archive
// graphics records and the run-time texture-page handles; puts the device
// state, render states, draw state, matrices, lights, 3D state, view area,
// transforms, viewport, targets, batch, frame timing and 3D primitive
// stream back to their start values and clears every hook of the layer
// (graphics services, device factory, surface hooks, archive texture hooks,
// text hooks, path drawing, extra image decoder, vertex-buffer lookup,
// camera query, matrix setter, active recorder).
//
// Deliberately kept: the built-in image table and the clock origin of the
// default microsecond service (both fixed for the process) and the archive
// page look-up cache (every hit is checked against the page table).
#pragma once

namespace kv {

void Graphics_ResetState();
// Graphics_ResetState, then Data_Reset.
void Graphics_Reset();

}  // namespace kv
