#include <gtest/gtest.h>

#include <cstring>

#include "platform/store/fake_store_client.h"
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

}  // namespace
}  // namespace kv
