// Names of the code entries that the writer emits, so that a loader can link
// every script, event and room code to the compiled function of that name.
#pragma once
#include <cstdint>
#include <string>

namespace kv::archive {

// "Create", "Destroy", "Alarm", "Step", "Collision", "Keyboard", "Mouse",
// "Other", "Draw", "KeyPress", "KeyRelease", "Trigger", "CleanUp",
// "Gesture", "PreCreate"; nullptr for a type outside 0..14.
const char* EventTypeName(uint32_t type);
// The type of a name above, or -1.
int EventTypeFromName(const std::string& name);

std::string ScriptCodeName(const std::string& script);                         // qvs_Script_<script>
std::string ObjectEventCodeName(const std::string& object, uint32_t type, int64_t sub);  // qvs_Object_<o>_<Type>_<sub>
std::string RoomCodeName(const std::string& room);                             // qvs_Room_<room>_Create
// qvs_RoomCC_<room>_<n>_Create with n = instance id - 100000 (ids start at 100000).
std::string InstanceCodeName(const std::string& room, int64_t instance_id);
std::string TimelineCodeName(const std::string& timeline, uint32_t step);       // qvs_Timeline_<t>_<step>

}  // namespace kv::archive
