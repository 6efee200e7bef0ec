// Leaderboards over the fake store: finds, queued uploads and downloads,
// detail data from buffers, failures and the event maps scripts receive.
#include "engine/services/store/store_leaderboards.h"

#include <gtest/gtest.h>

#include "engine/data/buffer/buffer_table.h"
#include "tests/engine/services/store/store_test_support.h"

namespace kv::test {
namespace {

class LeaderboardTest : public StoreServicesTest {
 protected:
  static constexpr uint64_t kRival = 76561197960287931ull;

  // A board of the fake store with a rival's score.
  void RivalBoard(const char* name, int32_t rivalScore) {
    FakeStoreClient::Board& b = fake.AddBoard(name, 2);
    b.scores[kRival].score = rivalScore;
    fake.personaNames[kRival] = "Ri\"v\\al";
  }
};

TEST_F(LeaderboardTest, UploadThenDownloadGivesTheEntriesInTheEventMaps) {
  Start();
  RivalBoard("Best", 900);
  EXPECT_EQ(Call("steam_upload_score", {"Best", 500}).real(), 1.0);  // the first post id
  EXPECT_EQ(fake.CountCalls("FindLeaderboard Best"), 1);
  EXPECT_EQ(fake.CountCalls("UploadLeaderboardScore"), 0);  // waits for the handle
  Frame();
  EXPECT_EQ(console.Take(), "found leaderboard: Best\nSending queued LB post: Best, 500 \n");
  EXPECT_EQ(fake.CountCalls("UploadLeaderboardScore"), 1);
  EXPECT_NE(fake.calls.back().find(" 1 500 0"), std::string::npos) << "a queued upload keeps the best";
  EXPECT_TRUE(TakeEvents().empty());
  Frame();
  EXPECT_EQ(console.Take(), "uploaded score 500 to lb Best - score was updated\n");
  std::vector<StoreEvent> ev = TakeEvents();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].event, 69);
  EXPECT_EQ(ev[0].Text("event_type"), "leaderboard_upload");
  EXPECT_EQ(ev[0].Text("lb_name"), "Best");
  EXPECT_EQ(ev[0].Real("success"), 1);
  EXPECT_EQ(ev[0].Real("updated"), 1);
  EXPECT_EQ(ev[0].Real("post_id"), 1);
  EXPECT_EQ(ev[0].Real("score"), 500);

  const double id = Call("steam_download_scores", {"Best", 1, 10}).real();
  Frame();
  EXPECT_EQ(console.Take(), "got scores for lb:Best 2 entries\n");
  ev = TakeEvents();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].Text("event_type"), "leaderboard_download");
  EXPECT_EQ(ev[0].Real("id"), id);
  EXPECT_EQ(ev[0].Real("status"), 0);
  EXPECT_EQ(ev[0].Text("lb_name"), "Best");
  EXPECT_EQ(ev[0].Real("num_entries"), 2);
  EXPECT_EQ(ev[0].Text("entries"),
            "{\n\"entries\": [\n"
            "{ \"name\":\"Ri\\\"v\\\\al\" , \"score\":900 , \"rank\":1 },\n"
            "{ \"name\":\"Player One\" , \"score\":500 , \"rank\":2 }\n"
            "]}");
  // A second upload of a known board goes out at once, with the method asked for.
  EXPECT_EQ(Call("steam_upload_score_ext", {"Best", 100, 1}).real(), 2.0);
  EXPECT_NE(fake.calls.back().find(" 2 100 0"), std::string::npos);
  Frame();
  ev = TakeEvents();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].Real("updated"), 1);
  EXPECT_EQ(ev[0].Real("post_id"), 2);
}

TEST_F(LeaderboardTest, QueuedRequestsGoNewestFirstAndPostIdsCountEveryUpload) {
  Start();
  RivalBoard("Q", 10);
  const double first = Call("steam_download_scores_around_user", {"Q", -1, 1}).real();
  const double second = Call("steam_download_friends_scores", {"Q"}).real();
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(Call("steam_upload_score", {"Q", 7}).real(), 1.0);
  EXPECT_EQ(fake.CountCalls("FindLeaderboard"), 1);  // one find for the three
  EXPECT_EQ(Steam_Leaderboards_QueuedRequests(), 3u);
  Frame();
  const std::string lines = console.Take();
  const size_t post = lines.find("Sending queued LB post: Q, 7 \n");
  const size_t newer = lines.find("Sending queued LB get: Q, " + std::to_string(int(second)) + ", 2, 0, 0 \n");
  const size_t older = lines.find("Sending queued LB get: Q, " + std::to_string(int(first)) + ", 1, -1, 1 \n");
  ASSERT_NE(post, std::string::npos) << lines;
  ASSERT_NE(newer, std::string::npos) << lines;
  ASSERT_NE(older, std::string::npos) << lines;
  EXPECT_LT(post, newer);
  EXPECT_LT(newer, older);
  EXPECT_EQ(Steam_Leaderboards_QueuedRequests(), 0u);

  fake.loggedOn = false;
  EXPECT_EQ(Call("steam_upload_score", {"Q", 8}).real(), -1.0);
  EXPECT_EQ(Call("steam_download_scores", {"Q", 1, 2}).real(), -1.0);
  EXPECT_EQ(Call("steam_create_leaderboard", {"Q", 1, 1}).real(), 0.0);
  EXPECT_EQ(console.Take(),
            "Upload score failed: must be logged on\nDownload scores failed: must be logged on\n"
            "Create leaderboard failed: must be logged on\n");
  fake.loggedOn = true;
  EXPECT_EQ(Call("steam_upload_score", {"Q", 9}).real(), 2.0);  // the refused one took no id
}

TEST_F(LeaderboardTest, CreateIssuesOneRequestWhileUnderWay) {
  Start();
  EXPECT_EQ(Call("steam_create_leaderboard", {"New", 1, 2}).real(), 1.0);
  EXPECT_EQ(Call("steam_create_leaderboard", {"New", 1, 2}).real(), 1.0);
  EXPECT_EQ(fake.CountCalls("FindOrCreateLeaderboard New 1 2"), 1);
  Frame();
  EXPECT_EQ(console.Take(), "found leaderboard: New\n");
  EXPECT_EQ(Call("steam_create_leaderboard", {"New", 1, 2}).real(), 1.0);
  EXPECT_EQ(fake.CountCalls("FindOrCreateLeaderboard"), 1);
  ASSERT_NE(fake.FindBoard("New"), nullptr);
  EXPECT_EQ(fake.FindBoard("New")->sortMethod, 1);
}

TEST_F(LeaderboardTest, DetailDataComesFromTheBufferUpToItsPosition) {
  Start();
  RivalBoard("D", 1);
  Call("steam_create_leaderboard", {"D", 2, 1});
  Frame();
  console.Take();

  const int32_t small = Buffer_Create(16, 0, 1);
  const uint8_t five[5] = {1, 2, 3, 4, 5};
  Buffer_Get(small)->WriteFrom(five, 5, 0, 5, 0);
  Buffer_Get(small)->Seek(0, 5);
  Call("steam_upload_score_buffer", {"D", 50, small});
  ASSERT_EQ(fake.FindBoard("D")->scores[fake.userId].details, (std::vector<int32_t>{0x04030201, 5}));

  const int32_t big = Buffer_Create(400, 0, 1);
  Buffer_Get(big)->Seek(0, 300);
  Call("steam_upload_score_buffer_ext", {"D", 60, big, 1});
  EXPECT_EQ(console.Take(),
            "steam_upload_score_buffer: requested upload of 300 bytes was truncated to max of 256 bytes\n");
  EXPECT_EQ(fake.FindBoard("D")->scores[fake.userId].details.size(), 64u);

  Call("steam_upload_score_buffer", {"D", 70, 99});
  EXPECT_EQ(console.Take(), "buffer index 99 does not exist - no data will be uploaded\n");
  EXPECT_NE(fake.calls.back().find(" 70 0"), std::string::npos);  // sent without details

  // The entries text carries details as base64 of their bytes.
  fake.FindBoard("D")->scores[fake.userId].details = {0x04030201, 5};
  fake.FindBoard("D")->scores[fake.userId].score = 99;
  Frame();
  TakeEvents();
  Call("steam_download_scores", {"D", 1, 1});
  Frame();
  std::vector<StoreEvent> ev = TakeEvents();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(
      ev[0].Text("entries"),
      "{\n\"entries\": [\n{ \"name\":\"Player One\" , \"score\":99 , \"rank\":1, \"data\":\"AQIDBAUAAAA=\" }\n]}");
}

TEST_F(LeaderboardTest, AMissingLeaderboardEndsItsQueuedRequests) {
  Start();
  const double id = Call("steam_download_scores", {"Nope", 1, 5}).real();
  Call("steam_upload_score", {"Nope", 3});
  Frame();
  EXPECT_EQ(console.Take(), "Failed to find leaderboard \"Nope\"\n");
  EXPECT_EQ(Steam_Leaderboards_TableSize(), 0u);
  EXPECT_EQ(Steam_Leaderboards_QueuedRequests(), 0u);
  std::vector<StoreEvent> ev = TakeEvents();
  ASSERT_EQ(ev.size(), 1u);  // the download ends with a failure; the upload vanishes
  EXPECT_EQ(ev[0].Text("event_type"), "leaderboard_download");
  EXPECT_EQ(ev[0].Real("id"), id);
  EXPECT_EQ(ev[0].Real("status"), -1);
  EXPECT_EQ(ev[0].Real("lb_name"), 0);
  EXPECT_EQ(ev[0].Real("num_entries"), 0);
  EXPECT_EQ(ev[0].Real("entries"), 0);
}

TEST_F(LeaderboardTest, InputOutputFailures) {
  Start();
  RivalBoard("IO", 5);
  Call("steam_upload_score", {"IO", 1});
  ASSERT_EQ(fake.pending.size(), 1u);
  fake.pending[0].ioFailure = true;
  Frame();
  EXPECT_EQ(console.Take(), "IO Error finding leaderboard \"IO\" - retrying\n");
  EXPECT_EQ(fake.CountCalls("FindLeaderboard IO"), 2);
  Frame();  // the retried find succeeds and sends the upload
  ASSERT_EQ(fake.pending.size(), 1u);
  fake.pending[0].ioFailure = true;
  console.Take();
  Frame();
  EXPECT_EQ(console.Take(), "IO Error uploading score 1 to \"IO\"\n");
  std::vector<StoreEvent> ev = TakeEvents();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].Real("success"), 0);
  EXPECT_EQ(ev[0].Real("updated"), 0);

  const double id = Call("steam_download_scores", {"IO", 1, 5}).real();
  fake.pending[0].ioFailure = true;
  Frame();
  EXPECT_EQ(console.Take(), "Download leaderboard scores: IO Failure\n");
  ev = TakeEvents();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].Real("id"), id);
  EXPECT_EQ(ev[0].Real("status"), -1);
}

TEST_F(LeaderboardTest, DownloadsKeepAtMostAHundredEntries) {
  Start();
  FakeStoreClient::Board& b = fake.AddBoard("Many", 2);
  for (uint64_t u = 0; u < 150; ++u) b.scores[1000 + u].score = static_cast<int32_t>(u);
  FakeStoreClient::Board& empty = fake.AddBoard("Empty", 2);
  (void)empty;
  Call("steam_create_leaderboard", {"Many", 2, 1});
  Call("steam_create_leaderboard", {"Empty", 2, 1});
  Frame();
  Call("steam_download_scores", {"Many", 1, 150});
  Call("steam_download_scores", {"Empty", 1, 10});
  Frame();
  std::vector<StoreEvent> ev = TakeEvents();
  ASSERT_EQ(ev.size(), 2u);
  const StoreEvent& many = ev[0].Text("lb_name") == "Many" ? ev[0] : ev[1];
  const StoreEvent& none = ev[0].Text("lb_name") == "Many" ? ev[1] : ev[0];
  EXPECT_EQ(many.Real("num_entries"), 100);
  EXPECT_NE(many.Text("entries").find("\"score\":50 , \"rank\":100 }\n]}"), std::string::npos);
  EXPECT_EQ(none.Real("num_entries"), 0);
  EXPECT_EQ(none.Text("entries"), "{\n\"entries\": [\n]}");
}

TEST_F(LeaderboardTest, AZeroCallHandleGetsNoAnswer) {
  Start();
  fake.AddBoard("Z", 2);
  fake.zeroCalls = true;
  Call("steam_create_leaderboard", {"Z", 2, 1});
  Frame();
  fake.zeroCalls = false;
  Frame();
  EXPECT_EQ(console.Take(), "");
  EXPECT_EQ(Steam_Leaderboards_TableSize(), 1u);  // still waiting for its find
}

}  // namespace
}  // namespace kv::test
