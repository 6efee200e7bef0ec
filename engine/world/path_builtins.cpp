// Path resource built-ins: queries, point edits and the path table's
// additions, copies and deletions.
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"
#include "engine/world/path_record.h"
#include "engine/world/path_registry.h"
#include "engine/world/resource_builtin_util.h"
#include "engine/world/world_resource_builtins.h"

namespace kv {

namespace {

CPath* PathArg(RValue* args, int i = 0) { return Path_Get(ArgToInt32(args, i)); }
template <typename Fn>
void PathQuery(RValue& result, RValue* args, Fn fn) {
  const CPath* p = PathArg(args);
  Result_Real(result, p != nullptr ? static_cast<double>(fn(*p)) : -1.0);
}
template <typename Fn>
void PathEdit(RValue* args, Fn fn) {
  if (CPath* p = PathArg(args)) fn(*p);
}
KV_BUILTIN(F_path_exists) { Result_Flag(result, Path_Exists(ArgToInt32(args, 0))); }
KV_BUILTIN(F_path_name) { Result_ResourceName(result, Path_GetName(ArgToInt32(args, 0))); }
KV_BUILTIN(F_path_get_length) { PathQuery(result, args, [](const CPath& p) { return p.GetLength(); }); }
KV_BUILTIN(F_path_get_time) {
  const double factor = ArgToReal(args, 1);
  PathQuery(result, args, [factor](const CPath& p) { return p.GetTime() * factor; });
}
KV_BUILTIN(F_path_get_kind) { PathQuery(result, args, [](const CPath& p) { return p.kind; }); }
KV_BUILTIN(F_path_get_closed) { PathQuery(result, args, [](const CPath& p) { return p.closed ? 1 : 0; }); }
KV_BUILTIN(F_path_get_precision) { PathQuery(result, args, [](const CPath& p) { return p.precision; }); }
KV_BUILTIN(F_path_get_number) { PathQuery(result, args, [](const CPath& p) { return p.GetNumber(); }); }
template <typename Fn>
void PointQuery(RValue& result, RValue* args, Fn fn) {
  const int n = ArgToInt32(args, 1);
  PathQuery(result, args, [&](const CPath& p) {
    return (n >= 0 && n < p.GetNumber()) ? static_cast<double>(fn(p.GetPoint(n))) : 0.0;
  });
}
KV_BUILTIN(F_path_get_point_x) { PointQuery(result, args, [](const PathControlPoint& q) { return q.x; }); }
KV_BUILTIN(F_path_get_point_y) { PointQuery(result, args, [](const PathControlPoint& q) { return q.y; }); }
KV_BUILTIN(F_path_get_point_speed) { PointQuery(result, args, [](const PathControlPoint& q) { return q.speed; }); }
template <typename Fn>
void AtQuery(RValue& result, RValue* args, Fn fn) {
  const double pos = ArgToReal(args, 1);
  PathQuery(result, args, [&](const CPath& p) { return static_cast<double>(fn(p.PointAt(pos))); });
}
KV_BUILTIN(F_path_get_x) { AtQuery(result, args, [](const PathControlPoint& q) { return q.x; }); }
KV_BUILTIN(F_path_get_y) { AtQuery(result, args, [](const PathControlPoint& q) { return q.y; }); }
KV_BUILTIN(F_path_get_speed) { AtQuery(result, args, [](const PathControlPoint& q) { return q.speed; }); }
KV_BUILTIN(F_path_set_kind) { PathEdit(args, [&](CPath& p) { p.SetKind(ArgToInt32(args, 1)); }); }
KV_BUILTIN(F_path_set_closed) { PathEdit(args, [&](CPath& p) { p.SetClosed(ArgToBool(args, 1)); }); }
KV_BUILTIN(F_path_set_precision) { PathEdit(args, [&](CPath& p) { p.SetPrecision(ArgToInt32(args, 1)); }); }
KV_BUILTIN(F_path_add) { Result_Real(result, Path_Add()); }
KV_BUILTIN(F_path_duplicate) {
  if (!Path_Exists(ArgToInt32(args, 0))) {
    ShowError("Trying to duplicate non-existing path.", false);
    Result_Real(result, 0);
    return;
  }
  Result_Real(result, Path_Duplicate(ArgToInt32(args, 0)));
}
KV_BUILTIN(F_path_assign) {
  if (!Path_Assign(ArgToInt32(args, 0), ArgToInt32(args, 1))) ShowError("Error assigning a path.", false);
}
KV_BUILTIN(F_path_append) {
  CPath* p = PathArg(args);
  const CPath* tail = PathArg(args, 1);
  if (p == nullptr) {
    ShowError("Appending to non-existing path.", false);
    ShowError("Appending a non-existing path.", false);
    return;
  }
  if (tail == nullptr) {
    ShowError("Appending a non-existing path.", false);
    return;
  }
  p->Append(tail);
}
KV_BUILTIN(F_path_delete) {
  if (!Path_Exists(ArgToInt32(args, 0))) {
    ShowError("Trying to delete non-existing path.", false);
    Result_Real(result, 0);
    return;
  }
  Result_Flag(result, Path_Delete(ArgToInt32(args, 0)));
}
KV_BUILTIN(F_path_add_point) { PathEdit(args, [&](CPath& p) { p.AddPoint(ArgRealToFloat(args, 1), ArgRealToFloat(args, 2), ArgRealToFloat(args, 3)); }); }
KV_BUILTIN(F_path_insert_point) {
  PathEdit(args, [&](CPath& p) { p.InsertPoint(ArgToInt32(args, 1), ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4)); });
}
KV_BUILTIN(F_path_change_point) {
  PathEdit(args, [&](CPath& p) { p.ChangePoint(ArgToInt32(args, 1), ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4)); });
}
KV_BUILTIN(F_path_delete_point) { PathEdit(args, [&](CPath& p) { p.DeletePoint(ArgToInt32(args, 1)); }); }
KV_BUILTIN(F_path_clear_points) { PathEdit(args, [](CPath& p) { p.Clear(); }); }
KV_BUILTIN(F_path_reverse) { PathEdit(args, [](CPath& p) { p.Reverse(); }); }
KV_BUILTIN(F_path_mirror) { PathEdit(args, [](CPath& p) { p.Mirror(); }); }
KV_BUILTIN(F_path_flip) { PathEdit(args, [](CPath& p) { p.Flip(); }); }
KV_BUILTIN(F_path_rotate) { PathEdit(args, [&](CPath& p) { p.Rotate(ArgRealToFloat(args, 1)); }); }
KV_BUILTIN(F_path_rescale) { PathEdit(args, [&](CPath& p) { p.Scale(ArgRealToFloat(args, 1), ArgRealToFloat(args, 2)); }); }
KV_BUILTIN(F_path_shift) { PathEdit(args, [&](CPath& p) { p.Shift(ArgRealToFloat(args, 1), ArgRealToFloat(args, 2)); }); }

constexpr BuiltinRow kPathBuiltins[] = {
    {"path_name", F_path_name, 1, 0},
    {"path_exists", F_path_exists, 1, 0},
    {"path_get_name", F_path_name, 1, 0},
    {"path_get_length", F_path_get_length, 1, 0},
    {"path_get_time", F_path_get_time, 2, 0},
    {"path_get_kind", F_path_get_kind, 1, 0},
    {"path_get_closed", F_path_get_closed, 1, 0},
    {"path_get_precision", F_path_get_precision, 1, 0},
    {"path_get_number", F_path_get_number, 1, 0},
    {"path_get_point_x", F_path_get_point_x, 2, 0},
    {"path_get_point_y", F_path_get_point_y, 2, 0},
    {"path_get_point_speed", F_path_get_point_speed, 2, 0},
    {"path_get_x", F_path_get_x, 2, 0},
    {"path_get_y", F_path_get_y, 2, 0},
    {"path_get_speed", F_path_get_speed, 2, 0},
    {"path_set_kind", F_path_set_kind, 2, 1},
    {"path_set_closed", F_path_set_closed, 2, 1},
    {"path_set_precision", F_path_set_precision, 2, 1},
    {"path_add", F_path_add, 0, 1},
    {"path_duplicate", F_path_duplicate, 1, 1},
    {"path_assign", F_path_assign, 2, 1},
    {"path_append", F_path_append, 2, 1},
    {"path_delete", F_path_delete, 1, 1},
    {"path_add_point", F_path_add_point, 4, 1},
    {"path_insert_point", F_path_insert_point, 5, 1},
    {"path_change_point", F_path_change_point, 5, 1},
    {"path_delete_point", F_path_delete_point, 2, 1},
    {"path_clear_points", F_path_clear_points, 1, 1},
    {"path_reverse", F_path_reverse, 1, 1},
    {"path_mirror", F_path_mirror, 1, 1},
    {"path_flip", F_path_flip, 1, 1},
    {"path_rotate", F_path_rotate, 2, 1},
    {"path_rescale", F_path_rescale, 3, 1},
    {"path_shift", F_path_shift, 3, 1},
};

}  // namespace

void RegisterPathBuiltins() { RegisterBuiltinRows(kPathBuiltins); }

}  // namespace kv
