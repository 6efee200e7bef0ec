// Store statistics and achievements. Every operation but Steam_StatsReady
// answers 0 without calling the client until the statistics have arrived.
// Each accepted change marks a store pending; Steam_Update issues one store
// for all changes since the last accepted one.
#pragma once
#include <cstdint>

#include "platform/store/store_client.h"

namespace kv {

double Steam_SetAchievement(const char* name);
double Steam_ClearAchievement(const char* name);
double Steam_GetAchievement(const char* name);
double Steam_SetStatInt(const char* name, int32_t value);
double Steam_SetStatFloat(const char* name, double value);
double Steam_SetStatAvgRate(const char* name, double count, double period);
double Steam_GetStatInt(const char* name);
double Steam_GetStatFloat(const char* name);
double Steam_GetStatAvgRate(const char* name);
double Steam_ResetAllStats(bool achievementsToo);
double Steam_StatsReady();

// Start-up / shutdown steps and the per-frame parts, called by the start-up layer.
void Steam_UserStats_Init();
void Steam_UserStats_Shutdown();
void Steam_UserStats_Notify(const StoreNotice& notice);
void Steam_UserStats_StorePending();
bool Steam_UserStats_IsStorePending();

}  // namespace kv
