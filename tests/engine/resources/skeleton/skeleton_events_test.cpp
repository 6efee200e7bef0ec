// A skeletal instance's events: other event 58 before every posed world
// transform, and other event 59 for each user event of its animation with
// the event's map in event_data.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_map.h"
#include "engine/resources/resources_reset.h"
#include "engine/resources/skeleton/skeleton_instance.h"
#include "engine/resources/skeleton/skeleton_services.h"
#include "engine/resources/sprite_registry.h"
#include "engine/world/collision_sprites.h"
#include "engine/world/gesture_events.h"
#include "engine/world/instance.h"
#include "tests/engine/resources/skeleton/skeleton_samples.h"
#include "tests/engine/world/events_fixture.h"

namespace kv {
namespace {

constexpr int kOther = 7;

std::string Field(CDS_Map* map, const char* key) {
  RValue k;
  MakeString(&k, key);
  const MapEntry* e = map->Find(&k);
  ReleaseValue(&k);
  if (e == nullptr) return "(missing)";
  if (KindOf(&e->value) == KIND_STRING) return e->value.str != nullptr ? e->value.str->text : "";
  std::string number = std::to_string(ValueToReal(&e->value));
  return number.substr(0, number.find('.') + 2);
}

class SkeletonEventsTest : public EventsTest {
 protected:
  void ResetEngine() override { Resources_Reset(); }
  void SetUp() override {
    EventsTest::SetUp();
    Skeleton_InstallServices();
    room_.speed = 30;
    Sprite_ResetSlots(1);
    CSprite* s = Sprite_SetSlot(0, "spr_skeleton");
    s->spriteType = kSpriteSkeleton;
    s->frameCount = INT_MAX;
    s->skeletonDescription = test::SampleSkeletonJson();
    s->skeletonAtlas = test::SampleSkeletonAtlas();  // no page image: nothing is drawn, all else works
    MakeObject(0, "obj_puppet", -1, 0);
  }
};

TEST_F(SkeletonEventsTest, PoseUpdatesAndAnimationEventsRunTheirOtherEvents) {
  int updates = 0;
  std::vector<std::string> seen;
  Bind(0, kOther, 58, [&](CInstance*, CInstance*) { ++updates; });
  Bind(0, kOther, 59, [&](CInstance*, CInstance*) {
    DsMutexLock lock;
    CDS_Map* map = DsMap_Get(Gesture_EventDataMap());
    ASSERT_NE(map, nullptr);
    seen.push_back(Field(map, "name") + " " + Field(map, "track") + " " + Field(map, "integer") + " " +
                   Field(map, "float") + " " + Field(map, "string"));
  });
  CInstance* puppet = Instance_Create(50, 50, 0);
  CSkeletonInstance* s = puppet->GetSkeletonAnimation();
  ASSERT_NE(s, nullptr);
  s->SetAnimation("wave");
  for (int frame : {0, 15, 24}) s->UpdatePose(frame, 50, 50, 1, 1, 0, puppet);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"step 0.0 3.0 0.5 data", "step 0.0 3.0 0.5 own"}));
  EXPECT_EQ(Gesture_EventDataMap(), -1) << "event_data is -1 again";
  // Without an instance the pose changes but no event runs.
  s->UpdatePose(16, 50, 50, 1, 1, 0, nullptr);
  EXPECT_EQ(updates, 3);
}

}  // namespace
}  // namespace kv
