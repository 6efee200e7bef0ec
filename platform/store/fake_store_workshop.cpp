// The fake store's workshop: items, updates, subscriptions, install state,
// paged queries and item details.
#include <algorithm>
#include <cstring>
#include <sstream>
#include <utility>

#include "platform/store/fake_store_client.h"

namespace kv {

namespace {
std::string Name(const char* n) { return n != nullptr ? n : ""; }
constexpr int32_t kResultFail = 2;
constexpr int32_t kResultFileNotFound = 9;
constexpr int kListPublished = 0;
constexpr int kListSubscribed = 6;

std::vector<std::string> SplitTags(const std::string& tags) {
  std::vector<std::string> out;
  std::stringstream in(tags);
  std::string tag;
  while (std::getline(in, tag, ',')) out.push_back(tag);
  return out;
}

bool HasTag(const std::string& tags, const std::string& tag) {
  const std::vector<std::string> all = SplitTags(tags);
  return std::find(all.begin(), all.end(), tag) != all.end();
}
}  // namespace

FakeStoreClient::Item& FakeStoreClient::AddItem(const std::string& title, const std::string& tags) {
  const uint64_t id = 0x5000 + nextHandle_++;
  Item& item = items[id];
  item.details.publishedFileId = id;
  item.details.result = 1;
  item.details.title = title;
  item.details.tags = tags;
  item.details.owner = userId;
  item.details.creatorAppId = appId;
  item.details.consumerAppId = appId;
  item.details.file = 0x7000 + nextHandle_++;
  return item;
}

FakeStoreClient::Update* FakeStoreClient::UpdateOf(uint64_t update) {
  auto it = updates.find(update);
  return it != updates.end() ? &it->second : nullptr;
}

FakeStoreClient::Query* FakeStoreClient::OpenQuery(uint64_t query) {
  auto it = queries.find(query);
  if (it == queries.end() || it->second.sent || it->second.released) return nullptr;
  return &it->second;
}

// --- items ---------------------------------------------------------------------

StoreCall FakeStoreClient::CreateItem(uint32_t consumerAppId, int fileType) {
  Note("CreateItem " + std::to_string(consumerAppId) + " " + std::to_string(fileType));
  Item& item = AddItem("");
  item.details.consumerAppId = consumerAppId;
  item.details.fileType = fileType;
  StoreNotice n{StoreNotification::CreateItemResult};
  n.result = 1;
  n.payload = PublishedFile{item.details.publishedFileId, consumerAppId, legalAgreementRequired};
  return Answer(std::move(n));
}

uint64_t FakeStoreClient::StartItemUpdate(uint32_t consumerAppId, uint64_t item) {
  Note("StartItemUpdate " + std::to_string(consumerAppId) + " " + std::to_string(item));
  const uint64_t handle = 0x9000 + nextHandle_++;
  updates[handle].item = item;
  return handle;
}

bool FakeStoreClient::SetItemTitle(uint64_t update, const char* title) {
  Note("SetItemTitle " + Name(title));
  Update* u = UpdateOf(update);
  if (u != nullptr) u->changes["title"] = Name(title);
  return u != nullptr;
}
bool FakeStoreClient::SetItemDescription(uint64_t update, const char* description) {
  Note("SetItemDescription " + Name(description));
  Update* u = UpdateOf(update);
  if (u != nullptr) u->changes["description"] = Name(description);
  return u != nullptr;
}
bool FakeStoreClient::SetItemVisibility(uint64_t update, int visibility) {
  Note("SetItemVisibility " + std::to_string(visibility));
  Update* u = UpdateOf(update);
  if (u != nullptr) u->visibility = visibility;
  return u != nullptr;
}
bool FakeStoreClient::SetItemTags(uint64_t update, const std::vector<std::string>& tags) {
  std::string joined;
  for (const std::string& t : tags) joined += (joined.empty() ? "" : ",") + t;
  Note("SetItemTags " + joined);
  Update* u = UpdateOf(update);
  if (u != nullptr) u->changes["tags"] = joined;
  return u != nullptr;
}
bool FakeStoreClient::SetItemContent(uint64_t update, const char* folder) {
  Note("SetItemContent " + Name(folder));
  Update* u = UpdateOf(update);
  if (u != nullptr) u->changes["content"] = Name(folder);
  return u != nullptr;
}
bool FakeStoreClient::SetItemPreview(uint64_t update, const char* file) {
  Note("SetItemPreview " + Name(file));
  Update* u = UpdateOf(update);
  if (u != nullptr) u->changes["preview"] = Name(file);
  return u != nullptr;
}

StoreCall FakeStoreClient::SubmitItemUpdate(uint64_t update, const char* note) {
  Note("SubmitItemUpdate " + std::to_string(update) + " " + Name(note));
  StoreNotice n{StoreNotification::SubmitItemUpdateResult};
  Update* u = UpdateOf(update);
  auto item = u != nullptr ? items.find(u->item) : items.end();
  n.result = item != items.end() ? 1 : kResultFileNotFound;
  if (item != items.end()) {
    UgcItemDetails& d = item->second.details;
    for (const auto& [key, value] : u->changes) {
      if (key == "title") d.title = value;
      if (key == "description") d.description = value;
      if (key == "tags") d.tags = value;
    }
    if (u->visibility >= 0) d.visibility = u->visibility;
    ++d.timeUpdated;
  }
  n.payload = PublishedFile{u != nullptr ? u->item : 0, appId, legalAgreementRequired};
  return Answer(std::move(n));
}

int FakeStoreClient::GetItemUpdateProgress(uint64_t update, uint64_t* processed, uint64_t* total) {
  const Update* u = UpdateOf(update);
  if (u == nullptr) return 0;
  *processed = u->processed;
  *total = u->total;
  return u->status;
}

StoreCall FakeStoreClient::SubscribeItem(uint64_t item) {
  Note("SubscribeItem " + std::to_string(item));
  auto it = items.find(item);
  if (it != items.end()) it->second.subscribed = true;
  StoreNotice n{StoreNotification::SubscribePublishedFileResult};
  n.result = it != items.end() ? 1 : kResultFileNotFound;
  n.payload = PublishedFile{item, appId, false};
  return Answer(std::move(n));
}

StoreCall FakeStoreClient::UnsubscribeItem(uint64_t item) {
  Note("UnsubscribeItem " + std::to_string(item));
  auto it = items.find(item);
  const bool was = it != items.end() && it->second.subscribed;
  if (was) it->second.subscribed = false;
  StoreNotice n{StoreNotification::UnsubscribePublishedFileResult};
  n.result = was ? 1 : kResultFail;
  n.payload = PublishedFile{item, appId, false};
  return Answer(std::move(n));
}

uint32_t FakeStoreClient::GetNumSubscribedItems() {
  uint32_t n = 0;
  for (const auto& [id, item] : items) n += item.subscribed ? 1 : 0;
  return n;
}

uint32_t FakeStoreClient::GetSubscribedItems(uint64_t* ids, uint32_t max) {
  uint32_t n = 0;
  for (const auto& [id, item] : items)
    if (item.subscribed && n < max) ids[n++] = id;
  return n;
}

uint32_t FakeStoreClient::GetItemState(uint64_t item) {
  auto it = items.find(item);
  return it != items.end() ? it->second.state : 0;
}

bool FakeStoreClient::GetItemInstallInfo(uint64_t item, uint64_t* sizeOnDisk, char* folder, uint32_t folderSize,
                                         uint32_t* timeStamp) {
  auto it = items.find(item);
  if (it == items.end() || (it->second.state & 4u) == 0) return false;
  *sizeOnDisk = it->second.sizeOnDisk;
  *timeStamp = it->second.details.timeUpdated;
  if (folderSize > 0) {
    const size_t n = std::min<size_t>(it->second.folder.size(), folderSize - 1);
    std::memcpy(folder, it->second.folder.data(), n);
    folder[n] = 0;
  }
  return true;
}

bool FakeStoreClient::GetItemDownloadInfo(uint64_t item, uint64_t* downloaded, uint64_t* total) {
  auto it = items.find(item);
  if (it == items.end() || it->second.downloadTotal == 0) return false;
  *downloaded = it->second.downloaded;
  *total = it->second.downloadTotal;
  return true;
}

// --- queries -------------------------------------------------------------------

uint64_t FakeStoreClient::CreateQueryUserUGCRequest(uint32_t account, int listType, int matchingType, int sortOrder,
                                                    uint32_t creatorAppId, uint32_t consumerAppId, uint32_t page) {
  Note("CreateQueryUserUGCRequest " + std::to_string(account) + " " + std::to_string(listType) + " " +
       std::to_string(matchingType) + " " + std::to_string(sortOrder) + " " + std::to_string(creatorAppId) + " " +
       std::to_string(consumerAppId) + " " + std::to_string(page));
  if (page == 0) return 0;
  const uint64_t handle = 0xB000 + nextHandle_++;
  Query& q = queries[handle];
  q.user = true;
  q.account = account;
  q.listType = listType;
  q.matchingType = matchingType;
  q.sortOrder = sortOrder;
  q.creatorAppId = creatorAppId;
  q.consumerAppId = consumerAppId;
  q.page = page;
  return handle;
}

uint64_t FakeStoreClient::CreateQueryAllUGCRequest(int queryType, int matchingType, uint32_t creatorAppId,
                                                   uint32_t consumerAppId, uint32_t page) {
  Note("CreateQueryAllUGCRequest " + std::to_string(queryType) + " " + std::to_string(matchingType) + " " +
       std::to_string(creatorAppId) + " " + std::to_string(consumerAppId) + " " + std::to_string(page));
  if (page == 0) return 0;
  const uint64_t handle = 0xB000 + nextHandle_++;
  Query& q = queries[handle];
  q.queryType = queryType;
  q.matchingType = matchingType;
  q.creatorAppId = creatorAppId;
  q.consumerAppId = consumerAppId;
  q.page = page;
  return handle;
}

bool FakeStoreClient::SetCloudFileNameFilter(uint64_t query, const char* name) {
  Query* q = OpenQuery(query);
  if (q != nullptr) q->cloudFileName = Name(name);
  return q != nullptr;
}
bool FakeStoreClient::SetMatchAnyTag(uint64_t query, bool any) {
  Query* q = OpenQuery(query);
  if (q != nullptr) q->matchAnyTag = any;
  return q != nullptr;
}
bool FakeStoreClient::SetSearchText(uint64_t query, const char* text) {
  Note("SetSearchText " + Name(text));
  Query* q = OpenQuery(query);
  if (q != nullptr) q->search = Name(text);
  return q != nullptr;
}
bool FakeStoreClient::SetRankedByTrendDays(uint64_t query, uint32_t) { return OpenQuery(query) != nullptr; }
bool FakeStoreClient::AddRequiredTag(uint64_t query, const char* tag) {
  Note("AddRequiredTag " + Name(tag));
  Query* q = OpenQuery(query);
  if (q != nullptr) q->requiredTags.push_back(Name(tag));
  return q != nullptr;
}
bool FakeStoreClient::AddExcludedTag(uint64_t query, const char* tag) {
  Note("AddExcludedTag " + Name(tag));
  Query* q = OpenQuery(query);
  if (q != nullptr) q->excludedTags.push_back(Name(tag));
  return q != nullptr;
}
bool FakeStoreClient::SetReturnLongDescription(uint64_t query, bool) { return OpenQuery(query) != nullptr; }
bool FakeStoreClient::SetReturnTotalOnly(uint64_t query, bool yes) {
  Query* q = OpenQuery(query);
  if (q != nullptr) q->totalOnly = yes;
  return q != nullptr;
}
bool FakeStoreClient::SetAllowCachedResponse(uint64_t query, uint32_t) { return OpenQuery(query) != nullptr; }

StoreCall FakeStoreClient::SendQueryUGCRequest(uint64_t query) {
  Note("SendQueryUGCRequest " + std::to_string(query));
  StoreNotice n{StoreNotification::UGCQueryCompleted};
  UgcQueryCompleted done;
  done.query = query;
  Query* q = OpenQuery(query);
  if (q == nullptr) {
    n.result = kResultFail;
    n.payload = done;
    return Answer(std::move(n));
  }
  q->sent = true;
  std::vector<uint64_t> matching;
  for (const auto& [id, item] : items) {
    const UgcItemDetails& d = item.details;
    if (q->consumerAppId != 0 && d.consumerAppId != q->consumerAppId) continue;
    if (q->creatorAppId != 0 && d.creatorAppId != q->creatorAppId) continue;
    if (q->user && q->listType == kListPublished && static_cast<uint32_t>(d.owner) != q->account) continue;
    if (q->user && q->listType == kListSubscribed && !item.subscribed) continue;
    if (!q->search.empty() && d.title.find(q->search) == std::string::npos) continue;
    if (!q->cloudFileName.empty() && d.fileName != q->cloudFileName) continue;
    bool required = q->requiredTags.empty() || !q->matchAnyTag;
    for (const std::string& t : q->requiredTags) {
      if (q->matchAnyTag && HasTag(d.tags, t)) required = true;
      if (!q->matchAnyTag && !HasTag(d.tags, t)) required = false;
    }
    bool excluded = false;
    for (const std::string& t : q->excludedTags) excluded = excluded || HasTag(d.tags, t);
    if (required && !excluded) matching.push_back(id);
  }
  const size_t first = static_cast<size_t>(q->page - 1) * queryPageSize;
  if (!q->totalOnly) {
    for (size_t i = first; i < matching.size() && i < first + queryPageSize; ++i) q->results.push_back(matching[i]);
  }
  n.result = 1;
  done.numResults = static_cast<uint32_t>(q->results.size());
  done.totalMatching = static_cast<uint32_t>(matching.size());
  n.payload = done;
  return Answer(std::move(n));
}

bool FakeStoreClient::GetQueryUGCResult(uint64_t query, uint32_t index, UgcItemDetails* details) {
  auto it = queries.find(query);
  if (it == queries.end() || it->second.released || index >= it->second.results.size()) return false;
  if (unansweredIndexes.count(index) != 0) return false;
  auto item = items.find(it->second.results[index]);
  if (item == items.end()) return false;
  *details = item->second.details;
  details->result = 1;
  return true;
}

bool FakeStoreClient::ReleaseQueryUGCRequest(uint64_t query) {
  Note("ReleaseQueryUGCRequest " + std::to_string(query));
  auto it = queries.find(query);
  if (it == queries.end() || it->second.released) return false;
  it->second.released = true;
  return true;
}

StoreCall FakeStoreClient::RequestUGCDetails(uint64_t item, uint32_t maxAgeSeconds) {
  Note("RequestUGCDetails " + std::to_string(item) + " " + std::to_string(maxAgeSeconds));
  StoreNotice n{StoreNotification::UGCRequestDetailsResult};
  UgcDetailsResult r;
  auto it = items.find(item);
  if (it != items.end()) {
    r.details = it->second.details;
    r.details.result = 1;
  } else {
    r.details.publishedFileId = item;
    r.details.result = kResultFileNotFound;
  }
  r.cached = maxAgeSeconds > 0;
  n.result = r.details.result;
  n.payload = std::move(r);
  return Answer(std::move(n));
}

}  // namespace kv
