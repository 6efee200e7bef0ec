#include "engine/services/store/store_cloud.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/base/save_area.h"
#include "engine/services/store/store_calls.h"
#include "engine/services/store/store_startup.h"

namespace kv {

namespace {

constexpr uint32_t kAllPlatforms = 0xFFFFFFFFu;
constexpr size_t kPathBytes = 1024;

struct PublishState {
  bool inProgress = false;
  bool shareFailed = false;
  int pendingShares = 0;
  std::string file, preview, title, description;
  StoreCall publishCall = 0;  // the publish call result, when it holds a call
};
PublishState g_publish;

double Flag(bool yes) { return yes ? 1.0 : 0.0; }
const char* Text(const char* s) { return s != nullptr ? s : ""; }

bool WriteBytes(const char* name, const void* data, int32_t size) {
  StoreClient& client = Store_Client();
  client.FileForget(name);
  if (!client.FileWrite(name, data, size)) return false;
  client.SetSyncPlatforms(name, kAllPlatforms);
  return true;
}

// The full path of a local file: its save path when it exists there, else its
// read path; empty when it exists at neither.
std::string LocalPath(const char* name) {
  char path[kPathBytes] = {};
  if (LoadSave_SaveFileExists(name)) {
    LoadSave_MapSavePath(path, sizeof path, name);
  } else if (LoadSave_BundleFileExists(name)) {
    LoadSave_MapReadPath(path, sizeof path, name);
  }
  return path;
}

// --- shares and the publish ------------------------------------------------------

void ShareReport(const StoreNotice& n) {
  tagIConsole& con = Store_Console();
  if (n.ioFailure) {
    con.Output("File share failed : IO Failure\n");
  } else if (n.result != 1) {
    con.Output("File share failed with error: %d\n", n.result);
  } else {
    con.Output("File share success\n");
  }
}

void PublishResult(const StoreNotice& n) {
  g_publish.publishCall = 0;
  if (n.result == 1 && !n.ioFailure) {
    Store_Console().Output("workshop publish success\n");
  } else {
    Store_Console().Output("Error publishing to workshop - error code %d\n", n.result);
  }
  g_publish.inProgress = false;
}

void PublishShareStep(const StoreNotice& n) {
  tagIConsole& con = Store_Console();
  if (n.result == 1 && !n.ioFailure) {
    con.Output("File share success\n");
  } else {
    if (n.ioFailure) {
      con.Output("File share failed: IO Failure\n");
    } else {
      con.Output("File share failed with error: %d\n", n.result);
    }
    g_publish.shareFailed = true;
  }
  if (--g_publish.pendingShares > 0) return;
  if (g_publish.shareFailed) {
    g_publish.inProgress = false;
    return;
  }
  StoreClient& client = Store_Client();
  const StoreCall call =
      client.PublishWorkshopFile(g_publish.file.c_str(), g_publish.preview.c_str(), client.AppId(),
                                 g_publish.title.c_str(), g_publish.description.c_str(), 0, {}, 0);
  g_publish.publishCall = call;
  Store_ExpectResult(call, StoreNotification::PublishFileResult, PublishResult);
}

void StartShare(const char* name, void (*completion)(const StoreNotice&)) {
  Store_ExpectResult(Store_Client().FileShare(name), StoreNotification::FileShareResult, completion);
}

}  // namespace

double Steam_IsCloudEnabledForApp() { return Flag(Store_Client().IsCloudEnabledForApp()); }
double Steam_IsCloudEnabledForAccount() { return Flag(Store_Client().IsCloudEnabledForAccount()); }
double Steam_FilePersisted(const char* name) { return Flag(Store_Client().FilePersisted(Text(name))); }

double Steam_GetQuotaTotal() {
  int32_t total = 0, available = 0;
  return Store_Client().GetQuota(&total, &available) ? total : 0.0;
}

double Steam_GetQuotaFree() {
  int32_t total = 0, available = 0;
  return Store_Client().GetQuota(&total, &available) ? available : 0.0;
}

double Steam_FileWrite(const char* name, const char* text, int32_t byteCount) {
  // Never read past the text: at most its bytes and the terminator.
  const size_t limit = std::strlen(Text(text)) + 1;
  const int32_t size = static_cast<int32_t>(std::clamp<int64_t>(byteCount, 0, static_cast<int64_t>(limit)));
  return Flag(WriteBytes(Text(name), Text(text), size));
}

double Steam_FileWriteFile(const char* name, const char* localName) {
  tagIConsole& con = Store_Console();
  const std::string path = LocalPath(Text(localName));
  if (path.empty()) {
    con.Output("Failed to find local file %s\n", Text(localName));
    return 0.0;
  }
  std::optional<FileBytes> bytes = LoadSave_ReadFile(path);
  if (!bytes || bytes->size() > static_cast<size_t>(INT32_MAX - 1)) {
    con.Output("ERROR!!! :: Failed to open file: %s\n", path.c_str());
    return 0.0;
  }
  const int32_t size = static_cast<int32_t>(bytes->size());
  bytes->push_back(0);
  return Flag(WriteBytes(Text(name), bytes->data(), size));
}

std::string Steam_FileRead(const char* name) {
  StoreClient& client = Store_Client();
  if (!client.FileExists(Text(name))) {
    Store_Console().Output("File read failed: file does not exist\n");
    return {};
  }
  const int32_t size = client.GetFileSize(Text(name));
  if (size <= 0) return {};
  std::vector<char> buffer(static_cast<size_t>(size) + 1, 0);
  if (client.FileRead(Text(name), buffer.data(), size) != size) return {};
  buffer[static_cast<size_t>(size)] = 0;
  return std::string(buffer.data());  // up to the first zero byte
}

double Steam_FileDelete(const char* name) { return Flag(Store_Client().FileDelete(Text(name))); }
double Steam_FileExists(const char* name) { return Flag(Store_Client().FileExists(Text(name))); }
double Steam_FileSize(const char* name) { return Store_Client().GetFileSize(Text(name)); }

double Steam_FileShare(const char* name) {
  StoreClient& client = Store_Client();
  tagIConsole& con = Store_Console();
  if (!client.LoggedOn()) {
    con.Output("File share failed: must be logged on\n");
    return 0.0;
  }
  if (!client.FileExists(Text(name))) {
    con.Output("File share failed: \"%s\" does not exist, must write first\n", Text(name));
    return 0.0;
  }
  con.Output("Uploading %s to cloud...\n", Text(name));
  StartShare(Text(name), ShareReport);
  return 1.0;
}

double Steam_PublishWorkshopFile(const char* file, const char* preview, const char* title, const char* description) {
  StoreClient& client = Store_Client();
  tagIConsole& con = Store_Console();
  if (g_publish.inProgress) {
    con.Output("Workshop publish already in progress...\n");
    return 0.0;
  }
  if (!client.FileExists(Text(file))) {
    con.Output("Write file \"%s\" to remote storage first\n", Text(file));
    return 0.0;
  }
  const bool withPreview = *Text(preview) != 0;
  if (withPreview && !client.FileExists(Text(preview))) {
    con.Output("Write file \"%s\" to remote storage first\n", Text(preview));
    return 0.0;
  }
  if (!client.LoggedOn()) {
    con.Output("Workshop publish error - user must be logged on\n");
    return 0.0;
  }
  con.Output("workshop publish - uploading to cloud...\n");
  StartShare(Text(file), PublishShareStep);
  g_publish.pendingShares = 1;
  if (withPreview) {
    StartShare(Text(preview), PublishShareStep);
    g_publish.pendingShares = 2;
  }
  g_publish.inProgress = true;
  g_publish.shareFailed = false;
  g_publish.file = Text(file);
  g_publish.preview = Text(preview);
  g_publish.title = Text(title);
  g_publish.description = Text(description);
  return 1.0;
}

void Steam_RemoteStorage_Init() {
  g_publish.inProgress = false;
  g_publish.publishCall = 0;
}

void Steam_RemoteStorage_Shutdown() {
  if (g_publish.publishCall != 0) Store_CancelResult(g_publish.publishCall);
  g_publish = PublishState{};
}

bool Steam_PublishInProgress() { return g_publish.inProgress; }

}  // namespace kv
