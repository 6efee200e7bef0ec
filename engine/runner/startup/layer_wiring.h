// The runner side of room layers: the per-step layer animation, the layer
// drawing, the particle systems' layer elements and the creation of
// instances on layers.
#pragma once

namespace kv {

void Runner_InstallLayers();

}  // namespace kv
