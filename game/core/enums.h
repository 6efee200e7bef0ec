// The game's numbered states, with the names the game's descriptions give
// them. Values are reals, like every number of game code. Game issues add
// the states their code names; keep each group in one namespace, in
// numeric order.
#pragma once

namespace kv::game::enums {

// bodyState of every physical body (changed only through its entry routine).
namespace body_state {
inline constexpr double kFree = 0;
inline constexpr double kMantling = 3;
inline constexpr double kHanging = 4;
inline constexpr double kDead = 15;
inline constexpr double kSleepFall = 16;
inline constexpr double kSleepWake = 17;
inline constexpr double kStunned = 19;
inline constexpr double kCrouching = 21;
inline constexpr double kHeld = 24;
inline constexpr double kDoorWaiting = 26;
inline constexpr double kDoorTravelling = 27;
inline constexpr double kPullingDown = 28;
inline constexpr double kDroppingDown = 31;
inline constexpr double kSliding = 32;
inline constexpr double kUnderhang = 34;
inline constexpr double kBossDyingLoop = 53;
}  // namespace body_state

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

}  // namespace kv::game::enums
