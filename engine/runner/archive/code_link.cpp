#include "engine/runner/archive/code_link.h"

#include <algorithm>

#include "engine/core/code.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/world/event_record.h"
#include "engine/world/object_record.h"
#include "engine/world/object_table.h"
#include "engine/world/room_record.h"
#include "engine/world/script_registry.h"
#include "engine/world/timeline_record.h"
#include "engine/world/timeline_registry.h"

namespace kv {
namespace {

CodeLinker g_linker = nullptr;

constexpr const char* kEventKindNames[kObjectEventTypes] = {
    "Create",  "Destroy", "Alarm",      "Step",    "Collision", "Keyboard", "Mouse",    "Other",
    "Draw",    "KeyPress", "KeyRelease", "Trigger", "CleanUp",   "Gesture",  "PreCreate"};

class Namer {
 public:
  explicit Namer(std::vector<std::string>* names) : names_(names) {}

  bool Name(int index, std::string name, std::string* error) {
    if (index < 0) return true;
    if (index > kMaxLinkedCodeIndex) {
      *error = "Corrupt archive: code index " + std::to_string(index) + " of " + name + " is out of range";
      return false;
    }
    const size_t i = static_cast<size_t>(index);
    if (i >= names_->size()) {
      names_->resize(i + 1);
      derived_.resize(i + 1, false);
    }
    if (derived_[i] && (*names_)[i] != name) {
      *error = "Code " + std::to_string(index) + " is named both " + (*names_)[i] + " and " + name;
      return false;
    }
    (*names_)[i] = std::move(name);
    derived_[i] = true;
    return true;
  }

 private:
  std::vector<std::string>* names_;
  std::vector<bool> derived_;
};

std::string ObjectName(int index) {
  const char* name = Object_Exists(index) ? Object_GetName(index) : nullptr;
  return name != nullptr ? name : std::to_string(index);
}

}  // namespace

void Loader_SetCodeLinker(CodeLinker linker) { g_linker = linker; }
CodeLinker Loader_GetCodeLinker() { return g_linker; }

bool Loader_DeriveCodeNames(std::vector<std::string>* names, std::string* error) {
  std::string scratch;
  if (error == nullptr) error = &scratch;
  names->clear();
  Namer namer(names);

  for (int s = 0; s < Script_Count(); ++s) {
    const CScript* script = Script_Get(s);
    if (script == nullptr) continue;
    if (!namer.Name(script->codeIndex, std::string("qvs_Script_") + Script_GetName(s), error)) return false;
  }
  for (int o = 0; o < Object_Count(); ++o) {
    const CObject* object = Object_Get(o);
    if (object == nullptr) continue;
    const std::string prefix = "qvs_Object_" + ObjectName(o) + "_";
    for (int kind = 0; kind < kObjectEventTypes; ++kind) {
      const auto& table = object->events[kind];
      for (size_t sub = 0; sub < table.size(); ++sub) {
        const CEvent* e = table[sub].get();
        if (e == nullptr || e->codeIndex < 0) continue;
        const std::string subName = kind == 4 ? ObjectName(static_cast<int>(sub)) : std::to_string(sub);
        if (!namer.Name(e->codeIndex, prefix + kEventKindNames[kind] + "_" + subName, error)) return false;
      }
    }
  }
  for (int r = 0; r < Room_Count(); ++r) {
    const CRoom* room = Room_Get(r);
    if (room == nullptr) continue;
    const std::string roomName = Room_GetName(r) != nullptr ? Room_GetName(r) : std::to_string(r);
    if (!namer.Name(room->creationCodeIndex, "qvs_Room_" + roomName + "_Create", error)) return false;
    for (const RoomInstanceRecord& inst : room->instances) {
      const CCode* code = Code_Get(inst.creationCode);
      if (code == nullptr) continue;
      if (!namer.Name(code->index, "qvs_RoomCC_" + roomName + "_" + std::to_string(code->index) + "_Create", error))
        return false;
    }
  }
  for (int t = 0; t < TimeLine_Count(); ++t) {
    const CTimeLine* timeline = TimeLine_Get(t);
    if (timeline == nullptr) continue;
    for (const CTimeLine::Moment& m : timeline->moments) {
      if (m.event == nullptr) continue;
      if (!namer.Name(m.event->codeIndex,
                      std::string("qvs_Timeline_") + TimeLine_GetName(t) + "_" + std::to_string(m.step), error))
        return false;
    }
  }
  // Codes nothing above names keep their CODE entry's name.
  const std::vector<CodeEntry>& entries = Loader().codeEntries;
  if (entries.size() > names->size()) names->resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    if ((*names)[i].empty() && entries[i].name != nullptr) (*names)[i] = entries[i].name;
  }
  return true;
}

}  // namespace kv
