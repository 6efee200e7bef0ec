// List built-ins. Values read out of a list keep their marks.
#include "engine/core/builtin_result.h"
#include "engine/data/ds/ds_builtins.h"
#include "engine/data/ds/ds_list.h"
#include "engine/data/ds/ds_slots.h"

namespace kv {

namespace {

using ds::ArgHandle;
using ds::SetCopy;

KV_BUILTIN(F_ds_list_destroy) {
  const int32_t h = ArgToInt32(args, 0);
  if (!DsListTable().InTable(h)) {
    Ds_ReportBadHandle();
    return;
  }
  Ds_DestroyList(h);  // a free slot inside the table is ignored
}

KV_BUILTIN(F_ds_list_copy) {
  CDS_List *dst, *src;
  if (ds::ArgHandles(DsListTable(), args, &dst, &src)) dst->Copy(src);
}

KV_BUILTIN(F_ds_list_size) {
  if (CDS_List* l = ArgHandle(DsListTable(), args, 0)) Result_Real(result, l->Size());
}

KV_BUILTIN(F_ds_list_empty) {
  if (CDS_List* l = ArgHandle(DsListTable(), args, 0)) Result_Flag(result, l->Empty());
}

KV_BUILTIN(F_ds_list_insert) {
  if (CDS_List* l = ArgHandle(DsListTable(), args, 0)) l->Insert(ArgToInt32(args, 1), &args[2]);
}

KV_BUILTIN(F_ds_list_replace) {
  if (CDS_List* l = ArgHandle(DsListTable(), args, 0)) l->Replace(ArgToInt32(args, 1), &args[2]);
}

KV_BUILTIN(F_ds_list_set) {
  if (CDS_List* l = ArgHandle(DsListTable(), args, 0)) l->Set(ArgToInt32(args, 1), &args[2], nullptr);
}

KV_BUILTIN(F_ds_list_set_pre) {
  CDS_List* l = ArgHandle(DsListTable(), args, 0);
  if (l == nullptr) return;
  l->Set(ArgToInt32(args, 1), &args[2], nullptr);
  SetCopy(result, &args[2]);
}

KV_BUILTIN(F_ds_list_set_post) {
  if (CDS_List* l = ArgHandle(DsListTable(), args, 0)) l->Set(ArgToInt32(args, 1), &args[2], &result);
}

KV_BUILTIN(F_ds_list_delete) {
  if (CDS_List* l = ArgHandle(DsListTable(), args, 0)) l->Delete(ArgToInt32(args, 1));
}

KV_BUILTIN(F_ds_list_find_index) {
  if (CDS_List* l = ArgHandle(DsListTable(), args, 0)) Result_Real(result, l->FindIndex(&args[1]));
}

KV_BUILTIN(F_ds_list_find_value) {
  if (CDS_List* l = ArgHandle(DsListTable(), args, 0)) SetCopy(result, l->GetItem(ArgToInt32(args, 1)));
}

void MarkElement(RValue& result, RValue* args, uint32_t mark) {
  CDS_List* l = ArgHandle(DsListTable(), args, 0);
  if (l == nullptr) return;
  RValue* item = l->GetItem(ArgToInt32(args, 1));
  if (item == nullptr) return;
  item->kind |= mark;
  SetCopy(result, item);
}

KV_BUILTIN(F_ds_list_mark_as_list) { MarkElement(result, args, kDsListMark); }

KV_BUILTIN(F_ds_list_sort) {
  if (CDS_List* l = ArgHandle(DsListTable(), args, 0)) l->Sort(ArgToBool(args, 1));
}

KV_BUILTIN(F_ds_list_shuffle) {
  if (CDS_List* l = ArgHandle(DsListTable(), args, 0)) l->Shuffle();
}

KV_BUILTIN(F_ds_list_write) {
  if (CDS_List* l = ArgHandle(DsListTable(), args, 0)) Result_String(result, l->Write());
}

KV_BUILTIN(F_ds_list_read) {
  CDS_List* l = ArgHandle(DsListTable(), args, 0);
  if (l == nullptr) return;
  const char* text = ArgToString(args, 1);
  if (text == nullptr) return;
  l->Read(text, ds::LegacyFlag(argc, args));
}

}  // namespace

KV_BUILTIN(F_ds_list_create) {
  const int32_t h = DsList_AllocIndex();
  DsListTable().Set(h, new CDS_List());
  Result_Real(result, h);
}

KV_BUILTIN(F_ds_list_clear) {
  if (CDS_List* l = ArgHandle(DsListTable(), args, 0)) l->Clear();
}

KV_BUILTIN(F_ds_list_add) {
  CDS_List* l = argc >= 2 ? ArgHandle(DsListTable(), args, 0) : nullptr;
  if (argc < 2) Ds_ReportBadHandle();
  if (l == nullptr) return;
  for (int i = 1; i < argc; ++i) l->Add(&args[i]);
}

KV_BUILTIN(F_ds_list_mark_as_map) { MarkElement(result, args, kDsMapMark); }

namespace ds {

void RegisterListBuiltins() {
  static constexpr BuiltinRow kDsListBuiltins[] = {
      {"ds_list_create", F_ds_list_create, 0, 1},
      {"ds_list_destroy", F_ds_list_destroy, 1, 1},
      {"ds_list_clear", F_ds_list_clear, 1, 1},
      {"ds_list_copy", F_ds_list_copy, 2, 1},
      {"ds_list_size", F_ds_list_size, 1, 1},
      {"ds_list_empty", F_ds_list_empty, 1, 1},
      {"ds_list_add", F_ds_list_add, -1, 1},
      {"ds_list_insert", F_ds_list_insert, 3, 1},
      {"ds_list_replace", F_ds_list_replace, 3, 1},
      {"ds_list_set", F_ds_list_set, 3, 1},
      {"ds_list_set_pre", F_ds_list_set_pre, 3, 1},
      {"ds_list_set_post", F_ds_list_set_post, 3, 1},
      {"ds_list_delete", F_ds_list_delete, 2, 1},
      {"ds_list_find_index", F_ds_list_find_index, 2, 1},
      {"ds_list_find_value", F_ds_list_find_value, 2, 1},
      {"ds_list_mark_as_list", F_ds_list_mark_as_list, 2, 1},
      {"ds_list_mark_as_map", F_ds_list_mark_as_map, 2, 1},
      {"ds_list_sort", F_ds_list_sort, 2, 1},
      {"ds_list_shuffle", F_ds_list_shuffle, 1, 1},
      {"ds_list_write", F_ds_list_write, 1, 1},
      {"ds_list_read", F_ds_list_read, 2, 1},
  };
  RegisterBuiltinRows(kDsListBuiltins);
}

}  // namespace ds
}  // namespace kv
