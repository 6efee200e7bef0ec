// The runner side of room layers: the layer built-ins, the per-step layer
// animation, the layer drawing, the particle systems' layer elements and
// the creation of instances on layers.
#pragma once

namespace kv {

void Runner_InstallLayers();
// The layer family of built-ins (added after the families before it, so
// their function ids stay).
void Runner_InstallLayerBuiltins();

}  // namespace kv
