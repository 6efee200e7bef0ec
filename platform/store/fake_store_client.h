// A scriptable store client for tests: answers come from public fields, every
// call is appended to `calls` as one line ("SetAchievement ACH_1").
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/store/store_client.h"

namespace kv {

class FakeStoreClient final : public StoreClient {
 public:
  // Scripted answers.
  StoreLoadResult loadResult{true, 0, {}};
  bool initSafe = true;
  bool interfaces = true;
  uint32_t appId = 480;
  bool loggedOn = true;
  uint64_t userId = 76561197960287930ull;
  std::string language = "english";
  std::string languages = "english,german";
  bool acceptChanges = true;     // SetAchievement / SetStat / ... answer
  bool acceptStore = true;       // StoreStats answer
  std::map<std::string, bool> achievements;
  std::map<std::string, int32_t> intStats;
  std::map<std::string, float> floatStats;
  std::vector<StoreNotice> pending;  // delivered (and emptied) by RunCallbacks

  std::vector<std::string> calls;
  void (*warningHook)(int, const char*) = nullptr;

  // The line count of calls that start with `prefix`.
  int CountCalls(const std::string& prefix) const;

  StoreLoadResult Load() override;
  void Unload() override;
  bool InitSafe() override;
  bool LookUpInterfaces() override;
  void SetWarningHook(void (*hook)(int, const char*)) override;
  std::vector<StoreNotice> RunCallbacks() override;
  void Shutdown() override;
  uint32_t AppId() override { return appId; }
  bool LoggedOn() override { return loggedOn; }
  uint64_t UserId() override { return userId; }
  std::string CurrentGameLanguage() override { return language; }
  std::string AvailableGameLanguages() override { return languages; }
  bool RequestCurrentStats() override;
  bool SetAchievement(const char* name) override;
  bool ClearAchievement(const char* name) override;
  bool GetAchievement(const char* name, bool* unlocked) override;
  bool SetStatInt(const char* name, int32_t value) override;
  bool SetStatFloat(const char* name, float value) override;
  bool UpdateAvgRateStat(const char* name, float count, double period) override;
  bool GetStatInt(const char* name, int32_t* value) override;
  bool GetStatFloat(const char* name, float* value) override;
  bool ResetAllStats(bool achievementsToo) override;
  bool StoreStats() override;

 private:
  void Note(const std::string& line) { calls.push_back(line); }
};

}  // namespace kv
