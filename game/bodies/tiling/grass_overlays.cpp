#include "game/bodies/tiling/grass_overlays.h"

#include "game/core/api/api.h"

namespace kv::game::bodies {

Val BackGrassFrame(const Val& roomType) {
  switch (i32(roomType)) {
    case 2:
      return 6;
    case 3:
      return 9;
    default:
      return 10;
  }
}

Val GrassTuftSprite(const Val& roomType) {
  switch (i32(roomType)) {
    case 2:
      return spr::spr_grass_tuft_cave;
    case 3:
      return spr::spr_grass_tuft_snow;
    default:
      return spr::spr_grass_tuft_forest;
  }
}

}  // namespace kv::game::bodies
