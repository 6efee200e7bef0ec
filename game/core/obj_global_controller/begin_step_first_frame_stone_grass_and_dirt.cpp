// The first frame's grass, stone and dirt, in every room (the editor's too):
// each grass-topped block takes its environment's tuft and back grass, and
// every one that is neither the snow-topped kind nor a grass tile itself
// becomes a grass tile on a stone block (the stone block is tiled below
// with the others, the grass tile by the grass pass that follows). Then
// stone and dirt blocks are tiled; in the two rooms of dark temple stone
// the top corner blocks lose their corner overlay; and the bridge chunks
// (unless the palace generator burns in the sewers or the labs) and the
// particles left in the room are removed.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

// A grass tile itself: the block's object is that of the room's first grass
// tile (when the room has none, no block is one).
bool IsAGrassTile(Ctx& c) {
  return exists(c, obj::obj_grass_tile) && c[bv::object_index] == inst(c, obj::obj_grass_tile)[bv::object_index];
}

void SplitGrassTopped(Ctx& c) {
  scr::scr_grass_environment_sprites(c);
  if (truthy(scr::scr_is(c, obj::obj_stone_snow_mid)) || IsAGrassTile(c)) return;
  bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_grass_tile);
  bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_stone_mid);
  bi::instance_destroy(c);
}

}  // namespace

Flow StageFirstFrameStoneGrassAndDirt(Ctx& c, BeginStepLocals&) {
  if (exists(c, obj::obj_stone_grass_mid)) {
    for (With w(c, obj::obj_stone_grass_mid); w.next();) SplitGrassTopped(c);
  }
  if (exists(c, obj::obj_stone_mid)) {
    for (With w(c, obj::obj_stone_mid); w.next();) scr::scr_stone_sprite_assignment_new(c);
  }
  if ((c[gv::room] == rm::room_forest_navia_basin || c[gv::room] == rm::room_cave_nerii_tomb) &&
      exists(c, obj::obj_stone_mid)) {
    for (With w(c, obj::obj_stone_mid); w.next();) {
      if (c[bv::sprite_index] == spr::spr_stone_temple_dark && (c[bv::image_index] == 7 || c[bv::image_index] == 8)) {
        scr::scr_destroy(c, c[v::cornerSpriteObject]);
      }
    }
  }
  if (exists(c, obj::obj_dirt)) {
    for (With w(c, obj::obj_dirt); w.next();) scr::scr_sprite_assignment_dirt(c);
  }
  const bool palaceGeneratorBurns = (c[gv::room] == rm::room_palace_sewers || c[gv::room] == rm::room_palace_labs) &&
                                    truthy(global[v::generatorFire]);
  if (!palaceGeneratorBurns) scr::scr_destroy(c, obj::obj_bridge_chunk);
  scr::scr_destroy(c, obj::obj_particle);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
