#include "engine/services/store/store_stats.h"

#include "engine/services/store/store_leaderboards.h"
#include "engine/services/store/store_startup.h"

namespace kv {

namespace {

bool g_statsReceived = false;
bool g_storePending = false;
bool g_handlersRegistered = false;

bool ThisGame(uint64_t gameId) { return gameId == static_cast<uint64_t>(Store_Client().AppId()); }

double Change(bool accepted) {
  if (!accepted) return 0.0;
  g_storePending = true;
  return 1.0;
}

}  // namespace

void Steam_UserStats_Init() {
  g_handlersRegistered = true;
  Steam_Leaderboards_Init();
  g_statsReceived = false;
  g_storePending = false;
  Store_Client().RequestCurrentStats();  // the outcome arrives as a notification
}

void Steam_UserStats_Shutdown() {
  g_handlersRegistered = false;
  Steam_Leaderboards_Shutdown();
  g_statsReceived = false;
  g_storePending = false;
}

void Steam_UserStats_Notify(const StoreNotice& n) {
  if (!g_handlersRegistered || !ThisGame(n.gameId)) return;
  tagIConsole& con = Store_Console();
  switch (n.kind) {
    case StoreNotification::StatsReceived:
      if (n.result == 1) {
        con.Output("Received stats and achievements from Steam\n");
        g_statsReceived = true;
      } else {
        con.Output("RequestStats - failed: %d\n", n.result);
      }
      break;
    case StoreNotification::StatsStored:
      if (n.result == 1) {
        con.Output("StoreStats - success\n");
      } else if (n.result == 8) {
        con.Output("StoreStats - some failed to validate\n");
      } else {
        con.Output("Error storing stats\n");
      }
      break;
    case StoreNotification::AchievementStored:
      con.Output("achievement store SUCCESS\n");
      break;
    default:
      break;
  }
}

void Steam_UserStats_StorePending() {
  if (!g_statsReceived || !g_storePending) return;
  Store_Console().Output("StoreStats called\n");
  if (Store_Client().StoreStats()) g_storePending = false;
}

bool Steam_UserStats_IsStorePending() { return g_storePending; }

double Steam_SetAchievement(const char* name) {
  return g_statsReceived ? Change(Store_Client().SetAchievement(name)) : 0.0;
}
double Steam_ClearAchievement(const char* name) {
  return g_statsReceived ? Change(Store_Client().ClearAchievement(name)) : 0.0;
}
double Steam_GetAchievement(const char* name) {
  if (!g_statsReceived) return 0.0;
  bool unlocked = false;
  return Store_Client().GetAchievement(name, &unlocked) && unlocked ? 1.0 : 0.0;
}
double Steam_SetStatInt(const char* name, int32_t value) {
  return g_statsReceived ? Change(Store_Client().SetStatInt(name, value)) : 0.0;
}
double Steam_SetStatFloat(const char* name, double value) {
  return g_statsReceived ? Change(Store_Client().SetStatFloat(name, static_cast<float>(value))) : 0.0;
}
double Steam_SetStatAvgRate(const char* name, double count, double period) {
  return g_statsReceived ? Change(Store_Client().UpdateAvgRateStat(name, static_cast<float>(count), period)) : 0.0;
}
double Steam_GetStatInt(const char* name) {
  if (!g_statsReceived) return 0.0;
  int32_t v = 0;
  return Store_Client().GetStatInt(name, &v) ? static_cast<double>(v) : 0.0;
}
double Steam_GetStatFloat(const char* name) {
  if (!g_statsReceived) return 0.0;
  float v = 0.0f;
  return Store_Client().GetStatFloat(name, &v) ? static_cast<double>(v) : 0.0;
}
double Steam_GetStatAvgRate(const char* name) { return Steam_GetStatFloat(name); }
double Steam_ResetAllStats(bool achievementsToo) {
  if (!g_statsReceived) return 0.0;
  Store_Client().ResetAllStats(achievementsToo);
  g_storePending = true;
  return 1.0;
}
double Steam_StatsReady() { return g_statsReceived ? 1.0 : 0.0; }

}  // namespace kv
