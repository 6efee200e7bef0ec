// The runner side of the purchase service: each answer runs the IAP event
// (other event 66) on every instance of every object that has it, with
// iap_data naming the answer's map; instances made during the dispatch are
// left out; the family registers under its name.
#include <gtest/gtest.h>

#include "engine/data/ds/ds_handles.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/store_wiring.h"
#include "engine/services/async/async_request.h"
#include "engine/services/purchase/iap_requests.h"
#include "tests/engine/world/events_fixture.h"

namespace kv {
namespace {

class PurchaseWiringTest : public EventsTest {
 protected:
  void ResetEngine() override { Engine_Reset(); }
  void SetUp() override {
    EventsTest::SetUp();
    Runner_InstallPurchases();
  }
};

TEST_F(PurchaseWiringTest, EveryInstanceWithTheEventRunsWithTheAnswersMap) {
  MakeObject(0, "obj_shop");
  MakeObject(1, "obj_other");
  MakeObject(2, "obj_wallet");
  std::vector<int32_t> maps;
  std::vector<bool> live;
  CInstance* made = nullptr;
  Bind(0, EVENT_OTHER, kAsyncIap, [&](CInstance* self, CInstance* other) {
    EXPECT_EQ(self, other);
    maps.push_back(IAP_DataMap());
    live.push_back(Ds_Exists(IAP_DataMap(), kDsTypeMap));
    Log("shop", self);
    if (made == nullptr) made = Instance_Create(0, 0, 0);  // not reached in this dispatch
  });
  Bind(2, EVENT_OTHER, kAsyncIap, [&](CInstance* self, CInstance*) { Log("wallet", self); });
  BindLog(1, EVENT_OTHER, kAsyncStore, "store");
  ObjectLists_Rebuild();
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* w = Instance_Create(0, 0, 2);
  Instance_Create(0, 0, 1);

  PurchaseAnswer answer;
  answer.type = kPurchaseAnswerActivate;
  answer.status = -1;
  IAP_Answers().Post(answer);
  Runner_PurchaseEvents();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"shop:" + Id(a), "wallet:" + Id(w)}));
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_TRUE(live[0]);
  EXPECT_EQ(IAP_DataMap(), maps[0]);  // kept after the event
  EXPECT_FALSE(Ds_Exists(maps[0], kDsTypeMap));
  EXPECT_EQ(IAP_Status(), -1);

  IAP_Answers().Post(answer);
  Runner_PurchaseEvents();
  EXPECT_EQ(TakeLog().size(), 3u);  // the instance made last time runs now
}

TEST_F(PurchaseWiringTest, TheFamilyRegistersAfterTheOthers) {
  EXPECT_EQ(BuiltinFamilies_Count(), 1);
  Runner_InstallPurchases();
  EXPECT_EQ(BuiltinFamilies_Count(), 1);  // not added twice
}

}  // namespace
}  // namespace kv
