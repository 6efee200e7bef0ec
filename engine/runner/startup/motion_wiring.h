// The runner side of motion and paths: instances read paths from the path
// registry, draw_path and mp_grid_draw draw through the primitives, and
// the motion, motion-planning families are entered.
#pragma once

namespace kv {

void Runner_InstallMotion();

}  // namespace kv
