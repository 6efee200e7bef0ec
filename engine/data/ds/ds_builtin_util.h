// Shared helpers of the ds_* built-in routines: handle arguments, results.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/value.h"
#include "engine/data/ds/ds_handle_table.h"
#include "engine/data/ds/ds_handles.h"

namespace kv::ds {

// The live structure named by args[index], or null after the bad-handle
// report.
template <typename T>
T* ArgHandle(DsHandleTable<T>& table, RValue* args, int index) {
  T* item = table.Get(ArgToInt32(args, index));
  if (item == nullptr) Ds_ReportBadHandle();
  return item;
}

// Detaches and deletes the structure named by args[0]; the bad-handle
// report when there is none.
template <typename T>
void DestroyArg(DsHandleTable<T>& table, RValue* args) {
  T* item = table.Detach(ArgToInt32(args, 0));
  if (item == nullptr) {
    Ds_ReportBadHandle();
    return;
  }
  delete item;
}

// Two handles of one kind (destination first); one report when either fails.
template <typename T>
bool ArgHandles(DsHandleTable<T>& table, RValue* args, T** first, T** second) {
  *first = table.Get(ArgToInt32(args, 0));
  *second = *first ? table.Get(ArgToInt32(args, 1)) : nullptr;
  if (*first == nullptr || *second == nullptr) {
    Ds_ReportBadHandle();
    return false;
  }
  return true;
}

// A copy of a stored value, kind word whole (marks kept).
inline void SetCopy(RValue& result, const RValue* value) {
  if (value != nullptr) AssignValue(&result, value);
}
// A copy with the marks cut off (what map reads hand out).
inline void SetUnmarkedCopy(RValue& result, const RValue* value) {
  if (value == nullptr) return;
  AssignValue(&result, value);
  result.kind &= KIND_MASK;
}

// The legacy flag of the read built-ins: only with exactly three arguments,
// set when ArgToInt32 of the third is above 0.
inline bool LegacyFlag(int argc, RValue* args) { return argc == 3 && ArgToInt32(args, 2) > 0; }

}  // namespace kv::ds
