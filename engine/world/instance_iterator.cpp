// Instance targets resolved stage by stage.
#include "engine/world/instance_iterator.h"

#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_record.h"
#include "engine/world/object_table.h"

namespace kv {

void CInstanceIterator::Init(int target, CInstance* self, CInstance* other, bool includeDeactivated) {
  *this = CInstanceIterator{};
  target_ = target;
  includeDeactivated_ = includeDeactivated;
  if (target == -1 || target == -2) {
    single_ = target == -1 ? self : other;
    stage_ = single_ ? kSingle : kDone;
  } else if (target == -3) {
    cursor_ = World_RoomLists().active.head;
    stage_ = kAll;
  } else if (target >= kFirstInstanceId) {
    single_ = Instance_Find(target);
    stage_ = single_ ? kSingle : kDone;
  } else if (target >= 0) {
    object_ = Object_Get(target);
    node_ = object_ ? object_->family_instances.head : nullptr;
    stage_ = node_ ? kObjectList : kChanged;
  }
}

CInstance* CInstanceIterator::Current() {
  for (;;) {
    switch (stage_) {
      case kDone:
        return nullptr;
      case kSingle:
        return single_;
      case kAll:
        if (cursor_) return cursor_;
        stage_ = kDone;
        continue;
      case kObjectList:
        if (node_) return node_->instance;
        stage_ = kChanged;
        position_ = 0;
        continue;
      case kChanged:
      case kActivation: {
        const InstanceArray& pending = stage_ == kChanged ? Pending_ChangedObjects() : Pending_Activation();
        while (position_ < pending.Count() && pending.GetAt(position_)->object_index != target_) ++position_;
        if (position_ < pending.Count()) return pending.GetAt(position_);
        position_ = 0;
        if (stage_ == kChanged) {
          stage_ = kActivation;
        } else if (includeDeactivated_) {
          stage_ = kDeactivated;
          cursor_ = World_RoomLists().deactivated.head;
        } else {
          stage_ = kDone;
        }
        continue;
      }
      case kDeactivated:
        while (cursor_ && !(cursor_->object && cursor_->object->IsOrDescendsFrom(target_))) cursor_ = cursor_->next_in_room;
        if (cursor_) return cursor_;
        stage_ = kDone;
        continue;
    }
  }
}

void CInstanceIterator::Advance() {
  if (!Current()) return;
  switch (stage_) {
    case kSingle:
      stage_ = kDone;
      break;
    case kAll:
    case kDeactivated:
      cursor_ = cursor_->next_in_room;
      break;
    case kObjectList:
      node_ = node_->next;
      break;
    case kChanged:
    case kActivation:
      ++position_;
      break;
    case kDone:
      break;
  }
}

}  // namespace kv
