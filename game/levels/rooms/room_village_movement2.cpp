// The village movement room, the second room of the village tutorial
// chapter: the room profile of a village tutorial room, and on the first
// pass a sleeping villager on a ledge, a standing villager, chickens, a
// flock of birds, two orange glows and (while the chapter's progress is at
// most 1) a friendly bobcat with a follow marker. On the escape pass
// (global tutorialPopulateEnemies on) the peaceful content removes itself.
// One exit on the left leads on to the town square, three beyond the right
// edge lead back to the start room's backup.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

// The escape pass: the village burns and holds enemies.
bool EscapePass() { return truthy(global[v::tutorialPopulateEnemies]); }

void OrangeGlow(Ctx& c, double alpha) {
  c[bv::image_blend] = bi::make_colour_rgb(c, 255, 150, 0);
  c[bv::image_alpha] = alpha;
}

// The three right-hand exits lead back to the start room's backup.
void RightExit(Ctx& c) {
  c[v::tutorialStartX] = 48;
  c[v::tutorialStartY] = 384;
  c[v::nextRoom] = rm::room_village_start_backup;
  c[v::nextDir] = 1;
}

// Chickens and the bird flock belong to the first pass only.
void FirstPassOnly(Ctx& c) {
  if (EscapePass()) bi::instance_destroy(c);
}

}  // namespace

GAME_ROOM(room_village_movement2) {
  global[v::debug] = 0;
  global[v::tutorialLevel] = 1;
  global[v::roomType] = 0;  // village
  scr::scr_init_abilities_none(c);
  global[v::verticalParallax] = 0;
  global[v::objectives][0] = 0;
  global[v::backgroundOffset2] = 32;
}

// The first orange glow.
GAME_ROOM_CC(room_village_movement2, 2772) {
  if (EscapePass()) {
    bi::instance_destroy(c);
    return;
  }
  OrangeGlow(c, 0.4);
  c[bv::depth] = 18;
}

// The player enters where the last exit said, facing its way.
GAME_ROOM_CC(room_village_movement2, 2773) {
  c[v::dir] = global[v::nextDir];
  c[v::move] = global[v::nextDir];
  c[bv::x] = global[v::tutorialStartX];
  c[bv::y] = global[v::tutorialStartY];
  scr::scr_coop(c);
}

// The friendly bobcat with its follow marker.
GAME_ROOM_CC(room_village_movement2, 2774) {
  if (truthy_int(global[v::tutorialPopulateEnemies])) {
    bi::instance_destroy(c);
    return;
  }
  if (global[v::tutorialProgress] > 1) {
    bi::instance_destroy(c);
    return;
  }
  c[v::dir] = -1;
  c[v::move] = -1;
  c[v::state] = 0;  // Idle
  c[v::moveSpeed] = 0;
  c[v::moveSpeedIntended] = 0;
  c[v::jumpSpeed] -= 0.2;
  scr::scr_init_bobcat_friendly(c);
  c[v::obj] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_objective);
  inst(c, c[v::obj])[v::parent] = c[bv::id];
  inst(c, c[v::obj])[v::text] = scr::lang(c, "objectiveFollow");
  inst(c, c[v::obj])[v::showText] = 1;
  c[v::isInteractive] = 1;
}

GAME_ROOM_CC(room_village_movement2, 2775) { RightExit(c); }

// The left exit leads on to the town square and counts as progress while
// the chapter's progress is below 2.
GAME_ROOM_CC(room_village_movement2, 2776) {
  c[v::nextRoom] = rm::room_village_townsquare;
  c[v::tutorialStartX] = 992;
  c[v::tutorialStartY] = 416;
  c[v::nextDir] = -1;
  if (global[v::tutorialProgress] < 2) c[v::tutorialProgress] = 1;
}

GAME_ROOM_CC(room_village_movement2, 2777) { FirstPassOnly(c); }

// The sleeping villager, lying still on the passable wall 102960.
GAME_ROOM_CC(room_village_movement2, 2778) {
  if (EscapePass()) {
    bi::instance_destroy(c);
    return;
  }
  c[v::state] = 10;      // Sleep
  c[v::bodyState] = 16;  // sleepFall
  c[v::idleSprite] = spr::spr_ally_lunessa_idle_offset;
  c[v::deathSprite] = spr::spr_ally_lunessa_death_offset;
  c[v::deathSpriteDefault] = c[v::deathSprite];
  c[bv::sprite_index] = spr::spr_ally_lunessa_death_offset;
  c[bv::image_index] = c[bv::image_number] - 1;
  c[bv::image_speed] = 0;
  c[bv::depth] = -40;
  c[v::captured] = 0;
  c[v::isInteractive] = 0;
  c[v::dialogueLine][0] = scr::lang(c, "dTutHouseDidu1_0");
  c[v::dialogueLine][1] = scr::lang(c, "dTutHouseDidu1_1");
  c[v::dialogueLine][2] = scr::lang(c, "dTutHouseDidu1_2");
  c[v::vC] = 102960;
  c[v::verticalCollisionFirstCheck] = 102960;
  c[v::speakerName] = scr::lang(c, "nameVillagerDidu");
  global[v::char1] = c[bv::id];
}

// The ledge under the sleeping villager.
GAME_ROOM_CC(room_village_movement2, 2779) { c[bv::depth] = -43; }

GAME_ROOM_CC(room_village_movement2, 2780) { FirstPassOnly(c); }
GAME_ROOM_CC(room_village_movement2, 2781) { FirstPassOnly(c); }

// Flammable items: each sets only what differs from its Create values.
GAME_ROOM_CC(room_village_movement2, 2782) { c[v::selfFireDepth] = 12; }
GAME_ROOM_CC(room_village_movement2, 2783) { c[v::fireSpriteScripted] = spr::spr_fire_new_large_60; }
GAME_ROOM_CC(room_village_movement2, 2784) {
  c[v::fireSpriteScripted] = spr::spr_fire_new_large_60;
  c[v::selfFireDepth] = -30;
}

GAME_ROOM_CC(room_village_movement2, 2785) { RightExit(c); }
GAME_ROOM_CC(room_village_movement2, 2786) { RightExit(c); }

GAME_ROOM_CC(room_village_movement2, 2787) { FirstPassOnly(c); }

// The standing villager.
GAME_ROOM_CC(room_village_movement2, 2788) {
  if (EscapePass()) {
    bi::instance_destroy(c);
    return;
  }
  c[v::captured] = 0;
  c[v::isInteractive] = 1;
  c[v::speakerName] = scr::lang(c, "nameVillagerDonnan");
  c[v::dir] = 1;
  c[v::move] = 1;
  c[v::dialogueLine][0] = scr::lang(c, "dTutHouseDonnan0_0");
  c[v::dialogueLine][1] = scr::lang(c, "dTutHouseDonnan0_1");
  c[v::dialogueLine][2] = scr::lang(c, "dTutHouseDonnan0_2");
  global[v::char2] = c[bv::id];
}

// The second orange glow keeps its object's depth.
GAME_ROOM_CC(room_village_movement2, 2789) {
  if (EscapePass()) {
    bi::instance_destroy(c);
    return;
  }
  OrangeGlow(c, 0.3);
}
