// The first checkpoint and quicksave copies that the flammable-terrain
// snapshot scripts keep, taken from the block as the recheck left it.
#include "game/bodies/obj_stone_grass_mid/create_stages.h"
#include "game/core/api/api.h"

namespace kv::game::bodies::stone_grass {

Flow StageCheckpointCopies(Ctx& c, CreateLocals&) {
  c[v::checkpointed] = 0;
  c[v::wasVine] = 0;
  c[v::originX] = c[bv::x];
  c[v::originY] = c[bv::y];
  c[v::parentBallSaveCapturingX] = 0;
  c[v::parentBallSaveCapturingY] = 0;
  c[v::parentBallSaveCapturingHSP] = 0;
  c[v::parentBallSaveCapturingVSP] = 0;
  c[v::saveONFIRE] = c[v::onFire];
  c[v::saveBURNT] = c[v::burnt];
  c[v::saveIMAGE_INDEX] = c[bv::image_index];
  c[v::saveIMAGE_SPEED] = c[bv::image_speed];
  c[v::saveIMAGE_BLEND] = 16777215;
  c[v::createFIRE] = exists(c, c[v::selfFire]) ? 1 : 0;
  if (exists(c, c[v::grass])) {
    c[v::grassIMAGE_INDEX] = inst(c, c[v::grass])[bv::image_index];
    c[v::grassIMAGE_SPEED] = inst(c, c[v::grass])[bv::image_speed];
  }
  c[v::parentBallCheckpointed] = 0;
  return Flow::kContinue;
}

Flow StageQuicksaveCopies(Ctx& c, CreateLocals&) {
  c[v::quicksaved] = 0;
  c[v::quicksave_wasVine] = 0;
  c[v::quicksave_originX] = c[bv::x];
  c[v::quicksave_originY] = c[bv::y];
  c[v::quicksaveX] = c[bv::x];
  c[v::quicksaveY] = c[bv::y];
  c[v::quicksave_parentBallSaveCapturingX] = 0;
  c[v::quicksave_parentBallSaveCapturingY] = 0;
  c[v::quicksave_parentBallSaveCapturingHSP] = 0;
  c[v::quicksave_parentBallSaveCapturingVSP] = 0;
  c[v::quicksaveONFIRE] = c[v::onFire];
  c[v::quicksaveBURNT] = c[v::burnt];
  c[v::quicksaveIMAGE_INDEX] = c[bv::image_index];
  c[v::quicksaveIMAGE_SPEED] = c[bv::image_speed];
  c[v::quicksaveIMAGE_BLEND] = 16777215;
  c[v::quicksave_createFIRE] = exists(c, c[v::selfFire]) ? 1 : 0;
  if (exists(c, c[v::grass])) {
    c[v::quicksave_grassIMAGE_INDEX] = inst(c, c[v::grass])[bv::image_index];
    c[v::quicksave_grassIMAGE_SPEED] = inst(c, c[v::grass])[bv::image_speed];
  }
  c[v::quicksave_parentBallCheckpointed] = 0;
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::stone_grass
