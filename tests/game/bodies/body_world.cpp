#include "tests/game/bodies/body_world.h"

#include <algorithm>

#include "game/core/api/api.h"
#include "tests/game/core/controller_world.h"

namespace kv::game::test {

namespace {

// The values the NPCs' create events set that the body code reads (a
// stand-in until those events come).
void NpcStandIn(Ctx& c, double npcClass) {
  event_inherited(c);
  c[v::npc] = 1;
  c[v::isEntity] = 1;
  c[v::alignment] = npcClass == 6 ? 0 : 1;
  c[v::class_] = npcClass;
  c[v::state] = npcClass == 6 ? 0 : 1;
  c[v::sleepingPipsMax] = 3;
  c[v::sleepingPips] = 3;
  c[v::allowWakeUp] = 0;
  c[v::tryToWakeUp] = 0;
  c[v::moveSpeedDefault] = 1;
  c[v::moveSpeedWalk] = 1.5;
  c[v::moveSpeedSprint] = 3;
  c[v::moveSpeedPanic] = 2.5;
  c[v::weight] = npcClass == 3 ? 3 : 2;
  c[v::emitterLoud] = k::noone;
  c[v::visionCone] = k::noone;
  c[v::alertTarget] = k::noone;
  c[v::speech] = 0;
  c[v::sparkleParticle] = k::noone;
  c[v::turnSprite] = -1;
  c[v::turnAlertSprite] = -1;
  c[v::imageSpeedTurn] = 0.15;
  // What the body's begin step reads of NPCs.
  c[v::moveSpeedMantle] = 1.9;
  c[v::followParent] = k::noone;
  c[v::wallClimbingIgnore] = -1;
  c[v::fireDistance] = npcClass == 2 ? 1000 : 0;
  c[v::fireDistanceMin] = npcClass == 2 ? 192 : 0;
  c[v::fireDistanceMax] = 288;
  c[v::allowWallClimbing] = npcClass == 2 ? 1 : 0;
}

}  // namespace

BodyWorld::BodyWorld(std::vector<std::string> extra)
    : TerrainWorld([&] {
        std::vector<std::string> objects = {
            "obj_interactive", "obj_player", kArcher, kBobcat, kHeavy, kDemon, kBoss, kAlly, "obj_ally_vesk",
            "obj_orange", "obj_fire_half", "obj_fire", "obj_particle", "obj_interaction_box", "obj_checkpoint",
            "obj_audioring256", "obj_fire_extinguish", "obj_tutorial_village_meteor_guard",
            "obj_last_known_position", "obj_objectives_kidnap_enemy", "obj_grass", "obj_snow_pile",
            "obj_stone_interior_platform", "obj_city_ladder_top", "obj_fireball", "obj_visioncone",
            "obj_objectives_rescue_one_ally", "obj_combustion"};
        objects.insert(objects.end(), extra.begin(), extra.end());
        return objects;
      }()) {
  for (const char* s : {"spr_fire_glow_256", "spr_light_lowres_levels", "spr_bridge_chunk", "spr_fire_new_twotone",
                        "spr_fire_new2_twotone", "spr_fire_new3_twotone", "spr_player_idle", "spr_player_duck",
                        "spr_player_dropdown", "spr_enemy_sheathe_weapon", "spr_enemy_draw_weapon", "sprSparkle",
                        "sprMagicEffect2", "spr_ally_ombrel_idle", "spr_player_crawl_outline",
                        "spr_player_duck_outline"}) {
    w.AddSprite(s);
  }
  w.AddShader("shColorReplaceBlend");
  // Definitions of later parts of the game: the bodies' kinds and the fires.
  for (archive::ObjectDesc& o : w.desc().objects) {
    const std::string& n = o.name;
    if (n == "obj_enemy" || n == "obj_player" || n == "obj_orange" || n == "obj_fireball") o.parent = "obj_throwable";
    if (n == kArcher || n == kBobcat || n == kHeavy || n == kDemon || n == kBoss || n == kAlly) o.parent = "obj_enemy";
    if (n == "obj_ally_vesk") o.parent = kAlly;
    if (n == "obj_fire") o.parent = "obj_fire_half";
    if (n == "obj_fire_half") o.parent = "obj_combustion";
    if (n == "obj_enemy" || o.parent.name == "obj_enemy" || n == "obj_ally_vesk" || n == "obj_player" ||
        n == "obj_orange" || n == "obj_fireball" || n == "obj_fire_half" || n == "obj_fire" ||
        n == "obj_interaction_box" || n == "obj_grass" || n == "obj_snow_pile" || n == "obj_checkpoint") {
      o.sprite = archive::Ref("spr_test_body");
    }
  }
  w.FakeEvent(kGuard, "Create", "0", [](Ctx& c) { NpcStandIn(c, 0); });
  w.FakeEvent(kArcher, "Create", "0", [](Ctx& c) { NpcStandIn(c, 1); });
  w.FakeEvent(kBobcat, "Create", "0", [](Ctx& c) { NpcStandIn(c, 2); });
  w.FakeEvent(kHeavy, "Create", "0", [](Ctx& c) { NpcStandIn(c, 3); });
  w.FakeEvent(kDemon, "Create", "0", [](Ctx& c) { NpcStandIn(c, 4); });
  w.FakeEvent(kBoss, "Create", "0", [](Ctx& c) { NpcStandIn(c, 5); });
  w.FakeEvent(kAlly, "Create", "0", [](Ctx& c) { NpcStandIn(c, 6); });
  w.FakeEvent("obj_ally_vesk", "Create", "0", [](Ctx& c) { NpcStandIn(c, 6); });
  // The player's create event (a later part of the game): its kind and the
  // fields the body code reads.
  w.FakeEvent("obj_player", "Create", "0", [](Ctx& c) {
    event_inherited(c);
    c[v::player] = 1;
    c[v::isEntity] = 1;
    c[v::playerNumber] = 1;
    c[v::coop] = 0;
    c[v::canStand] = 1;
    c[v::forceCrouch] = 0;
    c[v::key_camera] = 0;
    c[v::allowTapDodge] = 0;
    c[v::aiming] = 0;
    c[v::interactiveIcon] = k::noone;
    c[v::captureIconFire] = k::noone;
    c[v::captureIconWater] = k::noone;
    c[v::captureIconEarth] = k::noone;
    c[v::gamepad] = -1;
    c[v::reducePlayerSoundsInCoop] = 0;
    c[v::coopSoundReduction] = 1;
    c[v::player1Exists] = 0;
    c[v::player2Exists] = 0;
    c[v::player1] = k::noone;
    c[v::player2] = k::noone;
    c[v::grappleTargetDistance] = 1;
    c[v::dropDownDirection] = 1;
    c[v::imageSpeedMantle] = 0.23;
    c[v::slideTimer] = 0;
    c[v::slideEndTime] = 35;
    c[v::slideEnd] = 0;
    c[v::transplant] = k::noone;
    c[v::transplantControlIcon] = k::noone;
    c[v::transplantViewObject] = k::noone;
    // What the body's begin step reads of the player.
    c[v::isThrowable] = 0;
    c[v::key_up] = 0;
    c[v::key_down] = 0;
    c[v::key_sprint] = 0;
    c[v::moveSpeedStun] = 4.5;
    c[v::jumpFire] = k::noone;
    c[v::timeSinceJumpFire] = 0;
    c[v::timeSinceJumpFireMax] = 60;
    c[v::horizontalVineJumpTimer] = -1;
    c[v::horizontalVineJumpSpeed] = 0.2;
    c[v::horizontalVineJumpSpeedMax] = -2;
    c[v::abilityParachute] = 0;
    c[v::parachute] = k::noone;
    c[v::abilityEarthBond] = 0;
    c[v::fallStunBondRate] = 5;
    c[v::emitterThrow] = bi::audio_emitter_create(c);
    c[v::teslaCoilHum] = k::noone;
  });
  // A fire's create (a later part of the game): it has no glow yet.
  w.FakeEvent("obj_fire_half", "Create", "0", [](Ctx& c) { c[v::glow] = k::noone; });
  // An orange: a light lifeless body that knocks out whatever it hits.
  w.FakeEvent("obj_orange", "Create", "0", [](Ctx& c) {
    event_inherited(c);
    c[v::forceKnockout] = 1;
    c[v::weight] = 1;
    c[v::inanimate] = 1;
  });
}

bool BodyWorld::Start() {
  if (!TerrainWorld::Start()) return false;
  // The charm check belongs to a later part of the game: it answers from
  // the test's list of equipped charms.
  w.FakeScript("scr_charms_check", [this](Ctx&, Args a) {
    return Val(std::count(equippedCharms.begin(), equippedCharms.end(), a[0].i32()) > 0 ? 1 : 0);
  });
  return true;
}

void BodyWorld::OnFloor(CInstance* body) {
  if (floor_ == nullptr || !w.Alive(Id(floor_))) floor_ = Wall(1000, 1000);
  w.Set(body, v::vC, Id(floor_));
  w.Set(body, v::vsp, 0);
}

void BodyWorld::Put(CInstance* body, double state) { w.Set(body, v::bodyState, state); }

CInstance* BodyWorld::Controller() {
  CInstance* controller = w.Create("obj_global_controller", 0, 0);
  w.Set(controller, v::viewStartTimer, 10);
  w.Set(controller, v::viewStartTimerMax, 10);
  return controller;
}

}  // namespace kv::game::test
