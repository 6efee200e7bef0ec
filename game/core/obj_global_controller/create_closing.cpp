// The last steps of the Create: the vine count and the ice counter of the
// snapshot tables, the texture flush on entering a large room, the map or
// the title, the popup bookkeeping, and the first snapshot copies of the
// level's upgrade points.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/create_stages.h"

namespace kv::game::controller {

Flow StageClosing(Ctx& c, CreateLocals&) {
  // Counted up to the number of vines, taken once.
  global[v::vineNumber] = 0;
  const Val vines = bi::instance_number(c, obj::obj_vine);
  while (global[v::vineNumber] < vines) global[v::vineNumber] += 1;
  global[v::iceNumber] = 0;

  // Video memory is given back on the way into anything larger than one
  // screen, the map or the title (textures are uploaded again when next
  // drawn), but not while roomType is the village's nor in a tutorial.
  if (c[gv::room] != rm::room_init && c[v::roomType] != 0 &&
      (c[gv::room_width] > global[v::singleScreenWidth] || c[gv::room_height] > global[v::singleScreenHeight] ||
       c[gv::room] == rm::room_map || c[gv::room] == rm::room_title) &&
      !truthy(global[v::tutorialLevel])) {
    bi::draw_texture_flush(c);
  }

  c[v::readablePopupExists] = 0;
  c[v::distanceWarningPopup] = k::noone;

  c[v::save_upgradePointsFire] = c[v::upgradePointsFire];
  c[v::save_upgradePointsWater] = c[v::upgradePointsWater];
  c[v::save_upgradePointsEarth] = c[v::upgradePointsEarth];
  c[v::save_upgradePointsSpirit] = c[v::upgradePointsSpirit];
  c[v::quicksave_upgradePointsFire] = c[v::upgradePointsFire];
  c[v::quicksave_upgradePointsWater] = c[v::upgradePointsWater];
  c[v::quicksave_upgradePointsEarth] = c[v::upgradePointsEarth];
  c[v::quicksave_upgradePointsSpirit] = c[v::upgradePointsSpirit];
  return Flow::kContinue;
}

}  // namespace kv::game::controller
