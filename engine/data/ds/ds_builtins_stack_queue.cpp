// Stack and queue built-ins.
#include "engine/core/builtin_result.h"
#include "engine/data/ds/ds_builtins.h"
#include "engine/data/ds/ds_queue.h"
#include "engine/data/ds/ds_stack.h"

namespace kv {

namespace {

using ds::ArgHandle;
using ds::SetCopy;

// --- Stacks -----------------------------------------------------------------

KV_BUILTIN(F_ds_stack_create) { Result_Real(result, DsStack_Create()); }

KV_BUILTIN(F_ds_stack_destroy) { ds::DestroyArg(DsStackTable(), args); }

KV_BUILTIN(F_ds_stack_clear) {
  if (CDS_Stack* s = ArgHandle(DsStackTable(), args, 0)) s->Clear();
}

KV_BUILTIN(F_ds_stack_copy) {
  CDS_Stack *dst, *src;
  if (ds::ArgHandles(DsStackTable(), args, &dst, &src)) dst->Copy(src);
}

KV_BUILTIN(F_ds_stack_size) {
  if (CDS_Stack* s = ArgHandle(DsStackTable(), args, 0)) Result_Real(result, s->Size());
}

KV_BUILTIN(F_ds_stack_empty) {
  if (CDS_Stack* s = ArgHandle(DsStackTable(), args, 0)) Result_Flag(result, s->Empty());
}

KV_BUILTIN(F_ds_stack_push) {
  CDS_Stack* s = argc >= 2 ? ArgHandle(DsStackTable(), args, 0) : nullptr;
  if (argc < 2) Ds_ReportBadHandle();
  if (s == nullptr) return;
  for (int i = 1; i < argc; ++i) s->Push(&args[i]);
}

KV_BUILTIN(F_ds_stack_pop) {
  if (CDS_Stack* s = ArgHandle(DsStackTable(), args, 0)) SetCopy(result, s->Pop());
}

KV_BUILTIN(F_ds_stack_top) {
  if (CDS_Stack* s = ArgHandle(DsStackTable(), args, 0)) SetCopy(result, s->Top());
}

KV_BUILTIN(F_ds_stack_write) {
  if (CDS_Stack* s = ArgHandle(DsStackTable(), args, 0)) Result_String(result, s->Write());
}

KV_BUILTIN(F_ds_stack_read) {
  CDS_Stack* s = ArgHandle(DsStackTable(), args, 0);
  if (s == nullptr) return;
  const char* text = ArgToString(args, 1);
  s->Read(text, ds::LegacyFlag(argc, args));
}

// --- Queues -----------------------------------------------------------------

KV_BUILTIN(F_ds_queue_destroy) { ds::DestroyArg(DsQueueTable(), args); }

KV_BUILTIN(F_ds_queue_copy) {
  CDS_Queue *dst, *src;
  if (ds::ArgHandles(DsQueueTable(), args, &dst, &src)) dst->Copy(src);
}

KV_BUILTIN(F_ds_queue_empty) {
  if (CDS_Queue* q = ArgHandle(DsQueueTable(), args, 0)) Result_Flag(result, q->Empty());
}

KV_BUILTIN(F_ds_queue_head) {
  if (CDS_Queue* q = ArgHandle(DsQueueTable(), args, 0)) SetCopy(result, q->Head());
}

KV_BUILTIN(F_ds_queue_tail) {
  if (CDS_Queue* q = ArgHandle(DsQueueTable(), args, 0)) SetCopy(result, q->Tail());
}

KV_BUILTIN(F_ds_queue_write) {
  if (CDS_Queue* q = ArgHandle(DsQueueTable(), args, 0)) Result_String(result, q->Write());
}

KV_BUILTIN(F_ds_queue_read) {
  CDS_Queue* q = ArgHandle(DsQueueTable(), args, 0);
  if (q == nullptr) return;
  const char* text = ArgToString(args, 1);
  q->Read(text, ds::LegacyFlag(argc, args));
}

}  // namespace

KV_BUILTIN(F_ds_queue_create) { Result_Real(result, DsQueue_CreateHandle()); }

KV_BUILTIN(F_ds_queue_clear) {
  if (CDS_Queue* q = ArgHandle(DsQueueTable(), args, 0)) q->Clear();
}

KV_BUILTIN(F_ds_queue_size) {
  if (CDS_Queue* q = ArgHandle(DsQueueTable(), args, 0)) Result_Real(result, q->Size());
}

KV_BUILTIN(F_ds_queue_enqueue) {
  if (argc < 2) return;  // the handle alone: nothing, and no report
  CDS_Queue* q = ArgHandle(DsQueueTable(), args, 0);
  if (q == nullptr) return;
  for (int i = 1; i < argc; ++i) q->Enqueue(&args[i]);
}

KV_BUILTIN(F_ds_queue_dequeue) {
  if (CDS_Queue* q = ArgHandle(DsQueueTable(), args, 0)) SetCopy(result, q->Dequeue());
}

namespace ds {

void RegisterStackQueueBuiltins() {
  static constexpr BuiltinRow kDsStackQueueBuiltins[] = {
      {"ds_stack_create", F_ds_stack_create, 0, 1},
      {"ds_stack_destroy", F_ds_stack_destroy, 1, 1},
      {"ds_stack_clear", F_ds_stack_clear, 1, 1},
      {"ds_stack_copy", F_ds_stack_copy, 2, 1},
      {"ds_stack_size", F_ds_stack_size, 1, 1},
      {"ds_stack_empty", F_ds_stack_empty, 1, 1},
      {"ds_stack_push", F_ds_stack_push, -1, 1},
      {"ds_stack_pop", F_ds_stack_pop, 1, 1},
      {"ds_stack_top", F_ds_stack_top, 1, 1},
      {"ds_stack_write", F_ds_stack_write, 1, 1},
      {"ds_stack_read", F_ds_stack_read, 2, 1},

      {"ds_queue_create", F_ds_queue_create, 0, 1},
      {"ds_queue_destroy", F_ds_queue_destroy, 1, 1},
      {"ds_queue_clear", F_ds_queue_clear, 1, 1},
      {"ds_queue_copy", F_ds_queue_copy, 2, 1},
      {"ds_queue_size", F_ds_queue_size, 1, 1},
      {"ds_queue_empty", F_ds_queue_empty, 1, 1},
      {"ds_queue_enqueue", F_ds_queue_enqueue, -1, 1},
      {"ds_queue_dequeue", F_ds_queue_dequeue, 1, 1},
      {"ds_queue_head", F_ds_queue_head, 1, 1},
      {"ds_queue_tail", F_ds_queue_tail, 1, 1},
      {"ds_queue_write", F_ds_queue_write, 1, 1},
      {"ds_queue_read", F_ds_queue_read, 2, 1},
  };
  RegisterBuiltinRows(kDsStackQueueBuiltins);
}

}  // namespace ds
}  // namespace kv
