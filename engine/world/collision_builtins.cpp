// The collision-query built-ins. Coordinates and sizes are read as floats
// (place_snapped, distance_to_point: doubles), targets as int32, flags as
// booleans.
#include <cstdint>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_list.h"
#include "engine/world/collision_queries.h"
#include "engine/world/instance.h"
#include "engine/world/instance_builtins.h"

namespace kv {
namespace {

constexpr double kNoone = -4;

void PutId(RValue& result, const CInstance* i) { Result_Real(result, i ? i->id : kNoone); }


// The list variants: the list is looked up first (a missing one is
// reported and leaves the result undefined); the instances found go to the
// list as ids, sorted by distance from (refX, refY) when `ordered`.
template <typename Query>
void ListQuery(RValue& result, RValue* args, int listArg, float refX, float refY, Query&& query) {
  CDS_List* list = DsList_Find(ArgToInt32(args, listArg));
  if (!list) return;
  const bool ordered = ArgToBool(args, listArg + 1);
  static InstanceVector found;  // no query runs inside another
  found.clear();
  query(&found);
  if (ordered) Collision_SortByDistance(found, refX, refY);
  for (CInstance* i : found) {
    RValue id;
    MakeReal(&id, i->id);
    list->Add(&id);
  }
  Result_Real(result, static_cast<double>(found.size()));
}

KV_BUILTIN(F_collision_point) {
  PutId(result, Collision_Point(self, ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToInt32(args, 2), ArgToBool(args, 3), ArgToBool(args, 4)));
}

KV_BUILTIN(F_collision_rectangle) {
  PutId(result, Collision_Rectangle(self, ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToInt32(args, 4), ArgToBool(args, 5),
                                    ArgToBool(args, 6)));
}

KV_BUILTIN(F_collision_circle) {
  const float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1), r = ArgToFloat(args, 2);
  PutId(result, Collision_Ellipse(self, x - r, y - r, x + r, y + r, ArgToInt32(args, 3), ArgToBool(args, 4), ArgToBool(args, 5)));
}

KV_BUILTIN(F_collision_ellipse) {
  PutId(result, Collision_Ellipse(self, ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToInt32(args, 4), ArgToBool(args, 5),
                                  ArgToBool(args, 6)));
}

KV_BUILTIN(F_collision_line) {
  PutId(result,
        Collision_Line(self, ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToInt32(args, 4), ArgToBool(args, 5), ArgToBool(args, 6)));
}

KV_BUILTIN(F_collision_point_list) {
  const float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  const int32_t target = ArgToInt32(args, 2);
  const bool prec = ArgToBool(args, 3), notme = ArgToBool(args, 4);
  ListQuery(result, args, 5, x, y, [&](InstanceVector* out) { Collision_Point(self, x, y, target, prec, notme, out); });
}

KV_BUILTIN(F_collision_rectangle_list) {
  const float x1 = ArgToFloat(args, 0), y1 = ArgToFloat(args, 1), x2 = ArgToFloat(args, 2), y2 = ArgToFloat(args, 3);
  const int32_t target = ArgToInt32(args, 4);
  const bool prec = ArgToBool(args, 5), notme = ArgToBool(args, 6);
  ListQuery(result, args, 7, (x1 + x2) / 2, (y1 + y2) / 2,
            [&](InstanceVector* out) { Collision_Rectangle(self, x1, y1, x2, y2, target, prec, notme, out); });
}

KV_BUILTIN(F_collision_circle_list) {
  const float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1), r = ArgToFloat(args, 2);
  const int32_t target = ArgToInt32(args, 3);
  const bool prec = ArgToBool(args, 4), notme = ArgToBool(args, 5);
  ListQuery(result, args, 6, x, y,
            [&](InstanceVector* out) {
              Collision_Ellipse(self, x - r, y - r, x + r, y + r, target, prec, notme, out);
            });
}

KV_BUILTIN(F_collision_ellipse_list) {
  const float x1 = ArgToFloat(args, 0), y1 = ArgToFloat(args, 1), x2 = ArgToFloat(args, 2), y2 = ArgToFloat(args, 3);
  const int32_t target = ArgToInt32(args, 4);
  const bool prec = ArgToBool(args, 5), notme = ArgToBool(args, 6);
  ListQuery(result, args, 7, (x1 + x2) / 2, (y1 + y2) / 2,
            [&](InstanceVector* out) { Collision_Ellipse(self, x1, y1, x2, y2, target, prec, notme, out); });
}

KV_BUILTIN(F_collision_line_list) {
  const float x1 = ArgToFloat(args, 0), y1 = ArgToFloat(args, 1), x2 = ArgToFloat(args, 2), y2 = ArgToFloat(args, 3);
  const int32_t target = ArgToInt32(args, 4);
  const bool prec = ArgToBool(args, 5), notme = ArgToBool(args, 6);
  ListQuery(result, args, 7, x1, y1,
            [&](InstanceVector* out) { Collision_Line(self, x1, y1, x2, y2, target, prec, notme, out); });
}

KV_BUILTIN(F_instance_position) { PutId(result, Collision_InstancePosition(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToInt32(args, 2))); }

KV_BUILTIN(F_instance_position_list) {
  const float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  const int32_t target = ArgToInt32(args, 2);
  ListQuery(result, args, 3, x, y, [&](InstanceVector* out) { Collision_InstancePosition(x, y, target, out); });
}

KV_BUILTIN(F_instance_place) { PutId(result, Collision_InstancePlace(self, ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToInt32(args, 2))); }

KV_BUILTIN(F_instance_place_list) {
  const float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  const int32_t target = ArgToInt32(args, 2);
  ListQuery(result, args, 3, x, y, [&](InstanceVector* out) { Collision_InstancePlace(self, x, y, target, out); });
}

KV_BUILTIN(F_place_meeting) {
  const float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  Result_Flag(result, Collision_PlaceMeeting(self, ArgToInt32(args, 2), x, y, other));
}

KV_BUILTIN(F_place_free) { Result_Flag(result, Collision_PlaceFree(self, ArgToFloat(args, 0), ArgToFloat(args, 1))); }
KV_BUILTIN(F_place_empty) { Result_Flag(result, Collision_PlaceEmpty(self, ArgToFloat(args, 0), ArgToFloat(args, 1))); }

KV_BUILTIN(F_place_snapped) { Result_Flag(result, Instance_PlaceSnapped(self, ArgToReal(args, 0), ArgToReal(args, 1))); }

KV_BUILTIN(F_position_empty) { Result_Flag(result, !Collision_InstancePosition(ArgToFloat(args, 0), ArgToFloat(args, 1), -3)); }

KV_BUILTIN(F_position_meeting) {
  const float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  const bool meets = Instance_PositionMeeting(self, other, x, y, ArgToInt32(args, 2));
  ClearValue(&result);
  Result_Bool(result, meets);
}

KV_BUILTIN(F_distance_to_point) {
  Result_Real(result, Instance_DistanceToPoint(self, ArgToReal(args, 0), ArgToReal(args, 1)));
}

KV_BUILTIN(F_distance_to_object) { Result_Real(result, Instance_DistanceToObject(self, other, ArgToInt32(args, 0))); }

}  // namespace

void RegisterCollisionBuiltins() {
  static constexpr BuiltinRow kCollisionBuiltins[] = {
      {"collision_point", F_collision_point, 5, 0},
      {"collision_rectangle", F_collision_rectangle, 7, 0},
      {"collision_circle", F_collision_circle, 6, 0},
      {"collision_ellipse", F_collision_ellipse, 7, 0},
      {"collision_line", F_collision_line, 7, 0},
      {"collision_point_list", F_collision_point_list, 7, 0},
      {"collision_rectangle_list", F_collision_rectangle_list, 9, 0},
      {"collision_circle_list", F_collision_circle_list, 8, 0},
      {"collision_ellipse_list", F_collision_ellipse_list, 9, 0},
      {"collision_line_list", F_collision_line_list, 9, 0},
      {"instance_position", F_instance_position, 3, 0},
      {"instance_position_list", F_instance_position_list, 5, 0},
      {"instance_place", F_instance_place, 3, 0},
      {"instance_place_list", F_instance_place_list, 5, 0},
      {"place_meeting", F_place_meeting, 3, 0},
      {"place_free", F_place_free, 2, 0},
      {"place_empty", F_place_empty, 2, 0},
      {"place_snapped", F_place_snapped, 2, 0},
      {"position_empty", F_position_empty, 2, 0},
      {"position_meeting", F_position_meeting, 3, 0},
      {"distance_to_point", F_distance_to_point, 2, 0},
      {"distance_to_object", F_distance_to_object, 1, 0},
  };
  RegisterBuiltinRows(kCollisionBuiltins);
}

}  // namespace kv
