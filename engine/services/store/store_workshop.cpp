#include "engine/services/store/store_workshop.h"

#include <vector>

#include "engine/base/file_io.h"
#include "engine/base/file_system.h"
#include "engine/base/path_resolve.h"
#include "engine/base/save_area.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/services/async/async_request.h"
#include "engine/services/store/store_calls.h"
#include "engine/services/store/store_startup.h"

namespace kv {

namespace {

constexpr size_t kPathBytes = 1024;
constexpr size_t kDownloadPathBytes = 2048;
constexpr size_t kDestinationNameBytes = 1023;
constexpr size_t kInstallFolderBytes = 512;
constexpr uint32_t kStateLegacy = 2;
constexpr uint32_t kStateInstalled = 4;
constexpr uint32_t kStateNeedsUpdate = 8;
constexpr uint32_t kStateDownloading = 16;
constexpr uint32_t kStateDownloadPending = 32;

bool g_listening = false;  // the notification object exists

const char* Text(const char* s) { return s != nullptr ? s : ""; }
double Flag(bool yes) { return yes ? 1.0 : 0.0; }
double FlagBit(uint32_t state, uint32_t bit) { return (state & bit) != 0 ? 1.0 : 0.0; }

PublishedFile ItemOf(const StoreNotice& n) {
  const auto* p = std::get_if<PublishedFile>(&n.payload);
  return p != nullptr ? *p : PublishedFile{};
}

// The request scheme: take an id, start the call, wait for its result.
double Request(StoreCall call, StoreNotification kind, std::function<void(int32_t id, const StoreNotice&)> done,
               int32_t id) {
  Store_ExpectResult(call, kind, [id, done = std::move(done)](const StoreNotice& n) { done(id, n); });
  return id;
}

int32_t ItemEventMap(int32_t id, const char* type, const StoreNotice& n) {
  return DsMap_CreateFromPairs({{"id", static_cast<double>(id), nullptr},
                                {"event_type", 0, type},
                                {"result", Steam_UGC_EventResult(n), nullptr}});
}

// A full path that names an existing folder, from the save mapping first,
// then the read mapping; empty when neither does.
std::string ContentFolder(const char* name) {
  char path[kPathBytes] = {};
  if (LoadSave_MapSavePath(path, sizeof path, name) && DirectoryExists(path)) return path;
  if (LoadSave_MapReadPath(path, sizeof path, name) && DirectoryExists(path)) return path;
  return {};
}

// The full path of an existing file, its save path first.
std::string ExistingFile(const char* name) {
  char path[kPathBytes] = {};
  if (LoadSave_SaveFileExists(name)) {
    LoadSave_MapSavePath(path, sizeof path, name);
  } else if (LoadSave_BundleFileExists(name)) {
    LoadSave_MapReadPath(path, sizeof path, name);
  }
  return path;
}

void PostItemNotice(const char* type, uint64_t item) {
  const int32_t map = DsMap_CreateFromPairs({{"event_type", 0, type}});
  DsMap_AddInt64(map, "published_file_id", static_cast<int64_t>(item));
  Steam_UGC_PostEvent(map);
}

}  // namespace

double Steam_UGC_EventResult(const StoreNotice& notice) { return notice.ioFailure ? 0.0 : notice.result; }
void Steam_UGC_PostEvent(int32_t map) { AsyncEvent_PostMap(map, kAsyncStore); }

const char* Steam_UGC_StatusName(int status) {
  static constexpr const char* kNames[] = {"Invalid",          "PreparingConfig",      "PreparingContent",
                                           "UploadingContent", "UploadingPreviewFile", "CommittingChanges"};
  return status >= 0 && status < 6 ? kNames[status] : "unknown";
}

// --- asynchronous requests ---------------------------------------------------------

double Steam_UGC_Download(uint64_t content, const char* destination) {
  // The destination lies in the save folder: the save mapping refuses names
  // that lead out of it (and reports them).
  char path[kDownloadPathBytes] = {};
  if (!LoadSave_MapSavePath(path, sizeof path, Text(destination))) return -1.0;
  std::string name = Text(destination);
  if (name.size() > kDestinationNameBytes) name.resize(kDestinationNameBytes);
  const int32_t id = AsyncRequest_TakeId();
  const StoreCall call = Store_Client().UGCDownloadToLocation(content, path, 0);
  return Request(
      call, StoreNotification::DownloadUGCResult,
      [name](int32_t requestId, const StoreNotice& n) {
        const auto* d = std::get_if<UgcDownloaded>(&n.payload);
        const UgcDownloaded block = d != nullptr ? *d : UgcDownloaded{};
        const int32_t map = DsMap_CreateFromPairs({{"id", static_cast<double>(requestId), nullptr},
                                                   {"event_type", 0, "ugc_download"},
                                                   {"result", Steam_UGC_EventResult(n), nullptr},
                                                   {"original_filename", 0, block.fileName.c_str()},
                                                   {"dest_filename", 0, name.c_str()}});
        DsMap_AddInt64(map, "ugc_handle", static_cast<int64_t>(block.file));
        Steam_UGC_PostEvent(map);
      },
      id);
}

double Steam_UGC_CreateItem(uint32_t consumerAppId, int32_t fileType) {
  const int32_t id = AsyncRequest_TakeId();
  return Request(
      Store_Client().CreateItem(consumerAppId, fileType), StoreNotification::CreateItemResult,
      [](int32_t requestId, const StoreNotice& n) {
        const PublishedFile item = ItemOf(n);
        const int32_t map = ItemEventMap(requestId, "ugc_create_item", n);
        DsMap_AddReal(map, "legal_agreement_required", Flag(item.legalAgreementRequired));
        DsMap_AddInt64(map, "published_file_id", static_cast<int64_t>(item.publishedFileId));
        Steam_UGC_PostEvent(map);
      },
      id);
}

double Steam_UGC_SubmitItemUpdate(uint64_t update, const char* note) {
  const int32_t id = AsyncRequest_TakeId();
  return Request(
      Store_Client().SubmitItemUpdate(update, Text(note)), StoreNotification::SubmitItemUpdateResult,
      [](int32_t requestId, const StoreNotice& n) {
        const int32_t map = ItemEventMap(requestId, "ugc_update_item", n);
        DsMap_AddReal(map, "legal_agreement_required", Flag(ItemOf(n).legalAgreementRequired));
        Steam_UGC_PostEvent(map);
      },
      id);
}

namespace {
double Subscription(uint64_t item, bool subscribe) {
  const int32_t id = AsyncRequest_TakeId();
  StoreClient& client = Store_Client();
  const StoreCall call = subscribe ? client.SubscribeItem(item) : client.UnsubscribeItem(item);
  const char* type = subscribe ? "ugc_subscribe_item" : "ugc_unsubscribe_item";
  return Request(
      call,
      subscribe ? StoreNotification::SubscribePublishedFileResult : StoreNotification::UnsubscribePublishedFileResult,
      [type](int32_t requestId, const StoreNotice& n) {
        const int32_t map = ItemEventMap(requestId, type, n);
        DsMap_AddInt64(map, "published_file_id", static_cast<int64_t>(ItemOf(n).publishedFileId));
        Steam_UGC_PostEvent(map);
      },
      id);
}
}  // namespace

double Steam_UGC_SubscribeItem(uint64_t item) { return Subscription(item, true); }
double Steam_UGC_UnsubscribeItem(uint64_t item) { return Subscription(item, false); }

// --- updates -----------------------------------------------------------------------

int64_t Steam_UGC_StartItemUpdate(uint32_t consumerAppId, uint64_t item) {
  return static_cast<int64_t>(Store_Client().StartItemUpdate(consumerAppId, item));
}
double Steam_UGC_SetItemTitle(uint64_t update, const char* title) {
  return Flag(Store_Client().SetItemTitle(update, Text(title)));
}
double Steam_UGC_SetItemDescription(uint64_t update, const char* description) {
  return Flag(Store_Client().SetItemDescription(update, Text(description)));
}
double Steam_UGC_SetItemVisibility(uint64_t update, int32_t visibility) {
  return Flag(Store_Client().SetItemVisibility(update, visibility));
}

double Steam_UGC_SetItemTags(uint64_t update, const RValue* tags) {
  std::vector<std::string> texts;
  const int length = ArrayRowLength(tags, 0);
  for (int i = 0; i < length; ++i) {
    const RValue* e = ArrayElementIfPresent(tags, ArrayIndex(0, i));
    if (e != nullptr && KindOf(e) == KIND_STRING) texts.emplace_back(Text(StringValueText(e)));
  }
  if (texts.empty()) return 0.0;
  return Flag(Store_Client().SetItemTags(update, texts));
}

double Steam_UGC_SetItemContent(uint64_t update, const char* folder) {
  tagIConsole& con = Store_Console();
  const std::string path = ContentFolder(Text(folder));
  if (path.empty()) {
    con.Output("ERROR:failed to find content directory %s\n", Text(folder));
    return 0.0;
  }
  con.Output("Found content directory: %s\n", path.c_str());
  const bool ok = Store_Client().SetItemContent(update, path.c_str());
  con.Output("SetItemContent result=%d\n", ok ? 1 : 0);
  return Flag(ok);
}

double Steam_UGC_SetItemPreview(uint64_t update, const char* file) {
  tagIConsole& con = Store_Console();
  const std::string path = ExistingFile(Text(file));
  if (path.empty()) {
    con.Output("ERROR:failed to find preview file %s\n", Text(file));
    return 0.0;
  }
  con.Output("found preview file: %s\n", path.c_str());
  const bool ok = Store_Client().SetItemPreview(update, path.c_str());
  con.Output("SetItemPreview result=%d\n", ok ? 1 : 0);
  return Flag(ok);
}

double Steam_UGC_GetItemUpdateProgress(uint64_t update, int32_t map) {
  uint64_t processed = 0, total = 0;
  const int status = Store_Client().GetItemUpdateProgress(update, &processed, &total);
  if (map >= 0) {
    DsMap_Clear(map);
    DsMap_AddReal(map, "status_code", status);
    DsMap_AddString(map, "status_string", Steam_UGC_StatusName(status));
    DsMap_AddReal(map, "bytes_processed", static_cast<double>(processed));
    DsMap_AddReal(map, "bytes_total", static_cast<double>(total));
  }
  return 1.0;
}

// --- subscriptions and install state ------------------------------------------------

double Steam_UGC_NumSubscribedItems() { return Store_Client().GetNumSubscribedItems(); }

double Steam_UGC_GetSubscribedItems(int32_t list) {
  StoreClient& client = Store_Client();
  const uint32_t n = client.GetNumSubscribedItems();
  if (list < 0) return 0.0;
  DsList_Clear(list);
  if (n == 0) return 0.0;
  std::vector<uint64_t> ids(n);
  const uint32_t got = std::min(client.GetSubscribedItems(ids.data(), n), n);
  for (uint32_t i = 0; i < got; ++i) DsList_AddInt64(list, static_cast<int64_t>(ids[i]));
  return got;
}

double Steam_UGC_GetItemInstallInfo(uint64_t item, int32_t map) {
  StoreClient& client = Store_Client();
  const uint32_t state = client.GetItemState(item);
  uint64_t size = 0;
  uint32_t stamp = 0;
  char folder[kInstallFolderBytes] = {};
  const bool ok = client.GetItemInstallInfo(item, &size, folder, sizeof folder, &stamp);
  folder[sizeof folder - 1] = 0;
  if (map >= 0) {
    DsMap_Clear(map);
    if (ok) {
      DsMap_AddReal(map, "size_on_disk", static_cast<double>(size));
      DsMap_AddReal(map, "legacy_item", FlagBit(state, kStateLegacy));
      DsMap_AddString(map, "folder", folder);
    }
  }
  if (ok) Steam_UGC_WhitelistFolder(folder, state);
  return Flag(ok);
}

double Steam_UGC_GetItemUpdateInfo(uint64_t item, int32_t map) {
  StoreClient& client = Store_Client();
  uint64_t downloaded = 0, total = 0;
  const bool ok = client.GetItemDownloadInfo(item, &downloaded, &total);
  const uint32_t state = client.GetItemState(item);
  if (map >= 0) {
    DsMap_Clear(map);
    if (ok) {
      DsMap_AddReal(map, "needs_update", FlagBit(state, kStateNeedsUpdate));
      DsMap_AddReal(map, "is_downloading", FlagBit(state, kStateDownloading));
      DsMap_AddReal(map, "bytes_downloaded", static_cast<double>(downloaded));
      DsMap_AddReal(map, "bytes_total", static_cast<double>(total));
      DsMap_AddReal(map, "is_legacy", FlagBit(state, kStateLegacy));
      DsMap_AddReal(map, "is_download_pending", FlagBit(state, kStateDownloadPending));
      DsMap_AddReal(map, "is_installed", FlagBit(state, kStateInstalled));
    }
  }
  return Flag(ok);
}

// --- allowed folders -------------------------------------------------------------------

void Steam_UGC_WhitelistItem(uint64_t item) {
  StoreClient& client = Store_Client();
  const uint32_t state = client.GetItemState(item);
  uint64_t size = 0;
  uint32_t stamp = 0;
  char folder[kPathBytes] = {};
  if (!client.GetItemInstallInfo(item, &size, folder, sizeof folder, &stamp)) return;
  folder[sizeof folder - 1] = 0;
  Steam_UGC_WhitelistFolder(folder, state);
}

void Steam_UGC_WhitelistFolder(const std::string& path, uint32_t itemState) {
  std::string folder = path;
  if ((itemState & kStateLegacy) != 0) {
    const size_t cut = folder.find_last_of("/\\");
    folder = cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);
  }
  // An empty text would name the current folder: never allow that.
  if (folder.empty()) return;
  FilePathList& allowed = SaveArea_SaveList();
  if (allowed.MatchesFolder(Path_Full(folder))) return;
  Store_Console().Output("Adding Workshop Item to whitelist: %s\n", folder.c_str());
  allowed.Add(folder, true);
}

// --- start-up and notifications ----------------------------------------------------------

void Steam_UGC_Init() {
  StoreClient& client = Store_Client();
  g_listening = true;
  if (client.LoggedOn()) Store_Console().Output("Logged in steam user id %ld\n", static_cast<long>(client.UserId()));
  const uint32_t n = client.GetNumSubscribedItems();
  Store_Console().Output("Found %d subscribed items\n", static_cast<int>(n));
  if (n == 0) return;
  std::vector<uint64_t> ids(n);
  const uint32_t got = std::min(client.GetSubscribedItems(ids.data(), n), n);
  for (uint32_t i = 0; i < got; ++i) Steam_UGC_WhitelistItem(ids[i]);
}

void Steam_UGC_Shutdown() { g_listening = false; }

void Steam_UGC_Notify(const StoreNotice& notice) {
  if (!g_listening) return;
  const PublishedFile item = ItemOf(notice);
  if (item.appId != Store_Client().AppId()) return;
  tagIConsole& con = Store_Console();
  const long id = static_cast<long>(item.publishedFileId);
  switch (notice.kind) {
    case StoreNotification::PublishedFileSubscribed:
      con.Output("Steam UGC - an item was subscribed (%ld)\n", id);
      PostItemNotice("ugc_item_subscribed", item.publishedFileId);
      break;
    case StoreNotification::PublishedFileUnsubscribed:
      con.Output("Steam UGC - an item was unsubscribed (%ld)\n", id);
      PostItemNotice("ugc_item_unsubscribed", item.publishedFileId);
      break;
    case StoreNotification::ItemInstalled:
      con.Output("SteamUGC - an item was installed (%lx)\n", static_cast<unsigned long>(item.publishedFileId));
      Steam_UGC_WhitelistItem(item.publishedFileId);
      PostItemNotice("ugc_item_installed", item.publishedFileId);
      break;
    default:
      break;
  }
}

}  // namespace kv
