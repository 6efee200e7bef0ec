// scr_crates(type): one of a crate's six looks by number, with the chunks
// it breaks into, its front piece's picture and fresh mantle points for its
// new outline.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_SCRIPT(scr_crates) {
  switch (i32(args[0])) {
    case 0:
    case 1:
      c[bv::sprite_index] = spr::spr_crates1;
      c[v::chunkSpriteIndex] = spr::spr_crates_chunks_1;
      break;
    case 2:
      c[bv::sprite_index] = spr::spr_crates2;
      c[v::chunkSpriteIndex] = spr::spr_crates_chunks_2;
      break;
    case 3:
      c[bv::sprite_index] = spr::spr_crates3;
      c[v::chunkSpriteIndex] = spr::spr_crates_chunks_3;
      break;
    case 4:
      c[bv::sprite_index] = spr::spr_crates4;
      c[v::chunkSpriteIndex] = spr::spr_crates_chunks_2;
      break;
    case 5:
      c[bv::sprite_index] = spr::spr_crates5;
      c[v::chunkSpriteIndex] = spr::spr_crates_chunks_2;
      break;
    case 6:
      c[bv::sprite_index] = spr::spr_crates6;
      c[v::chunkSpriteIndex] = spr::spr_crates_chunks_3;
      break;
    default:
      c[bv::sprite_index] = spr::spr_crates1;
      break;
  }
  c[v::currentSprite] = c[bv::sprite_index];
  scr::scr_mantling_coordinates(c);
  if (exists(c, c[v::frontCrate])) inst(c, c[v::frontCrate])[bv::sprite_index] = c[bv::sprite_index];
  return 0;
}
