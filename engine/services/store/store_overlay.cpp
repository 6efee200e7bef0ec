#include "engine/services/store/store_overlay.h"

#include <iterator>

#include "engine/base/file_io.h"
#include "engine/base/save_area.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_map.h"
#include "engine/services/async/async_request.h"
#include "engine/services/store/store_startup.h"

namespace kv {

namespace {

constexpr const char* kDialogs[] = {"Friends", "Community", "Players", "Settings", "OfficialGameGroup", "Achievements"};
constexpr size_t kPathBytes = 1024;

// Between the start-up and the shutdown steps: the listener exists.
bool g_friendsListening = false;
bool g_overlayActive = false;
bool g_screenshotsListening = false;
bool g_screenshotRequested = false;

const char* Text(const char* s) { return s != nullptr ? s : ""; }

}  // namespace

double Steam_ActivateOverlay(int32_t dialog) {
  const auto index = static_cast<uint32_t>(dialog);  // negative indexes fail like large ones
  if (index >= std::size(kDialogs)) return 0.0;
  Store_Client().ActivateGameOverlay(kDialogs[index]);
  return 1.0;
}

double Steam_IsOverlayEnabled() { return Store_Client().IsOverlayEnabled() ? 1.0 : 0.0; }
double Steam_IsOverlayActivated() { return g_friendsListening && g_overlayActive ? 1.0 : 0.0; }

double Steam_ActivateOverlayBrowser(const char* url) {
  Store_Client().ActivateGameOverlayToWebPage(Text(url));
  return 1.0;
}
double Steam_ActivateOverlayUser(const char* dialog, uint64_t user) {
  Store_Client().ActivateGameOverlayToUser(Text(dialog), user);
  return 1.0;
}
double Steam_ActivateOverlayStore(int32_t appId) {
  Store_Client().ActivateGameOverlayToStore(static_cast<uint32_t>(appId), 0);
  return 1.0;
}

std::string Steam_GetPersonaName() { return Store_Client().GetPersonaName(); }

double Steam_GetUserPersonaName(uint64_t user) {
  StoreClient& client = Store_Client();
  if (client.RequestUserInformation(user, true)) return AsyncRequest_TakeId();
  const std::string name = client.GetFriendPersonaName(user);
  const int32_t map = DsMap_CreateFromPairs(
      {{"id", 0, nullptr}, {"event_type", 0, "user_persona_name"}, {"persona_name", 0, name.c_str()}});
  DsMap_AddInt64(map, "steamid", static_cast<int64_t>(user));
  // The posted request's own id is the request id, so one id is taken per
  // call; it is written into the map before the event can run.
  const int32_t id = AsyncEvent_PostMap(map, kAsyncStore)->id;
  RValue key, value;
  MakeString(&key, "id");
  MakeReal(&value, id);
  {
    DsMutexLock lock;
    if (CDS_Map* m = DsMap_Get(map)) m->Replace(&key, &value);
  }
  FreeValue(&key);
  return id;
}

double Steam_IsScreenshotRequested() {
  if (!g_screenshotRequested) return 0.0;
  g_screenshotRequested = false;
  return 1.0;
}

double Steam_SendScreenshot(const char* fileName, int32_t width, int32_t height) {
  char path[kPathBytes] = {};
  if (LoadSave_SaveFileExists(Text(fileName))) {
    LoadSave_MapSavePath(path, sizeof path, Text(fileName));
  } else if (LoadSave_BundleFileExists(Text(fileName))) {
    LoadSave_MapReadPath(path, sizeof path, Text(fileName));
  }
  if (path[0] == 0) {
    Store_Console().Output("steam_send_screenshot: failed to find file %s\n", Text(fileName));
    return -1.0;
  }
  return static_cast<double>(Store_Client().AddScreenshotToLibrary(path, nullptr, width, height));
}

void Steam_Screenshots_Init() {
  g_screenshotsListening = true;
  g_screenshotRequested = false;
  Store_Client().HookScreenshots(true);
}

void Steam_Screenshots_Shutdown() {
  g_screenshotsListening = false;
  g_screenshotRequested = false;
}

void Steam_Friends_Init() {
  g_friendsListening = true;
  g_overlayActive = false;
}

void Steam_Friends_Shutdown() {
  g_friendsListening = false;
  g_overlayActive = false;
}

void Steam_Overlay_Notify(const StoreNotice& notice) {
  if (notice.kind == StoreNotification::ScreenshotRequested) {
    if (g_screenshotsListening) g_screenshotRequested = true;
    return;
  }
  if (notice.kind != StoreNotification::GameOverlayActivated || !g_friendsListening) return;
  const auto* block = std::get_if<OverlayActivated>(&notice.payload);
  g_overlayActive = block != nullptr && block->active;
  Store_Console().Output(g_overlayActive ? "Steam overlay now active\n" : "Steam overlay now inactive\n");
}

}  // namespace kv
