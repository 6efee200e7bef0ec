// The create event of everything the player can interact with: the same
// fields with their first values on every interactive thing, so that code
// reading `npc`, `player`, `open` or `holding` of any of them needs no test
// of its kind first. Three copy globals of the start-up and `depthDeath`
// the object's own depth at this moment.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_interactive, Create, 0) {
  c[v::interactionBox] = k::noone;
  c[v::interactiveIconOffsetX] = 0;
  c[v::interactiveIconOffsetY] = 0;
  c[v::surfaceCollisions] = global[v::surfaceCollisions];
  c[v::characterOutline] = global[v::characterOutlines];
  c[v::drawCharacterOutline] = 0;
  c[v::drawCharacterOutlineColour] = bi::make_colour_rgb(c, 25, 23, 27);
  c[v::myInteractiveIconAdjustmentY] = 0;
  c[v::holding] = 0;
  c[v::isEntity] = 0;
  c[v::canBeDamaged] = 1;
  c[v::npc] = 0;
  c[v::class_] = -1;
  c[v::player] = 0;
  c[v::ally] = 0;
  c[v::menhir] = 0;
  c[v::wall] = 0;
  c[v::bodyState] = 0;
  c[v::movementState] = 6;
  c[v::verticalState] = 0;
  c[v::state] = -1;
  c[v::inView] = 0;
  c[v::removed] = 0;
  c[v::door] = 0;
  c[v::locked] = 0;
  c[v::houseCollision] = 0;
  c[v::type] = 1;
  c[v::depthHolding] = -33;
  c[v::open] = 1;
  c[bv::image_speed] = 0;
  c[v::imageSpeedPause] = c[bv::image_speed];
  c[v::mySubtitleText] = "";
  c[v::dir] = 1;
  c[v::surface] = -1;
  c[v::textPopup] = k::noone;
  c[v::arrowPopup] = k::noone;
  c[v::drips] = k::noone;
  c[v::parent] = k::noone;
  c[v::arrowPopupOffset] = -14;
  c[v::arrowPopupXOffset] = 0;
  c[v::depthDeath] = c[bv::depth];
  c[v::speakerName] = k::noone;
  c[v::currentForm] = 0;
  c[v::chunkNumber] = 10;
  c[v::isHidingInCoffin] = 0;
  c[v::drawOutline] = 0;
  c[v::hasAlreadyDied] = 0;
  c[v::emberlashLifetimeModifier] = 1;
  c[v::enableCharms] = global[v::enableCharms];
  c[v::smokeColumnOffsetY] = -24;
  c[v::smokeColumnMax] = 7;
  c[v::fluidDynamicsOffsetX] = 0;
  c[v::fluidDynamicsOffsetY] = 0;
}
