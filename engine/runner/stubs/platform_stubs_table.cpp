// The table of platform stubs and the one routine per row generated from it.
#include <array>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/runner/stubs/platform_stubs.h"

namespace kv {
namespace {

using F = StubFamily;
using A = StubAnswer;

constexpr PlatformStub Row(const char* name, int argc, F family, A answer, double value = 0, const char* reads = "",
                           const char* text = nullptr, StubCheck check = StubCheck::None, int slotArg = 0,
                           uint8_t flag = 0) {
  return {name, static_cast<int8_t>(argc), flag, family, answer, value, reads, text, check,
          static_cast<int8_t>(slotArg)};
}
// Undefined, a real, an empty text.
constexpr PlatformStub U(const char* name, int argc, F family, const char* reads = "") {
  return Row(name, argc, family, A::Undefined, 0, reads);
}
constexpr PlatformStub R(const char* name, int argc, F family, double value, const char* reads = "") {
  return Row(name, argc, family, A::Real, value, reads);
}
constexpr PlatformStub E(const char* name, int argc, F family) { return Row(name, argc, family, A::Empty); }
// An advertising routine that checks the slot in argument `slotArg`.
constexpr PlatformStub Slot(const char* name, int argc, A answer, int slotArg, const char* reads = "") {
  return Row(name, argc, F::Ads, answer, 0, reads, nullptr, StubCheck::AdSlot, slotArg);
}
// Phone tiles: the parameter list of the complaint line.
constexpr PlatformStub Tile(const char* name, const char* parameters) {
  return Row(name, 1, F::Tiles, A::Real, 0, "", parameters, StubCheck::TileLine);
}
constexpr PlatformStub TileAlways(const char* name, int argc, A answer) {
  return Row(name, argc, F::Tiles, answer, 0, "", nullptr, StubCheck::TileAlways);
}
constexpr PlatformStub Console(const char* name, int argc) {
  return Row(name, argc, F::Console, A::Real, -1, "", nullptr, StubCheck::None, 0, 1);
}

// Tablet services and local push notifications.
constexpr const char* kWin8Line = "Windows8 functionality not supported\n";
constexpr const char* kPushLine = "Push notification functionality not supported on this platform\n";
constexpr PlatformStub W8(const char* name, int argc) {
  return Row(name, argc, F::Win8, A::Real, 0, "", kWin8Line, StubCheck::Line);
}

// Argument letters are the conversions the routines read their declared
// arguments with (s text, n int32, b bool); nothing else is done with them.
constexpr PlatformStub kStubs[] = {
    // --- achievements and leaderboards without a service ---------------------
    U("Tarnwick_LoginAchievements", 0, F::Achievement),
    U("Tarnwick_LogoutAchievements", 0, F::Achievement),
    U("achievement_login", 0, F::Achievement),
    U("achievement_logout", 0, F::Achievement),
    U("achievement_reset", 0, F::Achievement),
    U("achievement_show_achievements", 0, F::Achievement),
    U("achievement_show", 2, F::Achievement, "ns"),
    U("achievement_show_leaderboards", 0, F::Achievement),
    U("achievement_load_friends", 0, F::Achievement),
    R("achievement_load_leaderboard", 4, F::Achievement, 0, "snnn"),
    U("achievement_get_pic", 1, F::Achievement, "s"),
    R("achievement_get_info", 1, F::Achievement, 0, "s"),
    R("achievement_load_progress", 0, F::Achievement, 0),
    R("achievement_send_challenge", 5, F::Achievement, 0, "ssnns"),
    U("achievement_get_challenges", 0, F::Achievement),
    U("achievement_show_challenge_notifications", 3, F::Achievement, "nnn"),

    // --- advertising, clickables and rating -----------------------------------
    U("Tarnwick_EnableAds", 5, F::Ads, "nnnnn"),
    U("Tarnwick_DisableAds", 0, F::Ads),
    U("Tarnwick_LeaveRating", 4, F::Ads, "ssss"),
    U("ads_enable", 3, F::Ads, "nnn"),
    Slot("ads_disable", 1, A::Undefined, 0),
    U("ads_event", 1, F::Ads, "s"),
    U("ads_event_preload", 1, F::Ads, "s"),
    Slot("ads_get_display_width", 1, A::Real, 0),
    Slot("ads_get_display_height", 1, A::Real, 0),
    Slot("ads_move", 3, A::Undefined, 2, "nnn"),
    R("ads_interstitial_available", 0, F::Ads, 0),
    R("ads_interstitial_display", 0, F::Ads, 0),
    R("ads_engagement_available", 1, F::Ads, 0),
    U("ads_engagement_launch", 1, F::Ads),
    R("ads_engagement_active", 1, F::Ads, 0),
    U("ads_setup", 2, F::Ads, "ss"),
    U("ads_set_reward_callback", 1, F::Ads),
    U("clickable_add", 6, F::Ads),
    U("clickable_add_ext", 8, F::Ads),
    U("clickable_change", 4, F::Ads),
    U("clickable_change_ext", 5, F::Ads),
    U("clickable_delete", 1, F::Ads),
    U("clickable_exists", 1, F::Ads),
    U("clickable_set_style", 2, F::Ads),
    U("shop_leave_rating", 4, F::Ads, "ssss"),

    // --- platform information --------------------------------------------------
    R("Tarnwick_GetPlatform", 0, F::Platform, 0),
    R("Tarnwick_GetDevice", 0, F::Platform, -1),
    R("Tarnwick_GetCPUDetails", 0, F::Platform, 0),
    R("os_request_permission", 1, F::Platform, 0),
    R("os_check_permission", 1, F::Platform, 0),

    // --- the retired online-game service -------------------------------------
    U("Tarnwick_OF_StartDashboard", 0, F::OnlineGame),
    U("Tarnwick_OF_AddAchievement", 2, F::OnlineGame, "ss"),
    U("Tarnwick_OF_AddLeaderboard", 3, F::OnlineGame, "ssn"),
    U("Tarnwick_OF_SendChallenge", 3, F::OnlineGame, "snn"),
    U("Tarnwick_OF_SendInvite", 1, F::OnlineGame, "s"),
    U("Tarnwick_OF_SendSocial", 3, F::OnlineGame, "sss"),
    U("Tarnwick_OF_SetURL", 1, F::OnlineGame, "s"),
    E("Tarnwick_OF_AcceptChallenge", 0, F::OnlineGame),
    R("Tarnwick_OF_IsOnline", 0, F::OnlineGame, 0),
    U("Tarnwick_OF_SendChallengeResult", 2, F::OnlineGame, "sn"),
    U("openfeint_start", 0, F::OnlineGame),
    U("achievement_map_achievement", 2, F::OnlineGame, "ss"),
    U("achievement_map_leaderboard", 3, F::OnlineGame, "ssn"),
    U("openfeint_send_challenge", 3, F::OnlineGame, "snn"),
    U("openfeint_send_invite", 1, F::OnlineGame, "s"),
    U("openfeint_send_social", 3, F::OnlineGame, "sss"),
    U("openfeint_set_url", 1, F::OnlineGame, "s"),
    E("openfeint_accept_challenge", 0, F::OnlineGame),
    R("achievement_login_status", 0, F::OnlineGame, 0),
    U("openfeint_send_result", 2, F::OnlineGame, "sn"),

    // --- device sensors ---------------------------------------------------------
    R("Tarnwick_GetTiltX", 0, F::Sensors, 0),
    R("Tarnwick_GetTiltY", 0, F::Sensors, 0),
    R("Tarnwick_GetTiltZ", 0, F::Sensors, 0),
    R("Tarnwick_IsKeypadOpen", 0, F::Sensors, 0),
    R("device_get_tilt_x", 0, F::Sensors, 0),
    R("device_get_tilt_y", 0, F::Sensors, 0),
    R("device_get_tilt_z", 0, F::Sensors, 0),
    R("device_is_keypad_open", 0, F::Sensors, 0),

    // --- the social network ----------------------------------------------------
    R("facebook_init", 0, F::Social, 0),
    R("facebook_login", 2, F::Social, 0, "nn"),
    Row("facebook_status", 0, F::Social, A::Text, 0, "", "IDLE"),
    R("facebook_graph_request", 4, F::Social, 0, "ssnn"),
    R("facebook_dialog", 3, F::Social, 0, "snn"),
    R("facebook_logout", 0, F::Social, 0),
    E("facebook_user_id", 0, F::Social),
    E("facebook_accesstoken", 0, F::Social),
    R("facebook_launch_offerwall", 1, F::Social, 0),
    R("facebook_post_message", 7, F::Social, 0, "ssssssn"),
    R("facebook_send_invite", 5, F::Social, 0, "sssnn"),
    R("facebook_check_permission", 1, F::Social, 0),
    R("facebook_request_read_permissions", 1, F::Social, 0),
    R("facebook_request_publish_permissions", 1, F::Social, 0),

    // --- power, orientation and analytics ---------------------------------------
    U("os_powersave_enable", 1, F::Power, "b"),
    R("os_lock_orientation", 1, F::Power, 0, "n"),
    U("analytics_event", 1, F::Power, "s"),
    Row("analytics_event_ext", -1, F::Power, A::Undefined, 0, "", nullptr, StubCheck::AnalyticsExt),

    // --- phone tiles -------------------------------------------------------------
    Tile("winphone_tile_title", "( title )"),
    TileAlways("winphone_tile_count", 1, A::Undefined),
    Tile("winphone_tile_back_title", "( title )"),
    Tile("winphone_tile_back_content", "( content )"),
    Tile("winphone_tile_back_content_wide", "( content )"),
    Tile("winphone_tile_front_image", "( filename )"),
    Tile("winphone_tile_front_image_small", "( filename )"),
    Tile("winphone_tile_front_image_wide", "( filename )"),
    Tile("winphone_tile_back_image", "( filename )"),
    Tile("winphone_tile_back_image_wide", "( filename )"),
    TileAlways("winphone_tile_background_color", 1, A::Undefined),
    TileAlways("winphone_tile_background_colour", 1, A::Undefined),
    Tile("winphone_tile_icon_image", "( filename )"),
    Tile("winphone_tile_small_icon_image", "( filename )"),
    TileAlways("winphone_tile_wide_content", 2, A::Real),
    Row("winphone_tile_cycle_images", -1, F::Tiles, A::Real, 0, "", "( filename1, filename2, ... up to filename9 )",
        StubCheck::TileCycle),
    Tile("winphone_tile_small_background_image", "( filename )"),

    // --- extension stubs ---------------------------------------------------------
    R("extension_stubfunc_real", 0, F::Extension, 0),
    E("extension_stubfunc_string", 0, F::Extension),

    // --- console families (flag 1, every one answers -1) ------------------------
    Console("ps4_share_screenshot_enable", 1),
    Console("ps4_share_video_enable", 1),
    Console("xboxone_get_user_count", 0),
    Console("xboxone_get_user", 1),
    Console("xboxone_get_activating_user", 1),
    Console("xboxone_user_is_active", 1),
    Console("xboxone_user_is_guest", 1),
    Console("xboxone_user_is_signed_in", 1),
    Console("xboxone_user_is_remote", 1),
    Console("xboxone_gamedisplayname_for_user", 1),
    Console("xboxone_appdisplayname_for_user", 1),
    Console("xboxone_user_id_for_user", 1),
    Console("xboxone_agegroup_for_user", 1),
    Console("xboxone_gamerscore_for_user", 1),
    Console("xboxone_reputation_for_user", 1),
    Console("xboxone_user_for_pad", 1),
    Console("xboxone_pad_count_for_user", 1),
    Console("xboxone_pad_for_user", 2),
    Console("xboxone_sponsor_for_user", 2),
    Console("xboxone_show_account_picker", 2),
    Console("xboxone_sprite_add_from_gamerpicture", 4),
    Console("xboxone_show_profile_card_for_user", 2),
    Console("xboxone_generate_player_session_id", 0),
    Console("xboxone_set_savedata_user", 1),
    Console("xboxone_get_savedata_user", 0),
    Console("xboxone_get_file_error", 0),
    Console("xboxone_was_terminated", 0),
    Console("xboxone_is_suspending", 0),
    Console("xboxone_is_constrained", 0),
    Console("xboxone_suspend", 0),
    Console("xboxone_show_help", 1),
    Console("xboxone_check_privilege", 3),
    Console("xboxone_fire_event", -1),
    Console("xboxone_get_stats_for_user", -1),
    Console("xboxone_stats_setup", 2),
    Console("xboxone_stats_set_stat_real", 3),
    Console("xboxone_stats_set_stat_int", 3),
    Console("xboxone_stats_set_stat_string", 3),
    Console("xboxone_stats_delete_stat", 2),
    Console("xboxone_stats_get_stat", 2),
    Console("xboxone_stats_get_stat_names", 1),
    Console("xboxone_stats_add_user", 1),
    Console("xboxone_stats_remove_user", 1),
    Console("xboxone_stats_flush_user", 2),
    Console("xboxone_stats_get_leaderboard", 6),
    Console("xboxone_stats_get_social_leaderboard", 7),
    Console("xboxone_achievements_set_progress", 3),
    Console("xboxone_set_rich_presence", 3),
    Console("xboxone_matchmaking_create", 4),
    Console("xboxone_matchmaking_find", 3),
    Console("xboxone_matchmaking_start", 1),
    Console("xboxone_matchmaking_stop", 1),
    Console("xboxone_matchmaking_session_get_users", 1),
    Console("xboxone_matchmaking_session_leave", 1),
    Console("xboxone_matchmaking_send_invites", 3),
    Console("xboxone_matchmaking_set_joinable_session", 2),
    Console("xboxone_matchmaking_join_invite", 4),
    Console("xboxone_matchmaking_join_session", 3),
    Console("xboxone_matchmaking_set_find_timeout", 1),
    Console("xboxone_chat_add_user_to_channel", 2),
    Console("xboxone_chat_remove_user_from_channel", 2),
    Console("xboxone_chat_set_muted", 1),
    Console("xboxone_set_service_configuration_id", 1),
    Console("xboxone_read_player_leaderboard", 4),
    Console("xboxlive_get_user_count", 0),
    Console("xboxlive_get_user", 1),
    Console("xboxlive_get_activating_user", 1),
    Console("xboxlive_user_is_active", 1),
    Console("xboxlive_user_is_guest", 1),
    Console("xboxlive_user_is_signed_in", 1),
    Console("xboxlive_user_is_signing_in", 1),
    Console("xboxlive_user_is_remote", 1),
    Console("xboxlive_gamedisplayname_for_user", 1),
    Console("xboxlive_appdisplayname_for_user", 1),
    Console("xboxlive_gamertag_for_user", -1),
    Console("xboxlive_user_id_for_user", 1),
    Console("xboxlive_agegroup_for_user", 1),
    Console("xboxlive_gamerscore_for_user", 1),
    Console("xboxlive_reputation_for_user", 1),
    Console("xboxlive_user_for_pad", 1),
    Console("xboxlive_pad_count_for_user", 1),
    Console("xboxlive_pad_for_user", 2),
    Console("xboxlive_sponsor_for_user", 2),
    Console("xboxlive_show_account_picker", 2),
    Console("xboxlive_sprite_add_from_gamerpicture", 4),
    Console("xboxlive_show_profile_card_for_user", 2),
    Console("xboxlive_generate_player_session_id", 0),
    Console("xboxlive_read_player_leaderboard", 4),
    Console("xboxlive_set_savedata_user", 1),
    Console("xboxlive_get_savedata_user", 0),
    Console("xboxlive_get_file_error", 0),
    Console("uwp_was_terminated", 0),
    Console("uwp_is_suspending", 0),
    Console("uwp_is_constrained", 0),
    Console("uwp_suspend", 0),
    Console("uwp_show_help", 1),
    Console("uwp_check_privilege", 3),
    Console("xboxlive_fire_event", -1),
    Console("xboxlive_get_stats_for_user", -1),
    Console("xboxlive_stats_setup", 2),
    Console("xboxlive_stats_set_stat_real", 3),
    Console("xboxlive_stats_set_stat_int", 3),
    Console("xboxlive_stats_set_stat_string", 3),
    Console("xboxlive_stats_delete_stat", 2),
    Console("xboxlive_stats_get_stat", 2),
    Console("xboxlive_stats_get_stat_names", 1),
    Console("xboxlive_stats_add_user", 1),
    Console("xboxlive_stats_remove_user", 1),
    Console("xboxlive_stats_flush_user", 2),
    Console("xboxlive_stats_get_leaderboard", 6),
    Console("xboxlive_stats_get_social_leaderboard", 7),
    Console("xboxlive_achievements_set_progress", 3),
    Console("xboxlive_set_rich_presence", 3),
    Console("xboxlive_matchmaking_create", -1),
    Console("xboxlive_matchmaking_find", -1),
    Console("xboxlive_matchmaking_start", 1),
    Console("xboxlive_matchmaking_stop", 1),
    Console("xboxlive_matchmaking_session_get_users", 1),
    Console("xboxlive_matchmaking_session_leave", 1),
    Console("xboxlive_matchmaking_send_invites", 3),
    Console("xboxlive_matchmaking_set_joinable_session", 2),
    Console("xboxlive_matchmaking_join_invite", 4),
    Console("xboxlive_matchmaking_join_session", 3),
    Console("xboxlive_matchmaking_set_find_timeout", 1),
    Console("xboxlive_chat_add_user_to_channel", 2),
    Console("xboxlive_chat_remove_user_from_channel", 2),
    Console("xboxlive_chat_set_muted", 2),
    Console("xboxlive_set_service_configuration_id", 1),
    Console("psn_get_leaderboard_score_range", 4),
    Console("psn_default_user_name", 0),
    Console("psn_name_for_pad", 1),
    Console("psn_unlock_trophy", 2),
    Console("psn_get_trophy_unlock_state", 1),
    Console("psn_init_np_libs", 3),
    Console("psn_exit_np_libs", 0),
    Console("psn_get_leaderboard_score", 2),
    Console("psn_post_leaderboard_score", 3),
    Console("psn_post_leaderboard_score_comment", 4),
    Console("psn_check_np_availability", 2),
    Console("psn_tick_error_dialog", 0),
    Console("psn_get_friends_scores", 4),
    Console("psn_name_for_user", 1),
    Console("psn_default_user", 0),
    Console("psn_user_for_pad", 1),
    Console("matchmaking_reset_create_params", 0),
    Console("matchmaking_add_create_param", 2),
    Console("matchmaking_session_create", 2),
    Console("matchmaking_session_get_users", 1),
    Console("matchmaking_session_get_owner", 1),
    Console("matchmaking_session_set_closed", 1),
    Console("matchmaking_session_set_open", 1),
    Console("matchmaking_session_set_hidden", 1),
    Console("matchmaking_reset_find_params", 0),
    Console("matchmaking_add_find_param", 3),
    Console("matchmaking_session_find", 0),
    Console("matchmaking_session_join", 1),
    Console("matchmaking_session_leave", 1),
    Console("matchmaking_session_update", 1),
    Console("matchmaking_start", 2),
    Console("matchmaking_stop", 0),
    Console("matchmaking_session_invite_start", 1),
    Console("matchmaking_send_invites_no_ui", 4),
    Console("matchmaking_send_invites", 3),
    Console("matchmaking_tick_invites", 0),
    Console("matchmaking_join_invite", 1),
    Console("psn_set_content_restriction", 1),
    Console("psn_load_modules", 0),
    Console("psn_get_avatar_url", 1),
    Console("psn_get_tus_data", 2),
    Console("psn_set_tus_data", 4),
    Console("psn_get_tus_variable", 2),
    Console("psn_set_tus_variable", 3),
    Console("psn_delete_tus_data", 2),
    Console("psn_content_restriction_add", 2),
    Console("psn_net_check", 1),
    Console("psn_setup_trophies", 0),
    Console("psn_tick", 0),
    Console("psn_init_trophy", 1),
    Console("psn_np_status", 1),
    Console("psn_show_error_dialog", 1),
    Console("psn_check_free_space", 2),
    Console("video_open", 1),
    Console("video_close", 0),
    Console("video_draw", 0),
    Console("video_set_volume", 1),
    Console("switch_get_operation_mode", 0),
    Console("switch_get_performance_mode", 0),
    Console("switch_set_performance_config", 2),
    Console("switch_get_performance_config", 1),
    Console("switch_language_get_desired_language", 0),
    Console("switch_set_local_network_mode", 1),
    Console("switch_controller_vibration_permitted", 0),
    Console("switch_controller_show_strap_guide", 0),
    Console("switch_controller_support_show", 0),
    Console("switch_controller_support_set_defaults", 0),
    Console("switch_controller_support_set_all", 8),
    Console("switch_controller_support_set_show_explain_text", 1),
    Console("switch_controller_support_set_show_identification_colors", 1),
    Console("switch_controller_support_set_show_identification_colours", 1),
    Console("switch_controller_support_set_left_justify", 1),
    Console("switch_controller_support_set_permit_joycon_dual", 1),
    Console("switch_controller_support_set_singleplayer_only", 1),
    Console("switch_controller_support_set_maintain_connections", 1),
    Console("switch_controller_support_set_player_min", 1),
    Console("switch_controller_support_set_player_max", 1),
    Console("switch_controller_support_set_explain_text", 2),
    Console("switch_controller_support_get_player_count", 0),
    Console("switch_controller_support_get_selected_id", 0),
    Console("switch_controller_joycon_set_holdtype", 1),
    Console("switch_controller_joycon_get_holdtype", 0),
    Console("switch_controller_joycon_left_connected", 1),
    Console("switch_controller_joycon_right_connected", 1),
    Console("switch_controller_set_supported_styles", 1),
    Console("switch_controller_get_supported_styles", 0),
    Console("switch_controller_vibrate_hd", 6),
    Console("switch_controller_acceleration", 2),
    Console("switch_controller_angular_velocity", 2),
    Console("switch_controller_direction", 2),
    Console("switch_controller_angle", 2),
    Console("switch_controller_set_handheld_activation_mode", 1),
    Console("switch_controller_get_handheld_activation_mode", 0),
    Console("switch_controller_is_at_rest", 1),
    Console("switch_screenshot_disable", 0),
    Console("switch_screenshot_enable", 0),
    Console("switch_screenshot_set_orientation", 1),
    Console("switch_recording_enable", 0),
    Console("switch_recording_disable", 0),
    Console("switch_save_data_mount", 1),
    Console("switch_save_data_commit", 0),
    Console("switch_save_data_unmount", 0),
    Console("switch_theme_set", 1),
    Console("switch_add_ssl_certificate", 2),
    Console("switch_accounts_get_accounts", 0),
    Console("switch_accounts_get_nickname", 1),
    Console("switch_accounts_open_user", 1),
    Console("switch_accounts_close_user", 1),
    Console("switch_accounts_login_user", 1),
    Console("switch_accounts_is_user_open", 1),
    Console("switch_accounts_select_account", 3),
    Console("switch_irsensor_set_mode", 2),
    Console("switch_irsensor_get_ambient_noise_level", 1),
    Console("switch_irsensor_common_config_set_all", 5),
    Console("switch_irsensor_common_config_set_exposure_time", 2),
    Console("switch_irsensor_common_config_set_light_target", 2),
    Console("switch_irsensor_common_config_set_gain", 2),
    Console("switch_irsensor_common_config_is_negative_image_used", 2),
    Console("switch_irsensor_cluster_config_set_defaults", 1),
    Console("switch_irsensor_cluster_config_set_window_of_interest", 5),
    Console("switch_irsensor_cluster_config_set_object_pixel_count_min", 2),
    Console("switch_irsensor_cluster_config_set_object_pixel_count_max", 2),
    Console("switch_irsensor_cluster_config_set_object_intensity_min", 2),
    Console("switch_irsensor_cluster_config_set_external_light_filtering", 2),
    Console("switch_irsensor_cluster_create_state_buffer", 1),
    Console("switch_irsensor_moment_config_set_defaults", 1),
    Console("switch_irsensor_moment_config_set_window_of_interest", 5),
    Console("switch_irsensor_moment_config_set_preprocess", 2),
    Console("switch_irsensor_moment_config_set_preprocess_intensity_threshold", 2),
    Console("switch_irsensor_moment_create_state_buffer", 1),
    Console("switch_irsensor_image_config_set_defaults", 1),
    Console("switch_irsensor_image_config_set_format", 2),
    Console("switch_irsensor_image_config_set_orig_format", 2),
    Console("switch_irsensor_image_config_set_trimming_format", 2),
    Console("switch_irsensor_image_config_set_trimming_start", 3),
    Console("switch_irsensor_image_config_set_external_light_filtering", 2),
    Console("switch_irsensor_image_create_state_buffers", 1),
    Console("switch_irsensor_hand_config_set_mode", 2),
    Console("switch_irsensor_hand_create_state_buffers", 1),
    Console("switch_bnvib_load", 1),
    Console("switch_bnvib_unload", 1),
    Console("switch_bnvib_get_value", 2),
    Console("switch_bnvib_is_looping", 1),
    Console("switch_bnvib_get_loop_end_position", 1),
    Console("switch_bnvib_get_loop_interval", 1),
    Console("switch_bnvib_get_loop_start_position", 1),
    Console("switch_bnvib_get_length", 1),
    Console("switch_bnvib_get_sampling_rate", 1),
    // --- tablet platform services ----------------------------------------------
    W8("win8_livetile_tile_notification", 4),
    W8("win8_livetile_tile_clear", 0),
    W8("win8_livetile_badge_notification", 1),
    W8("win8_livetile_badge_clear", 0),
    W8("win8_livetile_queue_enable", 1),
    W8("win8_appbar_enable", 1),
    W8("win8_appbar_add_element", 6),
    W8("win8_appbar_remove_element", 1),
    W8("win8_share_image", 3),
    W8("win8_share_screenshot", 2),
    W8("win8_share_file", 3),
    W8("win8_share_url", 3),
    W8("win8_share_text", 3),
    W8("win8_settingscharm_add_entry", 2),
    W8("win8_settingscharm_add_html_entry", 3),
    W8("win8_settingscharm_add_xaml_entry", 4),
    W8("win8_settingscharm_set_xaml_property", 4),
    W8("win8_settingscharm_get_xaml_property", 3),
    W8("win8_settingscharm_remove_entry", 1),
    W8("win8_search_enable", 1),
    W8("win8_search_disable", 0),
    W8("win8_search_add_suggestions", 1),
    W8("win8_device_touchscreen_available", 0),
    W8("win8_secondarytile_pin", 8),
    W8("win8_secondarytile_delete", 1),
    W8("win8_secondarytile_badge_notification", 2),
    W8("win8_livetile_notification_begin", 1),
    W8("win8_livetile_notification_secondary_begin", 2),
    W8("win8_livetile_notification_expiry", 1),
    W8("win8_livetile_notification_tag", 1),
    W8("win8_livetile_notification_text_add", 1),
    W8("win8_livetile_notification_image_add", 1),
    W8("win8_livetile_notification_end", 0),
    // --- local push notifications ------------------------------------------------
    Row("push_local_notification", 4, F::Push, A::Real, 0, "", kPushLine, StubCheck::Line),
    R("push_get_first_local_notification", 1, F::Push, -1),
    R("push_get_next_local_notification", 1, F::Push, -1),
    R("push_cancel_local_notification", 1, F::Push, -1),
};

constexpr size_t kStubCount = sizeof(kStubs) / sizeof(kStubs[0]);

// --- behaviour -----------------------------------------------------------------

void WriteTileLine(const PlatformStub& stub, bool correct) {
  if (correct) {
    RuntimeConsole().Output("%s", kTileNotSupportedLine);
  } else {
    RuntimeConsole().Output("incorrect arguments to %s%s\n", stub.name, stub.text != nullptr ? stub.text : "");
  }
}

bool IsStringArg(RValue* args, int argc, int index) { return index < argc && KindOf(&args[index]) == KIND_STRING; }

// The name, then (string, real) pairs after it; a lone last argument is
// ignored. The platform's analytics hook does nothing here.
void AnalyticsEventExt(int argc, RValue* args) {
  if (argc >= 1) ArgToString(args, 0);
  if (argc < 3) return;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (KindOf(&args[i]) != KIND_STRING || KindOf(&args[i + 1]) != KIND_NUMBER) {
      ShowErrorMessage("malformed analytics parameter must be string, number pair", false);
      return;
    }
  }
}

void RunStub(const PlatformStub& stub, RValue& result, int argc, RValue* args) {
  switch (stub.answer) {
    case A::Undefined:
      break;
    case A::Real:
      Result_Real(result, stub.value);
      break;
    case A::Empty:
      Result_String(result, nullptr);
      break;
    case A::Text:
      Result_String(result, stub.text);
      break;
  }
  // Declared arguments are read (and reported when they do not convert);
  // missing ones are not read.
  const int reads = static_cast<int>(std::strlen(stub.reads));
  for (int i = 0; i < reads && i < argc; ++i) {
    switch (stub.reads[i]) {
      case 's':
        ArgToString(args, i);
        break;
      case 'b':
        ArgToBool(args, i);
        break;
      default:
        ArgToInt32(args, i);
        break;
    }
  }
  switch (stub.check) {
    case StubCheck::None:
      break;
    case StubCheck::AdSlot: {
      const int slot = stub.slotArg < argc ? ArgToInt32(args, stub.slotArg) : -1;
      if (slot < 0 || slot > 4) ShowError("Illegal advertising slot number", false);
      break;
    }
    case StubCheck::TileLine:
      WriteTileLine(stub, argc == 1 && IsStringArg(args, argc, 0));
      break;
    case StubCheck::TileAlways:
      WriteTileLine(stub, true);
      break;
    case StubCheck::TileCycle: {
      const bool correct = argc >= 1 && argc <= 9 && IsStringArg(args, argc, 0);
      WriteTileLine(stub, correct);
      if (!correct) ShowError("Illegal argument count", false);
      break;
    }
    case StubCheck::AnalyticsExt:
      AnalyticsEventExt(argc, args);
      break;
    case StubCheck::Line:
      RuntimeConsole().Output("%s", stub.text);
      break;
  }
}

template <size_t Row>
KV_BUILTIN(StubRoutine) {
  RunStub(kStubs[Row], result, argc, args);
}

template <size_t... I>
constexpr std::array<BuiltinRoutine, sizeof...(I)> MakeRoutines(std::index_sequence<I...>) {
  return {&StubRoutine<I>...};
}
constexpr std::array<BuiltinRoutine, kStubCount> kRoutines = MakeRoutines(std::make_index_sequence<kStubCount>{});

const std::unordered_map<std::string_view, size_t>& ByName() {
  static const std::unordered_map<std::string_view, size_t> map = [] {
    std::unordered_map<std::string_view, size_t> m;
    for (size_t i = 0; i < kStubCount; ++i) m.emplace(kStubs[i].name, i);
    return m;
  }();
  return map;
}

BuiltinRow RowAt(size_t index) {
  const PlatformStub& s = kStubs[index];
  return {s.name, kRoutines[index], s.argc, s.flag};
}

}  // namespace

size_t PlatformStub_Count() { return kStubCount; }
const PlatformStub& PlatformStub_At(size_t index) { return kStubs[index < kStubCount ? index : 0]; }

const PlatformStub* PlatformStub_Find(const char* name) {
  if (name == nullptr) return nullptr;
  auto it = ByName().find(name);
  return it == ByName().end() ? nullptr : &kStubs[it->second];
}

BuiltinRoutine PlatformStub_Routine(size_t index) { return index < kStubCount ? kRoutines[index] : nullptr; }

BuiltinRow PlatformStub_Row(const char* name) {
  auto it = name != nullptr ? ByName().find(name) : ByName().end();
  if (it != ByName().end()) return RowAt(it->second);
  RuntimeConsole().Output("RunnerBuiltins: no platform stub named %s\n", name != nullptr ? name : "");
  return {name, nullptr, 0, 0};
}

void PlatformStubs_RegisterFamily(StubFamily family) {
  std::vector<BuiltinRow> rows;
  for (size_t i = 0; i < kStubCount; ++i) {
    if (kStubs[i].family == family) rows.push_back(RowAt(i));
  }
  RegisterBuiltinRows(rows);
}

void InitPushFunctions() {
  StartupConsole().Output("InitPushFunctions...");
  PlatformStubs_RegisterFamily(StubFamily::Push);
}

void InitWin8Functions() { PlatformStubs_RegisterFamily(StubFamily::Win8); }

}  // namespace kv
