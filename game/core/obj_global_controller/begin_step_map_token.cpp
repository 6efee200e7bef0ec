// The world map's token and region reveal, on every frame of the settle
// window in room_map (so the token is held on its node until the window
// closes). At a game's start (furthest environment 1 and level 0, next
// environment 1 and level 0) the token only gets the first village node
// (level 0 of environment 1) as its destination. Otherwise every node of
// the current level and environment places the token on itself (the one
// visited last wins), and each region-reveal instance resets the covers of
// the region of the node its own mask finds at the token's position and
// works out the fades again.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

bool GameStart() {
  return global[v::currentEnvironmentMax] == 1 && global[v::nextEnvironment] == 1 &&
         global[v::currentLevelMax] == 0 && global[v::nextLevel] == 0;
}

// Self: a region-reveal instance; node: the node its mask finds.
void ResetRegion(Ctx& c, const Val& node) {
  switch (i32(inst(c, node)[v::levelEnvironment])) {
    case 1:
      c[v::alphaVillage] = 0;
      c[v::alphaForest] = 0;
      c[v::alphaVillageFade] = 0;
      c[v::alphaForestFade] = 0;
      break;
    case 2:
      c[v::alphaCave] = 0;
      c[v::alphaCaveFade] = 0;
      break;
    case 3:
      c[v::alphaMountain] = 0;
      c[v::alphaMountainFade] = 0;
      break;
    case 4:
      c[v::alphaFarm] = 0;
      c[v::alphaCity] = 0;
      c[v::alphaFarmFade] = 0;
      c[v::alphaCityFade] = 0;
      break;
    case 5:
      break;
    default:
      return;
  }
  scr::scr_map_determine_fades(c);
}

void RevealRegions(Ctx& c) {
  if (!exists(c, obj::obj_map_segments)) return;
  for (With segments(c, obj::obj_map_segments); segments.next();) {
    if (!exists(c, obj::obj_player_map) || !exists(c, obj::obj_button_map)) continue;
    const Val node = bi::instance_place(c, inst(c, obj::obj_player_map)[bv::x], inst(c, obj::obj_player_map)[bv::y],
                                        obj::obj_button_map);
    if (exists(c, node)) ResetRegion(c, node);
  }
}

}  // namespace

Flow StageMapToken(Ctx& c, BeginStepLocals&) {
  if (!(c[gv::room] == rm::room_map) || !exists(c, obj::obj_player_map) || !exists(c, obj::obj_button_map)) {
    return Flow::kContinue;
  }
  for (With node(c, obj::obj_button_map); node.next();) {
    if (GameStart()) {
      if (c[v::levelNumber] == 0 && c[v::levelEnvironment] == 1) {
        inst(c, obj::obj_player_map)[v::destinationX] = c[bv::x];
        inst(c, obj::obj_player_map)[v::destinationY] = c[bv::y];
      }
    } else if (c[v::levelNumber] == global[v::currentLevel] &&
               c[v::levelEnvironment] == global[v::currentEnvironment]) {
      inst(c, obj::obj_player_map)[v::destinationX] = c[bv::x];
      inst(c, obj::obj_player_map)[v::destinationY] = c[bv::y];
      inst(c, obj::obj_player_map)[bv::x] = c[bv::x];
      inst(c, obj::obj_player_map)[bv::y] = c[bv::y];
      inst(c, obj::obj_player_map)[v::currentNode] = c[bv::id];
      RevealRegions(c);
    }
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
