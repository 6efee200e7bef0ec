// ds_set_precision, ds_exists and the registration of the whole family.
#include "engine/core/builtin_result.h"
#include "engine/core/value_compare.h"
#include "engine/data/ds/ds_builtins.h"

namespace kv {

KV_BUILTIN(F_ds_set_precision) { Ds_SetPrecision(ArgToReal(args, 0)); }

KV_BUILTIN(F_ds_exists) {
  const int32_t handle = ArgToInt32(args, 0);
  const int32_t kind = ArgToInt32(args, 1);
  Result_Flag(result, Ds_Exists(handle, kind));
}

void InitDataStructuresFunctions() {
  static constexpr BuiltinRow kDsCommonBuiltins[] = {
      {"ds_set_precision", F_ds_set_precision, 1, 1},
      {"ds_exists", F_ds_exists, 2, 1},
  };
  RegisterBuiltinRows(kDsCommonBuiltins);
  ds::RegisterStackQueueBuiltins();
  ds::RegisterListBuiltins();
  ds::RegisterMapBuiltins();
  ds::RegisterPriorityBuiltins();
  ds::RegisterGridBuiltins();
}

}  // namespace kv
