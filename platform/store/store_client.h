// The store client library as the engine sees it. The engine never binds to a
// vendor SDK: it talks to this interface. The product uses the "library
// absent" client (every load fails the way a missing library does); tests use
// FakeStoreClient, which scripts the answers and records the calls.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// Notifications the client delivers from inside RunCallbacks.
enum class StoreNotification : int {
  StatsReceived = 1101,
  StatsStored = 1102,
  AchievementStored = 1103,
};

struct StoreNotice {
  StoreNotification kind;
  uint64_t gameId;
  int32_t result;  // 1 success, 8 some values failed validation
};

// Outcome of loading the library.
struct StoreLoadResult {
  bool loaded = false;                    // the library itself was found
  int systemError = 0;                    // the system's code when it was not
  std::vector<std::string> missingEntries;  // entry points that did not resolve
  bool ok() const { return loaded && missingEntries.empty(); }
};

// The ten entry points the engine resolves, in resolution order.
extern const char* const kStoreEntryPoints[10];

class StoreClient {
 public:
  virtual ~StoreClient() = default;

  // Library and client life.
  virtual StoreLoadResult Load() = 0;
  virtual void Unload() = 0;
  virtual bool InitSafe() = 0;               // client reachable
  virtual bool LookUpInterfaces() = 0;       // all client interfaces given
  virtual void SetWarningHook(void (*hook)(int severity, const char* text)) = 0;
  virtual std::vector<StoreNotice> RunCallbacks() = 0;  // pending notifications, in order
  virtual void Shutdown() = 0;

  // Utils, user and apps.
  virtual uint32_t AppId() = 0;
  virtual bool LoggedOn() = 0;
  virtual uint64_t UserId() = 0;
  virtual std::string CurrentGameLanguage() = 0;
  virtual std::string AvailableGameLanguages() = 0;

  // User statistics and achievements.
  virtual bool RequestCurrentStats() = 0;
  virtual bool SetAchievement(const char* name) = 0;
  virtual bool ClearAchievement(const char* name) = 0;
  virtual bool GetAchievement(const char* name, bool* unlocked) = 0;
  virtual bool SetStatInt(const char* name, int32_t value) = 0;
  virtual bool SetStatFloat(const char* name, float value) = 0;
  virtual bool UpdateAvgRateStat(const char* name, float count, double period) = 0;
  virtual bool GetStatInt(const char* name, int32_t* value) = 0;
  virtual bool GetStatFloat(const char* name, float* value) = 0;
  virtual bool ResetAllStats(bool achievementsToo) = 0;
  virtual bool StoreStats() = 0;
};

// The client of this platform: the library is absent. Load reports the
// system's "module not found" code (126) and every other operation answers
// false / 0 / empty.
StoreClient& AbsentStoreClient();

}  // namespace kv
