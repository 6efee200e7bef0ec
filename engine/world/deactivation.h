// Deactivating and activating instances. Each change sets the instance's
// deactivated flag at once (queries and iterators skip it from then on) and
// queues it in the activation pending array; the room's lists follow when
// UpdateActiveLists applies the array. Region and all-instance operations
// walk a snapshot of the current room's active list followed by its
// deactivated list. Main thread only.
#pragma once

#include "engine/core/value.h"

namespace kv {

class CInstance;

// Appends to the activation pending array and sets / clears the flag.
void Instance_Deactivate(CInstance* instance);
void Instance_Activate(CInstance* instance);

// The region {left, top, left + width, top + height}: an instance lies
// outside when its box (brought up to date) is wholly beyond one edge;
// touching counts as inside. `inside` selects the instances not outside,
// otherwise those outside.
bool Instance_InRegion(CInstance* instance, float left, float top, float width, float height, bool inside);

// Every live instance; then the caller again when `notme` (and it is not
// marked).
void Instance_DeactivateAll(CInstance* self, bool notme);
// Every live instance of the target (-1, -2, -3, object, id).
void Instance_DeactivateObject(CInstance* self, CInstance* other, int target);
// Every live instance qualifying by the region test; then the caller again
// when `notme`, not marked and now deactivated.
void Instance_DeactivateRegion(CInstance* self, float left, float top, float width, float height, bool inside,
                               bool notme);
// As the region form, except that instances named by `force` (object
// indexes, ids or descendants of named objects) are always deactivated and
// those named by `keep` are left alone. A value that is not an array names
// nothing.
void Instance_DeactivateRegionSpecial(CInstance* self, float left, float top, float width, float height,
                                      bool inside, bool notme, const RValue* keep, const RValue* force);

// Every deactivated instance that is not marked.
void Instance_ActivateAll();
// -1 / -2 the caller / the other (when not marked); -3 every deactivated
// instance; an id that instance; an object its deactivated instances and
// those of its descendants. Marked instances stay as they are.
void Instance_ActivateObject(CInstance* self, CInstance* other, int target);
// Deactivated, not marked instances qualifying by the region test (an
// instance without sprite and mask by its position).
void Instance_ActivateRegion(float left, float top, float width, float height, bool inside);

}  // namespace kv
