// The layer family of built-in functions: layers, their background, sprite,
// tile and instance elements, tile maps and tile data. Each works on the
// layer target room (layer_set_target_room), else the current room; misuse
// is reported as a non-fatal error (wrong argument counts) or a line on the
// debug console (missing layers and elements) and leaves the default result.
#pragma once

namespace kv {

constexpr int kLayerBuiltinCount = 153;

// Registers the family's built-ins in their fixed order.
void InitLayerFunctions();

}  // namespace kv
