// The environment table of the grass overlays: the back grass's frame and
// the tuft's sprite for an environment (roomType; 2 cave, 3 mountains,
// every other value the forest look).
#pragma once
#include "game/core/api/api_core.h"

namespace kv::game::bodies {

Val BackGrassFrame(const Val& roomType);
Val GrassTuftSprite(const Val& roomType);

}  // namespace kv::game::bodies
