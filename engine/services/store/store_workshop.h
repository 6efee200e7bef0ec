// Store workshop items: creating and updating items, subscribing, install and
// download state, content downloads, and the notifications for items that
// become subscribed, unsubscribed or installed. Every asynchronous operation
// takes a request id from the engine-wide request counter, returns it at
// once and posts the store event (69) with that "id" when the client answers.
// Install folders of workshop items join the save area's allowed folders, so
// the file functions can open the items' files. Main thread only.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/value.h"
#include "platform/store/store_results.h"

namespace kv {

double Steam_UGC_Download(uint64_t content, const char* destination);
double Steam_UGC_CreateItem(uint32_t consumerAppId, int32_t fileType);
int64_t Steam_UGC_StartItemUpdate(uint32_t consumerAppId, uint64_t item);
double Steam_UGC_SetItemTitle(uint64_t update, const char* title);
double Steam_UGC_SetItemDescription(uint64_t update, const char* description);
double Steam_UGC_SetItemVisibility(uint64_t update, int32_t visibility);
// The string elements of the array's first row, in order; 0 without a call
// when there is none (or the value is not an array).
double Steam_UGC_SetItemTags(uint64_t update, const RValue* tags);
double Steam_UGC_SetItemContent(uint64_t update, const char* folder);
double Steam_UGC_SetItemPreview(uint64_t update, const char* file);
double Steam_UGC_SubmitItemUpdate(uint64_t update, const char* note);
// Fills the map (when 0 or more) with the progress; always 1.
double Steam_UGC_GetItemUpdateProgress(uint64_t update, int32_t map);
double Steam_UGC_SubscribeItem(uint64_t item);
double Steam_UGC_UnsubscribeItem(uint64_t item);
double Steam_UGC_NumSubscribedItems();
double Steam_UGC_GetSubscribedItems(int32_t list);
double Steam_UGC_GetItemInstallInfo(uint64_t item, int32_t map);
double Steam_UGC_GetItemUpdateInfo(uint64_t item, int32_t map);

// The name of an update status: "Invalid" .. "CommittingChanges", "unknown".
const char* Steam_UGC_StatusName(int status);

// Allowed folders: the install folder of an item, and a folder (for a legacy
// item, whose path names a file, the folder that holds it).
void Steam_UGC_WhitelistItem(uint64_t item);
void Steam_UGC_WhitelistFolder(const std::string& path, uint32_t itemState);

// Start-up and shutdown steps, and the notifications they listen for.
void Steam_UGC_Init();
void Steam_UGC_Shutdown();
void Steam_UGC_Notify(const StoreNotice& notice);

// Helpers of the request scheme, shared with the queries: the result as the
// event holds it (0 on an I/O failure) and the posting of the event map.
double Steam_UGC_EventResult(const StoreNotice& notice);
void Steam_UGC_PostEvent(int32_t map);

}  // namespace kv
