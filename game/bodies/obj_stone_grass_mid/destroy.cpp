// Destroying a grass-topped block destroys its grass bush, details piece,
// snow pile, rear interior wall and tuft (each that is alive). It keeps
// its own handler apart from the flammable terrain's and the wall's: its
// fire and embers are left alone.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_stone_grass_mid, Destroy, 0) {
  if (exists(c, c[v::grass])) {
    for (With w(c, c[v::grass]); w.next();) bi::instance_destroy(c);
  }
  if (exists(c, c[v::detailsObject])) {
    for (With w(c, c[v::detailsObject]); w.next();) bi::instance_destroy(c);
  }
  scr::scr_destroy(c, c[v::snowpile]);
  scr::scr_destroy(c, c[v::rearInteriorWall]);
  scr::scr_destroy(c, c[v::grassTuft]);
}
