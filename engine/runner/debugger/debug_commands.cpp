// The debugger's commands and queries.
#include "engine/runner/debugger/debug_commands.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/core/function_table.h"
#include "engine/core/object_base.h"
#include "engine/core/variable_names.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/surface.h"
#include "engine/runner/debugger/debug_link.h"
#include "engine/runner/debugger/debug_request.h"
#include "engine/runner/debugger/debug_structure.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/profiler/profiler.h"
#include "engine/vm/debug_values.h"
#include "engine/vm/vm.h"
#include "engine/vm/vm_breakpoints.h"
#include "engine/vm/vm_debugger.h"
#include "engine/world/game_builtins.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"

namespace kv {

namespace {

void WriteBlock(Buffer* b, const void* data, size_t length) {
  if (length > 0) b->WriteBlock(data, 1, static_cast<int64_t>(length));
}

const DebugNameLookups& Lookups() {
  static const DebugNameLookups lookups{Variable_LookupIdForDebugger, Function_Find};
  return lookups;
}

// Evaluates a watch; an error gives the text "Unable to evaluate".
void EvaluateWatch(const DebugExpression& e, RValue* result) {
  if (!VM_EvaluateForDebugger(e.code.data(), static_cast<int>(e.code.size()), e.strings, result)) {
    FreeValue(result);
    MakeString(result, "Unable to evaluate");
  }
}

// The live object a reference names, or null (only objects of the object
// table with a class from 0 to 3 count).
class LiveObjects {
 public:
  TWObjectBase* Find(uint64_t reference) {
    if (reference == 0) return nullptr;
    if (!built_) {
      for (int i = 0; i < ObjectTable_Capacity(); ++i) {
        if (TWObjectBase* o = ObjectTable_Get(i)) objects_.insert(o);
      }
      built_ = true;
    }
    auto* object = reinterpret_cast<TWObjectBase*>(static_cast<uintptr_t>(reference));
    if (objects_.count(object) == 0) return nullptr;
    return object->objectClass >= 0 && object->objectClass <= 3 ? object : nullptr;
  }

 private:
  bool built_ = false;
  std::unordered_set<const TWObjectBase*> objects_;
};

// --- queries ---------------------------------------------------------------------------

void FrameData(Buffer* b, DebugRequestReader& r) {
  const uint32_t echo = r.U32();
  const int32_t flags = r.S32();
  Debug_WriteU32(b, Debugger_IsPaused() ? 1 : 0);
  Debug_WriteU32(b, echo);
  Debug_WriteFrameRate(b);
  Debug_WriteU32(b, Debug_MemoryInUse());
  Debug_WriteU64(b, 0);
  if (Debug_LayerEra()) Debug_WriteTags(b);
  DebugOutput_Write(b);
  Profiler_SetEnabled((flags & 1) != 0);
  Loop().waitEnabled = (flags & 2) == 0;
  std::vector<uint8_t> profile;
  Profiler_WriteDebugData(profile);
  WriteBlock(b, profile.data(), profile.size());
}

void Instances(Buffer* b, DebugRequestReader& r) {
  const int32_t n = r.Count(4);
  Debug_WriteU32(b, static_cast<uint32_t>(n));
  for (int32_t i = 0; i < n && !r.malformed(); ++i) {
    const int32_t id = r.S32();
    Debug_WriteU32(b, static_cast<uint32_t>(id));
    CInstance* instance = id >= 0 ? Instance_Find(id) : nullptr;
    if (instance != nullptr) {
      Debug_WriteU32(b, 1);
      Debug_WriteInstance(b, instance);
    } else {
      Debug_WriteU32(b, 0);
    }
  }
}

void Objects(Buffer* b, DebugRequestReader& r) {
  const int32_t n = r.Count(8);
  Debug_WriteU32(b, static_cast<uint32_t>(n));
  LiveObjects live;
  for (int32_t i = 0; i < n && !r.malformed(); ++i) {
    const uint64_t reference = r.U64();
    Debug_WriteU64(b, reference);
    if (TWObjectBase* object = live.Find(reference)) {
      Debug_WriteU32(b, 1);
      Debug_WriteObjectMembers(b, object, true);
    } else {
      Debug_WriteU32(b, 0);
    }
  }
}

void Watches(Buffer* b, DebugRequestReader& r) {
  // A watch is at least its id, its name's length and five counts.
  const int32_t n = r.Count(28);
  Debug_WriteU32(b, static_cast<uint32_t>(n));
  std::string name;
  DebugExpression expression;
  for (int32_t i = 0; i < n && !r.malformed(); ++i) {
    const uint32_t id = r.U32();
    if (!r.Text(&name) || !Debug_ReadExpression(r, Lookups(), &expression)) break;
    RValue result;
    MakeUndefined(&result);
    EvaluateWatch(expression, &result);
    Debug_WriteU32(b, id);
    Debug_WriteValue(&result, b);
    FreeValue(&result);
  }
}

void State(Buffer* b, DebugRequestReader& r) {
  const int32_t flags = r.S32();
  const bool paused = Debugger_IsPaused();
  Debug_WriteU32(b, paused ? 1 : 0);
  if (paused) {
    Debug_WriteU32(b, Debug_MemoryInUse());
    Debug_WriteU64(b, 0);
    Debug_WriteFrameState(b, flags);
  } else {
    Debug_WriteGlobalsAndInstances(b, flags);
  }
}

void Arrays(Buffer* b, DebugRequestReader& r) {
  const int32_t n = r.Count(12);
  Debug_WriteU32(b, static_cast<uint32_t>(n));
  for (int32_t i = 0; i < n && !r.malformed(); ++i) {
    const uint64_t reference = r.U64();
    int32_t start = r.S32();
    const auto* array = reinterpret_cast<const RefArray*>(static_cast<uintptr_t>(reference));
    if (!ArrayRecords_IsLive(array)) array = nullptr;
    const int rows = array != nullptr && array->rows != nullptr ? array->rowCount : 0;
    Debug_WriteU64(b, reference);
    Debug_WriteU32(b, static_cast<uint32_t>(rows));
    int count;
    if (start >= 0) {
      count = std::clamp(rows - start, 0, kDebugArrayRows);
    } else {
      start = 0;
      count = rows <= kDebugArrayRows ? rows : 0;
    }
    Debug_WriteU32(b, static_cast<uint32_t>(start));
    Debug_WriteU32(b, static_cast<uint32_t>(count));
    for (int row = start; row < start + count; ++row) {
      const ArrayRow& items = array->rows[row];
      const int length = items.items != nullptr ? items.length : 0;
      Debug_WriteU32(b, static_cast<uint32_t>(length));
      for (int k = 0; k < length; ++k) Debug_WriteValue(&items.items[k], b);
    }
  }
}

void DataStructures(Buffer* b, DebugRequestReader& r) {
  const int32_t n = r.Count(12);
  Debug_WriteU32(b, static_cast<uint32_t>(n));
  for (int32_t i = 0; i < n && !r.malformed(); ++i) {
    const uint32_t kind = r.U32();
    const int32_t id = r.S32();
    const int32_t start = r.S32();
    Debug_WriteU32(b, kind);
    Debug_WriteU32(b, static_cast<uint32_t>(id));
    Debug_WriteU32(b, static_cast<uint32_t>(start < 0 ? 0 : start));
    switch (kind) {
      case DEBUG_DS_LIST: Debug_WriteList(b, id, start); break;
      case DEBUG_DS_MAP: Debug_WriteMap(b, id, start); break;
      case DEBUG_DS_STACK: Debug_WriteStack(b, id, start); break;
      case DEBUG_DS_QUEUE: Debug_WriteQueue(b, id, start); break;
      case DEBUG_DS_PRIORITY: Debug_WritePriority(b, id, start); break;
      case DEBUG_DS_GRID: Debug_WriteGrid(b, id, start); break;
      default: break;
    }
  }
}

void Buffers(Buffer* b, DebugRequestReader& r) {
  const int32_t n = r.Count(8);
  Debug_WriteU32(b, static_cast<uint32_t>(n));
  for (int32_t i = 0; i < n && !r.malformed(); ++i) {
    const int32_t index = r.S32();
    const uint32_t block = r.U32();
    Debug_WriteU32(b, static_cast<uint32_t>(index));
    Buffer* buffer = Buffer_Get(index);
    if (buffer == nullptr || buffer == b) {
      Debug_WriteU32(b, 0xFFFFFFFFu);
      continue;
    }
    const int64_t size = std::max<int32_t>(buffer->GetSize(), 0);
    Debug_WriteU32(b, static_cast<uint32_t>(size));
    Debug_WriteU32(b, buffer->Type());
    Debug_WriteU32(b, static_cast<uint32_t>(buffer->Alignment()));
    Debug_WriteU32(b, static_cast<uint32_t>(buffer->Tell()));
    int64_t offset = static_cast<int64_t>(block) * kDebugBufferBlock;
    if (offset >= size) offset = size > 0 ? ((size - 1) / kDebugBufferBlock) * kDebugBufferBlock : 0;
    const int64_t length = std::clamp<int64_t>(size - offset, 0, kDebugBufferBlock);
    Debug_WriteU32(b, static_cast<uint32_t>(offset));
    Debug_WriteU32(b, static_cast<uint32_t>(length));
    if (length > 0) {
      const std::vector<uint8_t> bytes = buffer->CopyRange(static_cast<int32_t>(offset), static_cast<int32_t>(length));
      WriteBlock(b, bytes.data(), bytes.size());
      for (size_t k = bytes.size(); k < static_cast<size_t>(length); ++k) WriteBlock(b, "", 1);
    }
  }
}

void SetDataStructureValue(Buffer* b, DebugRequestReader& r) {
  const uint32_t kind = r.U32();
  const int32_t id = r.S32();
  const int32_t position = r.S32();
  const int32_t row = r.S32();
  const uint32_t type = r.U32();
  RValue value;
  if (type == 1) {
    std::string text;
    if (!r.Text(&text)) return;
    MakeString(&value, text.c_str());
  } else {
    MakeReal(&value, r.F64());
  }
  bool stored = false;
  switch (kind) {
    case DEBUG_DS_LIST: stored = Debug_SetListValue(id, position, &value); break;
    case DEBUG_DS_MAP: stored = Debug_SetMapValue(id, position, &value); break;
    case DEBUG_DS_STACK: stored = Debug_SetStackValue(id, position, &value); break;
    case DEBUG_DS_QUEUE: stored = Debug_SetQueueValue(id, position, &value); break;
    case DEBUG_DS_PRIORITY: stored = Debug_SetPriorityValue(id, position, &value); break;
    case DEBUG_DS_GRID: stored = Debug_SetGridValue(id, position, row, &value); break;
    default: break;
  }
  FreeValue(&value);
  Debug_WriteU32(b, stored ? 1 : 0);
}

void Images(Buffer* b, DebugRequestReader& r) {
  const int32_t n = r.Count(8);
  Debug_WriteU32(b, static_cast<uint32_t>(n));
  int64_t sent = 0;
  // The graphics device belongs to the main thread.
  const bool device = GR_Device() != nullptr && !Debugger_OnKeepAliveThread();
  for (int32_t i = 0; i < n && !r.malformed(); ++i) {
    const int32_t id = r.S32();
    const bool isTexture = r.U32() != 0;
    int32_t texture = id;
    int32_t surface = -1;
    bool exists = true;
    if (!isTexture) {
      const SurfaceRecord* record = Surface_Get(id);
      exists = record != nullptr;
      texture = record != nullptr ? record->textureIndex : -1;
      surface = id;
    }
    DeviceTexture* deviceTexture = exists && device && texture >= 0 ? GR_Texture_GetDeviceTexture(texture) : nullptr;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    if (deviceTexture != nullptr) {
      width = deviceTexture->width;
      height = deviceTexture->height;
      const int64_t bytes = int64_t{width} * height * 4;
      if (width > 0 && height > 0 && sent + bytes <= kDebugImageBytesLimit) {
        GraphicsFlush();
        pixels = GR_GetTexturePixels(deviceTexture, 0, 0, width, height);
      }
    }
    if (pixels.empty() || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
      Debug_WriteS32(b, -1);
      continue;
    }
    Debug_WriteS32(b, texture);
    Debug_WriteS32(b, surface);
    Debug_WriteU32(b, static_cast<uint32_t>(width));
    Debug_WriteU32(b, static_cast<uint32_t>(height));
    Debug_WriteU32(b, static_cast<uint32_t>(pixels.size() * 4));
    // Each pixel as its 0xAARRGGBB word, little-endian.
    std::vector<uint8_t> bytes(pixels.size() * 4);
    for (size_t k = 0; k < pixels.size(); ++k) {
      bytes[k * 4 + 0] = static_cast<uint8_t>(pixels[k]);
      bytes[k * 4 + 1] = static_cast<uint8_t>(pixels[k] >> 8);
      bytes[k * 4 + 2] = static_cast<uint8_t>(pixels[k] >> 16);
      bytes[k * 4 + 3] = static_cast<uint8_t>(pixels[k] >> 24);
    }
    WriteBlock(b, bytes.data(), bytes.size());
    sent += static_cast<int64_t>(bytes.size());
  }
}

// --- commands that change the link ------------------------------------------------------------

void Step(DebugRequestReader& r) {
  const int32_t mode = r.S32();
  VM_BeginStep(mode);
  Loop().debuggerWait = false;
}

// Every loaded code buffer that holds an instruction at the address.
std::vector<std::pair<VMBuffer*, int>> PlacesOf(uint64_t address) {
  std::vector<std::pair<VMBuffer*, int>> places;
  for (CCode* code = Code_ListHead(); code != nullptr; code = code->next) {
    VMBuffer* buffer = code->vmBuffer;
    if (buffer == nullptr) continue;
    const uint64_t start = reinterpret_cast<uintptr_t>(VMBuffer_Code(buffer));
    const int size = VMBuffer_Size(buffer);
    if (start == 0 || address < start || address - start >= static_cast<uint64_t>(size)) continue;
    const int offset = static_cast<int>(address - start);
    if (!VMBuffer_IsInstructionStart(buffer, offset)) continue;
    if (std::find(places.begin(), places.end(), std::make_pair(buffer, offset)) == places.end())
      places.emplace_back(buffer, offset);
  }
  return places;
}

void SetBreakpoints(DebugRequestReader& r) {
  struct Entry {
    uint64_t address;
    bool enable;
    const uint8_t* condition;
    uint32_t conditionLength;
  };
  const bool withConditions = Debug_LayerEra();
  const int32_t n = r.Count(withConditions ? 16 : 12);
  std::vector<Entry> entries;
  for (int32_t i = 0; i < n && !r.malformed(); ++i) {
    Entry e{r.U64(), r.U32() != 0, nullptr, 0};
    if (withConditions) {
      e.conditionLength = r.U32();
      e.condition = r.Bytes(e.conditionLength);
    }
    entries.push_back(e);
  }
  if (r.malformed()) return;  // nothing of a malformed list is applied
  Debugger_MarkBreakpointsReceived();
  for (const Entry& e : entries) {
    for (const auto& [buffer, offset] : PlacesOf(e.address)) {
      if (e.enable) {
        Breakpoint_Add(buffer, offset, static_cast<int>(e.conditionLength), e.condition);
      } else {
        Breakpoint_Remove(buffer, offset);
      }
    }
  }
}

void SendPickedInstance(twSocket* connection, Buffer* b) {
  b->Seek(BUFFER_SEEK_START, 0);
  Debug_WriteU32(b, kDebugPacketMagic);
  Debug_WriteU32(b, 16);
  Debug_WriteU32(b, kDebugPickedInstance);
  Debug_WriteU32(b, static_cast<uint32_t>(Debugger_PickedInstance()));
  DebugConnection_SendReply(connection, b);
}

// A query's reply: the header, the data of one query or of each entry of a
// batch, the length; sent only when the whole request was read.
void ReplyQuery(int command, twSocket* connection, Buffer* b, DebugRequestReader& r) {
  b->Seek(BUFFER_SEEK_START, 0);
  Debug_WriteU32(b, kDebugPacketMagic);
  Debug_WriteU32(b, 0);
  Debug_WriteU32(b, static_cast<uint32_t>(command));
  if (command == kDebugBatch) {
    const int32_t n = r.Count(4);
    Debug_WriteU32(b, static_cast<uint32_t>(n));
    for (int32_t i = 0; i < n && !r.malformed(); ++i) {
      const int32_t sub = r.S32();
      Debug_WriteU32(b, static_cast<uint32_t>(sub));
      Debug_ReadCommand(sub, b, r);
    }
  } else {
    Debug_ReadCommand(command, b, r);
  }
  if (!r.malformed()) DebugConnection_SendReply(connection, b);
}

}  // namespace

void Debug_ReadCommand(int command, Buffer* b, DebugRequestReader& r) {
  switch (command) {
    case kDebugFrameData: FrameData(b, r); break;
    case kDebugInstances: Instances(b, r); break;
    case kDebugObjects: Objects(b, r); break;
    case kDebugWatches: Watches(b, r); break;
    case kDebugState: State(b, r); break;
    case kDebugArrays: Arrays(b, r); break;
    case kDebugDataStructures: DataStructures(b, r); break;
    case kDebugPickedInstance: Debug_WriteU32(b, static_cast<uint32_t>(Debugger_PickedInstance())); break;
    case kDebugBuffers: Buffers(b, r); break;
    case kDebugSetDataStructureValue: SetDataStructureValue(b, r); break;
    case kDebugImages: Images(b, r); break;
    default: DebugConsole().Output("Debug_ReadCommand: unknown command %d\n", command); break;
  }
}

bool ProcessDebugPacket(twSocket* connection, Buffer* reply, const uint8_t* packet, int length) {
  DebugRequestReader r(packet, length > 0 ? static_cast<size_t>(length) : 0, 0);
  const uint32_t magic = r.U32(), marker = r.U32(), total = r.U32();
  const int command = static_cast<int>(r.U32());
  if (packet == nullptr || length < kDebugRequestHeader) {
    r.Fail("the packet is shorter than its header");
  } else if (magic != kDebugPacketMagic || marker != kDebugRequestMarker) {
    r.Fail("the packet does not start with the debugger's header");
  } else if (total != static_cast<uint32_t>(length)) {
    r.Fail("its length word says " + std::to_string(total) + " bytes, " + std::to_string(length) + " arrived");
  } else if (reply == nullptr) {
    r.Fail("the connection has no reply buffer");
  }
  if (!r.malformed()) {
    switch (command) {
      case kDebugFrameData:
      case kDebugInstances:
      case kDebugObjects:
      case kDebugWatches:
      case kDebugState:
      case kDebugArrays:
      case kDebugDataStructures:
      case kDebugBuffers:
      case kDebugSetDataStructureValue:
      case kDebugImages:
      case kDebugBatch:
        ReplyQuery(command, connection, reply, r);
        break;
      case kDebugGameStructure: Debug_SendGameStructure(connection, reply); break;
      case kDebugPause: Debugger_SetPaused(true); break;
      case kDebugResume: Debugger_SetPaused(false); break;
      case kDebugStep: Step(r); break;
      case kDebugBreakpoints: SetBreakpoints(r); break;
      case kDebugRestart: Game_Restart(); break;
      case kDebugPickedInstance: SendPickedInstance(connection, reply); break;
      case kDebugQuit: Debugger_Quit(); break;
      case kDebugInformation: Debug_SendTWDebug(connection, reply); break;
      default: Debugger_Log("ProcessDebugPacket called with unknown command %d\n", command); break;
    }
  }
  if (r.malformed()) {
    Debugger_Log("Debugger: malformed packet (command %d): %s\n", command, r.error().c_str());
    return false;
  }
  return true;
}

bool Debug_EvaluateCondition(const uint8_t* bytes, size_t size, RValue* result) {
  DebugRequestReader r(bytes, size, 0);
  std::string name;
  DebugExpression expression;
  if (!r.Text(&name) || !Debug_ReadExpression(r, Lookups(), &expression)) return false;
  return VM_EvaluateForDebugger(expression.code.data(), static_cast<int>(expression.code.size()), expression.strings,
                                result);
}

void Debug_WriteSurfaces(Buffer* b, bool withSurfaces) {
  if (!withSurfaces) return Debug_WriteU32(b, 0);
  const int slots = GR_Texture_Count();
  Debug_WriteS32(b, slots);
  if (slots <= 0) return;
  Debug_WriteS32(b, Surface_AppSurface().id);
  const std::vector<int32_t> ids = Surface_Ids();
  Debug_WriteU32(b, static_cast<uint32_t>(ids.size()));
  for (int32_t id : ids) Debug_WriteU32(b, static_cast<uint32_t>(id));
}

}  // namespace kv
