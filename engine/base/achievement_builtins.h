// The achievement and cloud built-ins. This platform has no achievement
// service and no cloud store: achievements are never available, posts do
// nothing and return 0, and the cloud built-ins check their arguments and
// return the id the next asynchronous request will get, with no event ever
// following.
//
// The runner's built-in registrar registers these rows in its own order
// (interleaved with the platform stubs); AchievementBuiltins_Register is the
// plain list for tests.
#pragma once
#include <cstdint>
#include <span>

#include "engine/core/builtin_function.h"

namespace kv {

// False on this platform, and never changed.
bool Achievements_Available();

// Where the cloud built-ins read the id of the next asynchronous request
// (the request list owns the counter; it is read, not advanced). Until the
// list installs its peek, the id is 0. Null restores that default.
using NextRequestIdPeek = int32_t (*)();
void Cloud_SetNextRequestIdSource(NextRequestIdPeek peek);

// The rows of the achievement built-ins (Tarnwick_PostAchievement,
// Tarnwick_PostScore, Tarnwick_AchievementsAvailable, achievement_available,
// achievement_post_score, achievement_post, achievement_increment,
// achievement_event; flag 0) and of the cloud built-ins (cloud_file_save,
// cloud_string_save, cloud_synchronise; flag 1), which the runner's
// registrar places among its platform stubs.
std::span<const BuiltinRow> AchievementBuiltins_Rows();
std::span<const BuiltinRow> CloudBuiltins_Rows();
// Registers both, achievements first (tests).
void AchievementBuiltins_Register();

}  // namespace kv
