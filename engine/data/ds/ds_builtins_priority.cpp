// Priority-queue built-ins.
#include "engine/core/builtin_result.h"
#include "engine/data/ds/ds_builtins.h"
#include "engine/data/ds/ds_priority.h"

namespace kv {

namespace {

using ds::ArgHandle;
using ds::SetCopy;

CDS_Priority* QueueArg(RValue* args) { return ArgHandle(DsPriorityTable(), args, 0); }

KV_BUILTIN(F_ds_priority_create) { Result_Real(result, DsPriority_CreateHandle()); }

KV_BUILTIN(F_ds_priority_destroy) { ds::DestroyArg(DsPriorityTable(), args); }

KV_BUILTIN(F_ds_priority_clear) {
  if (CDS_Priority* p = QueueArg(args)) p->Clear();
}

KV_BUILTIN(F_ds_priority_copy) {
  CDS_Priority *dst, *src;
  if (ds::ArgHandles(DsPriorityTable(), args, &dst, &src)) dst->Copy(src);
}

KV_BUILTIN(F_ds_priority_size) {
  if (CDS_Priority* p = QueueArg(args)) Result_Real(result, p->Size());
}

KV_BUILTIN(F_ds_priority_empty) {
  if (CDS_Priority* p = QueueArg(args)) Result_Flag(result, p->Empty());
}

KV_BUILTIN(F_ds_priority_add) {
  if (CDS_Priority* p = QueueArg(args)) p->Add(&args[1], &args[2]);
}

KV_BUILTIN(F_ds_priority_change_priority) {
  if (CDS_Priority* p = QueueArg(args)) p->ChangePriority(&args[1], &args[2]);
}

KV_BUILTIN(F_ds_priority_find_priority) {
  if (CDS_Priority* p = QueueArg(args)) SetCopy(result, p->FindPriority(&args[1]));
}

KV_BUILTIN(F_ds_priority_delete_value) {
  if (CDS_Priority* p = QueueArg(args)) p->DeleteValue(&args[1]);
}

KV_BUILTIN(F_ds_priority_find_min) {
  if (CDS_Priority* p = QueueArg(args)) SetCopy(result, p->FindMin());
}

KV_BUILTIN(F_ds_priority_find_max) {
  if (CDS_Priority* p = QueueArg(args)) SetCopy(result, p->FindMax());
}

KV_BUILTIN(F_ds_priority_delete_min) {
  if (CDS_Priority* p = QueueArg(args)) p->DeleteMin(&result);
}

KV_BUILTIN(F_ds_priority_delete_max) {
  if (CDS_Priority* p = QueueArg(args)) p->DeleteMax(&result);
}

KV_BUILTIN(F_ds_priority_write) {
  if (CDS_Priority* p = QueueArg(args)) Result_String(result, p->Write());
}

KV_BUILTIN(F_ds_priority_read) {
  CDS_Priority* p = QueueArg(args);
  if (p == nullptr) return;
  const char* text = ArgToString(args, 1);
  // Unlike the other read built-ins, the flag is a truth value (above 0.5).
  const bool legacy = argc == 3 && ArgToBool(args, 2);
  p->Read(text, legacy);
}

}  // namespace

namespace ds {

void RegisterPriorityBuiltins() {
  static constexpr BuiltinRow kDsPriorityBuiltins[] = {
      {"ds_priority_create", F_ds_priority_create, 0, 1},
      {"ds_priority_destroy", F_ds_priority_destroy, 1, 1},
      {"ds_priority_clear", F_ds_priority_clear, 1, 1},
      {"ds_priority_copy", F_ds_priority_copy, 2, 1},
      {"ds_priority_size", F_ds_priority_size, 1, 1},
      {"ds_priority_empty", F_ds_priority_empty, 1, 1},
      {"ds_priority_add", F_ds_priority_add, 3, 1},
      {"ds_priority_change_priority", F_ds_priority_change_priority, 3, 1},
      {"ds_priority_find_priority", F_ds_priority_find_priority, 2, 1},
      {"ds_priority_delete_value", F_ds_priority_delete_value, 2, 1},
      {"ds_priority_find_min", F_ds_priority_find_min, 1, 1},
      {"ds_priority_find_max", F_ds_priority_find_max, 1, 1},
      {"ds_priority_delete_min", F_ds_priority_delete_min, 1, 1},
      {"ds_priority_delete_max", F_ds_priority_delete_max, 1, 1},
      {"ds_priority_write", F_ds_priority_write, 1, 1},
      {"ds_priority_read", F_ds_priority_read, 2, 1},
  };
  RegisterBuiltinRows(kDsPriorityBuiltins);
}

}  // namespace ds
}  // namespace kv
