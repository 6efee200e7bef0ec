// The platform constants of the runner's built-in family that the core
// constants table does not already hold (os_* codes shared with it live there).
#include "engine/core/constants.h"
#include "engine/runner/builtins/runner_builtins.h"

namespace kv {
namespace {

enum When : uint8_t { kAlways, kBelow2, kFrom2 };

struct PlatformConstant {
  const char* name;
  double value;
  When when;
};

constexpr PlatformConstant kConstants[] = {
    {"os_amazon", 19, kAlways},
    {"os_llvm_win32", 65536, kAlways},
    {"os_llvm_macosx", 65537, kAlways},
    {"os_llvm_psp", 65538, kAlways},
    {"os_llvm_ios", 65539, kAlways},
    {"os_llvm_android", 65540, kAlways},
    {"os_llvm_symbian", 65541, kAlways},
    {"os_llvm_linux", 65542, kAlways},
    {"os_llvm_winphone", 65543, kAlways},
    {"device_ios_unknown", -1, kAlways},
    {"device_ios_iphone", 0, kAlways},
    {"device_ios_iphone_retina", 1, kAlways},
    {"device_ios_ipad", 2, kAlways},
    {"device_ios_ipad_retina", 3, kAlways},
    {"device_ios_iphone5", 4, kAlways},
    {"device_emulator", 256, kAlways},
    {"device_tablet", 2, kAlways},
    {"browser_not_a_browser", -1, kAlways},
    {"browser_unknown", 0, kAlways},
    {"browser_ie", 1, kAlways},
    {"browser_firefox", 2, kAlways},
    {"browser_chrome", 3, kAlways},
    {"browser_safari", 4, kAlways},
    {"browser_safari_mobile", 5, kAlways},
    {"browser_opera", 6, kAlways},
    {"browser_android_default", 7, kAlways},
    {"browser_windows_store", 8, kAlways},
    {"browser_tizen", 9, kAlways},
    {"browser_ie_mobile", 10, kAlways},
    {"of_challenge_win", 0, kAlways},
    {"of_challenge_lose", 1, kAlways},
    {"of_challenge_tie", 2, kAlways},
    {"leaderboard_type_number", 0, kAlways},
    {"leaderboard_type_time_mins_secs", 1, kAlways},
    {"achievement_our_info", 1002, kAlways},
    {"achievement_friends_info", 1003, kAlways},
    {"achievement_leaderboard_info", 1004, kAlways},
    {"achievement_achievement_info", 1005, kAlways},
    {"achievement_pic_loaded", 1006, kAlways},
    {"achievement_challenge_completed", 1007, kAlways},
    {"achievement_challenge_completed_by_remote", 1008, kAlways},
    {"achievement_challenge_received", 1009, kAlways},
    {"achievement_challenge_list_received", 1010, kAlways},
    {"achievement_challenge_launched", 1011, kAlways},
    {"achievement_stat_event", 1015, kAlways},
    {"achievement_filter_all_players", 0, kAlways},
    {"achievement_filter_friends_only", 1, kAlways},
    {"achievement_filter_favorites_only", 2, kAlways},
    {"achievement_filter_friends_alt", 3, kAlways},
    {"achievement_type_achievement_challenge", 0, kAlways},
    {"achievement_type_achievement_score", 1, kAlways},
    {"asset_unknown", -1, kAlways},
    {"asset_object", 0, kAlways},
    {"asset_sprite", 1, kAlways},
    {"asset_sound", 2, kAlways},
    {"asset_room", 3, kAlways},
    {"asset_background", 4, kAlways},
    {"asset_path", 5, kAlways},
    {"asset_script", 6, kAlways},
    {"asset_font", 7, kAlways},
    {"asset_timeline", 8, kAlways},
    {"ds_type_map", 1, kAlways},
    {"ds_type_list", 2, kAlways},
    {"ds_type_stack", 3, kAlways},
    {"ds_type_queue", 4, kAlways},
    {"ds_type_grid", 5, kAlways},
    {"ds_type_priority", 6, kAlways},
    {"fb_login_default", 0, kAlways},
    {"fb_login_fallback_to_webview", 1, kAlways},
    {"fb_login_no_fallback_to_webview", 2, kAlways},
    {"fb_login_forcing_webview", 3, kAlways},
    {"fb_login_use_system_account", 4, kAlways},
    {"fb_login_forcing_safari", 5, kAlways},
    {"kbv_type_default", 0, kFrom2},
    {"kbv_type_ascii", 1, kFrom2},
    {"kbv_type_url", 2, kFrom2},
    {"kbv_type_email", 3, kFrom2},
    {"kbv_type_numbers", 4, kFrom2},
    {"kbv_type_phone", 5, kFrom2},
    {"kbv_type_phone_name", 6, kFrom2},
    {"kbv_returnkey_default", 0, kFrom2},
    {"kbv_returnkey_go", 1, kFrom2},
    {"kbv_returnkey_google", 2, kFrom2},
    {"kbv_returnkey_join", 3, kFrom2},
    {"kbv_returnkey_next", 4, kFrom2},
    {"kbv_returnkey_route", 5, kFrom2},
    {"kbv_returnkey_search", 6, kFrom2},
    {"kbv_returnkey_send", 7, kFrom2},
    {"kbv_returnkey_yahoo", 8, kFrom2},
    {"kbv_returnkey_done", 9, kFrom2},
    {"kbv_returnkey_continue", 10, kFrom2},
    {"kbv_returnkey_emergency", 11, kFrom2},
    {"kbv_autocapitalize_none", 0, kFrom2},
    {"kbv_autocapitalize_words", 1, kFrom2},
    {"kbv_autocapitalize_sentences", 2, kFrom2},
    {"kbv_autocapitalize_characters", 3, kFrom2},
};

}  // namespace

int RunnerConstants_Register(bool majorVersion2) {
  int registered = 0;
  for (const PlatformConstant& c : kConstants) {
    if ((c.when == kBelow2 && majorVersion2) || (c.when == kFrom2 && !majorVersion2)) continue;
    Constant_AddReal(c.name, c.value);
    ++registered;
  }
  return registered;
}

}  // namespace kv
