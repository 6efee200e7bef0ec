// The game-structure and debug-information packets.
#include "engine/runner/debugger/debug_structure.h"

#include <cstring>
#include <string>

#include "engine/core/builtin_function.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/core/value.h"
#include "engine/core/variable_names.h"
#include "engine/data/buffer/buffer.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/debugger/debug_commands.h"
#include "engine/runner/debugger/debug_link.h"
#include "engine/vm/debug_values.h"
#include "engine/vm/vm.h"
#include "engine/world/event_record.h"
#include "engine/world/object_table.h"
#include "engine/world/room_record.h"
#include "engine/world/script_registry.h"
#include "engine/world/timeline_record.h"
#include "engine/world/timeline_registry.h"

namespace kv {

namespace {

constexpr int kInstanceVariableBase = 100000;
constexpr int kLocalVariableBase = 200000;

// A count written as 0 and patched once the entries are written.
class Placeholder {
 public:
  explicit Placeholder(Buffer* b) : b_(b), at_(b->Tell()) { Debug_WriteU32(b, 0); }
  void Set(uint32_t n) {
    const int32_t end = b_->Tell();
    b_->Seek(BUFFER_SEEK_START, at_);
    Debug_WriteU32(b_, n);
    b_->Seek(BUFFER_SEEK_START, end);
  }

 private:
  Buffer* b_;
  int32_t at_;
};

const CCode* CodeOfEvent(const CEvent* e) { return e != nullptr ? e->code : nullptr; }

// The packet header {magic, length (patched at the end)}.
void BeginPacket(Buffer* b) {
  b->Seek(BUFFER_SEEK_START, 0);
  Debug_WriteU32(b, kDebugPacketMagic);
  Debug_WriteU32(b, 0);
}

int OsType() {
  const int id = BuiltinVariable_Find("os_type");
  RValue v;
  MakeUndefined(&v);
  int type = 0;
  if (id >= 0 && BuiltinVariable_Read(nullptr, id, kNoArrayIndex, &v)) type = static_cast<int>(ValueToReal(&v));
  FreeValue(&v);
  return type;
}

// The name of the n-th instance creation code of the debug information
// (its INST table holds, per code, the offset of the name in the file), or
// null when there is none or the entry does not name a text inside the file.
const char* InstanceCodeName(uint32_t n) {
  const LoaderState& l = Loader();
  const std::vector<uint8_t>& file = l.debugBytes;
  if (l.debugINST == nullptr || n >= l.debugInstCount || file.empty()) return nullptr;
  const uint8_t* start = file.data();
  const uint8_t* end = start + file.size();
  const uint8_t* entry = l.debugINST + uint64_t{n} * 4;
  if (entry < start || entry + 4 > end) return nullptr;
  const uint32_t offset = static_cast<uint32_t>(entry[0]) | (static_cast<uint32_t>(entry[1]) << 8) |
                          (static_cast<uint32_t>(entry[2]) << 16) | (static_cast<uint32_t>(entry[3]) << 24);
  if (offset == 0 || offset >= file.size()) return nullptr;
  const void* zero = std::memchr(start + offset, 0, file.size() - offset);
  return zero != nullptr ? reinterpret_cast<const char*>(start + offset) : nullptr;
}

void WriteCodeRef(Buffer* b, const CCode* code) {
  Debug_WriteU32(b, static_cast<uint32_t>(code->index));
  Debug_WriteU64(b, Debug_CodeReference(code));
}

}  // namespace

uint64_t Debug_CodeReference(const CCode* code) {
  return code != nullptr && code->vmBuffer != nullptr ? reinterpret_cast<uintptr_t>(VMBuffer_Code(code->vmBuffer)) : 0;
}

void DebugBuffer_WriteBytes(Buffer* b, const uint8_t* data, uint32_t length) {
  Debug_WriteU32(b, length);
  if (length > 0 && data != nullptr) b->WriteBlock(data, 1, length);
  static const uint8_t kZeros[4] = {};
  const uint32_t pad = (4 - (length & 3)) & 3;
  if (pad > 0) b->WriteBlock(kZeros, 1, pad);
}

void DebugStructure_WriteCode(Buffer* b) {
  Debug_WriteU32(b, static_cast<uint32_t>(Code_ListCount()));
  int written = 0;
  for (const CCode* code = Code_ListHead(); code != nullptr; code = code->next, ++written) {
    Debug_WriteU32(b, static_cast<uint32_t>(code->index));
    Debug_WriteText(b, code->name);
    // Compiled code has no bytecode: an empty block.
    DebugBuffer_WriteBytes(b, VMBuffer_Code(code->vmBuffer), static_cast<uint32_t>(VMBuffer_Size(code->vmBuffer)));
  }
  DebugConsole().Output("%d code buffers added (%d)\n", written, static_cast<int>(b->Tell()));
}

void DebugStructure_WriteObjects(Buffer* b) {
  Placeholder count(b);
  uint32_t n = 0;
  for (int index = 0; index < Object_Count(); ++index) {
    const CObject* object = Object_Get(index);
    if (object == nullptr) continue;
    ++n;
    Debug_WriteU32(b, static_cast<uint32_t>(index));
    Debug_WriteU32(b, object->flags & (OBJECT_SOLID | OBJECT_VISIBLE | OBJECT_PERSISTENT));
    Debug_WriteU32(b, static_cast<uint32_t>(object->sprite));
    Debug_WriteU32(b, static_cast<uint32_t>(object->mask));
    Debug_WriteU32(b, static_cast<uint32_t>(object->depth));
    Debug_WriteU32(b, static_cast<uint32_t>(object->parent));
    Debug_WriteText(b, object->name);
    for (int type = 0; type < kObjectEventTypes; ++type) {
      Placeholder handlers(b);
      uint32_t k = 0;
      const auto& events = object->events[type];
      for (size_t sub = 0; sub < events.size(); ++sub) {
        const CEvent* e = events[sub].get();
        if (e == nullptr) continue;
        const CCode* code = CodeOfEvent(e);
        ++k;
        Debug_WriteU32(b, static_cast<uint32_t>(sub));
        Debug_WriteU32(b, static_cast<uint32_t>(code != nullptr ? code->index : e->codeIndex));
        Debug_WriteU64(b, Debug_CodeReference(code));
        Debug_WriteText(b, code != nullptr ? code->name : nullptr);
      }
      handlers.Set(k);
    }
  }
  count.Set(n);
}

void DebugStructure_WriteScripts(Buffer* b) {
  Placeholder count(b);
  uint32_t n = 0;
  for (int index = 0; index < Script_Count(); ++index, ++n) {
    const CScript* script = Script_Get(index);
    const CCode* code = script != nullptr ? script->code : nullptr;
    if (code != nullptr && code->index >= 0) {
      WriteCodeRef(b, code);
      Debug_WriteU64(b, Debug_CodeReference(code));  // scripts start at the block's first byte
    } else {
      Debug_WriteU32(b, 0xFFFFFFFFu);
    }
    Debug_WriteText(b, Script_GetName(index));
  }
  count.Set(n);
}

void DebugStructure_WriteNames(Buffer* b) {
  // 1. Built-in functions.
  const int builtins = Builtin_Count();
  Debug_WriteU32(b, static_cast<uint32_t>(builtins));
  for (int i = 0; i < builtins; ++i) {
    const BuiltinFunction* f = Builtin_Entry(i);
    Debug_WriteText(b, f != nullptr ? f->name : nullptr);
  }
  // 2. Built-in variables (older archives).
  if (!Debug_LayerEra()) {
    int named = 0;
    for (int i = 0; i < BuiltinVariable_Count(); ++i) named += BuiltinVariable_GetName(i) != nullptr ? 1 : 0;
    Debug_WriteU32(b, static_cast<uint32_t>(named));
    for (int i = 0; i < named; ++i) Debug_WriteText(b, BuiltinVariable_GetName(i));
  }
  // 3. Globals; each one sent is marked so state replies do not name it again.
  const int globals = Variable_GlobalNameCount();
  DebugNames_Reset(globals);
  {
    Placeholder count(b);
    uint32_t g = 0;
    for (int slot = 0; slot < globals; ++slot) {
      const char* name = Variable_GlobalNameAt(slot);
      if (name == nullptr) continue;
      Debug_WriteS32(b, slot);
      Debug_WriteText(b, name);
      DebugNames_MarkSent(slot);
      ++g;
    }
    count.Set(g);
  }
  // 4. Instance variables.
  {
    Placeholder count(b);
    uint32_t v = 0;
    for (int slot = 0; slot < Variable_InstanceNameCount(); ++slot) {
      const char* name = Variable_InstanceNameAt(slot);
      if (name == nullptr) continue;
      Debug_WriteS32(b, slot + kInstanceVariableBase);
      Debug_WriteText(b, name);
      ++v;
    }
    count.Set(v);
  }
  // 5. Script locals.
  const int lists = Variable_LocalsListCount();
  Debug_WriteU32(b, static_cast<uint32_t>(lists));
  for (int i = 0; i < lists; ++i) {
    LocalVariableNames list{};
    Variable_LocalsListAt(i, &list);
    Debug_WriteText(b, list.scriptName);
    Debug_WriteU32(b, static_cast<uint32_t>(list.count));
    for (int k = 0; k < list.count; ++k) {
      Debug_WriteS32(b, k + kLocalVariableBase);
      Debug_WriteText(b, list.names[k]);
    }
  }
  // 6. The string table (older archives).
  if (!Debug_LayerEra()) {
    const VMEnvironment& env = VM_Environment();
    Debug_WriteU64(b, reinterpret_cast<uintptr_t>(env.strings));
    const int strings = env.strings != nullptr ? env.stringCount : 0;
    Debug_WriteU32(b, static_cast<uint32_t>(strings));
    for (int i = 0; i < strings; ++i) Debug_WriteText(b, env.strings[i] != nullptr ? env.strings[i] : "");
  }
}

void DebugStructure_WriteRoomCode(Buffer* b) {
  Debug_WriteU32(b, static_cast<uint32_t>(Room_Count()));
  uint32_t instanceCodes = 0;  // running count over all rooms
  for (int index = 0; index < Room_Count(); ++index) {
    const CRoom* room = Room_Get(index);
    Debug_WriteText(b, Room_GetName(index));
    const CCode* creation = room != nullptr && room->creationCode >= 0 ? Code_Get(room->creationCode) : nullptr;
    if (creation != nullptr) {
      WriteCodeRef(b, creation);
    } else {
      Debug_WriteU32(b, 0xFFFFFFFFu);
    }
    Placeholder count(b);
    uint32_t k = 0;
    if (room != nullptr) {
      for (const RoomInstanceRecord& record : room->instances) {
        if (record.object < 0 || record.creationCode < 0) continue;
        const CCode* code = Code_Get(record.creationCode);
        if (code == nullptr || code->index < 0) continue;
        WriteCodeRef(b, code);
        Debug_WriteText(b, InstanceCodeName(instanceCodes++));
        Debug_WriteU32(b, static_cast<uint32_t>(record.object));
        ++k;
      }
    }
    count.Set(k);
  }
}

void DebugStructure_WriteTimelines(Buffer* b) {
  Debug_WriteU32(b, static_cast<uint32_t>(TimeLine_Count()));
  for (int index = 0; index < TimeLine_Count(); ++index) {
    const CTimeLine* timeline = TimeLine_Get(index);
    Debug_WriteText(b, TimeLine_GetName(index));
    const int moments = timeline != nullptr ? timeline->GetMomentCount() : 0;  // a deleted slot: no moments
    Debug_WriteU32(b, static_cast<uint32_t>(moments));
    for (int m = 0; m < moments; ++m) {
      const CCode* code = CodeOfEvent(timeline->GetMomentEvent(m));
      if (code == nullptr) {
        const CScript* script = Script_Get(timeline->GetMomentScript(m));
        code = script != nullptr ? script->code : nullptr;
      }
      Debug_WriteU32(b, static_cast<uint32_t>(timeline->GetMomentTime(m)));
      Debug_WriteU32(b, static_cast<uint32_t>(code != nullptr ? code->index : -1));
      Debug_WriteU64(b, Debug_CodeReference(code));
    }
  }
}

void Debug_SendGameStructure(twSocket* connection, Buffer* b) {
  BeginPacket(b);
  Debug_WriteU32(b, kDebugGameStructure);
  Debug_WriteU32(b, kDebugTagVersion);
  Debug_WriteU32(b, kDebugStructureVersion);
  Debug_WriteU32(b, static_cast<uint32_t>(OsType()));
  Debug_WriteU32(b, kDebugTagCode);
  DebugStructure_WriteCode(b);
  Debug_WriteU32(b, kDebugTagObjects);
  DebugStructure_WriteObjects(b);
  Debug_WriteU32(b, kDebugTagScripts);
  DebugStructure_WriteScripts(b);
  Debug_WriteU32(b, kDebugTagNames);
  DebugStructure_WriteNames(b);
  Debug_WriteU32(b, kDebugTagRoomCode);
  DebugStructure_WriteRoomCode(b);
  Debug_WriteU32(b, kDebugTagTimelines);
  DebugStructure_WriteTimelines(b);
  DebugConsole().Output("Debug_SendGameStructure: packet size %d\n", static_cast<int>(b->Tell()));
  DebugConnection_SendReply(connection, b);
}

void Debug_SendTWDebug(twSocket* connection, Buffer* b) {
  BeginPacket(b);
  const std::vector<uint8_t>& file = Loader().debugBytes;
  if (file.empty()) {
    Debug_WriteU32(b, 0);
  } else {
    b->WriteBlock(file.data(), 1, static_cast<int64_t>(file.size()));
  }
  DebugConsole().Output("Debug_SendTWDebug: packet size %d\n", static_cast<int>(b->Tell()));
  DebugConnection_SendReply(connection, b);
}

}  // namespace kv
