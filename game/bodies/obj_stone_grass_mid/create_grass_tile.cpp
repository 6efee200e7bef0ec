// A grass-topped block made where a grass tile covers its own point takes
// that tile out of play, with its tuft, snow pile, details piece, grass
// bush and the bush's burnt overlay. They are parked, not destroyed, so a
// snapshot restore can bring them back; the new block stays.
#include "game/bodies/obj_stone_grass_mid/create_stages.h"
#include "game/core/api/api.h"

namespace kv::game::bodies::stone_grass {
namespace {

void RemoveIfLive(Ctx& c, const Val& piece) {
  if (!exists(c, piece)) return;
  for (With w(c, piece); w.next();) scr::scr_remove(c);
}

}  // namespace

Flow StageReplaceGrassTile(Ctx& c, CreateLocals&) {
  c[v::otherGrassTile] = bi::collision_point(c, c[bv::x], c[bv::y], obj::obj_grass_tile, false, true);
  if (!exists(c, c[v::otherGrassTile])) return Flow::kContinue;
  for (With w(c, c[v::otherGrassTile]); w.next();) {
    scr::scr_remove(c);
    RemoveIfLive(c, c[v::grassTuft]);
    RemoveIfLive(c, c[v::snowpile]);
    RemoveIfLive(c, c[v::detailsObject]);
    if (exists(c, c[v::grass])) {
      for (With g(c, c[v::grass]); g.next();) {
        scr::scr_remove(c);
        RemoveIfLive(c, c[v::burningGrass]);
      }
    }
  }
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::stone_grass
