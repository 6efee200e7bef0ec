#include "engine/services/store/store_workshop_query.h"

#include <string>

#include "engine/data/ds/ds_entries.h"
#include "engine/services/async/async_request.h"
#include "engine/services/store/store_calls.h"
#include "engine/services/store/store_startup.h"
#include "engine/services/store/store_workshop.h"

namespace kv {

namespace {

const char* Text(const char* s) { return s != nullptr ? s : ""; }
double Flag(bool yes) { return yes ? 1.0 : 0.0; }

// A text cut to the size of the client's field.
std::string Field(const std::string& text, size_t maxBytes) {
  return text.size() > maxBytes ? text.substr(0, maxBytes) : text;
}

void AddInt64(int32_t map, const char* key, uint64_t value) {
  DsMap_AddInt64(map, key, static_cast<int64_t>(value));
}

void OnQueryCompleted(int32_t id, uint64_t query, const StoreNotice& n) {
  const auto* p = std::get_if<UgcQueryCompleted>(&n.payload);
  const UgcQueryCompleted block = p != nullptr ? *p : UgcQueryCompleted{};
  const double result = Steam_UGC_EventResult(n);
  const int32_t map = DsMap_CreateFromPairs({{"id", static_cast<double>(id), nullptr},
                                             {"event_type", 0, "ugc_query"},
                                             {"result", result, nullptr},
                                             {"num_results", static_cast<double>(block.numResults), nullptr},
                                             {"total_matching", static_cast<double>(block.totalMatching), nullptr}});
  AddInt64(map, "ugc_query_handle", query);
  DsMap_AddReal(map, "cached_data", Flag(block.cached));
  StoreClient& client = Store_Client();
  if (result == 1 && block.numResults != 0) {
    const int32_t list = DsList_Create();
    DsMap_AddList(map, "results_list", list);
    for (uint32_t i = 0; i < block.numResults; ++i) {
      UgcItemDetails details;
      if (!client.GetQueryUGCResult(query, i, &details)) continue;  // indexes without an answer are skipped
      const int32_t item = DsMap_Create();
      Steam_UGC_AddItemDetails(details, item);
      DsList_AddMap(list, item);
    }
  }
  client.ReleaseQueryUGCRequest(query);
  Steam_UGC_PostEvent(map);
}

void OnDetails(int32_t id, const StoreNotice& n) {
  const auto* p = std::get_if<UgcDetailsResult>(&n.payload);
  const UgcDetailsResult block = p != nullptr ? *p : UgcDetailsResult{};
  const double result = n.ioFailure ? 0.0 : block.details.result;
  const int32_t map = DsMap_CreateFromPairs({{"id", static_cast<double>(id), nullptr},
                                             {"event_type", 0, "ugc_item_details"},
                                             {"result", result, nullptr},
                                             {"cached_data", Flag(block.cached), nullptr}});
  if (result == 1) Steam_UGC_AddItemDetails(block.details, map);
  Steam_UGC_PostEvent(map);
}

uint32_t RunningAppId() { return Store_Client().AppId(); }

}  // namespace

int64_t Steam_UGC_CreateQueryUser(int32_t listType, int32_t matchingType, int32_t sortOrder, int32_t page) {
  StoreClient& client = Store_Client();
  const auto account = static_cast<uint32_t>(client.UserId());
  return static_cast<int64_t>(client.CreateQueryUserUGCRequest(account, listType, matchingType, sortOrder, 0,
                                                               RunningAppId(), static_cast<uint32_t>(page)));
}

int64_t Steam_UGC_CreateQueryUserEx(int32_t listType, int32_t matchingType, int32_t sortOrder, int32_t page,
                                    int32_t account, int32_t creatorAppId, int32_t consumerAppId) {
  return static_cast<int64_t>(Store_Client().CreateQueryUserUGCRequest(
      static_cast<uint32_t>(account), listType, matchingType, sortOrder, static_cast<uint32_t>(creatorAppId),
      static_cast<uint32_t>(consumerAppId), static_cast<uint32_t>(page)));
}

int64_t Steam_UGC_CreateQueryAll(int32_t queryType, int32_t matchingType, int32_t page) {
  return static_cast<int64_t>(
      Store_Client().CreateQueryAllUGCRequest(queryType, matchingType, 0, RunningAppId(), static_cast<uint32_t>(page)));
}

int64_t Steam_UGC_CreateQueryAllEx(int32_t queryType, int32_t matchingType, int32_t page, int32_t creatorAppId,
                                   int32_t consumerAppId) {
  return static_cast<int64_t>(Store_Client().CreateQueryAllUGCRequest(queryType, matchingType,
                                                                      static_cast<uint32_t>(creatorAppId),
                                                                      static_cast<uint32_t>(consumerAppId),
                                                                      static_cast<uint32_t>(page)));
}

double Steam_UGC_QuerySetText(UgcQuerySetter setter, uint64_t query, const char* text) {
  StoreClient& client = Store_Client();
  switch (setter) {
    case UgcQuerySetter::CloudFileNameFilter:
      return Flag(client.SetCloudFileNameFilter(query, Text(text)));
    case UgcQuerySetter::SearchText:
      return Flag(client.SetSearchText(query, Text(text)));
    case UgcQuerySetter::AddRequiredTag:
      return Flag(client.AddRequiredTag(query, Text(text)));
    case UgcQuerySetter::AddExcludedTag:
      return Flag(client.AddExcludedTag(query, Text(text)));
    default:
      return 0.0;
  }
}

double Steam_UGC_QuerySetNumber(UgcQuerySetter setter, uint64_t query, int32_t value) {
  StoreClient& client = Store_Client();
  switch (setter) {
    case UgcQuerySetter::MatchAnyTag:
      return Flag(client.SetMatchAnyTag(query, value != 0));
    case UgcQuerySetter::RankedByTrendDays:
      return Flag(client.SetRankedByTrendDays(query, static_cast<uint32_t>(value)));
    case UgcQuerySetter::ReturnLongDescription:
      return Flag(client.SetReturnLongDescription(query, value != 0));
    case UgcQuerySetter::ReturnTotalOnly:
      return Flag(client.SetReturnTotalOnly(query, value != 0));
    case UgcQuerySetter::AllowCachedResponse:
      return Flag(client.SetAllowCachedResponse(query, static_cast<uint32_t>(value)));
    default:
      return 0.0;
  }
}

double Steam_UGC_SendQuery(uint64_t query) {
  const int32_t id = AsyncRequest_TakeId();
  const StoreCall call = Store_Client().SendQueryUGCRequest(query);
  Store_ExpectResult(call, StoreNotification::UGCQueryCompleted,
                     [id, query](const StoreNotice& n) { OnQueryCompleted(id, query, n); });
  return id;
}

double Steam_UGC_RequestItemDetails(uint64_t item, int32_t maxAgeSeconds) {
  const int32_t id = AsyncRequest_TakeId();
  const StoreCall call = Store_Client().RequestUGCDetails(item, static_cast<uint32_t>(maxAgeSeconds));
  Store_ExpectResult(call, StoreNotification::UGCRequestDetailsResult,
                     [id](const StoreNotice& n) { OnDetails(id, n); });
  return id;
}

void Steam_UGC_AddItemDetails(const UgcItemDetails& d, int32_t map) {
  AddInt64(map, "published_file_id", d.publishedFileId);
  DsMap_AddReal(map, "result", d.result);
  DsMap_AddReal(map, "file_type", d.fileType);
  DsMap_AddReal(map, "creator_app_id", d.creatorAppId);
  DsMap_AddReal(map, "consumer_app_id", d.consumerAppId);
  DsMap_AddString(map, "title", Field(d.title, 128).c_str());
  DsMap_AddString(map, "description", Field(d.description, 7999).c_str());
  AddInt64(map, "steam_id_owner", d.owner);
  DsMap_AddReal(map, "time_created", d.timeCreated);
  DsMap_AddReal(map, "time_updated", d.timeUpdated);
  DsMap_AddReal(map, "time_added_to_user_list", d.timeAddedToUserList);
  DsMap_AddReal(map, "visibility", d.visibility);
  DsMap_AddReal(map, "banned", Flag(d.banned));
  DsMap_AddReal(map, "accepted_for_use", Flag(d.acceptedForUse));
  DsMap_AddReal(map, "tags_truncated", Flag(d.tagsTruncated));
  DsMap_AddString(map, "tags", Field(d.tags, 1024).c_str());
  AddInt64(map, "handle_file", d.file);
  AddInt64(map, "handle_preview_file", d.previewFile);
  DsMap_AddString(map, "filename", Field(d.fileName, 259).c_str());
  DsMap_AddReal(map, "file_size", d.fileSize);
  DsMap_AddReal(map, "preview_file_size", d.previewFileSize);
  DsMap_AddString(map, "url", Field(d.url, 255).c_str());
  DsMap_AddReal(map, "votes_up", d.votesUp);
  DsMap_AddReal(map, "votes_down", d.votesDown);
  DsMap_AddReal(map, "score", static_cast<double>(d.score));
  DsMap_AddReal(map, "num_children", d.numChildren);
  DsMap_AddReal(map, "account_id_owner", static_cast<int32_t>(static_cast<uint32_t>(d.owner)));
}

}  // namespace kv
