#include "engine/services/store/store_builtins.h"

#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/services/store/store_cloud.h"
#include "engine/services/store/store_leaderboards.h"
#include "engine/services/store/store_overlay.h"
#include "engine/services/store/store_startup.h"
#include "engine/services/store/store_stats.h"
#include "engine/services/store/store_workshop.h"
#include "engine/services/store/store_workshop_query.h"

namespace kv {

namespace {

using A = StoreAnswer;

// --- routines while the store runs --------------------------------------------

void Initialised(RValue& r, int, RValue*) { Result_Real(r, 1.0); }
void LoggedOn(RValue& r, int, RValue*) { Result_Real(r, Store_Client().LoggedOn() ? 1.0 : 0.0); }
void UserId(RValue& r, int, RValue*) { Result_Int64(r, static_cast<int64_t>(Store_Client().UserId())); }
void Language(RValue& r, int, RValue*) { Result_String(r, Store_Client().CurrentGameLanguage().c_str()); }
void Languages(RValue& r, int, RValue*) { Result_String(r, Store_Client().AvailableGameLanguages().c_str()); }
void AppId(RValue& r, int, RValue*) { Result_Real(r, static_cast<double>(Store_Client().AppId())); }
void AccountId(RValue& r, int, RValue*) {
  Result_Real(r, static_cast<double>(static_cast<uint32_t>(Store_Client().UserId())));
}
void SetAch(RValue& r, int, RValue* a) { Result_Real(r, Steam_SetAchievement(ArgToString(a, 0))); }
void GetAch(RValue& r, int, RValue* a) { Result_Real(r, Steam_GetAchievement(ArgToString(a, 0))); }
void ClearAch(RValue& r, int, RValue* a) { Result_Real(r, Steam_ClearAchievement(ArgToString(a, 0))); }
void SetInt(RValue& r, int, RValue* a) {
  const char* name = ArgToString(a, 0);
  Result_Real(r, Steam_SetStatInt(name, ArgToInt32(a, 1)));
}
void SetFloat(RValue& r, int, RValue* a) {
  const char* name = ArgToString(a, 0);
  Result_Real(r, Steam_SetStatFloat(name, ArgToReal(a, 1)));
}
void SetAvg(RValue& r, int, RValue* a) {
  const char* name = ArgToString(a, 0);
  double count = ArgToReal(a, 1);
  Result_Real(r, Steam_SetStatAvgRate(name, count, ArgToReal(a, 2)));
}
void GetInt(RValue& r, int, RValue* a) { Result_Real(r, Steam_GetStatInt(ArgToString(a, 0))); }
void GetFloat(RValue& r, int, RValue* a) { Result_Real(r, Steam_GetStatFloat(ArgToString(a, 0))); }
void GetAvg(RValue& r, int, RValue* a) { Result_Real(r, Steam_GetStatAvgRate(ArgToString(a, 0))); }
void ResetStats(RValue&, int, RValue*) { Steam_ResetAllStats(false); }
void ResetAll(RValue&, int, RValue*) { Steam_ResetAllStats(true); }
void StatsReady(RValue& r, int, RValue*) { Result_Real(r, Steam_StatsReady()); }

// Overlay, screenshots and friends.
void Overlay(RValue& r, int, RValue* a) { Result_Real(r, Steam_ActivateOverlay(ArgToInt32(a, 0))); }
void OverlayEnabled(RValue& r, int, RValue*) { Result_Real(r, Steam_IsOverlayEnabled()); }
void OverlayActivated(RValue& r, int, RValue*) { Result_Real(r, Steam_IsOverlayActivated()); }
void PersonaName(RValue& r, int, RValue*) { Result_String(r, Steam_GetPersonaName().c_str()); }
void OverlayBrowser(RValue& r, int, RValue* a) { Result_Real(r, Steam_ActivateOverlayBrowser(ArgToString(a, 0))); }
void OverlayUser(RValue& r, int, RValue* a) {
  const char* dialog = ArgToString(a, 0);
  Result_Real(r, Steam_ActivateOverlayUser(dialog, static_cast<uint64_t>(ArgToInt64(a, 1))));
}
void OverlayStore(RValue& r, int, RValue* a) { Result_Real(r, Steam_ActivateOverlayStore(ArgToInt32(a, 0))); }
void UserPersonaName(RValue& r, int, RValue* a) {
  Result_Real(r, Steam_GetUserPersonaName(static_cast<uint64_t>(ArgToInt64(a, 0))));
}
void ScreenshotRequested(RValue& r, int, RValue*) { Result_Real(r, Steam_IsScreenshotRequested()); }
void SendScreenshot(RValue& r, int, RValue* a) {
  const char* file = ArgToString(a, 0);
  const int32_t width = ArgToInt32(a, 1);
  Result_Real(r, Steam_SendScreenshot(file, width, ArgToInt32(a, 2)));
}

// Cloud files.
void CloudForApp(RValue& r, int, RValue*) { Result_Real(r, Steam_IsCloudEnabledForApp()); }
void CloudForAccount(RValue& r, int, RValue*) { Result_Real(r, Steam_IsCloudEnabledForAccount()); }
void FilePersisted(RValue& r, int, RValue* a) { Result_Real(r, Steam_FilePersisted(ArgToString(a, 0))); }
void QuotaTotal(RValue& r, int, RValue*) { Result_Real(r, Steam_GetQuotaTotal()); }
void QuotaFree(RValue& r, int, RValue*) { Result_Real(r, Steam_GetQuotaFree()); }
void FileWrite(RValue& r, int, RValue* a) {
  const char* name = ArgToString(a, 0);
  const char* text = ArgToString(a, 1);
  Result_Real(r, Steam_FileWrite(name, text, ArgToInt32(a, 2)));
}
void FileWriteFile(RValue& r, int, RValue* a) {
  const char* name = ArgToString(a, 0);
  Result_Real(r, Steam_FileWriteFile(name, ArgToString(a, 1)));
}
void FileRead(RValue& r, int, RValue* a) { Result_String(r, Steam_FileRead(ArgToString(a, 0)).c_str()); }
void FileDelete(RValue& r, int, RValue* a) { Result_Real(r, Steam_FileDelete(ArgToString(a, 0))); }
void FileExists(RValue& r, int, RValue* a) { Result_Real(r, Steam_FileExists(ArgToString(a, 0))); }
void FileSize(RValue& r, int, RValue* a) { Result_Real(r, Steam_FileSize(ArgToString(a, 0))); }
void FileShare(RValue& r, int, RValue* a) { Result_Real(r, Steam_FileShare(ArgToString(a, 0))); }
void Publish(RValue& r, int, RValue* a) {
  const char* file = ArgToString(a, 0);
  const char* preview = ArgToString(a, 1);
  const char* title = ArgToString(a, 2);
  Result_Real(r, Steam_PublishWorkshopFile(file, preview, title, ArgToString(a, 3)));
}

// Leaderboards.
void CreateBoard(RValue& r, int, RValue* a) {
  const char* name = ArgToString(a, 0);
  const int32_t sort = ArgToInt32(a, 1);
  Result_Real(r, Steam_CreateLeaderboard(name, sort, ArgToInt32(a, 2)));
}
void Upload(RValue& r, int, RValue* a) {
  const char* name = ArgToString(a, 0);
  Result_Real(r, Steam_UploadScore(name, ArgToInt32(a, 1), -1, false));
}
void UploadBuffer(RValue& r, int, RValue* a) {
  const char* name = ArgToString(a, 0);
  const int32_t score = ArgToInt32(a, 1);
  Result_Real(r, Steam_UploadScore(name, score, ArgToInt32(a, 2), false));
}
void UploadExt(RValue& r, int, RValue* a) {
  const char* name = ArgToString(a, 0);
  const int32_t score = ArgToInt32(a, 1);
  Result_Real(r, Steam_UploadScore(name, score, -1, ArgToBool(a, 2)));
}
void UploadBufferExt(RValue& r, int, RValue* a) {
  const char* name = ArgToString(a, 0);
  const int32_t score = ArgToInt32(a, 1);
  const int32_t buffer = ArgToInt32(a, 2);
  Result_Real(r, Steam_UploadScore(name, score, buffer, ArgToBool(a, 3)));
}
template <int Kind>
void Download(RValue& r, int, RValue* a) {
  const char* name = ArgToString(a, 0);
  const int32_t start = ArgToInt32(a, 1);
  Result_Real(r, Steam_DownloadScores(name, Kind, start, ArgToInt32(a, 2)));
}
void DownloadFriends(RValue& r, int, RValue* a) { Result_Real(r, Steam_DownloadScores(ArgToString(a, 0), 2, 0, 0)); }

// Workshop items.
uint64_t U64(RValue* a, int i) { return static_cast<uint64_t>(ArgToInt64(a, i)); }
void UgcDownload(RValue& r, int, RValue* a) {
  const uint64_t content = U64(a, 0);
  Result_Real(r, Steam_UGC_Download(content, ArgToString(a, 1)));
}
void UgcCreate(RValue& r, int, RValue* a) {
  const auto app = static_cast<uint32_t>(ArgToInt32(a, 0));
  Result_Real(r, Steam_UGC_CreateItem(app, ArgToInt32(a, 1)));
}
void UgcStartUpdate(RValue& r, int, RValue* a) {
  const auto app = static_cast<uint32_t>(ArgToInt32(a, 0));
  Result_Int64(r, Steam_UGC_StartItemUpdate(app, U64(a, 1)));
}
void UgcTitle(RValue& r, int, RValue* a) {
  const uint64_t update = U64(a, 0);
  Result_Real(r, Steam_UGC_SetItemTitle(update, ArgToString(a, 1)));
}
void UgcDescription(RValue& r, int, RValue* a) {
  const uint64_t update = U64(a, 0);
  Result_Real(r, Steam_UGC_SetItemDescription(update, ArgToString(a, 1)));
}
void UgcVisibility(RValue& r, int, RValue* a) {
  const uint64_t update = U64(a, 0);
  Result_Real(r, Steam_UGC_SetItemVisibility(update, ArgToInt32(a, 1)));
}
void UgcTags(RValue& r, int, RValue* a) { Result_Real(r, Steam_UGC_SetItemTags(U64(a, 0), &a[1])); }
void UgcContent(RValue& r, int, RValue* a) {
  const uint64_t update = U64(a, 0);
  Result_Real(r, Steam_UGC_SetItemContent(update, ArgToString(a, 1)));
}
void UgcPreview(RValue& r, int, RValue* a) {
  const uint64_t update = U64(a, 0);
  Result_Real(r, Steam_UGC_SetItemPreview(update, ArgToString(a, 1)));
}
void UgcSubmit(RValue& r, int, RValue* a) {
  const uint64_t update = U64(a, 0);
  Result_Real(r, Steam_UGC_SubmitItemUpdate(update, ArgToString(a, 1)));
}
// Registered with one argument: the map is read only when a second is given.
void UgcProgress(RValue& r, int argc, RValue* a) {
  const uint64_t update = U64(a, 0);
  Result_Real(r, Steam_UGC_GetItemUpdateProgress(update, argc >= 2 ? ArgToInt32(a, 1) : -1));
}
void UgcSubscribe(RValue& r, int, RValue* a) { Result_Real(r, Steam_UGC_SubscribeItem(U64(a, 0))); }
void UgcUnsubscribe(RValue& r, int, RValue* a) { Result_Real(r, Steam_UGC_UnsubscribeItem(U64(a, 0))); }
void UgcNumSubscribed(RValue& r, int, RValue*) { Result_Real(r, Steam_UGC_NumSubscribedItems()); }
void UgcSubscribed(RValue& r, int, RValue* a) { Result_Real(r, Steam_UGC_GetSubscribedItems(ArgToInt32(a, 0))); }
void UgcInstallInfo(RValue& r, int, RValue* a) {
  const uint64_t item = U64(a, 0);
  Result_Real(r, Steam_UGC_GetItemInstallInfo(item, ArgToInt32(a, 1)));
}
void UgcUpdateInfo(RValue& r, int, RValue* a) {
  const uint64_t item = U64(a, 0);
  Result_Real(r, Steam_UGC_GetItemUpdateInfo(item, ArgToInt32(a, 1)));
}

// Workshop queries and item details.
void UgcDetails(RValue& r, int, RValue* a) {
  const uint64_t item = U64(a, 0);
  Result_Real(r, Steam_UGC_RequestItemDetails(item, ArgToInt32(a, 1)));
}
void QueryUser(RValue& r, int, RValue* a) {
  const int32_t list = ArgToInt32(a, 0), match = ArgToInt32(a, 1), sort = ArgToInt32(a, 2);
  Result_Int64(r, Steam_UGC_CreateQueryUser(list, match, sort, ArgToInt32(a, 3)));
}
void QueryUserEx(RValue& r, int, RValue* a) {
  const int32_t list = ArgToInt32(a, 0), match = ArgToInt32(a, 1), sort = ArgToInt32(a, 2), page = ArgToInt32(a, 3);
  const int32_t account = ArgToInt32(a, 4), creator = ArgToInt32(a, 5);
  Result_Int64(r, Steam_UGC_CreateQueryUserEx(list, match, sort, page, account, creator, ArgToInt32(a, 6)));
}
void QueryAll(RValue& r, int, RValue* a) {
  const int32_t type = ArgToInt32(a, 0), match = ArgToInt32(a, 1);
  Result_Int64(r, Steam_UGC_CreateQueryAll(type, match, ArgToInt32(a, 2)));
}
void QueryAllEx(RValue& r, int, RValue* a) {
  const int32_t type = ArgToInt32(a, 0), match = ArgToInt32(a, 1), page = ArgToInt32(a, 2);
  const int32_t creator = ArgToInt32(a, 3);
  Result_Int64(r, Steam_UGC_CreateQueryAllEx(type, match, page, creator, ArgToInt32(a, 4)));
}
template <UgcQuerySetter S>
void QueryText(RValue& r, int, RValue* a) {
  const uint64_t query = U64(a, 0);
  Result_Real(r, Steam_UGC_QuerySetText(S, query, ArgToString(a, 1)));
}
template <UgcQuerySetter S>
void QueryNumber(RValue& r, int, RValue* a) {
  const uint64_t query = U64(a, 0);
  Result_Real(r, Steam_UGC_QuerySetNumber(S, query, ArgToInt32(a, 1)));
}
void QuerySend(RValue& r, int, RValue* a) { Result_Real(r, Steam_UGC_SendQuery(U64(a, 0))); }
using Q = UgcQuerySetter;

constexpr StoreBuiltin R(const char* name, int argc, double value, StoreLiveRoutine live = nullptr) {
  return {name, static_cast<int8_t>(argc), A::Real, value, live};
}
constexpr StoreBuiltin E(const char* name, int argc, StoreLiveRoutine live = nullptr) {
  return {name, static_cast<int8_t>(argc), A::Empty, 0, live};
}
constexpr StoreBuiltin I64(const char* name, int argc, StoreLiveRoutine live = nullptr) {
  return {name, static_cast<int8_t>(argc), A::Int64, -1, live};
}
constexpr StoreBuiltin N(const char* name, int argc, StoreLiveRoutine live = nullptr) {
  return {name, static_cast<int8_t>(argc), A::None, 0, live};
}

constexpr StoreBuiltin kStoreBuiltins[] = {
    R("steam_activate_overlay", 1, -1, Overlay),
    R("steam_is_overlay_enabled", 0, -1, OverlayEnabled),
    R("steam_is_overlay_activated", 0, -1, OverlayActivated),
    E("steam_get_persona_name", 0, PersonaName),
    R("steam_initialised", 0, 0, Initialised),
    R("steam_is_cloud_enabled_for_app", 0, -1, CloudForApp),
    R("steam_is_cloud_enabled_for_account", 0, -1, CloudForAccount),
    R("steam_file_persisted", 1, -1, FilePersisted),
    R("steam_get_quota_total", 0, -1, QuotaTotal),
    R("steam_get_quota_free", 0, -1, QuotaFree),
    R("steam_file_write", 3, -1, FileWrite),
    R("steam_file_write_file", 2, -1, FileWriteFile),
    E("steam_file_read", 1, FileRead),
    R("steam_file_delete", 1, -1, FileDelete),
    R("steam_file_exists", 1, -1, FileExists),
    R("steam_file_size", 1, -1, FileSize),
    R("steam_file_share", 1, -1, FileShare),
    R("steam_publish_workshop_file", 4, -1, Publish),
    R("steam_is_screenshot_requested", 0, -1, ScreenshotRequested),
    R("steam_send_screenshot", 3, -1, SendScreenshot),
    R("steam_is_user_logged_on", 0, -1, LoggedOn),
    I64("steam_get_user_steam_id", 0, UserId),
    E("steam_current_game_language", 1, Language),
    E("steam_available_languages", 1, Languages),
    R("steam_activate_overlay_browser", 1, 0, OverlayBrowser),
    R("steam_activate_overlay_user", 2, 0, OverlayUser),
    R("steam_activate_overlay_store", 1, 0, OverlayStore),
    R("steam_get_user_persona_name", 1, 0, UserPersonaName),
    R("steam_set_achievement", 1, -1, SetAch),
    R("steam_get_achievement", 1, -1, GetAch),
    R("steam_clear_achievement", 1, -1, ClearAch),
    R("steam_set_stat_int", 2, -1, SetInt),
    R("steam_set_stat_float", 2, -1, SetFloat),
    R("steam_set_stat_avg_rate", 3, -1, SetAvg),
    R("steam_get_stat_int", 1, -1, GetInt),
    R("steam_get_stat_float", 1, -1, GetFloat),
    R("steam_get_stat_avg_rate", 1, -1, GetAvg),
    N("steam_reset_all_stats", 0, ResetStats),
    N("steam_reset_all_stats_achievements", 0, ResetAll),
    R("steam_stats_ready", 0, -1, StatsReady),
    R("steam_create_leaderboard", 3, -1, CreateBoard),
    R("steam_upload_score", 2, -1, Upload),
    R("steam_download_scores_around_user", 3, -1, Download<1>),
    R("steam_download_scores", 3, -1, Download<0>),
    R("steam_download_friends_scores", 1, -1, DownloadFriends),
    R("steam_upload_score_buffer", 3, -1, UploadBuffer),
    R("steam_upload_score_ext", 3, -1, UploadExt),
    R("steam_upload_score_buffer_ext", 4, -1, UploadBufferExt),
    R("steam_get_app_id", 0, -1, AppId),
    R("steam_get_user_account_id", 0, -1, AccountId),
    // workshop
    R("steam_ugc_download", 2, -1, UgcDownload),
    R("steam_ugc_create_item", 2, -1, UgcCreate),
    N("steam_ugc_start_item_update", 2, UgcStartUpdate),
    R("steam_ugc_set_item_title", 2, -1, UgcTitle),
    R("steam_ugc_set_item_description", 2, -1, UgcDescription),
    R("steam_ugc_set_item_visibility", 2, -1, UgcVisibility),
    R("steam_ugc_set_item_tags", 2, -1, UgcTags),
    R("steam_ugc_set_item_content", 2, -1, UgcContent),
    R("steam_ugc_set_item_preview", 2, -1, UgcPreview),
    R("steam_ugc_submit_item_update", 2, -1, UgcSubmit),
    R("steam_ugc_get_item_update_progress", 1, -1, UgcProgress),
    R("steam_ugc_subscribe_item", 1, -1, UgcSubscribe),
    R("steam_ugc_unsubscribe_item", 1, -1, UgcUnsubscribe),
    R("steam_ugc_num_subscribed_items", 0, -1, UgcNumSubscribed),
    R("steam_ugc_get_subscribed_items", 1, -1, UgcSubscribed),
    R("steam_ugc_get_item_install_info", 2, -1, UgcInstallInfo),
    R("steam_ugc_get_item_update_info", 2, -1, UgcUpdateInfo),
    R("steam_ugc_request_item_details", 2, -1, UgcDetails),
    I64("steam_ugc_create_query_user", 4, QueryUser),
    I64("steam_ugc_create_query_user_ex", 7, QueryUserEx),
    I64("steam_ugc_create_query_all", 3, QueryAll),
    I64("steam_ugc_create_query_all_ex", 5, QueryAllEx),
    R("steam_ugc_query_set_cloud_filename_filter", 2, -1, QueryText<Q::CloudFileNameFilter>),
    R("steam_ugc_query_set_match_any_tag", 2, -1, QueryNumber<Q::MatchAnyTag>),
    R("steam_ugc_query_set_search_text", 2, -1, QueryText<Q::SearchText>),
    R("steam_ugc_query_set_ranked_by_trend_days", 2, -1, QueryNumber<Q::RankedByTrendDays>),
    R("steam_ugc_query_add_required_tag", 2, -1, QueryText<Q::AddRequiredTag>),
    R("steam_ugc_query_add_excluded_tag", 2, -1, QueryText<Q::AddExcludedTag>),
    R("steam_ugc_query_set_return_long_description", 2, -1, QueryNumber<Q::ReturnLongDescription>),
    R("steam_ugc_query_set_return_total_only", 2, -1, QueryNumber<Q::ReturnTotalOnly>),
    R("steam_ugc_query_set_allow_cached_response", 2, -1, QueryNumber<Q::AllowCachedResponse>),
    R("steam_ugc_send_query", 1, -1, QuerySend),
};
constexpr size_t kStoreBuiltinCount = sizeof(kStoreBuiltins) / sizeof(kStoreBuiltins[0]);
static_assert(kStoreBuiltinCount == 82, "the store family has 82 built-ins");

void NotInitialisedAnswer(const StoreBuiltin& row, RValue& result) {
  switch (row.notInitialised) {
    case A::Real:
      Result_Real(result, row.value);
      break;
    case A::Empty:
      Result_String(result, nullptr);
      break;
    case A::Int64:
      Result_Int64(result, static_cast<int64_t>(row.value));
      break;
    case A::None:
      break;
  }
}

template <size_t I>
KV_BUILTIN(Routine) {
  const StoreBuiltin& row = kStoreBuiltins[I];
  if constexpr (I == 0) ArgToInt32(args, 0);  // the overlay index converts before the test
  if (Steam_Initialised() && row.live != nullptr) {
    row.live(result, argc, args);
    return;
  }
  NotInitialisedAnswer(row, result);
}

// The registration rows: each description with its generated routine.
template <size_t... I>
constexpr std::array<BuiltinRow, sizeof...(I)> MakeBuiltinRows(std::index_sequence<I...>) {
  return {BuiltinRow{kStoreBuiltins[I].name, &Routine<I>, kStoreBuiltins[I].argc, 0}...};
}
constexpr std::array<BuiltinRow, kStoreBuiltinCount> kBuiltinRows =
    MakeBuiltinRows(std::make_index_sequence<kStoreBuiltinCount>{});

}  // namespace

size_t StoreBuiltin_Count() { return kStoreBuiltinCount; }
const StoreBuiltin& StoreBuiltin_At(size_t index) { return kStoreBuiltins[index < kStoreBuiltinCount ? index : 0]; }
const StoreBuiltin* StoreBuiltin_Find(const char* name) {
  if (name == nullptr) return nullptr;
  for (const StoreBuiltin& row : kStoreBuiltins)
    if (std::strcmp(row.name, name) == 0) return &row;
  return nullptr;
}

void StoreBuiltins_Register() { RegisterBuiltinRows(kBuiltinRows); }

void InitSteamFunctions(uint32_t appId, const char* programDirectory) {
  Steam_Init(appId, programDirectory != nullptr ? programDirectory : "");
  StoreBuiltins_Register();
}

}  // namespace kv
