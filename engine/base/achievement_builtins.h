// The achievement and cloud built-ins. This platform has no achievement
// service and no cloud store: achievements are never available, posts do
// nothing and return 0, and the cloud built-ins check their arguments and
// return the id the next asynchronous request will get, with no event ever
// following.
//
// The runner's built-in registrar registers these routines in its own order
// (interleaved with the platform stubs); AchievementBuiltins_Register is the
// plain list for hosts and tests.
#pragma once
#include <cstdint>

#include "engine/core/builtin_function.h"

namespace kv {

// False on this platform, and never changed.
bool Achievements_Available();

// Where the cloud built-ins read the id of the next asynchronous request
// (the request list owns the counter; it is read, not advanced). Until the
// list installs its peek, the id is 0. Null restores that default.
using NextRequestIdPeek = int32_t (*)();
void Cloud_SetNextRequestIdSource(NextRequestIdPeek peek);

// Routines (the Tarnwick_ names share them).
KV_BUILTIN(F_AchievementPost);
KV_BUILTIN(F_AchievementPostScore);
KV_BUILTIN(F_AchievementIncrement);
KV_BUILTIN(F_AchievementAvailable);
KV_BUILTIN(F_AchievementEvent);
KV_BUILTIN(F_CloudFileSave);
KV_BUILTIN(F_CloudStringSave);
KV_BUILTIN(F_CloudSynchronise);

// Registers, in this order: Tarnwick_PostAchievement, Tarnwick_PostScore,
// Tarnwick_AchievementsAvailable, achievement_available,
// achievement_post_score, achievement_post, achievement_increment,
// achievement_event (argc as declared, flag 0); cloud_file_save,
// cloud_string_save (2, flag 1), cloud_synchronise (0, flag 1).
void AchievementBuiltins_Register();

}  // namespace kv
