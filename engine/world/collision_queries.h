// Collision queries: which instances touch a point, rectangle, ellipse,
// segment or a trial placement of an instance. Targets: -3 all instances,
// an object index 0..99999 (the object and its descendants), an instance
// id (100000 and above); other values find nothing. Only live instances
// (neither marked nor deactivated) are found.
//
// A query runs through the collision tree or scans the instance lists
// (CollisionTree_ChooseQuery). Only the rectangle, line, placement,
// place-free, place-empty and position-meeting queries use the tree; the
// point, ellipse and position queries always scan. Without a list the first
// instance found is the result (in tree order for tree queries, so which of
// several is returned is not defined); with a list every instance found is
// appended in the order met. Trial placements restore the caller's position
// afterwards. Queries must not be started from inside a tree search.
// Main thread only.
#pragma once
#include <vector>

namespace kv {

class CInstance;

using InstanceVector = std::vector<CInstance*>;

// --- shape queries (the collision_* built-ins) -----------------------------------
CInstance* Collision_Point(CInstance* self, float x, float y, int target, bool precise, bool notme,
                           InstanceVector* list = nullptr);
CInstance* Collision_Rectangle(CInstance* self, float x1, float y1, float x2, float y2, int target, bool precise,
                               bool notme, InstanceVector* list = nullptr);
CInstance* Collision_Ellipse(CInstance* self, float x1, float y1, float x2, float y2, int target, bool precise,
                             bool notme, InstanceVector* list = nullptr);
CInstance* Collision_Line(CInstance* self, float x1, float y1, float x2, float y2, int target, bool precise,
                          bool notme, InstanceVector* list = nullptr);

// --- positions and placements -----------------------------------------------------
// The instances whose precise point test holds at (x, y) (scan).
CInstance* Collision_InstancePosition(float x, float y, int target, InstanceVector* list = nullptr);
// The instances colliding (precisely) with the caller placed at (x, y).
CInstance* Collision_InstancePlace(CInstance* self, float x, float y, int target, InstanceVector* list = nullptr);
// instance_place found something; -1 the caller's id, -2 the other's; -4 false.
bool Collision_PlaceMeeting(CInstance* self, int target, float x, float y, CInstance* other = nullptr);
// No solid instance (place free) / no instance at all (place empty)
// collides with the caller placed at (x, y).
bool Collision_PlaceFree(CInstance* self, float x, float y);
bool Collision_PlaceEmpty(CInstance* self, float x, float y);
inline bool Instance_PlaceFree(CInstance* self, float x, float y) { return Collision_PlaceFree(self, x, y); }
// An instance of the target covers the point (-1 the caller, -2 the other).
bool Instance_PositionMeeting(CInstance* self, CInstance* other, float x, float y, int target);
// The place is free of the target: -3 with `flag` place empty, without it
// place free; any other target: instance_place finds nothing.
bool PlaceCheck(CInstance* self, float x, float y, int target, bool flag);

// --- distances -----------------------------------------------------------------
// From the caller's box to the point (0 inside).
double Instance_DistanceToPoint(CInstance* self, double x, double y);
// The least gap between the caller's box and the box of an instance of the
// target (CInstanceIterator: -1, -2, -3, object, id); 1000000 when there
// is none (the caller itself and instances not live do not count).
double Instance_DistanceToObject(CInstance* self, CInstance* other, int target);
constexpr double kNoDistance = 1000000.0;

// The caller's position lies on the grid (hsnap, vsnap) within 0.001; an
// axis whose snap is not above 0 is not checked.
bool Instance_PlaceSnapped(const CInstance* self, double hsnap, double vsnap);

// Sorts instances by ascending squared distance (single precision) from
// their position to (x, y); equal distances keep their order.
void Collision_SortByDistance(InstanceVector& instances, float x, float y);

}  // namespace kv
