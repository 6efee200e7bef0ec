#include <gtest/gtest.h>

#include <cstring>

#include "platform/store/fake_purchase_backend.h"
#include "platform/store/fake_store_client.h"
#include "platform/store/purchase_backend.h"
#include "platform/store/store_client.h"

namespace kv {
namespace {

TEST(AbsentStoreClient, BehavesAsAMissingLibrary) {
  StoreClient& c = AbsentStoreClient();
  StoreLoadResult r = c.Load();
  EXPECT_FALSE(r.loaded);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.systemError, 126);
  EXPECT_FALSE(c.InitSafe());
  EXPECT_TRUE(c.RunCallbacks().empty());
  bool unlocked = true;
  EXPECT_FALSE(c.GetAchievement("A", &unlocked));
  EXPECT_FALSE(c.StoreStats());
  EXPECT_STREQ(kStoreEntryPoints[0], "SteamAPI_InitSafe");
  EXPECT_STREQ(kStoreEntryPoints[9], "SteamAPI_UnregisterCallResult");
}

TEST(FakeStoreClient, ScriptsAnswersAndRecordsCalls) {
  FakeStoreClient f;
  f.pending.push_back({StoreNotification::StatsReceived, 480, 1});
  EXPECT_EQ(f.RunCallbacks().size(), 1u);
  EXPECT_TRUE(f.RunCallbacks().empty());  // delivered once
  EXPECT_TRUE(f.SetAchievement("WIN"));
  bool unlocked = false;
  EXPECT_TRUE(f.GetAchievement("WIN", &unlocked));
  EXPECT_TRUE(unlocked);
  f.acceptChanges = false;
  EXPECT_FALSE(f.SetStatInt("kills", 3));
  int32_t v = 7;
  EXPECT_FALSE(f.GetStatInt("kills", &v));
  EXPECT_EQ(v, 7);
  EXPECT_EQ(f.CountCalls("SetAchievement WIN"), 1);
  EXPECT_EQ(f.calls.back(), "GetStatInt kills");
}

TEST(AbsentStoreClient, StartsNoCall) {
  StoreClient& c = AbsentStoreClient();
  EXPECT_EQ(c.FindLeaderboard("board"), 0u);
  EXPECT_EQ(c.SendQueryUGCRequest(1), 0u);
  EXPECT_FALSE(c.FileWrite("f", "x", 1));
  EXPECT_TRUE(c.RunCallbacks().empty());
}

TEST(FakeStoreClient, AsynchronousCallsQueueTheirResults) {
  FakeStoreClient f;
  const StoreCall a = f.FindLeaderboard("none");
  const StoreCall b = f.FindOrCreateLeaderboard("made", 1, 1);
  ASSERT_NE(a, 0u);
  EXPECT_NE(a, b);
  std::vector<StoreNotice> out = f.RunCallbacks();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].call, a);
  EXPECT_FALSE(std::get<LeaderboardFound>(out[0].payload).found);
  EXPECT_TRUE(std::get<LeaderboardFound>(out[1].payload).found);
  f.zeroCalls = true;
  EXPECT_EQ(f.FileShare("x"), 0u);
  EXPECT_TRUE(f.pending.empty());
}

TEST(PurchaseBackend, WithoutAStoreActivationFailsAndNothingElseAnswers) {
  PurchaseAnswerQueue q;
  PurchaseBackend& b = AbsentPurchaseBackend();
  b.Purchase(q, "p", "x", 0);
  b.Restore(q);
  EXPECT_EQ(q.Size(), 0u);
  b.Activate(q);
  std::vector<PurchaseAnswer> answers = q.TakeAll();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].type, kPurchaseAnswerActivate);
  EXPECT_EQ(answers[0].status, -1);
  EXPECT_EQ(q.Size(), 0u);
}

TEST(PurchaseBackend, TheFakeAnswersAPurchaseAndItsRestore) {
  PurchaseAnswerQueue q;
  FakePurchaseBackend b;
  b.catalogue.push_back({"gem", "Gem", "", "1.00", "consumable"});
  b.Purchase(q, "gem", "pay \"load\"", 3);
  b.Purchase(q, "unknown", "", 4);
  b.Restore(q);
  std::vector<PurchaseAnswer> answers = q.TakeAll();
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answers[0].json, FakePurchaseBackend::PurchaseJson(b.owned[0], 0, 0, 3));
  EXPECT_NE(answers[0].json.find("\"developerPayload\":\"pay \\\"load\\\"\""), std::string::npos);
  EXPECT_NE(answers[1].json.find("\"purchaseState\":1"), std::string::npos);
  EXPECT_EQ(answers[2].json, FakePurchaseBackend::PurchaseJson(b.owned[0], 0, 0, -1));
  EXPECT_EQ(answers[3].type, kPurchaseAnswerRestoreEnd);
}

}  // namespace
}  // namespace kv
