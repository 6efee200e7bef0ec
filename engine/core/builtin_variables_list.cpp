// The standard built-in variables in their fixed registration order, and
// the accessors of the few that are constants of the runner itself.
//
// `writable` says whether the variable takes writes once its owner installs
// the real accessors; until then a writable variable gets the placeholder
// setter (which refuses) and a read-only one no setter.
#include <cstring>

#include "engine/core/builtin_result.h"
#include "engine/core/builtin_variables.h"

namespace kv {

namespace {

// Number getters keep the flags word and expect `out` to hold no reference;
// releasing first keeps a careless caller from leaking.

bool GetZero(CInstance*, int, RValue* out) {
  Result_Real(*out, 0.0);
  return true;
}
bool GetOne(CInstance*, int, RValue* out) {
  Result_Real(*out, 1.0);
  return true;
}
bool GetMinusOne(CInstance*, int, RValue* out) {
  Result_Real(*out, -1.0);
  return true;
}
bool GetPointerInvalid(CInstance*, int, RValue* out) {
  ClearValue(out);
  out->i64 = 0xFFFFFFFFll;  // low 4 bytes all ones, high 4 bytes 0
  out->kind = KIND_PTR;
  return true;
}
bool GetPointerNull(CInstance*, int, RValue* out) {
  ClearValue(out);
  MakePointer(out, nullptr);
  return true;
}
bool GetUndefined(CInstance*, int, RValue* out) {
  ClearValue(out);
  return true;
}
bool GetEmptyString(CInstance*, int, RValue* out) {
  AssignString(out, "");
  return true;
}
bool AcceptAndIgnore(CInstance*, int, RValue*) { return true; }

struct StandardVariable {
  const char* name;
  bool writable;
  BuiltinGetter getter = nullptr;  // null: placeholder
  BuiltinSetter setter = nullptr;  // null with `writable`: placeholder setter
};

// Ids 0 .. 85: the instance list.
const StandardVariable kInstanceList[] = {
    {"x", true}, {"y", true}, {"xprevious", true}, {"yprevious", true}, {"xstart", true},
    {"ystart", true}, {"hspeed", true}, {"vspeed", true}, {"direction", true}, {"speed", true},
    {"friction", true}, {"gravity", true}, {"gravity_direction", true}, {"object_index", false},
    {"id", false}, {"alarm", true}, {"solid", true}, {"visible", true}, {"persistent", true},
    {"depth", true}, {"bbox_left", false}, {"bbox_right", false}, {"bbox_top", false},
    {"bbox_bottom", false}, {"sprite_index", true}, {"image_index", true}, {"image_single", true},
    {"image_number", false}, {"sprite_width", false}, {"sprite_height", false},
    {"sprite_xoffset", false}, {"sprite_yoffset", false}, {"image_xscale", true},
    {"image_yscale", true}, {"image_angle", true}, {"image_alpha", true}, {"image_blend", true},
    {"image_speed", true}, {"mask_index", true}, {"path_index", false}, {"path_position", true},
    {"path_positionprevious", true}, {"path_speed", true}, {"path_scale", true},
    {"path_orientation", true}, {"path_endaction", true}, {"timeline_index", true},
    {"timeline_position", true}, {"timeline_speed", true}, {"timeline_running", true},
    {"timeline_loop", true}, {"async_load", false}, {"event_data", false}, {"iap_data", false},
    {"phy_rotation", true}, {"phy_position_x", true}, {"phy_position_y", true},
    {"phy_angular_velocity", true}, {"phy_linear_velocity_x", true}, {"phy_linear_velocity_y", true},
    {"phy_speed_x", true}, {"phy_speed_y", true}, {"phy_angular_damping", true},
    {"phy_linear_damping", true}, {"phy_bullet", true}, {"phy_fixed_rotation", true},
    {"phy_active", true}, {"phy_mass", false}, {"phy_inertia", false}, {"phy_com_x", false},
    {"phy_com_y", false}, {"phy_speed", false}, {"phy_dynamic", false}, {"phy_kinematic", false},
    {"phy_sleeping", false}, {"phy_position_xprevious", false}, {"phy_position_yprevious", false},
    {"phy_collision_points", false}, {"phy_collision_x", false}, {"phy_collision_y", false},
    {"phy_col_normal_x", false}, {"phy_col_normal_y", false}, {"display_aa", false},
    {"delta_time", false}, {"webgl_enabled", false, GetOne}, {"layer", true},
};
static_assert(sizeof(kInstanceList) / sizeof(kInstanceList[0]) == 86, "the instance list has 86 variables");

// Ids 86 .. 203: the global list.
const StandardVariable kGlobalList[] = {
    {"argument_relative", false}, {"argument", true},
    {"argument0", true}, {"argument1", true}, {"argument2", true}, {"argument3", true},
    {"argument4", true}, {"argument5", true}, {"argument6", true}, {"argument7", true},
    {"argument8", true}, {"argument9", true}, {"argument10", true}, {"argument11", true},
    {"argument12", true}, {"argument13", true}, {"argument14", true}, {"argument15", true},
    {"argument_count", false}, {"debug_mode", false},
    {"pointer_invalid", false, GetPointerInvalid}, {"pointer_null", false, GetPointerNull},
    {"undefined", false, GetUndefined},
    {"room", true}, {"room_first", false}, {"room_last", false}, {"transition_kind", true},
    {"transition_steps", true, GetZero, AcceptAndIgnore}, {"score", true}, {"lives", true},
    {"health", true}, {"game_id", false}, {"game_guid", false, GetEmptyString},
    {"game_display_name", false}, {"game_project_name", false}, {"game_save_id", false},
    {"working_directory", false}, {"temp_directory", false}, {"program_directory", false},
    {"instance_count", false}, {"instance_id", false}, {"room_width", true}, {"room_height", true},
    {"room_caption", true}, {"room_speed", true}, {"room_persistent", true},
    {"background_color", true}, {"background_showcolor", true}, {"background_colour", true},
    {"background_showcolour", true}, {"background_visible", true}, {"background_foreground", true},
    {"background_index", true}, {"background_x", true}, {"background_y", true},
    {"background_width", false}, {"background_height", false}, {"background_htiled", true},
    {"background_vtiled", true}, {"background_xscale", true}, {"background_yscale", true},
    {"background_hspeed", true}, {"background_vspeed", true}, {"background_blend", true},
    {"background_alpha", true}, {"view_enabled", true}, {"view_current", false},
    {"view_visible", true}, {"view_xview", true}, {"view_yview", true}, {"view_wview", true},
    {"view_hview", true}, {"view_xport", true}, {"view_yport", true}, {"view_wport", true},
    {"view_hport", true}, {"view_angle", true}, {"view_hborder", true}, {"view_vborder", true},
    {"view_hspeed", true}, {"view_vspeed", true}, {"view_object", true}, {"view_surface_id", true},
    {"view_camera", true}, {"mouse_x", false}, {"mouse_y", false}, {"mouse_button", true},
    {"mouse_lastbutton", true}, {"keyboard_key", true}, {"keyboard_lastkey", true},
    {"keyboard_lastchar", true}, {"keyboard_string", true}, {"cursor_sprite", true},
    {"show_score", true}, {"show_lives", true}, {"show_health", true}, {"caption_score", true},
    {"caption_lives", true}, {"caption_health", true}, {"fps", false}, {"fps_real", false},
    {"current_time", false}, {"current_year", false}, {"current_month", false},
    {"current_day", false}, {"current_weekday", false}, {"current_hour", false},
    {"current_minute", false}, {"current_second", false}, {"event_type", false},
    {"event_number", false}, {"event_object", false}, {"event_action", false},
    {"secure_mode", false, GetZero}, {"error_occurred", true}, {"error_last", true},
    {"application_surface", false}, {"font_texture_page_size", true},
};
static_assert(sizeof(kGlobalList) / sizeof(kGlobalList[0]) == 118, "the global list has 118 variables");

// Ids 204 .. 209: the operating-system variables, registered last.
const StandardVariable kOsList[] = {
    {"os_type", false, GetZero},    {"os_device", false, GetMinusOne}, {"os_version", false},
    {"os_browser", false, GetMinusOne}, {"browser_width", false},      {"browser_height", false},
};

void RegisterList(const StandardVariable* list, int count) {
  for (int i = 0; i < count; ++i) {
    const StandardVariable& v = list[i];
    BuiltinSetter setter = v.setter;
    if (setter == nullptr && v.writable) setter = BuiltinVariable_PlaceholderSet;
    RegisterBuiltinVariable(v.name, v.getter, setter);
  }
}

// Names of the global object's accessors in script-object mode.
const char* const kExtraGlobalNames[] = {
    "os_type", "os_device", "os_version", "os_browser", "browser_width", "browser_height",
    "async_load", "iap_data", "display_aa", "delta_time", "transition_color",
};
const char* const kExcludedGlobalNames[] = {"working_directory", "game_guid", "font_texture_page_size"};

}  // namespace

void RegisterStandardBuiltinVariables(int* firstGlobalId) {
  RegisterList(kInstanceList, static_cast<int>(sizeof(kInstanceList) / sizeof(kInstanceList[0])));
  *firstGlobalId = BuiltinVariable_Count();
  RegisterList(kGlobalList, static_cast<int>(sizeof(kGlobalList) / sizeof(kGlobalList[0])));
  RegisterList(kOsList, static_cast<int>(sizeof(kOsList) / sizeof(kOsList[0])));
}

bool IsGlobalBuiltinVariableName(const char* name) {
  if (name == nullptr) return false;
  for (const char* excluded : kExcludedGlobalNames)
    if (std::strcmp(name, excluded) == 0) return false;
  for (const StandardVariable& v : kGlobalList)
    if (std::strcmp(name, v.name) == 0) return true;
  for (const char* extra : kExtraGlobalNames)
    if (std::strcmp(name, extra) == 0) return true;
  return false;
}

}  // namespace kv
