// The fake store's cloud files: bytes by name within a quota, shares, the
// publishing of a shared file as a workshop item, and content downloads.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/store/fake_store_client.h"

namespace kv {

namespace {
std::string Name(const char* n) { return n != nullptr ? n : ""; }
constexpr int32_t kResultFileNotFound = 9;
}  // namespace

bool FakeStoreClient::IsCloudEnabledForApp() { return cloudForApp; }
bool FakeStoreClient::IsCloudEnabledForAccount() { return cloudForAccount; }

bool FakeStoreClient::FilePersisted(const char* name) {
  return cloudFiles.count(Name(name)) != 0 && forgotten.count(Name(name)) == 0;
}

bool FakeStoreClient::GetQuota(int32_t* total, int32_t* available) {
  int64_t used = 0;
  for (const auto& [n, bytes] : cloudFiles) used += static_cast<int64_t>(bytes.size());
  *total = quotaTotal;
  *available = static_cast<int32_t>(quotaTotal - used);
  return true;
}

bool FakeStoreClient::FileForget(const char* name) {
  Note("FileForget " + Name(name));
  if (cloudFiles.count(Name(name)) == 0) return false;
  forgotten.insert(Name(name));
  return true;
}

bool FakeStoreClient::FileWrite(const char* name, const void* data, int32_t size) {
  Note("FileWrite " + Name(name) + " " + std::to_string(size));
  if (size < 0 || Name(name).empty()) return false;
  int64_t used = 0;
  for (const auto& [n, bytes] : cloudFiles)
    if (n != Name(name)) used += static_cast<int64_t>(bytes.size());
  if (used + size > quotaTotal) return false;
  cloudFiles[Name(name)].assign(static_cast<const char*>(data), static_cast<size_t>(size));
  forgotten.erase(Name(name));
  return true;
}

bool FakeStoreClient::SetSyncPlatforms(const char* name, uint32_t platforms) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%X", platforms);
  Note("SetSyncPlatforms " + Name(name) + " " + hex);
  return cloudFiles.count(Name(name)) != 0;
}

bool FakeStoreClient::FileExists(const char* name) { return cloudFiles.count(Name(name)) != 0; }

int32_t FakeStoreClient::GetFileSize(const char* name) {
  auto it = cloudFiles.find(Name(name));
  return it != cloudFiles.end() ? static_cast<int32_t>(it->second.size()) : 0;
}

int32_t FakeStoreClient::FileRead(const char* name, void* data, int32_t size) {
  Note("FileRead " + Name(name) + " " + std::to_string(size));
  auto it = cloudFiles.find(Name(name));
  if (it == cloudFiles.end() || size <= 0) return 0;
  const int32_t n = std::min(size, static_cast<int32_t>(it->second.size()));
  std::memcpy(data, it->second.data(), static_cast<size_t>(n));
  return n;
}

bool FakeStoreClient::FileDelete(const char* name) {
  Note("FileDelete " + Name(name));
  forgotten.erase(Name(name));
  return cloudFiles.erase(Name(name)) != 0;
}

StoreCall FakeStoreClient::FileShare(const char* name) {
  Note("FileShare " + Name(name));
  StoreNotice n{StoreNotification::FileShareResult};
  n.result = cloudFiles.count(Name(name)) != 0 ? shareResult : kResultFileNotFound;
  return Answer(std::move(n));
}

StoreCall FakeStoreClient::PublishWorkshopFile(const char* file, const char* preview, uint32_t app, const char* title,
                                               const char* description, int visibility,
                                               const std::vector<std::string>& tags, int fileType) {
  Note("PublishWorkshopFile " + Name(file) + " [" + Name(preview) + "] " + std::to_string(app) + " " + Name(title) +
       " " + std::to_string(visibility) + " " + std::to_string(tags.size()) + " " + std::to_string(fileType));
  StoreNotice n{StoreNotification::PublishFileResult};
  n.result = publishResult;
  PublishedFile published;
  published.appId = app;
  published.legalAgreementRequired = legalAgreementRequired;
  if (publishResult == 1) {
    Item& item = AddItem(Name(title));
    item.details.description = Name(description);
    item.details.fileName = Name(file);
    item.details.visibility = visibility;
    item.details.fileType = fileType;
    published.publishedFileId = item.details.publishedFileId;
  }
  n.payload = published;
  return Answer(std::move(n));
}

StoreCall FakeStoreClient::UGCDownloadToLocation(uint64_t content, const char* location, uint32_t priority) {
  Note("UGCDownloadToLocation " + std::to_string(content) + " " + Name(location) + " " + std::to_string(priority));
  StoreNotice n{StoreNotification::DownloadUGCResult};
  UgcDownloaded d;
  d.file = content;
  n.result = kResultFileNotFound;
  for (const auto& [id, item] : items) {
    if (item.details.file != content || content == 0) continue;
    n.result = 1;
    d.appId = item.details.consumerAppId;
    d.size = item.details.fileSize;
    d.fileName = item.details.fileName;
    d.owner = item.details.owner;
    downloads[Name(location)] = item.details.fileName;
  }
  n.payload = d;
  return Answer(std::move(n));
}

}  // namespace kv
