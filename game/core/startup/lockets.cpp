// The lockets lists, kept for the whole run: the defaults from the defaults
// file, and the remaining lockets, read back from the slot when it has been
// dealt already, otherwise shuffled with a fresh seed and written into it.
#include "game/core/api/api.h"
#include "game/core/startup/startup_steps.h"

namespace kv::game::startup {

void Lockets(Ctx& c) {
  global[v::enableLockets] = 1;
  global[v::locketsDefault] = bi::ds_list_create(c);
  global[v::locketsRemaining] = bi::ds_list_create(c);
  global[v::locketsCollected] = bi::ds_list_create(c);
  global[v::locketsInThisRoomCollected] = bi::ds_list_create(c);
  global[v::locketsInThisRoomRemaining] = bi::ds_list_create(c);
  global[v::save_locketsInThisRoomCollected] = bi::ds_list_create(c);
  global[v::quicksave_locketsInThisRoomCollected] = bi::ds_list_create(c);
  global[v::fluidDynamicsRectangle] = k::noone;
  scr::scr_lockets_default_init(c);

  scr::scr_save_file_open(c);
  if (truthy(bi::ini_section_exists(c, "locketsRemaining"))) {
    bi::ini_close(c);
    scr::scr_lockets_local_remaining_init(c);
  } else {
    bi::ini_close(c);
    bi::randomize(c);
    bi::ds_list_shuffle(c, global[v::locketsDefault]);
    scr::scr_lockets_default_remaining_init(c);
    scr::scr_lockets_default_per_level(c);
  }
}

}  // namespace kv::game::startup
