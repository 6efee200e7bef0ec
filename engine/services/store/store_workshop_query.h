// Store workshop queries and item details: the query builders (a query handle
// as an int64), the query setters, the query send ("ugc_query" event with a
// "results_list" of item-details maps) and the item-details request
// ("ugc_item_details" event). A query handle serves for one send: it is
// released when the send's answer has been read. Main thread only.
#pragma once
#include <cstdint>

#include "platform/store/store_results.h"

namespace kv {

int64_t Steam_UGC_CreateQueryUser(int32_t listType, int32_t matchingType, int32_t sortOrder, int32_t page);
int64_t Steam_UGC_CreateQueryUserEx(int32_t listType, int32_t matchingType, int32_t sortOrder, int32_t page,
                                    int32_t account, int32_t creatorAppId, int32_t consumerAppId);
int64_t Steam_UGC_CreateQueryAll(int32_t queryType, int32_t matchingType, int32_t page);
int64_t Steam_UGC_CreateQueryAllEx(int32_t queryType, int32_t matchingType, int32_t page, int32_t creatorAppId,
                                   int32_t consumerAppId);

// The query setters: the client's answer as 1 or 0.
enum class UgcQuerySetter {
  CloudFileNameFilter,
  MatchAnyTag,
  SearchText,
  RankedByTrendDays,
  AddRequiredTag,
  AddExcludedTag,
  ReturnLongDescription,
  ReturnTotalOnly,
  AllowCachedResponse,
};
double Steam_UGC_QuerySetText(UgcQuerySetter setter, uint64_t query, const char* text);
double Steam_UGC_QuerySetNumber(UgcQuerySetter setter, uint64_t query, int32_t value);

double Steam_UGC_SendQuery(uint64_t query);
double Steam_UGC_RequestItemDetails(uint64_t item, int32_t maxAgeSeconds);

// Writes the item-details record into a map.
void Steam_UGC_AddItemDetails(const UgcItemDetails& details, int32_t map);

}  // namespace kv
