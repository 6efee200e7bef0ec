// Map built-ins. Every routine holds DsMutex from before its first argument
// is converted until it returns. Values and keys read out of a map lose
// their marks.
#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"
#include "engine/data/ds/ds_builtins.h"
#include "engine/data/files/file_builtins.h"
#include "engine/data/ds/ds_list.h"
#include "engine/data/ds/ds_map.h"
#include "engine/data/ds/ds_slots.h"

namespace kv {

namespace {

using ds::ArgHandle;
using ds::SetUnmarkedCopy;

CDS_Map* MapArg(RValue* args) { return ArgHandle(DsMapTable(), args, 0); }

KV_BUILTIN(F_ds_map_copy) {
  DsMutexLock lock;
  CDS_Map *dst, *src;
  if (ds::ArgHandles(DsMapTable(), args, &dst, &src)) dst->Copy(src);
}

KV_BUILTIN(F_ds_map_size) {
  DsMutexLock lock;
  if (CDS_Map* m = MapArg(args)) Result_Real(result, m->Size());
}

KV_BUILTIN(F_ds_map_empty) {
  DsMutexLock lock;
  if (CDS_Map* m = MapArg(args)) Result_Flag(result, m->Empty());
}

KV_BUILTIN(F_ds_map_set) {
  DsMutexLock lock;
  if (CDS_Map* m = MapArg(args)) m->Set(&args[1], &args[2], nullptr);
}

KV_BUILTIN(F_ds_map_set_pre) {
  DsMutexLock lock;
  CDS_Map* m = MapArg(args);
  if (m == nullptr) return;
  ds::SetCopy(result, &args[2]);
  m->Set(&args[1], &args[2], nullptr);
}

KV_BUILTIN(F_ds_map_set_post) {
  DsMutexLock lock;
  CDS_Map* m = MapArg(args);
  if (m == nullptr) return;
  m->Set(&args[1], &args[2], &result);
  result.kind &= KIND_MASK;
}

// The nested handle of ds_map_add_list / ds_map_add_map: a plain real naming
// a live structure of the table.
template <typename T>
bool PlainHandleNames(const RValue* v, DsHandleTable<T>& table) {
  if (v->kind != KIND_NUMBER) return false;
  return table.Get(TruncateToInt32(v->real)) != nullptr;
}

template <typename T>
void AddNested(RValue& result, RValue* args, DsHandleTable<T>& table, uint32_t mark, const char* message) {
  DsMutexLock lock;
  Result_Real(result, 0);
  CDS_Map* m = MapArg(args);
  if (m == nullptr) return;
  if (!PlainHandleNames(&args[2], table)) {
    ShowError(message, false);
    return;
  }
  RValue v = args[2];
  v.kind = mark;
  Result_Flag(result, m->Add(&args[1], &v));
}

KV_BUILTIN(F_ds_map_add_map) { AddNested(result, args, DsMapTable(), kDsMapMark, "Invalid map index for value"); }

KV_BUILTIN(F_ds_map_replace) {
  DsMutexLock lock;
  Result_Real(result, 0);
  if (CDS_Map* m = MapArg(args)) Result_Flag(result, m->Replace(&args[1], &args[2]));
}

template <typename T>
void ReplaceNested(RValue& result, RValue* args, DsHandleTable<T>& table, uint32_t mark, const char* message,
                   bool refuseSelf) {
  DsMutexLock lock;
  Result_Real(result, 0);
  CDS_Map* m = MapArg(args);
  if (m == nullptr) return;
  const int32_t nested = ArgToInt32(args, 2);
  if (refuseSelf && nested == ArgToInt32(args, 0)) {
    ShowError("Unable to use same map for replace", false);
    return;
  }
  if (table.Get(nested) == nullptr) {
    ShowError(message, false);
    return;
  }
  RValue v;
  CopyValue(&v, &args[2]);
  v.kind = (v.kind & 0x0FFFFFFFu) | mark;
  Result_Flag(result, m->Replace(&args[1], &v));
  ClearValue(&v);
}

KV_BUILTIN(F_ds_map_replace_list) {
  ReplaceNested(result, args, DsListTable(), kDsListMark, "Invalid list index for value", false);
}

KV_BUILTIN(F_ds_map_replace_map) {
  ReplaceNested(result, args, DsMapTable(), kDsMapMark, "Invalid map index for value", true);
}

KV_BUILTIN(F_ds_map_delete) {
  DsMutexLock lock;
  if (CDS_Map* m = MapArg(args)) m->Delete(&args[1]);
}

KV_BUILTIN(F_ds_map_exists) {
  DsMutexLock lock;
  if (CDS_Map* m = MapArg(args)) Result_Flag(result, m->Exists(&args[1]));
}

KV_BUILTIN(F_ds_map_find_value) {
  DsMutexLock lock;
  CDS_Map* m = MapArg(args);
  if (m == nullptr) return;
  if (MapEntry* e = m->Find(&args[1])) SetUnmarkedCopy(result, &e->value);
}

void SetKey(RValue& result, const MapEntry* e) {
  if (e != nullptr) SetUnmarkedCopy(result, &e->key);
}

KV_BUILTIN(F_ds_map_find_first) {
  DsMutexLock lock;
  if (CDS_Map* m = MapArg(args)) SetKey(result, m->FindFirst());
}

KV_BUILTIN(F_ds_map_find_last) {
  DsMutexLock lock;
  if (CDS_Map* m = MapArg(args)) SetKey(result, m->FindLast());
}

KV_BUILTIN(F_ds_map_find_next) {
  DsMutexLock lock;
  if (CDS_Map* m = MapArg(args)) SetKey(result, m->FindNext(&args[1]));
}

KV_BUILTIN(F_ds_map_find_previous) {
  DsMutexLock lock;
  if (CDS_Map* m = MapArg(args)) SetKey(result, m->FindPrevious(&args[1]));
}

KV_BUILTIN(F_ds_map_write) {
  DsMutexLock lock;
  if (CDS_Map* m = MapArg(args)) Result_String(result, m->Write());
}

KV_BUILTIN(F_ds_map_read) {
  DsMutexLock lock;
  CDS_Map* m = MapArg(args);
  if (m == nullptr) return;
  const char* text = ArgToString(args, 1);
  m->Read(text, ds::LegacyFlag(argc, args));
}

}  // namespace

KV_BUILTIN(F_ds_map_create) {
  DsMutexLock lock;
  CDS_Map* m = argc == 1 ? new CDS_Map(ArgToInt32(args, 0)) : new CDS_Map();
  const int32_t h = DsMap_AllocIndex();
  DsMapTable().Set(h, m);
  Result_Real(result, h);
}

KV_BUILTIN(F_ds_map_destroy) {
  DsMutexLock lock;
  const int32_t h = ArgToInt32(args, 0);
  if (!DsMapTable().InTable(h)) {
    Ds_ReportBadHandle();
    return;
  }
  Ds_DestroyMap(h);  // a free slot inside the table is ignored
}

KV_BUILTIN(F_ds_map_clear) {
  DsMutexLock lock;
  if (CDS_Map* m = MapArg(args)) m->Clear();
}

KV_BUILTIN(F_ds_map_add) {
  DsMutexLock lock;
  Result_Real(result, 0);
  if (CDS_Map* m = MapArg(args)) Result_Flag(result, m->Add(&args[1], &args[2]));
}

KV_BUILTIN(F_ds_map_add_list) {
  AddNested(result, args, DsListTable(), kDsListMark, "Invalid list index for value");
}

namespace ds {

void RegisterMapBuiltins() {
  static constexpr BuiltinRow kDsMapBuiltins[] = {
      {"ds_map_create", F_ds_map_create, 0, 1},
      {"ds_map_destroy", F_ds_map_destroy, 1, 1},
      {"ds_map_clear", F_ds_map_clear, 1, 1},
      {"ds_map_copy", F_ds_map_copy, 2, 1},
      {"ds_map_size", F_ds_map_size, 1, 1},
      {"ds_map_empty", F_ds_map_empty, 1, 1},
      {"ds_map_add", F_ds_map_add, 3, 1},
      {"ds_map_set", F_ds_map_set, 3, 1},
      {"ds_map_set_pre", F_ds_map_set_pre, 3, 1},
      {"ds_map_set_post", F_ds_map_set_post, 3, 1},
      {"ds_map_add_list", F_ds_map_add_list, 3, 1},
      {"ds_map_add_map", F_ds_map_add_map, 3, 1},
      {"ds_map_replace", F_ds_map_replace, 3, 1},
      {"ds_map_replace_list", F_ds_map_replace_list, 3, 1},
      {"ds_map_replace_map", F_ds_map_replace_map, 3, 1},
      {"ds_map_delete", F_ds_map_delete, 2, 1},
      {"ds_map_exists", F_ds_map_exists, 2, 1},
      {"ds_map_find_value", F_ds_map_find_value, 2, 1},
      {"ds_map_find_first", F_ds_map_find_first, 1, 1},
      {"ds_map_find_last", F_ds_map_find_last, 1, 1},
      {"ds_map_find_next", F_ds_map_find_next, 2, 1},
      {"ds_map_find_previous", F_ds_map_find_previous, 2, 1},
      {"ds_map_write", F_ds_map_write, 1, 1},
      {"ds_map_read", F_ds_map_read, 2, 1},
  };
  RegisterBuiltinRows(kDsMapBuiltins);
  RegisterSecureMapFunctions();  // the secure save and load close the map family
}

}  // namespace ds
}  // namespace kv
