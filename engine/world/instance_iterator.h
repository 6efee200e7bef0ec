// CInstanceIterator: resolves a script instance target to the instances it
// names. Targets: -1 self, -2 other, -3 every instance of the active list,
// 100000 and above one instance by id, 0..99999 an object: its
// family_instances list (the object and its descendants), then the
// instances of the changed-object pending array whose object is the
// target (changed this step, not yet on the object's lists), then likewise
// the activation pending array, then, when asked, the deactivated
// instances of the object or its descendants. Other targets yield nothing.
//
//   CInstanceIterator it;
//   it.Init(target, self, other, false);
//   for (CInstance* i; (i = it.Current()); it.Advance()) ...
//
// Marked instances are not filtered. Main thread only.
#pragma once

namespace kv {

class CInstance;
struct InstanceNode;
class CObject;

class CInstanceIterator {
 public:
  void Init(int target, CInstance* self, CInstance* other, bool includeDeactivated);
  // The current instance, null at the end. Calling it again gives the same
  // instance.
  CInstance* Current();
  void Advance();

 private:
  enum Stage { kDone, kSingle, kAll, kObjectList, kChanged, kActivation, kDeactivated };
  InstanceNode* node_ = nullptr;
  CInstance* cursor_ = nullptr;  // active or deactivated list
  CObject* object_ = nullptr;
  CInstance* single_ = nullptr;
  int target_ = 0;
  Stage stage_ = kDone;
  int position_ = 0;  // in a pending array
  bool includeDeactivated_ = false;
};

}  // namespace kv
