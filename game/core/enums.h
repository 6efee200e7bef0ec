// The game's numbered states, with the names the game's descriptions give
// them. Values are reals, like every number of game code. Game issues add
// the states their code names; keep each group in one namespace, in
// numeric order.
#pragma once

namespace kv::game::enums {

// bodyState of every physical body (changed only through its entry routine).
namespace body_state {
inline constexpr double kFree = 0;
inline constexpr double kJumping = 1;
inline constexpr double kSwimming = 2;
inline constexpr double kMantling = 3;
inline constexpr double kHanging = 4;
inline constexpr double kClimbing = 5;
inline constexpr double kAttacking = 6;
inline constexpr double kAttackingCooldown = 7;
inline constexpr double kAiming = 8;
inline constexpr double kFiring = 9;
inline constexpr double kThrowing = 10;
inline constexpr double kSheathing = 11;
inline constexpr double kUnsheathing = 12;
inline constexpr double kSkidding = 13;
inline constexpr double kTurning = 14;
inline constexpr double kDead = 15;
inline constexpr double kSleepFall = 16;
inline constexpr double kSleepWake = 17;
inline constexpr double kImpaled = 18;
inline constexpr double kStunned = 19;
inline constexpr double kWallClimbing = 20;
inline constexpr double kCrouching = 21;
inline constexpr double kProwling = 22;
inline constexpr double kBackingAway = 23;
inline constexpr double kHeld = 24;
inline constexpr double kCaptured = 25;
inline constexpr double kDoorWaiting = 26;
inline constexpr double kDoorTravelling = 27;
inline constexpr double kPullingDown = 28;
inline constexpr double kGrappling = 29;
inline constexpr double kTransplanting = 30;
inline constexpr double kDroppingDown = 31;
inline constexpr double kSliding = 32;
inline constexpr double kFrozen = 33;
inline constexpr double kUnderhang = 34;
inline constexpr double kHornblowing = 35;
inline constexpr double kBreathingFire = 36;
// The boss's own states.
inline constexpr double kBossJumpStart = 41;
inline constexpr double kBossJumpLand = 42;
inline constexpr double kBossFallLand = 44;
inline constexpr double kBossFallStunLandStart = 46;
inline constexpr double kBossFallStunLandLoop = 47;
inline constexpr double kBossFallStunLandEnd = 48;
inline constexpr double kBossIdleThrow = 49;
inline constexpr double kBossDyingLoop = 53;
inline constexpr double kBossDeathEnd = 54;
}  // namespace body_state

// movementState of a body: how its horizontal speed is driven.
namespace movement_state {
inline constexpr double kFree = 0;
inline constexpr double kMaintain = 1;
inline constexpr double kTarget = 2;
inline constexpr double kDecay = 3;
inline constexpr double kPosition = 4;
inline constexpr double kGrapple = 5;
inline constexpr double kLock = 6;
}  // namespace movement_state

// verticalState of a body: how its vertical motion is driven.
namespace vertical_state {
inline constexpr double kFree = 0;
inline constexpr double kGrav = 1;
inline constexpr double kTarget = 2;
inline constexpr double kMaintain = 3;
inline constexpr double kSwimming = 4;
inline constexpr double kLock = 5;
}  // namespace vertical_state

// An NPC's awareness (its `state`; noone on bodies that have none).
namespace awareness {
inline constexpr double kIdle = 0;
inline constexpr double kPatrol = 1;
inline constexpr double kSurprise = 2;
inline constexpr double kPanic = 3;
inline constexpr double kSuspicious = 4;
inline constexpr double kAlert = 5;
inline constexpr double kSearch = 6;
inline constexpr double kFollow = 7;
inline constexpr double kSleep = 10;
}  // namespace awareness

// The kind of an NPC (its `class`).
namespace npc_class {
inline constexpr double kNone = -1;
inline constexpr double kGuard = 0;
inline constexpr double kArcher = 1;
inline constexpr double kBobcat = 2;
inline constexpr double kHeavy = 3;
inline constexpr double kDemon = 4;
inline constexpr double kBoss = 5;
inline constexpr double kAllyVillager = 6;
}  // namespace npc_class

// The interaction type of interactive things (their `type`).
namespace interaction_type {
inline constexpr double kNotInteractive = -1;
inline constexpr double kSpecial = 0;
inline constexpr double kCarry = 1;
inline constexpr double kSwitch = 2;
inline constexpr double kCoffin = 3;
inline constexpr double kDoor = 4;
inline constexpr double kRead = 5;
}  // namespace interaction_type

// Per-player option codes (oneHandedMode, autoJump, alternateAimMode, stickSwap).
namespace player_option {
inline constexpr double kNobody = 0;
inline constexpr double kPlayer1 = 1;
inline constexpr double kPlayer2 = 2;
inline constexpr double kBoth = 3;
}  // namespace player_option

// roomType.
namespace room_type {
inline constexpr double kVillage = 0;
inline constexpr double kForest = 1;
inline constexpr double kCave = 2;
inline constexpr double kMountains = 3;
inline constexpr double kCity = 4;
inline constexpr double kPalace = 5;
}  // namespace room_type

// Elements.
namespace element {
inline constexpr double kFire = 0;
inline constexpr double kWater = 1;
inline constexpr double kEarth = 2;
}  // namespace element

// Audio groups of the NPC voices (audio_npc_*), by the archive's group index.
namespace audio_group {
inline constexpr double kNpcFast = 1;
inline constexpr double kNpcFemale = 3;
inline constexpr double kNpcDemon = 4;
}  // namespace audio_group

// MenuId: the open menu (global currentMenu, previousMenu).
namespace menu_id {
inline constexpr double kTitle = 1;
inline constexpr double kPause = 2;
inline constexpr double kAbilities = 8;
inline constexpr double kVideoOptions = 11;
inline constexpr double kControlsOptions = 13;
inline constexpr double kGameplayOptions = 14;
inline constexpr double kReload = 22;
inline constexpr double kConfirm = 24;
}  // namespace menu_id

}  // namespace kv::game::enums
