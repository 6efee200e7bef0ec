// The runner side of surfaces, shaders, matrices, the 3D state and lights:
// their built-in families, the matrix slots behind the view area, and the
// graphics services that free surfaces and set the view area, and the
// render-state resend at the start of every step.
#pragma once

namespace kv {

// Install after the graphics services (it fills two of them).
void Runner_InstallGraphicsFamilies();

}  // namespace kv
