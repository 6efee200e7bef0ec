// Whether the current room forbids checkpoints and saving, and the copy of
// a one-dimensional array into a snapshot copy.
#include "game/core/api/api.h"

using namespace kv::game;

// -> 1 in the tutorial, cutscene, boss and credits rooms that never allow
// saving, and in any village room (roomType 0); else 0.
GAME_SCRIPT(scr_dont_save_here) {
  const Val room = c[gv::room];
  for (const ResCell* noSave :
       {&rm::room_tut_upgrade, &rm::room_cutscene_dade_rescue, &rm::room_cutscene_forest_end,
        &rm::room_cutscene_cave_start, &rm::room_cutscene_cave_end, &rm::room_cutscene_snow_start,
        &rm::room_cutscene_snow_end, &rm::room_palace_boss, &rm::room_cutscene_palace_end,
        &rm::room_cutscene_boss_start, &rm::room_cutscene_boss_map, &rm::room_cutscene_boss_mountain,
        &rm::room_cutscene_boss_downtown, &rm::room_cutscene_end_map, &rm::room_tut_water_capture,
        &rm::room_tut_earth_capture, &rm::room_tut_cat, &rm::room_tut_cat_fire, &rm::room_credits}) {
    if (room == *noSave) return 1;
  }
  if (global[v::roomType] == 0) return 1;
  return 0;
}

// (source, destination) -> the destination with the source's entries copied
// in and every surplus entry set to -4; the caller stores the result (the
// destination is copied before it is written when it is shared). A third
// argument has no effect.
GAME_SCRIPT(scr_array_checkpoint) {
  const Val source = args[0];
  Val destination = args[1];
  for (int i = 0; i < i32(bi::array_length_1d(c, source)); ++i) destination[i] = source[i];
  if (bi::array_length_1d(c, destination) > bi::array_length_1d(c, source)) {
    for (int i = i32(bi::array_length_1d(c, source)); i < i32(bi::array_length_1d(c, destination)); ++i) {
      destination[i] = -4;
    }
  }
  return destination;
}
