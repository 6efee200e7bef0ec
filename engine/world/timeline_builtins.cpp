// Time line resource built-ins: names, moments and the time line table.
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/world/resource_builtin_util.h"
#include "engine/world/world_resource_builtins.h"
#include "engine/world/timeline_registry.h"

namespace kv {

namespace {

KV_BUILTIN(F_timeline_exists) { Result_Flag(result, TimeLine_Exists(ArgToInt32(args, 0))); }
KV_BUILTIN(F_timeline_name) { Result_ResourceName(result, TimeLine_Exists(ArgToInt32(args, 0)) ? TimeLine_GetName(ArgToInt32(args, 0)) : nullptr); }
KV_BUILTIN(F_timeline_add) { Result_Real(result, TimeLine_Add()); }
KV_BUILTIN(F_timeline_delete) {
  if (!TimeLine_Exists(ArgToInt32(args, 0))) {
    ShowError("Trying to delete non-existing timeline.", false);
    Result_Real(result, 0);
    return;
  }
  Result_Flag(result, TimeLine_Delete(ArgToInt32(args, 0)));
}

KV_BUILTIN(F_timeline_size) {
  const CTimeLine* t = TimeLine_Get(ArgToInt32(args, 0));
  Result_Real(result, t != nullptr ? t->GetMomentCount() : -1);
}
KV_BUILTIN(F_timeline_max_moment) {
  const CTimeLine* t = TimeLine_Get(ArgToInt32(args, 0));
  Result_Real(result, t != nullptr ? t->GetMomentTime(t->GetMomentCount() - 1) : -1);
}
KV_BUILTIN(F_timeline_clear) {
  if (CTimeLine* t = TimeLine_Get(ArgToInt32(args, 0))) t->Clear();
}
KV_BUILTIN(F_timeline_moment_clear) {
  if (CTimeLine* t = TimeLine_Get(ArgToInt32(args, 0))) t->ClearMoment(ArgToInt32(args, 1));
}
KV_BUILTIN(F_timeline_moment_add_script) {
  CTimeLine* t = TimeLine_Get(ArgToInt32(args, 0));
  if (t == nullptr) return;
  const int step = ArgToInt32(args, 1);
  if (t->FindMomentIndex(step) >= 0) {
    t->SetMomentScript(step, ArgToInt32(args, 2));
  } else {
    t->AddMoment(step, ArgToInt32(args, 2));
  }
}
KV_BUILTIN(F_timeline_moment_add) { DebugConsole().Output("%s", "timeline_moment_add :: deprecated function\n"); }

constexpr BuiltinRow kTimelineBuiltins[] = {
    {"timeline_name", F_timeline_name, 1, 0},
    {"timeline_exists", F_timeline_exists, 1, 0},
    {"timeline_get_name", F_timeline_name, 1, 0},
    {"timeline_add", F_timeline_add, 0, 1},
    {"timeline_delete", F_timeline_delete, 1, 1},
    {"timeline_moment_clear", F_timeline_moment_clear, 2, 1},
    {"timeline_moment_add_script", F_timeline_moment_add_script, 3, 1},
    {"timeline_size", F_timeline_size, 1, 1},
    {"timeline_max_moment", F_timeline_max_moment, 1, 1},
    {"timeline_clear", F_timeline_clear, 1, 1},
    {"timeline_moment_add", F_timeline_moment_add, 3, 1},
};

}  // namespace

void RegisterTimelineBuiltins() { RegisterBuiltinRows(kTimelineBuiltins); }

}  // namespace kv
