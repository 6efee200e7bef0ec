// A decoration that does not burn answers the questions generic code asks
// of any instance it meets with neutral values: not a player, character,
// wall, door or vine, not flammable, no footstep surface, the default
// glow sprites, and the charm switch as it is at creation.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_decoration, Create, 0) {
  c[v::player] = 0;
  c[v::npc] = 0;
  c[v::ally] = 0;
  c[v::wall] = 0;
  c[v::flammable] = 0;
  c[v::dead] = 0;
  c[v::vine] = 0;
  c[v::door] = 0;
  c[v::locked] = 0;
  c[v::sideVine] = 0;
  c[v::parent] = k::noone;
  c[bv::image_speed] = 0;
  c[v::dir] = 1;
  c[v::surface] = -1;
  c[v::textPopup] = k::noone;
  c[v::isEntity] = 0;
  c[v::hsp] = 0;
  c[v::vsp] = 0;
  c[v::glowSprite] = spr::spr_fire_glow_256;
  c[v::lightGlowSprite] = spr::spr_light_lowres_levels;
  c[v::capturedFireXOffset] = 0;
  c[v::enableCharms] = global[v::enableCharms];
  c[v::fluidDynamicsOffsetX] = 0;
  c[v::fluidDynamicsOffsetY] = 0;
}
