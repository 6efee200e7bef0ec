#include "engine/services/store/store_builtins.h"

#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/services/store/store_startup.h"
#include "engine/services/store/store_stats.h"

namespace kv {

namespace {

using A = StoreAnswer;

// --- routines while the store runs --------------------------------------------

void Initialised(RValue& r, int, RValue*) { MakeReal(&r, 1.0); }
void LoggedOn(RValue& r, int, RValue*) { MakeReal(&r, Store_Client().LoggedOn() ? 1.0 : 0.0); }
void UserId(RValue& r, int, RValue*) { MakeInt64(&r, static_cast<int64_t>(Store_Client().UserId())); }
void Language(RValue& r, int, RValue*) { AssignString(&r, Store_Client().CurrentGameLanguage().c_str()); }
void Languages(RValue& r, int, RValue*) { AssignString(&r, Store_Client().AvailableGameLanguages().c_str()); }
void AppId(RValue& r, int, RValue*) { MakeReal(&r, static_cast<double>(Store_Client().AppId())); }
void AccountId(RValue& r, int, RValue*) {
  MakeReal(&r, static_cast<double>(static_cast<uint32_t>(Store_Client().UserId())));
}
void SetAch(RValue& r, int, RValue* a) { MakeReal(&r, Steam_SetAchievement(ArgToString(a, 0))); }
void GetAch(RValue& r, int, RValue* a) { MakeReal(&r, Steam_GetAchievement(ArgToString(a, 0))); }
void ClearAch(RValue& r, int, RValue* a) { MakeReal(&r, Steam_ClearAchievement(ArgToString(a, 0))); }
void SetInt(RValue& r, int, RValue* a) {
  const char* name = ArgToString(a, 0);
  MakeReal(&r, Steam_SetStatInt(name, ArgToInt32(a, 1)));
}
void SetFloat(RValue& r, int, RValue* a) {
  const char* name = ArgToString(a, 0);
  MakeReal(&r, Steam_SetStatFloat(name, ArgToReal(a, 1)));
}
void SetAvg(RValue& r, int, RValue* a) {
  const char* name = ArgToString(a, 0);
  double count = ArgToReal(a, 1);
  MakeReal(&r, Steam_SetStatAvgRate(name, count, ArgToReal(a, 2)));
}
void GetInt(RValue& r, int, RValue* a) { MakeReal(&r, Steam_GetStatInt(ArgToString(a, 0))); }
void GetFloat(RValue& r, int, RValue* a) { MakeReal(&r, Steam_GetStatFloat(ArgToString(a, 0))); }
void GetAvg(RValue& r, int, RValue* a) { MakeReal(&r, Steam_GetStatAvgRate(ArgToString(a, 0))); }
void ResetStats(RValue&, int, RValue*) { Steam_ResetAllStats(false); }
void ResetAll(RValue&, int, RValue*) { Steam_ResetAllStats(true); }
void StatsReady(RValue& r, int, RValue*) { MakeReal(&r, Steam_StatsReady()); }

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
    R("steam_activate_overlay", 1, -1),
    R("steam_is_overlay_enabled", 0, -1),
    R("steam_is_overlay_activated", 0, -1),
    E("steam_get_persona_name", 0),
    R("steam_initialised", 0, 0, Initialised),
    R("steam_is_cloud_enabled_for_app", 0, -1),
    R("steam_is_cloud_enabled_for_account", 0, -1),
    R("steam_file_persisted", 1, -1),
    R("steam_get_quota_total", 0, -1),
    R("steam_get_quota_free", 0, -1),
    R("steam_file_write", 3, -1),
    R("steam_file_write_file", 2, -1),
    E("steam_file_read", 1),
    R("steam_file_delete", 1, -1),
    R("steam_file_exists", 1, -1),
    R("steam_file_size", 1, -1),
    R("steam_file_share", 1, -1),
    R("steam_publish_workshop_file", 4, -1),
    R("steam_is_screenshot_requested", 0, -1),
    R("steam_send_screenshot", 3, -1),
    R("steam_is_user_logged_on", 0, -1, LoggedOn),
    I64("steam_get_user_steam_id", 0, UserId),
    E("steam_current_game_language", 1, Language),
    E("steam_available_languages", 1, Languages),
    R("steam_activate_overlay_browser", 1, 0),
    R("steam_activate_overlay_user", 2, 0),
    R("steam_activate_overlay_store", 1, 0),
    R("steam_get_user_persona_name", 1, 0),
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
    R("steam_create_leaderboard", 3, -1),
    R("steam_upload_score", 2, -1),
    R("steam_download_scores_around_user", 3, -1),
    R("steam_download_scores", 3, -1),
    R("steam_download_friends_scores", 1, -1),
    R("steam_upload_score_buffer", 3, -1),
    R("steam_upload_score_ext", 3, -1),
    R("steam_upload_score_buffer_ext", 4, -1),
    R("steam_get_app_id", 0, -1, AppId),
    R("steam_get_user_account_id", 0, -1, AccountId),
    // workshop
    R("steam_ugc_download", 2, -1),
    R("steam_ugc_create_item", 2, -1),
    N("steam_ugc_start_item_update", 2),
    R("steam_ugc_set_item_title", 2, -1),
    R("steam_ugc_set_item_description", 2, -1),
    R("steam_ugc_set_item_visibility", 2, -1),
    R("steam_ugc_set_item_tags", 2, -1),
    R("steam_ugc_set_item_content", 2, -1),
    R("steam_ugc_set_item_preview", 2, -1),
    R("steam_ugc_submit_item_update", 2, -1),
    R("steam_ugc_get_item_update_progress", 1, -1),
    R("steam_ugc_subscribe_item", 1, -1),
    R("steam_ugc_unsubscribe_item", 1, -1),
    R("steam_ugc_num_subscribed_items", 0, -1),
    R("steam_ugc_get_subscribed_items", 1, -1),
    R("steam_ugc_get_item_install_info", 2, -1),
    R("steam_ugc_get_item_update_info", 2, -1),
    R("steam_ugc_request_item_details", 2, -1),
    I64("steam_ugc_create_query_user", 4),
    I64("steam_ugc_create_query_user_ex", 7),
    I64("steam_ugc_create_query_all", 3),
    I64("steam_ugc_create_query_all_ex", 5),
    R("steam_ugc_query_set_cloud_filename_filter", 2, -1),
    R("steam_ugc_query_set_match_any_tag", 2, -1),
    R("steam_ugc_query_set_search_text", 2, -1),
    R("steam_ugc_query_set_ranked_by_trend_days", 2, -1),
    R("steam_ugc_query_add_required_tag", 2, -1),
    R("steam_ugc_query_add_excluded_tag", 2, -1),
    R("steam_ugc_query_set_return_long_description", 2, -1),
    R("steam_ugc_query_set_return_total_only", 2, -1),
    R("steam_ugc_query_set_allow_cached_response", 2, -1),
    R("steam_ugc_send_query", 1, -1),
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
