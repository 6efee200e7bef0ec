#include "platform/store/fake_store_client.h"

#include <cstdio>
#include <utility>

namespace kv {

namespace {
std::string Name(const char* n) { return n != nullptr ? n : ""; }
}  // namespace

int FakeStoreClient::CountCalls(const std::string& prefix) const {
  int n = 0;
  for (const std::string& c : calls) n += c.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
  return n;
}

StoreLoadResult FakeStoreClient::Load() {
  Note("Load");
  return loadResult;
}
void FakeStoreClient::Unload() { Note("Unload"); }
bool FakeStoreClient::InitSafe() {
  Note("InitSafe");
  return initSafe;
}
bool FakeStoreClient::LookUpInterfaces() {
  Note("LookUpInterfaces");
  return interfaces;
}
void FakeStoreClient::SetWarningHook(void (*hook)(int, const char*)) {
  Note("SetWarningHook");
  warningHook = hook;
}
std::vector<StoreNotice> FakeStoreClient::RunCallbacks() {
  Note("RunCallbacks");
  std::vector<StoreNotice> out;
  out.swap(pending);
  return out;
}
void FakeStoreClient::Shutdown() { Note("Shutdown"); }
bool FakeStoreClient::RequestCurrentStats() {
  Note("RequestCurrentStats");
  return true;
}
bool FakeStoreClient::SetAchievement(const char* name) {
  Note("SetAchievement " + Name(name));
  if (acceptChanges) achievements[Name(name)] = true;
  return acceptChanges;
}
bool FakeStoreClient::ClearAchievement(const char* name) {
  Note("ClearAchievement " + Name(name));
  if (acceptChanges) achievements[Name(name)] = false;
  return acceptChanges;
}
bool FakeStoreClient::GetAchievement(const char* name, bool* unlocked) {
  Note("GetAchievement " + Name(name));
  auto it = achievements.find(Name(name));
  if (it == achievements.end()) return false;
  *unlocked = it->second;
  return true;
}
bool FakeStoreClient::SetStatInt(const char* name, int32_t value) {
  Note("SetStatInt " + Name(name) + " " + std::to_string(value));
  if (acceptChanges) intStats[Name(name)] = value;
  return acceptChanges;
}
bool FakeStoreClient::SetStatFloat(const char* name, float value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, " %.9g", static_cast<double>(value));
  Note("SetStatFloat " + Name(name) + buf);
  if (acceptChanges) floatStats[Name(name)] = value;
  return acceptChanges;
}
bool FakeStoreClient::UpdateAvgRateStat(const char* name, float count, double period) {
  char buf[96];
  std::snprintf(buf, sizeof buf, " %.9g %.17g", static_cast<double>(count), period);
  Note("UpdateAvgRateStat " + Name(name) + buf);
  return acceptChanges;
}
bool FakeStoreClient::GetStatInt(const char* name, int32_t* value) {
  Note("GetStatInt " + Name(name));
  auto it = intStats.find(Name(name));
  if (it == intStats.end()) return false;
  *value = it->second;
  return true;
}
bool FakeStoreClient::GetStatFloat(const char* name, float* value) {
  Note("GetStatFloat " + Name(name));
  auto it = floatStats.find(Name(name));
  if (it == floatStats.end()) return false;
  *value = it->second;
  return true;
}
bool FakeStoreClient::ResetAllStats(bool achievementsToo) {
  Note(std::string("ResetAllStats ") + (achievementsToo ? "1" : "0"));
  return true;
}
bool FakeStoreClient::StoreStats() {
  Note("StoreStats");
  return acceptStore;
}

StoreCall FakeStoreClient::Answer(StoreNotice notice) {
  if (zeroCalls) return 0;
  notice.call = nextCall_++;
  pending.push_back(std::move(notice));
  return pending.back().call;
}

// --- friends, overlay, screenshots ---------------------------------------------

std::string FakeStoreClient::GetPersonaName() {
  Note("GetPersonaName");
  return personaName;
}
std::string FakeStoreClient::GetFriendPersonaName(uint64_t user) {
  if (user == userId) return personaName;
  auto it = personaNames.find(user);
  return it != personaNames.end() ? it->second : std::string();
}
bool FakeStoreClient::RequestUserInformation(uint64_t user, bool namesOnly) {
  Note("RequestUserInformation " + std::to_string(user) + (namesOnly ? " 1" : " 0"));
  return unfetchedUsers.count(user) != 0;
}
void FakeStoreClient::ActivateGameOverlay(const char* dialog) { Note("ActivateGameOverlay " + Name(dialog)); }
void FakeStoreClient::ActivateGameOverlayToWebPage(const char* url) {
  Note("ActivateGameOverlayToWebPage " + Name(url));
}
void FakeStoreClient::ActivateGameOverlayToUser(const char* dialog, uint64_t user) {
  Note("ActivateGameOverlayToUser " + Name(dialog) + " " + std::to_string(user));
}
void FakeStoreClient::ActivateGameOverlayToStore(uint32_t app, int flag) {
  Note("ActivateGameOverlayToStore " + std::to_string(app) + " " + std::to_string(flag));
}
bool FakeStoreClient::IsOverlayEnabled() { return overlayEnabled; }
void FakeStoreClient::HookScreenshots(bool hook) { Note(std::string("HookScreenshots ") + (hook ? "1" : "0")); }
uint32_t FakeStoreClient::AddScreenshotToLibrary(const char* path, const char* thumbnail, int width, int height) {
  Note("AddScreenshotToLibrary " + Name(path) + " " + (thumbnail != nullptr ? thumbnail : "-") + " " +
       std::to_string(width) + " " + std::to_string(height));
  return nextScreenshot++;
}

}  // namespace kv
