// The built-ins over the world's resources, one table per kind. The runner's
// resource family registers them in this order, between the sound resource
// built-ins and the asset lookup.
#pragma once

namespace kv {

void RegisterScriptBuiltins();    // script_exists .. script_execute
void RegisterPathBuiltins();      // path_name .. path_shift
void RegisterTimelineBuiltins();  // timeline_name .. timeline_moment_add
void RegisterObjectBuiltins();    // object_name .. object_event_add
void RegisterRoomEditBuiltins();  // room_name .. room_tile_clear

}  // namespace kv
