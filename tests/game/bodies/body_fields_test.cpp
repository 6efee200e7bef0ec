// The first values every interactive thing and every body gets from its
// create events: the interactive thing's fields, the body's fields (plain
// values, copies of what the instance is at creation, the two wall probes,
// the drawn fire sprite and the shader handles) and the snapshot copies.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/bodies/body_world.h"

namespace kv::game::test {
namespace {

struct Field {
  const char* name;
  double value;
};

// The interactive thing's plain first values.
const std::vector<Field> kInteractiveDefaults = {
    {"interactionBox", -4}, {"interactiveIconOffsetX", 0}, {"interactiveIconOffsetY", 0},
    {"drawCharacterOutline", 0}, {"myInteractiveIconAdjustmentY", 0}, {"holding", 0}, {"isEntity", 0},
    {"canBeDamaged", 1}, {"npc", 0}, {"class", -1}, {"player", 0}, {"ally", 0}, {"menhir", 0}, {"wall", 0},
    {"bodyState", 0}, {"movementState", 6}, {"verticalState", 0}, {"state", -1}, {"inView", 0}, {"removed", 0},
    {"door", 0}, {"locked", 0}, {"houseCollision", 0}, {"type", 1}, {"depthHolding", -33}, {"open", 1},
    {"dir", 1}, {"surface", -1}, {"textPopup", -4}, {"arrowPopup", -4}, {"drips", -4}, {"parent", -4},
    {"arrowPopupOffset", -14}, {"arrowPopupXOffset", 0}, {"speakerName", -4}, {"currentForm", 0},
    {"chunkNumber", 10}, {"isHidingInCoffin", 0}, {"drawOutline", 0}, {"hasAlreadyDied", 0},
    {"emberlashLifetimeModifier", 1}, {"smokeColumnOffsetY", -24}, {"smokeColumnMax", 7},
    {"fluidDynamicsOffsetX", 0}, {"fluidDynamicsOffsetY", 0},
};

// The body's plain first values (the interactive thing's fields it sets
// again included; the states free, Free and Grav, `state` noone).
const std::vector<Field> kBodyDefaults = {
    {"globalControllerExists", 0}, {"drawCharacterOutline", 0}, {"paused", 0}, {"inView", 1}, {"drawShadow", 0},
    {"isHidingInCoffin", 0}, {"isHidingInGrass", 0}, {"isVisible", 1}, {"collisionType", 0}, {"isThrowable", 1},
    {"forceKnockout", 0}, {"isHiddenInGrass", 0}, {"capturing", 0}, {"isEntity", 0}, {"animal", 0},
    {"isElementCapture", 0}, {"inanimate", 0}, {"isElement", 0}, {"isInteractive", 0}, {"isCheckpoint", 0},
    {"type", 1}, {"class", -1}, {"alignment", 0}, {"castSpeedOffset", 0}, {"minimumStraightDistanceStep", 0},
    {"minimumStraightDistanceStepMax", 0}, {"vine", 0}, {"sideVine", 0}, {"arrow", 0}, {"chunkObject", 0},
    {"chunkNumber", 10}, {"depthHidden", -25}, {"throwable", -4}, {"myChicken", -4}, {"currentVoice", -4},
    {"currentVoiceLine", -4}, {"key", -4}, {"keySparkle", -4}, {"myCharm", -4}, {"impaled", 0},
    {"impaledWall", -4}, {"freezeBlock", -4}, {"scaryIce", -4}, {"passableWallTest", -4},
    {"previousParent", -4}, {"glowCheck", -4}, {"myCoffin", -4}, {"stoneSkin", -4},
    {"throwCollisionTarget", -4}, {"bridgeLeft", -4}, {"bridgeRight", -4}, {"throwCollisionTargetX", -1},
    {"throwCollisionTargetY", -1}, {"imageSpeedStun", 0.2}, {"imageSpeedDeath", 0.13}, {"selfFireYOffset", 0},
    {"grappling", 0}, {"flashing", 0}, {"flashingTimerMax", 5}, {"flashingTimerMaxDefault", 5},
    {"flashingTimer", 5}, {"flashingTimerHold", 0}, {"flashingTimerHoldMax", 3},
    {"flashingTimerHoldMaxDefault", 3}, {"justLandedTimer", -1}, {"justLandedTimerMax", 4},
    {"hangingSpriteOffsetDefault", 3}, {"hangingSpriteOffset", 3}, {"capturedFireXOffset", 0},
    {"hotFireCheck", -4}, {"largeFireCheck", -4}, {"lavaCheck", -4}, {"campfire", 0}, {"launchTime", 0},
    {"launchTimeMax", 33}, {"launchTimeMaxDefault", 33}, {"launchTimerMax", 300}, {"selfFireEmbersXOffset", 0},
    {"selfFireEmbersYOffset", 0}, {"justTouchedFire", 0}, {"justTouchedFireTimer", 0},
    {"justTouchedFireTimerMax", 3}, {"parachuteTerminalVelocity", 1}, {"parachuteTerminalVelocityDefault", 1},
    {"allowSpooked", 1}, {"spooked", 0}, {"gaugeOffset", 0}, {"gaugeOffsetIntended", -19},
    {"gaugeOffsetHeld", -12}, {"gaugeOffsetDistance", -19}, {"gaugeOffsetFactor", 0.2}, {"gaugeFlashTimer", 0},
    {"gaugeFlashTimerDefault", -3}, {"gaugeFlashTimerMax", 10}, {"nightAlpha", 0}, {"nightAlphaMax", 1},
    {"nightAlphaRate", 0.1}, {"seeInDark", 1}, {"teleportTimer", -1}, {"teleportTimerMax", 10}, {"floatUp", 0},
    {"floodFloatTimer", -1}, {"floodFloatTimerMax", 20}, {"doorWaiting", 0}, {"doorTravelling", 0},
    {"doorTravellingTimer", 0}, {"doorTravellingTimerMax", 60}, {"doorFadeInTimer", -1},
    {"doorFadeInTimerMax", 10}, {"shaderReplaceColour", 0}, {"shaderColourToleranceHue", 0.1},
    {"shaderColourToleranceSaturation", 0.1}, {"shaderColourToleranceValue", 0.4},
    {"shaderColourToleranceAlpha", 1}, {"shaderUniformColourAlpha", 1}, {"shadowColour", 0},
    {"shadowWidth", 12}, {"shadowWidthDefault", 12}, {"shadowWidthFactor", 0.25}, {"shadowHeight", 2},
    {"shadowHeightDefault", 2}, {"shadowHeightFactor", 0.025}, {"shadowAlpha", 0.5}, {"shadowOffset", 0},
    {"deathSpriteDefault", -4}, {"glowTrail", 0}, {"glowTrailObject", -4}, {"glowTrailTimer", 0},
    {"glowTrailTimerMax", 2}, {"glowTrailLifetime", -1}, {"glowTrailLifetimeMax", 180},
    {"myGlowTrailAlpha", 0.8}, {"myGlowTrailAlphaRate", 0.025}, {"timeSinceLastJump", 0}, {"hsp", 0},
    {"vsp", 0}, {"vspTimer", 0}, {"vspTimerMax", 20}, {"verticalCollisionOverlay", -4}, {"forceCrouchWall", -4},
    {"forceCrouchGap", -4}, {"forceCrouchWallLine", -4}, {"forceCrouchGapLine", -4},
    {"forceCrouchGapLineSafety", -4}, {"playerMantleSafety", -4}, {"playerMantleSafetyDistance", 16},
    {"tempInvincibility", 0}, {"tempInvincibilityTimer", 0}, {"tempInvincibilityTimerKnockback", 12},
    {"tempInvincibilityTimerMax", 30}, {"mounted", 0}, {"holding", 0}, {"launched", 0}, {"captured", 0},
    {"player", 0}, {"jumpNoiseThreshold", 6}, {"weight", 2}, {"isHeavy", 1}, {"fragile", 0}, {"broken", 0},
    {"bridge", 0}, {"grass", 0}, {"wall", 0}, {"thisElement", 3}, {"bounceCount", 0}, {"maxBounce", 3},
    {"bounceFriction", -0.6}, {"knockbackBounces", 0}, {"knockbackBouncesMax", 4}, {"knockbackBounceDir", 1},
    {"carryOffsetX", 0}, {"carryOffsetY", 0}, {"myCarryOffsetX", 0}, {"myCarryOffsetY", 0},
    {"mantleOffsetX", 0}, {"mantleOffsetY", 0}, {"parent", -4}, {"tC", -4}, {"mantlingBridgeCheck", 0},
    {"bridgeParticle", -4}, {"rejuvenateParticle", -4}, {"waterfallParticle", -4}, {"hangingParticle", -4},
    {"verticalCollisionSafety", 0}, {"horizontalCollisionSafety", 0}, {"horizontalCollisionFull", 0},
    {"verticalCollisionFull", 0}, {"footstepDelayTimer", 0}, {"footstepDelayTimerMax", 3}, {"footstepDelay", 0},
    {"stun", 0}, {"stunTimer", 0}, {"stunTimerMax", 40}, {"thinkrement", 0}, {"thinkrementMax", 5},
    {"thinkrementSecond", 0}, {"bounceSound", -4}, {"waterEntrySound", -4}, {"allowMovement", 1}, {"move", 1},
    {"moveV", 0}, {"dir", 1}, {"grav", 0.6}, {"colourDefault", 16777215}, {"scary", 0}, {"inFighting", 0},
    {"attacking", 0}, {"fired", 0}, {"justAttackedTimer", -1}, {"justAttackedTimerMax", 10},
    {"moveSpeedDefault", 0}, {"moveSpeedWalk", 2}, {"moveSpeed", 0}, {"moveSpeedIntended", 0},
    {"previousMoveSpeedIntended", 0}, {"onElevator", 0}, {"elevatorPositionCheck", 0},
    {"verticalSpeedIntended", 0}, {"moveSpeedLerp", 0.1}, {"moveSpeedLerpDefault", 0.1}, {"moveSpeedSprint", 3},
    {"moveSpeedSprintLerp", 0.025}, {"moveSpeedSprintLerpDefault", 0.025}, {"moveSpeedCrawl", 1},
    {"moveSpeedCrawlDefault", 1}, {"moveSpeedPanic", 2}, {"moveSpeedSlipping", 10}, {"moveSpeedCurrent", 0},
    {"moveSpeedPrevious", 0}, {"movePrevious", 1}, {"currentMove", 0}, {"nextMove", 0}, {"sprintSkid", 0.05},
    {"walkSkid", 1}, {"forceSkid", 0}, {"skidThreshold", 2}, {"allowSprinting", 1}, {"sprinting", 0},
    {"wasSprinting", 0}, {"sprintTimer", 0}, {"sprintTimerMax", 40}, {"crouching", 0}, {"crouchTimer", 0},
    {"crouchTimerMax", 6}, {"forceCrouch", 0}, {"sliding", 0}, {"mantling", 0}, {"mantlingDown", 0},
    {"mantleTimer", 0}, {"hanging", 0}, {"hangingTimer", 0}, {"hangingTimerMax", 60}, {"mantlingY", 0},
    {"mantlingOriginX", 0}, {"mantlingOriginY", 0}, {"mantlingDestinationX", 0}, {"mantlingDestinationY", 0},
    {"slipping", 0}, {"swimming", 0}, {"canStand", 1}, {"skidding", 0}, {"skiddingCooldown", 0},
    {"skiddingSprite", 0}, {"skiddingTimer", 0}, {"skiddingTimerMax", 30}, {"splashParticle", -4},
    {"knockedOver", 0}, {"knockedOverRotate", 0}, {"climbing", 0}, {"climbingVine", -4},
    {"climbingReattachTimer", 0}, {"climbingReattach", 0}, {"climbingReattachDir", 1}, {"allowTurn", 1},
    {"sizzling", 0}, {"carrying", 0}, {"allowJumping", 1}, {"jumping", 0}, {"jumpSpeedDefault", 8.6},
    {"jumpSpeed", 8.6}, {"allowJumpBuffer", 0}, {"jumpBuffer", 0}, {"jumps", 0}, {"jumpsMax", 1},
    {"jumpTimer", 0}, {"jumpTimerMax", 30}, {"onLand", 1}, {"jumpAttempts", 0}, {"jumpSafety", 0},
    {"jumpSafetyTimer", 0}, {"jumpSafetyTimerMax", 6}, {"jumpHoldTimer", -1}, {"jumpHoldTimerMax", 16},
    {"jumpHoldTimerGrid", 4}, {"jumpHoldTimerMaxDefault", 16}, {"jumpOverLedge", 0}, {"breakSpeedDefault", 10},
    {"breakSpeed", 10}, {"breakable", 0}, {"canBreak", 0}, {"dropDistance", 0}, {"safeDropDistance", 96},
    {"dropDistanceIsSafe", 1}, {"dropDistanceDraw", 0}, {"hC", -4}, {"vC", -4}, {"vCR", -4},
    {"verticalCollisionOther", -4}, {"verticalCollisionLeft", 0}, {"verticalCollisionRight", 1},
    {"verticalCollisionPrevious", -4}, {"verticalCollisionPreviousTop", -1}, {"waterCollision", -4},
    {"jumpCollision", -4}, {"verticalCollisionAdjustment", 0}, {"dropCheck", -4}, {"patrolOnIce", 0},
    {"imageSpeedDefault", 0.1}, {"mantlingSpeed", 0.1}, {"deathSpeed", 0.1}, {"silhouetteShade", 0},
    {"distanceToNearestFire", 1000}, {"hp", 100}, {"hpDefault", 100}, {"npc", 0}, {"ally", 0}, {"dead", 0},
    {"sight", 1}, {"hearing", 1}, {"normal", 0}, {"fast", 0}, {"ranged", 0}, {"heavy", 0}, {"demon", 0},
    {"state", -4}, {"bodyState", 0}, {"movementState", 0}, {"verticalState", 1}, {"intendedTurnDirection", 0},
    {"movementPositionSpeed", 1}, {"yOffset", 0}, {"shadowYOffset", 0}, {"timeDead", 0}, {"timeDeadMax", 30},
    {"tryToWakeUp", 0}, {"wakeUp", 0}, {"flammable", 1}, {"onFire", 0}, {"temperatureDefault", 0},
    {"temperatureMax", 100}, {"temperatureMin", -100}, {"temperature", 0}, {"tempGaugeRate", 0.11},
    {"temperatureRate", 0.8}, {"temperatureRateCold", 0.1}, {"temperatureRatioIce", 0.7},
    {"temperatureRateDefault", 0.8}, {"coldRate", 0.05}, {"hasSelfFire", 0}, {"selfFire", -4},
    {"selfFireEmbers", -4}, {"fireImageIndex", 0}, {"selfFireXOffset", 0}, {"burnTimer", 0},
    {"burnTimerMax", 360}, {"burnTimerMaxDefault", 360}, {"fuel", 360}, {"fuelDefault", 360}, {"burnt", 0},
    {"touchingFireHalf", -4}, {"touchingFire", -4}, {"torch", -4}, {"oxygenMax", 100},
    {"oxygenMaxDefault", 100}, {"oxygen", 100}, {"oxygenRate", 0.2}, {"oxygenRateDefault", 0.2}, {"frozen", 0},
    {"partiallyFrozen", 0}, {"frozenParent", -4}, {"waterTimer", 0}, {"waterTimerMax", 15},
    {"waterSwimTimer", 0}, {"waterSwimTimerMax", 60}, {"waterSpriteTimerMax", 16}, {"waterSpriteTimer", -1},
    {"bubbleTimer", 0}, {"bubble", -4}, {"myEntanglingVine", -4}, {"bobcatsCanSwim", 1},
    {"bobcatsDetectAllies", 1}, {"deathCount", 0}, {"detectedCount", 0},
};

// Each checkpoint copy, its quicksave copy and its source (a field, a
// built-in variable, or "=" and a constant).
struct Copy {
  const char* checkpoint;
  const char* quicksave;
  const char* source;
};
const std::vector<Copy> kSnapshotCopies = {
      {"save_deathCount", "quicksave_deathCount", "deathCount"},
      {"save_detectedCount", "quicksave_detectedCount", "detectedCount"},
      {"save_horizontalCollision", "quicksave_horizontalCollision", "hC"},
      {"save_verticalCollision", "quicksave_verticalCollision", "vC"},
      {"save_verticalCollisionLeft", "quicksave_verticalCollisionLeft", "verticalCollisionLeft"},
      {"save_verticalCollisionRight", "quicksave_verticalCollisionRight", "verticalCollisionRight"},
      {"save_waterCollision", "quicksave_waterCollision", "waterCollision"},
      {"save_jumpCollision", "quicksave_jumpCollision", "jumpCollision"},
      {"save_horizontalCollisionSafety", "quicksave_horizontalCollisionSafety", "horizontalCollisionSafety"},
      {"save_verticalCollisionSafety", "quicksave_verticalCollisionSafety", "verticalCollisionSafety"},
      {"save_horizontalCollisionFull", "quicksave_horizontalCollisionFull", "horizontalCollisionFull"},
      {"save_verticalCollisionFull", "quicksave_verticalCollisionFull", "verticalCollisionFull"},
      {"save_verticalCollisionAdjustment", "quicksave_verticalCollisionAdjustment", "verticalCollisionAdjustment"},
      {"save_dropCheck", "quicksave_dropCheck", "dropCheck"},
      {"save_parent", "quicksave_parent", "parent"},
      {"save_temperature", "quicksave_temperature", "temperature"},
      {"save_isThrowable", "quicksave_isThrowable", "isThrowable"},
      {"save_holding", "quicksave_holding", "holding"},
      {"save_isEntity", "quicksave_isEntity", "isEntity"},
      {"save_isElement", "quicksave_isElement", "isElement"},
      {"save_isInteractive", "quicksave_isInteractive", "isInteractive"},
      {"save_launched", "quicksave_launched", "launched"},
      {"save_vspTimer", "quicksave_vspTimer", "vspTimer"},
      {"save_skidding", "quicksave_skidding", "skidding"},
      {"save_skiddingCooldown", "quicksave_skiddingCooldown", "skiddingCooldown"},
      {"save_onFire", "quicksave_onFire", "onFire"},
      {"save_hasSelfFire", "quicksave_hasSelfFire", "hasSelfFire"},
      {"save_burnTimer", "quicksave_burnTimer", "burnTimer"},
      {"save_burnt", "quicksave_burnt", "burnt"},
      {"save_mantlingDestinationX", "quicksave_mantlingDestinationX", "mantlingDestinationX"},
      {"save_mantlingDestinationY", "quicksave_mantlingDestinationY", "mantlingDestinationY"},
      {"save_mantlingOriginX", "quicksave_mantlingOriginX", "mantlingOriginX"},
      {"save_mantlingOriginY", "quicksave_mantlingOriginY", "mantlingOriginY"},
      {"save_jumpAttempts", "quicksave_jumpAttempts", "jumpAttempts"},
      {"save_mask_index", "quicksave_mask_index", "mask_index"},
      {"save_oxygen", "quicksave_oxygen", "oxygen"},
      {"save_stun", "quicksave_stun", "stun"},
      {"save_stunTimer", "quicksave_stunTimer", "stunTimer"},
      {"save_selfFireEmbers", "quicksave_selfFireEmbers", "selfFireEmbers"},
      {"saveHP", "quicksaveHP", "hp"},
      {"save_removed", "quicksave_removed", "removed"},
      {"save_x", "quicksave_x", "x"},
      {"save_y", "quicksave_y", "y"},
      {"save_broken", "quicksave_broken", "broken"},
      {"save_bounceCount", "quicksave_bounceCount", "bounceCount"},
      {"save_hsp", "quicksave_hsp", "hsp"},
      {"save_vsp", "quicksave_vsp", "vsp"},
      {"save_key", "quicksave_key", "key"},
      {"save_impaled", "quicksave_impaled", "impaled"},
      {"save_alignment", "quicksave_alignment", "alignment"},
      {"save_isHidingInCoffin", "quicksave_isHidingInCoffin", "isHidingInCoffin"},
      {"save_myCoffin", "quicksave_myCoffin", "myCoffin"},
      {"save_depth", "quicksave_depth", "depth"},
      {"save_drips", "quicksave_drips", "drips"},
      {"save_dripsLifetime", "quicksave_dripsLifetime", "=0"},
      {"save_bodyState", "quicksave_bodyState", "bodyState"},
      {"save_movementState", "quicksave_movementState", "movementState"},
      {"save_verticalState", "quicksave_verticalState", "verticalState"},
      {"save_moveSpeedIntended", "quicksave_moveSpeedIntended", "moveSpeedIntended"},
      {"save_intendedTurnDirection", "quicksave_intendedTurnDirection", "=0"},
      {"save_movementPositionX", "quicksave_movementPositionX", "x"},
      {"save_movementPositionY", "quicksave_movementPositionY", "y"},
      {"save_movementPositionSpeed", "quicksave_movementPositionSpeed", "=1"},
      {"save_horizontalCollisionFirstCheck", "quicksave_horizontalCollisionFirstCheck", "horizontalCollisionFirstCheck"},
      {"save_verticalCollisionFirstCheck", "quicksave_verticalCollisionFirstCheck", "verticalCollisionFirstCheck"},
      {"save_horizontalCollisionNext", "quicksave_horizontalCollisionNext", "horizontalCollisionNext"},
      {"save_verticalCollisionNext", "quicksave_verticalCollisionNext", "verticalCollisionNext"},
      {"save_colour", "quicksave_colour", "colour"},
      {"save_fuel", "quicksave_fuel", "fuel"},
      {"save_spooked", "quicksave_spooked", "spooked"},
      {"save_doorTravellingTimer", "quicksave_doorTravellingTimer", "doorTravellingTimer"},
      {"save_doorTravellingTimerMax", "quicksave_doorTravellingTimerMax", "doorTravellingTimerMax"},
      {"save_freezeBlock", "quicksave_freezeBlock", "freezeBlock"},
};

class BodyFields : public ::testing::Test, public BodyWorld {
 protected:
  BodyFields() : BodyWorld({"obj_dirt"}) {
    w.AddObject(ObjectSpec{.name = "obj_test_interactive", .parent = "obj_interactive", .depth = -32});
    // A thing whose own create skips the inherited one (as the readables do).
    w.AddObject(ObjectSpec{.name = "obj_test_readable", .parent = "obj_interactive"});
    w.FakeEvent("obj_test_readable", "Create", "0", [](Ctx& c) { c[v::type] = 5; });
    w.AddObject(ObjectSpec{.name = "obj_test_deep_body", .parent = "obj_throwable", .sprite = "spr_test_body",
                           .depth = -7});
  }
  void SetUp() override {
    ASSERT_TRUE(Start());
    w.SetGlobal(v::surfaceCollisions, 1);
    w.SetGlobal(v::characterOutlines, 1);
    w.SetGlobal(v::minimumStraightDistance, 40);
  }
};

TEST_F(BodyFields, AnInteractiveThingThatIsNoBodyHasTheInteractiveDefaults) {
  w.SetGlobal(v::enableCharms, 0);
  CInstance* thing = w.Create("obj_test_interactive", 50, 60);
  for (const Field& f : kInteractiveDefaults) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(w.Var(thing, f.name), f.value);
  }
  EXPECT_EQ(w.Get(thing, v::mySubtitleText), Val(""));
  EXPECT_EQ(w.Get(thing, bv::image_speed), 0) << "an interactive thing does not animate by itself";
  EXPECT_EQ(w.Get(thing, v::imageSpeedPause), 0);
  EXPECT_EQ(w.Get(thing, v::drawCharacterOutlineColour), 25 + 23 * 256 + 27 * 65536);
  EXPECT_EQ(w.Get(thing, v::depthDeath), -32) << "the object's own depth";
  EXPECT_EQ(w.Get(thing, v::surfaceCollisions), 1);
  EXPECT_EQ(w.Get(thing, v::characterOutline), 1);
  // The copies do not follow the globals afterwards.
  w.SetGlobal(v::enableCharms, 1);
  EXPECT_EQ(w.Get(thing, v::enableCharms), 0);
  // Tests of kind answer false without error.
  EXPECT_FALSE(truthy(w.Get(thing, v::npc)) || truthy(w.Get(thing, v::player)) || truthy(w.Get(thing, v::holding)));

  CInstance* readable = w.Create("obj_test_readable", 0, 0);
  for (const char* name : {"npc", "bodyState", "movementState", "hasAlreadyDied", "dir"}) {
    EXPECT_FALSE(w.IsSet(readable, name)) << name << ": a create without the inherited one sets none of them";
  }
}

TEST_F(BodyFields, ABodyHasEveryPlainDefault) {
  CInstance* body = Body(100, 200);
  for (const Field& f : kBodyDefaults) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(w.Var(body, f.name), f.value);
  }
  // What the body changes of the interactive thing's values.
  EXPECT_EQ(w.Get(body, bv::image_speed), static_cast<float>(0.1)) << "kept in single precision";
  EXPECT_EQ(w.Get(body, v::state), k::noone);
  EXPECT_EQ(w.Get(body, v::bodyState), 0);
  EXPECT_EQ(w.Get(body, v::movementState), 0);
  EXPECT_EQ(w.Get(body, v::verticalState), 1);
  EXPECT_EQ(w.Get(body, v::grav), 0.6);
  EXPECT_EQ(w.Get(body, v::bubbleTimerMax), 110);
  EXPECT_EQ(w.Get(body, v::bubbleTimerMaxDefault), 110);
  EXPECT_EQ(w.Get(body, v::tempGaugeTarget), 0);
  // Fields of the interactive thing that the body keeps.
  EXPECT_EQ(w.Get(body, v::depthHolding), -33);
  EXPECT_EQ(w.Get(body, v::open), 1);
  EXPECT_EQ(w.Get(body, v::drips), k::noone);
  EXPECT_EQ(w.Get(body, v::hasAlreadyDied), 0);
}

TEST_F(BodyFields, ComputedDefaultsCopyTheInstanceAtCreation) {
  CInstance* body = w.Create("obj_test_deep_body", 100, 200);
  const double x = 100, y = 200;
  struct Case {
    const char* name;
    Val expected;
  };
  const Val sprite = w.SpriteIndex("spr_test_body");
  const std::vector<Case> cases = {
      {"depthDefault", -7},
      {"depthDeath", -7},
      {"idleSprite", sprite},
      {"currentSprite", sprite},
      {"flashingIndex", 0},
      {"thinkrementSecondMax", 60},
      {"climbingReattachX", x},
      {"movementPositionX", x},
      {"movementPositionY", y},
      {"horizontalCollisionNext", x},
      {"verticalCollisionNext", x},
      {"collisionSide", x + 7},
      {"collisionSideOther", x - 8},
      {"verticalCollisionSide", x + 7},
      {"shadowEdgeLeft", x - 12},
      {"shadowEdgeRight", x + 12},
      {"useMinimumStraightDistance", 40},
      {"glowSprite", w.SpriteIndex("spr_fire_glow_256")},
      {"lightGlowSprite", w.SpriteIndex("spr_light_lowres_levels")},
      {"chunkSpriteIndex", w.SpriteIndex("spr_bridge_chunk")},
      {"fireSpriteScripted", w.SpriteIndex("sprFire")},
      {"collisionObject", w.ObjectIndex("obj_wall")},
      {"fireType", w.ObjectIndex("obj_fire")},
      {"colour", 16777215},
      {"colourDefault", 16777215},
      {"flashingColour", 255 + 150 * 256},
      {"gaugeBorderCold", 125 + 221 * 256 + 252 * 65536},
      {"gaugeBorderHot", 4235519},
      {"shaderColourIn", 168 + 16 * 256 + 16 * 65536},
      {"shaderColourOut", 186 + 3 * 256 + 232 * 65536},
      {"shaderColourBlindOut", 186 + 3 * 256 + 232 * 65536},
      {"glowTrailColour", 255 * 256 + 149 * 65536},
      {"glowTrailColourDefault", 255 * 256 + 149 * 65536},
      {"burntColour", 60},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(w.Var(body, k.name), k.expected);
  }
}


TEST_F(BodyFields, TheShaderHandlesAreLookedUpOncePerBody) {
  const std::vector<BuiltinCall>& lookUps = w.SpyBuiltin("shader_get_uniform");
  CInstance* body = Body(100, 200);
  ASSERT_EQ(lookUps.size(), 4u);
  const std::vector<std::pair<const char*, const char*>> handles = {
      {"hnd_colorIn", "colorIn"}, {"hnd_colorOut", "colorOut"}, {"hnd_colorTolerance", "colorTolerance"},
      {"hnd_blend", "blend"}};
  for (size_t i = 0; i < handles.size(); ++i) {
    SCOPED_TRACE(handles[i].first);
    EXPECT_EQ(lookUps[i].args[0], Val(sh::shColorReplaceBlend));
    EXPECT_EQ(lookUps[i].args[1], Val(handles[i].second));
    EXPECT_EQ(w.Var(body, handles[i].first), lookUps[i].result);
  }
}

TEST_F(BodyFields, TheFirstWallProbesLook32PixelsRightOfTheOrigin) {
  // The body at (200, 200) covers 192..207 x 192..207: the vertical probe is
  // the point (232, 208), the horizontal one (232, 192).
  struct Case {
    const char* name;
    const char* object;
    double wallX, wallY;
    bool vertical, horizontal;
  };
  const std::vector<Case> cases = {
      {"no wall", nullptr, 0, 0, false, false},
      {"a wall under the vertical probe only", "obj_wall", 232, 224, true, false},
      {"a wall over both points", "obj_wall", 232, 200, true, true},
      {"a wall at the horizontal point only", "obj_wall", 232, 177, false, true},
      {"a child of obj_wall counts", "obj_dirt", 232, 224, true, false},
      {"a wall 33 pixels right is missed", "obj_wall", 265, 200, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* wall = k.object != nullptr ? Wall(k.wallX, k.wallY, k.object) : nullptr;
    CInstance* body = Body(200, 200);
    const Val wallId = wall != nullptr ? Val(Id(wall)) : Val(k::noone);
    EXPECT_EQ(w.Get(body, v::verticalCollisionFirstCheck), k.vertical ? wallId : Val(k::noone));
    EXPECT_EQ(w.Get(body, v::horizontalCollisionFirstCheck), k.horizontal ? wallId : Val(k::noone));
    EXPECT_EQ(w.Get(body, v::save_verticalCollisionFirstCheck), w.Get(body, v::verticalCollisionFirstCheck));
    EXPECT_EQ(w.Get(body, v::quicksave_horizontalCollisionFirstCheck),
              w.Get(body, v::horizontalCollisionFirstCheck));
    w.Call("instance_destroy", {Id(body)});
    if (wall != nullptr) w.Call("instance_destroy", {Id(wall)});
    w.Step();
  }
}

TEST_F(BodyFields, EachBodyDrawsOneOfTheThreeFireSprites) {
  const std::set<double> sprites = {double(w.SpriteIndex("spr_fire_new_twotone")),
                                    double(w.SpriteIndex("spr_fire_new2_twotone")),
                                    double(w.SpriteIndex("spr_fire_new3_twotone"))};
  std::set<double> seen;
  for (int i = 0; i < 60; ++i) {
    CInstance* body = Body(20 * i, 300);
    const double sprite = w.Get(body, v::selfFireSprite).num();
    EXPECT_EQ(sprites.count(sprite), 1u);
    EXPECT_EQ(w.Get(body, v::fireTypeSprite), sprite);
    seen.insert(sprite);
  }
  EXPECT_EQ(seen, sprites) << "60 bodies show all three fire animations";
}

TEST_F(BodyFields, EverySnapshotCopyHoldsTheCreationState) {
  CInstance* body = w.Create("obj_test_deep_body", 120, 140);
  for (const Copy& copy : kSnapshotCopies) {
    SCOPED_TRACE(copy.checkpoint);
    const std::string source = copy.source;
    const Val expected = source[0] == '=' ? Val(std::stod(source.substr(1))) : w.Var(body, source);
    EXPECT_EQ(w.Var(body, copy.checkpoint), expected);
    EXPECT_EQ(w.Var(body, copy.quicksave), expected);
  }
  EXPECT_EQ(w.Get(body, v::save_x), 120);
  EXPECT_EQ(w.Get(body, v::quicksave_y), 140);
  EXPECT_EQ(w.Get(body, v::saveHP), 100);
  EXPECT_EQ(w.Get(body, v::quicksaveHP), 100);
  EXPECT_EQ(w.Get(body, v::save_depth), -7);
  EXPECT_EQ(w.Get(body, v::save_horizontalCollision), k::noone) << "the copy of hC";
  EXPECT_EQ(w.Get(body, v::save_verticalCollision), k::noone) << "the copy of vC";
  EXPECT_EQ(w.Get(body, v::save_verticalState), 1);
  EXPECT_EQ(w.Get(body, v::save_oxygen), 100);
  EXPECT_EQ(w.Get(body, v::quicksave_fuel), 360);
}

}  // namespace
}  // namespace kv::game::test
