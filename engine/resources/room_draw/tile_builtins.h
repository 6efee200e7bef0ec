// The tile_* built-ins of the legacy tile model: tiles of the current room
// addressed by id.
#pragma once

namespace kv {

void InitTileFunctions();

}  // namespace kv
