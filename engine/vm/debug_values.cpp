// The debugger's value writers and data-structure setters.
#include "engine/vm/debug_values.h"

#include <cstring>
#include <string>

#include "engine/core/builtin_variables.h"
#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/core/globals.h"
#include "engine/core/object_base.h"
#include "engine/core/variable_names.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/ds/ds_grid.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_list.h"
#include "engine/data/ds/ds_map.h"
#include "engine/data/ds/ds_priority.h"
#include "engine/data/ds/ds_queue.h"
#include "engine/data/ds/ds_stack.h"
#include "engine/vm/vm_internal.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/world_state.h"

namespace kv {

namespace {

DebugWriterHooks g_hooks;

void WriteNumber(Buffer* b, int type, double v) {
  RValue n;
  MakeReal(&n, v);
  b->Write(type, &n);
}

// A count written as 0 now and patched when the items are written.
class CountPatch {
 public:
  explicit CountPatch(Buffer* b) : b_(b), at_(b->Tell()) { Debug_WriteU32(b, 0); }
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

double Getter(CInstance* instance, const char* name) {
  const int id = BuiltinVariable_Find(name);
  if (id < 0) return 0;
  RValue v;
  MakeUndefined(&v);
  if (!BuiltinVariable_Read(instance, id, kNoArrayIndex, &v)) return 0;
  const uint32_t k = KindOf(&v);
  const double d = (k == KIND_NUMBER || k == KIND_BOOL)   ? v.real
                   : k == KIND_INT32                       ? v.i32
                   : k == KIND_INT64                       ? static_cast<double>(v.i64)
                                                           : 0;
  FreeValue(&v);
  return d;
}

void U32Of(Buffer* b, CInstance* i, const char* name) {
  Debug_WriteU32(b, static_cast<uint32_t>(static_cast<int64_t>(Getter(i, name))));
}
void F32Of(Buffer* b, CInstance* i, const char* name) { Debug_WriteF32(b, static_cast<float>(Getter(i, name))); }
void S32Of(Buffer* b, CInstance* i, const char* name) {
  Debug_WriteS32(b, static_cast<int32_t>(Getter(i, name)));
}

uint32_t IdOf(const CInstance* i) { return i != nullptr ? static_cast<uint32_t>(i->id) : 0; }

// One entry of the script frames: code identity, position, self, other,
// arguments and locals.
void WriteEntry(Buffer* b, const VMBuffer* buffer, int position, CInstance* self, CInstance* other, int argc,
                const RValue* args, TWObjectBase* locals) {
  Debug_WriteU64(b, reinterpret_cast<uintptr_t>(buffer != nullptr ? buffer->code : nullptr));
  Debug_WriteU32(b, static_cast<uint32_t>(position));
  Debug_WriteU32(b, IdOf(self));
  Debug_WriteU32(b, IdOf(other));
  Debug_WriteU32(b, static_cast<uint32_t>(argc));
  for (int i = 0; i < argc; ++i) Debug_WriteValue(&args[i], b);
  Debug_WriteLocals(b, locals, true);
}

// The call levels of a frame, newest first, at most 100.
int WriteCallLevels(Buffer* b, VMFrame* f) {
  int written = 0;
  const std::vector<VMCallRecord>& calls = f->stack->calls;
  RValue* end = f->stack->End();
  for (size_t n = calls.size(); n > 0 && written < kDebugCallLevels; --n, ++written) {
    const VMCallRecord& r = calls[n - 1];
    if (r.savedBuffer == nullptr) break;
    const int position = r.savedPc < r.savedBuffer->instrCount + 1 ? r.savedBuffer->instrs[r.savedPc].offset : 0;
    WriteEntry(b, r.savedBuffer, position, r.savedSelf, r.savedOther, r.savedArgCount, end - r.savedArgsFromEnd,
               r.savedLocals);
  }
  return written;
}

}  // namespace

void Debug_SetWriterHooks(const DebugWriterHooks& hooks) { g_hooks = hooks; }
const DebugWriterHooks& Debug_WriterHooks() { return g_hooks; }

void Debug_WriteU32(Buffer* b, uint32_t v) { WriteNumber(b, BUFFER_U32, static_cast<double>(v)); }
void Debug_WriteS32(Buffer* b, int32_t v) { WriteNumber(b, BUFFER_S32, v); }
void Debug_WriteF32(Buffer* b, float v) { WriteNumber(b, BUFFER_F32, v); }
void Debug_WriteF64(Buffer* b, double v) { WriteNumber(b, BUFFER_F64, v); }
void Debug_WriteU64(Buffer* b, uint64_t v) {
  RValue n;
  MakeInt64(&n, static_cast<int64_t>(v));
  b->Write(BUFFER_U64, &n);
}

void Debug_WriteText(Buffer* b, const char* text) {
  if (text == nullptr) text = "<null>";
  Debug_WriteU32(b, static_cast<uint32_t>(std::strlen(text) + 1));
  RValue s;
  MakeString(&s, text);
  b->Write(BUFFER_STRING, &s);
  FreeValue(&s);
}

void Debug_WriteValue(const RValue* v, Buffer* b) {
  Debug_WriteU32(b, v->kind);
  switch (v->kind & 0x0FFFFFFFu) {
    case KIND_NUMBER:
    case KIND_BOOL:
      Debug_WriteF64(b, v->real);
      break;
    case KIND_STRING:
      Debug_WriteText(b, StringValueText(v));
      break;
    case KIND_ARRAY:
    case KIND_PTR:
    case KIND_OBJECT:
      Debug_WriteU64(b, reinterpret_cast<uintptr_t>(v->ptr));
      break;
    case KIND_INT32:
      Debug_WriteS32(b, v->i32);
      break;
    case KIND_INT64:
      Debug_WriteU64(b, static_cast<uint64_t>(v->i64));
      break;
    default:
      break;
  }
}

int Debug_WriteRange(Buffer* b, int total, int start) {
  Debug_WriteU32(b, static_cast<uint32_t>(total));
  int count;
  if (start < 0) {
    count = total <= kDebugRangeItems ? total : 0;
  } else {
    count = total - start;
    if (count > kDebugRangeItems) count = kDebugRangeItems;
  }
  Debug_WriteU32(b, static_cast<uint32_t>(count));
  return count;
}

void Debug_WriteList(Buffer* b, int id, int start) {
  CDS_List* list = DsList_Get(id);
  if (list == nullptr) return Debug_WriteU32(b, kDebugNone);
  const int count = Debug_WriteRange(b, list->Size(), start);
  const int from = start < 0 ? 0 : start;
  for (int i = 0; i < count; ++i) Debug_WriteValue(list->GetItem(from + i), b);
}

void Debug_WriteStack(Buffer* b, int id, int start) {
  CDS_Stack* stack = DsStack_Get(id);
  if (stack == nullptr) return Debug_WriteU32(b, kDebugNone);
  const int count = Debug_WriteRange(b, stack->Size(), start);
  const int from = start < 0 ? 0 : start;
  for (int i = 0; i < count; ++i) Debug_WriteValue(stack->ItemAt(stack->Size() - 1 - (from + i)), b);
}

void Debug_WriteQueue(Buffer* b, int id, int start) {
  CDS_Queue* queue = DsQueue_Get(id);
  if (queue == nullptr) return Debug_WriteU32(b, kDebugNone);
  const int count = Debug_WriteRange(b, queue->Size(), start);
  const int from = start < 0 ? 0 : start;
  for (int i = 0; i < count; ++i) Debug_WriteValue(queue->ItemAt(queue->HeadIndex() + from + i), b);
}

void Debug_WritePriority(Buffer* b, int id, int start) {
  CDS_Priority* priority = DsPriority_Get(id);
  if (priority == nullptr) return Debug_WriteU32(b, kDebugNone);
  const int count = Debug_WriteRange(b, priority->Size(), start);
  const int from = start < 0 ? 0 : start;
  for (int i = 0; i < count; ++i) {
    Debug_WriteValue(priority->ValueAt(from + i), b);
    const RValue* p = priority->PriorityAt(from + i);
    Debug_WriteF64(b, KindOf(p) == KIND_NUMBER || KindOf(p) == KIND_BOOL ? p->real : ValueToReal(p));
  }
}

void Debug_WriteMap(Buffer* b, int id, int start) {
  DsMutex_Lock();
  CDS_Map* map = DsMap_Get(id);
  if (map == nullptr) {
    DsMutex_Unlock();
    return Debug_WriteU32(b, kDebugNone);
  }
  const int size = map->Size();
  const int count = Debug_WriteRange(b, size, start);
  const int skip = start < 0 ? 0 : start;
  MapEntry* e = map->FindFirst();
  for (int i = 0; i < skip && e != nullptr; ++i) e = map->FindNext(&e->key);
  for (int i = 0; i < count; ++i) {
    if (e == nullptr) {
      RuntimeConsole().Output("GetDSMap ERROR: mapSize=%d startIndex=%d count=%d\n", size, start, count);
      continue;
    }
    Debug_WriteValue(&e->key, b);
    Debug_WriteValue(&e->value, b);
    e = map->FindNext(&e->key);
  }
  DsMutex_Unlock();
}

void Debug_WriteGrid(Buffer* b, int id, int startColumn) {
  CDS_Grid* grid = DsGrid_Get(id);
  if (grid == nullptr) return Debug_WriteU32(b, kDebugNone);
  const int width = grid->Width(), height = grid->Height();
  Debug_WriteU32(b, static_cast<uint32_t>(width));
  Debug_WriteU32(b, static_cast<uint32_t>(height));
  int columns = 1, first = startColumn;
  if (startColumn < 0) {
    columns = static_cast<int64_t>(width) * height <= kDebugGridCells ? width : 0;
    first = 0;
  }
  Debug_WriteU32(b, static_cast<uint32_t>(columns));
  for (int c = first; c < first + columns; ++c) {
    for (int r = 0; r < height; ++r) {
      if (grid->Inside(c, r)) {
        Debug_WriteValue(grid->Cell(c, r), b);
      } else {
        RValue undef;  // a column outside the grid: its cells are undefined
        MakeUndefined(&undef);
        Debug_WriteValue(&undef, b);
      }
    }
  }
}

namespace {

bool Replace(RValue* slot, const RValue* value) {
  FreeValue(slot);
  CopyValue(slot, value);
  return true;
}

}  // namespace

bool Debug_SetListValue(int id, int position, const RValue* value) {
  CDS_List* list = DsList_Get(id);
  if (list == nullptr || position < 0 || position >= list->Size()) return false;
  return Replace(list->GetItem(position), value);
}

bool Debug_SetStackValue(int id, int position, const RValue* value) {
  CDS_Stack* stack = DsStack_Get(id);
  if (stack == nullptr || position < 0 || position >= stack->Size()) return false;
  return Replace(stack->ItemAt(stack->Size() - 1 - position), value);
}

bool Debug_SetQueueValue(int id, int position, const RValue* value) {
  CDS_Queue* queue = DsQueue_Get(id);
  if (queue == nullptr || position < 0 || position >= queue->Size()) return false;
  return Replace(queue->ItemAt(queue->HeadIndex() + position), value);
}

bool Debug_SetPriorityValue(int id, int position, const RValue* value) {
  CDS_Priority* priority = DsPriority_Get(id);
  if (priority == nullptr || position < 0 || position >= priority->Size()) return false;
  return Replace(priority->MutableValueAt(position), value);
}

bool Debug_SetMapValue(int id, int position, const RValue* value) {
  DsMutex_Lock();
  CDS_Map* map = DsMap_Get(id);
  bool ok = false;
  if (map != nullptr && position >= 0 && position < map->Size()) {
    MapEntry* e = map->FindFirst();
    for (int i = 0; i < position && e != nullptr; ++i) e = map->FindNext(&e->key);
    if (e != nullptr) ok = Replace(&e->value, value);
  }
  DsMutex_Unlock();
  return ok;
}

bool Debug_SetGridValue(int id, int column, int row, const RValue* value) {
  CDS_Grid* grid = DsGrid_Get(id);
  if (grid == nullptr || !grid->Inside(column, row)) return false;
  return Replace(grid->Cell(column, row), value);
}

void Debug_WriteObjectMembers(Buffer* b, TWObjectBase* object, bool withMembers) {
  CountPatch count(b);
  if (object == nullptr || !withMembers || object->propertyMap == nullptr) return;
  uint32_t n = 0;
  object->propertyMap->ForEach([&](int32_t key, RValue* value) {
    if (KindOf(value) == KIND_UNSET) return;
    Debug_WriteText(b, Variable_GetName(kVariableScopeSelf, key + kVariableIdBase));
    Debug_WriteValue(value, b);
    ++n;
  });
  count.Set(n);
}

void Debug_WriteGlobalVariables(Buffer* b, bool withValues) {
  CountPatch count(b);
  TWObjectBase* global = Variable_GlobalObject();
  if (!withValues || global == nullptr || global->propertyMap == nullptr) return;
  uint32_t n = 0;
  global->propertyMap->ForEach([&](int32_t key, RValue* value) {
    if (KindOf(value) == KIND_UNSET) return;
    Debug_WriteS32(b, key);
    if (World_Modes().layerEra) {
      // A name goes out once per connection; afterwards 0 stands for it.
      if (g_hooks.globalNameWanted != nullptr && g_hooks.globalNameWanted(key)) {
        const char* name = Variable_GetName(kVariableScopeGlobal, key + kVariableIdBase);
        if (name != nullptr && std::strcmp(name, kUnknownVariableName) == 0) name = nullptr;
        RuntimeConsole().Output("Sending global name: varind:%d name:%s\n", key, name != nullptr ? name : "<null>");
        Debug_WriteText(b, name);
      } else {
        Debug_WriteU32(b, 0);
      }
    }
    Debug_WriteValue(value, b);
    ++n;
  });
  count.Set(n);
}

void Debug_WriteInstanceIdList(Buffer* b, bool withList) {
  CountPatch count(b);
  if (!withList) return;
  uint32_t n = 0;
  for (CInstance* i = World_RoomLists().active.head; i != nullptr; i = i->next_in_room, ++n) {
    Debug_WriteU32(b, static_cast<uint32_t>(i->id));
    Debug_WriteU32(b, static_cast<uint32_t>(i->object_index));
  }
  count.Set(n);
}

void Debug_WriteDsCounts(Buffer* b) {
  Debug_WriteU32(b, static_cast<uint32_t>(DsListTable().Count()));
  Debug_WriteU32(b, static_cast<uint32_t>(DsStackTable().Count()));
  Debug_WriteU32(b, static_cast<uint32_t>(DsMapTable().Count()));
  Debug_WriteU32(b, static_cast<uint32_t>(DsQueueTable().Count()));
  Debug_WriteU32(b, static_cast<uint32_t>(DsPriorityTable().Count()));
  Debug_WriteU32(b, static_cast<uint32_t>(DsGridTable().Count()));
}

void Debug_WriteRenderState(Buffer* b, bool withState) {
  if (!withState || g_hooks.renderState == nullptr) return Debug_WriteU32(b, 0);
  g_hooks.renderState(b);
}

void Debug_WriteInstance(Buffer* b, CInstance* i) {
  Debug_WriteU32(b, static_cast<uint32_t>(i->id));
  Debug_WriteU32(b, static_cast<uint32_t>(i->object_index));
  for (const char* n : {"x", "y", "direction", "friction", "gravity", "gravity_direction", "hspeed", "vspeed", "speed",
                        "xprevious", "yprevious"})
    F32Of(b, i, n);
  U32Of(b, i, "sprite_index");
  F32Of(b, i, "image_alpha");
  F32Of(b, i, "image_angle");
  Debug_WriteU32(b, i->image_blend);  // as stored
  F32Of(b, i, "image_index");
  U32Of(b, i, "image_number");
  for (const char* n : {"image_speed", "image_xscale", "image_yscale"}) F32Of(b, i, n);
  for (int a = 0; a < 12; ++a) Debug_WriteU32(b, static_cast<uint32_t>(i->GetAlarm(a)));
  U32Of(b, i, "path_index");
  F32Of(b, i, "path_position");
  F32Of(b, i, "path_positionprevious");
  U32Of(b, i, "path_endaction");
  for (const char* n : {"path_scale", "path_speed", "path_orientation", "xstart", "ystart"}) F32Of(b, i, n);
  U32Of(b, i, "persistent");
  F32Of(b, i, "depth");
  U32Of(b, i, "visible");
  S32Of(b, i, "mask_index");
  U32Of(b, i, "solid");
  for (const char* n : {"bbox_top", "bbox_bottom", "bbox_left", "bbox_right"}) S32Of(b, i, n);
  if (Getter(i, "sprite_index") >= 0) {
    F32Of(b, i, "sprite_width");
    F32Of(b, i, "sprite_height");
    Debug_WriteF32(b, static_cast<float>(Getter(i, "sprite_xoffset") * Getter(i, "image_xscale")));
    Debug_WriteF32(b, static_cast<float>(Getter(i, "sprite_yoffset") * Getter(i, "image_yscale")));
  } else {
    for (int k = 0; k < 4; ++k) Debug_WriteF32(b, 0);
  }
  struct Field {
    const char* name;
    bool f32;
  };
  static const Field kPhysics[] = {
      {"phy_active", false},         {"phy_fixed_rotation", false},   {"phy_angular_velocity", true},
      {"phy_linear_velocity_x", true}, {"phy_linear_velocity_y", true}, {"phy_speed_x", true},
      {"phy_speed_y", true},         {"phy_position_x", true},        {"phy_position_y", true},
      {"phy_rotation", true},        {"phy_bullet", false},           {"phy_com_x", true},
      {"phy_com_y", true},           {"phy_dynamic", false},          {"phy_kinematic", false},
      {"phy_inertia", true},         {"phy_mass", true},              {"phy_sleeping", false},
  };
  for (const Field& p : kPhysics) {
    const double v = i->physics_object != nullptr ? Getter(i, p.name) : 0;
    if (p.f32)
      Debug_WriteF32(b, static_cast<float>(v));
    else
      Debug_WriteU32(b, static_cast<uint32_t>(static_cast<int64_t>(v)));
  }
  U32Of(b, i, "timeline_index");
  U32Of(b, i, "timeline_running");
  F32Of(b, i, "timeline_speed");
  F32Of(b, i, "timeline_position");
  U32Of(b, i, "timeline_loop");
  if (World_Modes().layerEra) F32Of(b, i, "layer");
  Debug_WriteLocalsFrom(b, i, true, kVariableIdBase);
}

void Debug_WriteLocals(Buffer* b, TWObjectBase* object, bool withValues) {
  CountPatch count(b);
  if (object == nullptr || !withValues) return;
  uint32_t n = 0;
  if (object->slots != nullptr) {
    for (int s = 0; s < object->slotCount; ++s, ++n) {
      Debug_WriteS32(b, s);
      Debug_WriteValue(&object->slots[s], b);
    }
  } else if (object->propertyMap != nullptr) {
    object->propertyMap->ForEach([&](int32_t key, RValue* value) {
      Debug_WriteS32(b, key);
      Debug_WriteValue(value, b);
      ++n;
    });
  }
  count.Set(n);
}

void Debug_WriteLocalsFrom(Buffer* b, TWObjectBase* object, bool withValues, int keyOffset) {
  CountPatch count(b);
  if (object == nullptr || !withValues) return;
  uint32_t n = 0;
  auto one = [&](int32_t key, const RValue* value) {
    if (KindOf(value) == KIND_UNSET) return;
    Debug_WriteS32(b, key + keyOffset);
    Debug_WriteValue(value, b);
    ++n;
  };
  if (object->slots != nullptr) {
    for (int s = 0; s < object->slotCount; ++s) one(s, &object->slots[s]);
  } else if (object->propertyMap != nullptr) {
    object->propertyMap->ForEach([&](int32_t key, RValue* value) { one(key, value); });
  }
  count.Set(n);
}

void Debug_WriteScriptFrames(Buffer* b, bool withFrames) {
  if (!withFrames) return Debug_WriteU32(b, kDebugNone);
  Debug_WriteU32(b, static_cast<uint32_t>(VM_ArgumentCount));
  for (int i = 0; i < VM_ArgumentCount; ++i) Debug_WriteValue(&VM_Arguments[i], b);
  CountPatch count(b);
  uint32_t n = 0;
  for (VMFrame* f = VM_CurrentFrame; f != nullptr; f = f->parent) {
    if (f != VM_CurrentFrame) {
      const int position = f->pc <= f->instrCount ? f->instrs[f->pc].offset : 0;
      WriteEntry(b, f->buffer, position, f->self, f->other, f->argCount, f->args,
                 f->locals);
      ++n;
    }
    n += static_cast<uint32_t>(WriteCallLevels(b, f));
  }
  count.Set(n);
}

void Debug_WriteGlobalsAndInstances(Buffer* b, int flags) {
  Debug_WriteGlobalVariables(b, (flags & kDebugWithGlobals) != 0);
  Debug_WriteDsCounts(b);
  Debug_WriteInstanceIdList(b, (flags & kDebugWithInstanceList) != 0);
}

void Debug_WriteFrameState(Buffer* b, int flags) {
  VMFrame* f = VM_CurrentFrame;
  if (f == nullptr) {
    Debug_WriteU64(b, ~uint64_t{0});
  } else {
    Debug_WriteU64(b, reinterpret_cast<uintptr_t>(f->code));
    Debug_WriteU32(b, static_cast<uint32_t>(f->pc <= f->instrCount ? f->instrs[f->pc].offset : 0));
    if (g_hooks.scriptObjectMode) {
      RValue s, o;
      MakeObject(&s, f->self);
      MakeObject(&o, f->other);
      Debug_WriteValue(&s, b);
      Debug_WriteValue(&o, b);
    } else {
      Debug_WriteU32(b, IdOf(f->self));
      Debug_WriteU32(b, IdOf(f->other));
    }
    Debug_WriteLocals(b, f->locals, (flags & kDebugWithLocals) != 0);
    if ((flags & kDebugWithSelfInstance) && f->self != nullptr && f->self->objectClass == OBJECT_CLASS_INSTANCE) {
      Debug_WriteU32(b, 1);
      Debug_WriteInstance(b, f->self);
    } else {
      Debug_WriteU32(b, 0);
    }
    Debug_WriteScriptFrames(b, (flags & kDebugWithScriptFrames) != 0);
  }
  Debug_WriteGlobalVariables(b, (flags & kDebugWithGlobals) != 0);
  Debug_WriteText(b, g_hooks.scriptOutput != nullptr ? g_hooks.scriptOutput() : "");
  Debug_WriteDsCounts(b);
  Debug_WriteInstanceIdList(b, (flags & kDebugWithInstanceList) != 0);
  Debug_WriteRenderState(b, (flags & kDebugWithRenderState) != 0);
  if (g_hooks.surfaces != nullptr && (flags & kDebugWithSurfaces)) g_hooks.surfaces(b);
  else Debug_WriteU32(b, 0);
  Debug_WriteText(b, g_hooks.pendingMessage != nullptr ? g_hooks.pendingMessage() : "");
}

}  // namespace kv
