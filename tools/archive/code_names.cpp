#include "tools/archive/code_names.h"

namespace kv::archive {
namespace {

constexpr const char* kEventNames[] = {"Create",  "Destroy", "Alarm",      "Step",    "Collision",
                                       "Keyboard", "Mouse",  "Other",      "Draw",    "KeyPress",
                                       "KeyRelease", "Trigger", "CleanUp", "Gesture", "PreCreate"};

}  // namespace

const char* EventTypeName(uint32_t type) {
  return type < std::size(kEventNames) ? kEventNames[type] : nullptr;
}

int EventTypeFromName(const std::string& name) {
  for (size_t i = 0; i < std::size(kEventNames); ++i) {
    if (name == kEventNames[i]) return static_cast<int>(i);
  }
  return -1;
}

std::string ScriptCodeName(const std::string& script) { return "qvs_Script_" + script; }

std::string ObjectEventCodeName(const std::string& object, uint32_t type, int64_t sub) {
  const char* t = EventTypeName(type);
  return "qvs_Object_" + object + "_" + (t ? t : "Unknown") + "_" + std::to_string(sub);
}

std::string RoomCodeName(const std::string& room) { return "qvs_Room_" + room + "_Create"; }

std::string InstanceCodeName(const std::string& room, int64_t instance_id) {
  return "qvs_RoomCC_" + room + "_" + std::to_string(instance_id - 100000) + "_Create";
}

std::string TimelineCodeName(const std::string& timeline, uint32_t step) {
  return "qvs_Timeline_" + timeline + "_" + std::to_string(step);
}

}  // namespace kv::archive
