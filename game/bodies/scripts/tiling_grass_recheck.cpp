// The grass-topped block recheck: the block's overlay and details sprites by
// the room's environment, the flags others read (surface, snowStone,
// flammable), its random frame (a grass tile between two grass tiles has
// its own pair of frames), and the pieces on it, each made only when its
// link names no live piece: a tuft (none on burnt grass, none when the
// grass controller draws tufts), the grass bush in the cell above (ashen
// with a burnt piece on a burning or burnt block; with its environment's
// sprite and, in snow rooms, a snowfall overlay once the level's intro is
// over), or a snow pile on a snow block. Grass-topped dirt takes the dirt
// sprites and its frame from the terrain beside it.
//
// A block carries grass or a snow pile, never both: when a new one is made
// while the other's link is live, the other one goes.
#include "game/bodies/tiling/grass_overlays.h"
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

bool Found(Ctx& c, const Val& px, const Val& py, const Val& kind) {
  return truthy(bi::collision_point(c, px, py, kind, false, false));
}

Val SnowfallSprite(const Val& grassSprite) {
  if (grassSprite == spr::spr_grass_bush_snow2) return spr::spr_grass3_sway2_snowfall;
  if (grassSprite == spr::spr_grass_bush_snow3) return spr::spr_grass3_sway3_snowfall;
  if (grassSprite == spr::spr_grass_bush_snow4) return spr::spr_grass3_sway4_snowfall;
  return spr::spr_grass3_sway_snowfall;
}

void Tuft(Ctx& c) {
  if (!truthy(c[v::burnt]) && !exists(c, c[v::grassTuft]) && !exists(c, obj::obj_controller_grass)) {
    c[v::grassTuft] = bi::instance_create(c, c[bv::x], c[bv::y] - 16, obj::obj_grass_tuft);
    inst(c, c[v::grassTuft])[v::parent] = c[bv::id];
    for (With w(c, c[v::grassTuft]); w.next();) {
      c[bv::sprite_index] = bodies::GrassTuftSprite(inst(c, obj::obj_global_controller)[v::roomType]);
    }
  } else if (truthy(c[v::burnt])) {
    scr::scr_destroy(c, c[v::grassTuft]);
  }
}

void Grass(Ctx& c, bool controller) {
  if (exists(c, c[v::grass]) || truthy(c[v::grassDestroyed])) return;
  const Val gx = c[bv::x], gy = c[bv::y] + c[v::grassOffset];
  c[v::grass] = bi::instance_create(c, gx, gy, obj::obj_grass);
  const Val grass = c[v::grass];
  inst(c, grass)[v::parent] = c[bv::id];
  scr::scr_destroy(c, c[v::snowpile]);  // a stale snow pile of the other kind
  if (truthy_int(c[v::onFire]) || truthy_int(c[v::burnt])) {
    for (With w(c, grass); w.next();) {
      c[bv::sprite_index] = spr::spr_grass3_ash;
      c[bv::image_speed] = 0;
      c[bv::image_alpha] = 1;
      c[v::burnt] = 1;
      if (!exists(c, c[v::burningGrass])) c[v::burningGrass] = bi::instance_create(c, gx, gy, obj::obj_grass_burnt);
      scr::scr_grass_sprite_check(c);
    }
  } else if (controller && inst(c, obj::obj_global_controller)[v::viewStartTimer] >=
                               inst(c, obj::obj_global_controller)[v::viewStartTimerMax]) {
    for (With w(c, grass); w.next();) {
      scr::scr_sprite_assignment_grass(c);
      if (exists(c, obj::obj_global_controller) && inst(c, obj::obj_global_controller)[v::roomType] == 3) {
        c[v::grassSnow] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_grass_snowfall);
        inst(c, c[v::grassSnow])[bv::sprite_index] = SnowfallSprite(c[bv::sprite_index]);
        inst(c, c[v::grassSnow])[v::parent] = c[bv::id];
      }
    }
  }
}

void SnowPile(Ctx& c) {
  if (exists(c, c[v::snowpile])) return;
  c[v::snowpile] = bi::instance_create(c, c[bv::x], c[bv::y] - 32, obj::obj_snow_pile);
  inst(c, c[v::snowpile])[v::parent] = c[bv::id];
  scr::scr_destroy(c, c[v::grass]);  // stale grass of the other kind
}

// Grass-topped dirt: its environment's sprites and its frame from the
// terrain (and the grass-topped dirt) beside it.
void DirtGrass(Ctx& c) {
  if (exists(c, obj::obj_global_controller)) {
    switch (i32(inst(c, obj::obj_global_controller)[v::roomType])) {
      case 2:
        c[bv::sprite_index] = spr::spr_grass_dirt_cave;
        c[v::detailsSprite] = spr::spr_grass_cave_details;
        break;
      case 3:
        c[bv::sprite_index] = spr::spr_grass_dirt_snow;
        c[v::detailsSprite] = spr::spr_grass_snow_details;
        break;
      default:
        c[bv::sprite_index] = spr::spr_grass_dirt_forest;
        c[v::detailsSprite] = spr::spr_grass_forest_details;
        break;
    }
  }
  if (exists(c, c[v::detailsObject])) inst(c, c[v::detailsObject])[bv::sprite_index] = c[v::detailsSprite];
  const Val x = c[bv::x], y = c[bv::y];
  const bool terrainLeft = Found(c, x - 32, y, obj::obj_wall_filler);
  const bool terrainRight = Found(c, x + 32, y, obj::obj_wall_filler);
  const bool dirtLeft = Found(c, x - 32, y, obj::obj_dirt_grass);
  const bool dirtRight = Found(c, x + 32, y, obj::obj_dirt_grass);
  if (!terrainRight && !dirtRight) {
    c[bv::image_index] = 7;
  } else if (!terrainLeft && terrainRight && !dirtLeft) {
    c[bv::image_index] = 5;
  } else if (terrainLeft && terrainRight && dirtLeft && dirtRight) {
    c[bv::image_index] = 1;
  } else if (terrainLeft && terrainRight && !dirtLeft && dirtRight) {
    c[bv::image_index] = 0;
  } else if (terrainLeft && terrainRight && dirtLeft && !dirtRight) {
    c[bv::image_index] = 2;
  } else if (terrainLeft && terrainRight && !dirtLeft && !dirtRight) {
    c[bv::image_index] = 2;
  }
}

}  // namespace

GAME_SCRIPT(scr_stone_grass_mid_recheck) {
  const bool controller = exists(c, obj::obj_global_controller);
  // 1. The environment's look.
  if (controller) {
    switch (i32(inst(c, obj::obj_global_controller)[v::roomType])) {
      case 2:
        c[bv::sprite_index] = spr::spr_grass_tile_overlay_cave_singles_details;
        c[v::detailsSprite] = spr::spr_grass_cave_details;
        break;
      case 3:
        c[bv::sprite_index] = spr::spr_grass_tile_overlay_snow_singles_details;
        c[v::detailsSprite] = spr::spr_grass_snow_details;
        break;
      default:
        c[bv::sprite_index] = spr::spr_grass_tile_overlay_forest_singles_details;
        c[v::detailsSprite] = spr::spr_grass_forest_details_singles;
        break;
    }
  }

  // 2. Snow or grass.
  if (c[bv::object_index] == obj::obj_stone_snow_mid || c[bv::object_index] == obj::obj_snow_tile) {
    c[bv::sprite_index] = spr::spr_snow_pile_overlay;
    c[v::detailsSprite] = spr::spr_stone_snow_details;
    c[v::surface] = 4;
    c[v::snowStone] = 1;
    c[v::flammable] = 0;
  } else {
    c[v::surface] = 1;
    c[v::snowStone] = 0;
    c[v::flammable] = 1;
  }

  // 3, 4. The frame, drawn anew.
  c[bv::image_speed] = 0;
  const Val x = c[bv::x], y = c[bv::y];
  if (Found(c, x - 32, y, obj::obj_grass_tile) && Found(c, x + 32, y, obj::obj_grass_tile)) {
    c[bv::image_index] = bi::choose(c, 1, 4);
  } else {
    c[bv::image_index] = bi::choose(c, 0, 2, 6);
  }

  // 5, 6. The pieces.
  if (!truthy(c[v::snowStone])) {
    c[v::grassOffset] = -32;
    Tuft(c);
    Grass(c, controller);
  } else {
    SnowPile(c);
  }

  // 7. Bookkeeping for the snapshots.
  c[v::wasVine] = 0;
  c[v::originX] = c[bv::x];
  c[v::originY] = c[bv::y];
  c[v::createFIRE] = exists(c, c[v::selfFire]) ? 1 : 0;
  if (exists(c, c[v::grass])) {
    c[v::grassIMAGE_INDEX] = inst(c, c[v::grass])[bv::image_index];
    c[v::grassIMAGE_SPEED] = inst(c, c[v::grass])[bv::image_speed];
  }
  // A second grass tile on the same cell is left as it is.
  if (exists(c, obj::obj_grass_tile)) {
    c[v::otherGrass] = bi::collision_point(c, c[bv::x], c[bv::y], obj::obj_grass_tile, false, true);
  }

  // 8. The burnt look.
  if (truthy(c[v::burnt])) c[bv::sprite_index] = spr::spr_grass_tile_overlay_burnt_singles_details;

  // 9. Grass-topped dirt.
  if (c[bv::object_index] == obj::obj_dirt_grass) DirtGrass(c);
  return 0;
}
