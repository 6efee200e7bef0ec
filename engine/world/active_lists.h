// Applying the changes that events request while passes run: activation,
// object changes and depth changes wait in the three pending arrays of the
// registry and are applied between passes by UpdateActiveLists. Main
// thread only.
#pragma once

namespace kv {

class CInstance;

// After every pass, in this order: the pending activation changes (when
// the array holds any), the pending object changes, the pending depth
// changes.
void UpdateActiveLists();

// Moves instances between the current room's lists by their deactivated
// flag: first every instance of the deactivated list whose flag is clear
// goes into the active list by depth and rejoins its object's lists; then
// every instance of the active list whose flag is set goes to the tail of
// the deactivated list and leaves its object's lists. The activation array
// is emptied.
void SyncDeactivation();
// RelinkObjectLists for every instance of the changed-object array, in
// order; the array is emptied.
void ProcessChangedObjects();
// Every instance of the depth-change array that is on the active list is
// taken out, then all of them are inserted again by depth in array order
// (instances moved together keep their order among equal depths); the
// array is emptied.
void ApplyDepthChanges();

// A depth set while the game runs: stored, the instance moves to the layer
// of its new depth when it is on a layer of another depth (layer era), and
// it joins the depth-change array when the value changed.
void Instance_SetDepth(CInstance* instance, float depth);

}  // namespace kv
