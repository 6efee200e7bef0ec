// Cloud files over the fake store: writes and reads, local files, quota,
// shares and the workshop publish state machine.
#include <gtest/gtest.h>

#include "engine/services/store/store_cloud.h"
#include "tests/engine/services/store/store_test_support.h"

namespace kv::test {
namespace {

using CloudTest = StoreServicesTest;

TEST_F(CloudTest, AWriteThenReadRoundTrips) {
  Start();
  EXPECT_EQ(Call("steam_file_write", {"save.txt", "level=3;gold=40", 15}).real(), 1.0);
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"FileForget save.txt", "FileWrite save.txt 15",
                                                  "SetSyncPlatforms save.txt FFFFFFFF"}));
  EXPECT_EQ(Call("steam_file_read", {"save.txt"}).str(), "level=3;gold=40");
  EXPECT_EQ(Call("steam_file_exists", {"save.txt"}).real(), 1.0);
  EXPECT_EQ(Call("steam_file_persisted", {"save.txt"}).real(), 1.0);
  EXPECT_EQ(Call("steam_file_size", {"save.txt"}).real(), 15.0);
  EXPECT_EQ(Call("steam_get_quota_total").real(), fake.quotaTotal);
  EXPECT_EQ(Call("steam_get_quota_free").real(), fake.quotaTotal - 15);
  EXPECT_EQ(Call("steam_is_cloud_enabled_for_app").real(), 1.0);
  fake.cloudForAccount = false;
  EXPECT_EQ(Call("steam_is_cloud_enabled_for_account").real(), 0.0);

  // The count never reaches past the text and its terminator.
  EXPECT_EQ(Call("steam_file_write", {"short.txt", "abc", 1000}).real(), 1.0);
  EXPECT_EQ(fake.cloudFiles["short.txt"], std::string("abc\0", 4));
  EXPECT_EQ(Call("steam_file_read", {"short.txt"}).str(), "abc");
  EXPECT_EQ(Call("steam_file_write", {"part.txt", "abcdef", 2}).real(), 1.0);
  EXPECT_EQ(Call("steam_file_read", {"part.txt"}).str(), "ab");

  EXPECT_EQ(Call("steam_file_delete", {"save.txt"}).real(), 1.0);
  EXPECT_EQ(Call("steam_file_delete", {"save.txt"}).real(), 0.0);
  console.Take();
  EXPECT_EQ(Call("steam_file_read", {"save.txt"}).str(), "");
  EXPECT_EQ(console.Take(), "File read failed: file does not exist\n");
}

TEST_F(CloudTest, ReadsStopAtAZeroByteAndFailuresGiveEmptyText) {
  Start();
  fake.cloudFiles["zero.bin"] = std::string("ab\0cd", 5);
  fake.cloudFiles["empty.bin"] = "";
  EXPECT_EQ(Call("steam_file_read", {"zero.bin"}).str(), "ab");
  EXPECT_EQ(Call("steam_file_read", {"empty.bin"}).str(), "");
  EXPECT_EQ(fake.CountCalls("FileRead empty.bin"), 0);  // size 0: nothing read
  // A refused write calls nothing after the write.
  fake.quotaTotal = 4;
  fake.calls.clear();
  EXPECT_EQ(Call("steam_file_write", {"big.txt", "too long", 8}).real(), 0.0);
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"FileForget big.txt", "FileWrite big.txt 8"}));
}

TEST_F(CloudTest, LocalFilesPreferTheSaveFolder) {
  Start();
  ScratchSaveArea::Write(area.Save("local.txt"), "from save");
  ScratchSaveArea::Write(area.Game("local.txt"), "from game");
  ScratchSaveArea::Write(area.Game("only_game.txt"), "bundle");
  EXPECT_EQ(Call("steam_file_write_file", {"a.txt", "local.txt"}).real(), 1.0);
  EXPECT_EQ(fake.cloudFiles["a.txt"], "from save");
  EXPECT_EQ(Call("steam_file_write_file", {"b.txt", "only_game.txt"}).real(), 1.0);
  EXPECT_EQ(fake.cloudFiles["b.txt"], "bundle");
  console.Take();
  EXPECT_EQ(Call("steam_file_write_file", {"c.txt", "missing.txt"}).real(), 0.0);
  EXPECT_EQ(console.Take(), "Failed to find local file missing.txt\n");
  EXPECT_EQ(fake.cloudFiles.count("c.txt"), 0u);
}

TEST_F(CloudTest, SharesReportOnTheConsole) {
  Start();
  EXPECT_EQ(Call("steam_file_share", {"never.txt"}).real(), 0.0);
  EXPECT_EQ(console.Take(), "File share failed: \"never.txt\" does not exist, must write first\n");
  Call("steam_file_write", {"s.txt", "x", 1});
  EXPECT_EQ(Call("steam_file_share", {"s.txt"}).real(), 1.0);
  EXPECT_EQ(console.Take(), "Uploading s.txt to cloud...\n");
  Frame();
  EXPECT_EQ(console.Take(), "File share success\n");
  fake.shareResult = 15;
  Call("steam_file_share", {"s.txt"});
  Call("steam_file_share", {"s.txt"});
  fake.pending[1].ioFailure = true;
  console.Take();
  Frame();
  EXPECT_EQ(console.Take(), "File share failed with error: 15\nFile share failed : IO Failure\n");
  EXPECT_TRUE(TakeEvents().empty());  // no script event for shares
  fake.loggedOn = false;
  EXPECT_EQ(Call("steam_file_share", {"s.txt"}).real(), 0.0);
  EXPECT_EQ(console.Take(), "File share failed: must be logged on\n");
}

TEST_F(CloudTest, PublishSharesThenPublishes) {
  Start();
  Call("steam_file_write", {"level.dat", "L", 1});
  Call("steam_file_write", {"shot.png", "P", 1});
  EXPECT_EQ(Call("steam_publish_workshop_file", {"level.dat", "", "My level", "Fun"}).real(), 1.0);
  EXPECT_EQ(fake.CountCalls("FileShare"), 1);  // no preview: one share
  EXPECT_EQ(Call("steam_publish_workshop_file", {"level.dat", "", "Again", "x"}).real(), 0.0);
  EXPECT_EQ(console.Take(), "workshop publish - uploading to cloud...\nWorkshop publish already in progress...\n");
  Frame();
  EXPECT_EQ(console.Take(), "File share success\n");
  EXPECT_EQ(fake.calls.back(), "PublishWorkshopFile level.dat [] 480 My level 0 0 0");
  EXPECT_TRUE(Steam_PublishInProgress());
  Frame();
  EXPECT_EQ(console.Take(), "workshop publish success\n");
  EXPECT_FALSE(Steam_PublishInProgress());

  // With a preview, a failed second share ends the publish without a call.
  EXPECT_EQ(Call("steam_publish_workshop_file", {"level.dat", "shot.png", "Two", "d"}).real(), 1.0);
  ASSERT_EQ(fake.pending.size(), 2u);
  fake.pending[1].result = 2;
  Frame();
  EXPECT_EQ(console.Take(),
            "workshop publish - uploading to cloud...\nFile share success\nFile share failed with error: 2\n");
  EXPECT_EQ(fake.CountCalls("PublishWorkshopFile"), 1);
  EXPECT_FALSE(Steam_PublishInProgress());

  fake.publishResult = 8;
  EXPECT_EQ(Call("steam_publish_workshop_file", {"level.dat", "shot.png", "Three", "d"}).real(), 1.0);
  Frame();
  Frame();
  EXPECT_NE(console.Take().find("Error publishing to workshop - error code 8\n"), std::string::npos);
  EXPECT_FALSE(Steam_PublishInProgress());
}

TEST_F(CloudTest, PublishRefusals) {
  Start();
  EXPECT_EQ(Call("steam_publish_workshop_file", {"none.dat", "", "t", "d"}).real(), 0.0);
  Call("steam_file_write", {"f.dat", "F", 1});
  EXPECT_EQ(Call("steam_publish_workshop_file", {"f.dat", "nopreview.png", "t", "d"}).real(), 0.0);
  fake.loggedOn = false;
  EXPECT_EQ(Call("steam_publish_workshop_file", {"f.dat", "", "t", "d"}).real(), 0.0);
  EXPECT_EQ(console.Take(),
            "Write file \"none.dat\" to remote storage first\nWrite file \"nopreview.png\" to remote storage first\n"
            "Workshop publish error - user must be logged on\n");
  EXPECT_FALSE(Steam_PublishInProgress());
}

}  // namespace
}  // namespace kv::test
