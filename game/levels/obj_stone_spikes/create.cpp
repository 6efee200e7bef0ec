// A stone-spikes block's create event: the deadly block's set-up, the
// room's spike overlay once the level's intro is over, the background piece
// behind the spikes (adopted when one lies there; none in the editor, where
// the first-frame tiling adds it), one of three pictures.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_stone_spikes, Create, 0) {
  event_inherited(c);
  auto controller = inst(c, obj::obj_global_controller);
  if (controller[v::viewStartTimer] >= controller[v::viewStartTimerMax] && !exists(c, obj::obj_spikes_overlay)) {
    bi::instance_create(c, 0, 0, obj::obj_spikes_overlay);
  }
  if (global[v::levelEditor] > 0.5) {
    c[v::spikesBackground] = k::noone;
  } else {
    scr::scr_sprite_assignment_stone_spikes(c);
  }
  c[bv::image_index] = bi::choose(c, 0, 1, 2);
  c[bv::image_speed] = 0;
  c[v::player] = 0;
  c[v::npc] = 0;
  c[v::inView] = 1;
}
