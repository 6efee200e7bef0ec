// Workshop items, queries and item details over the fake store: the request
// ids, the event maps, install folders joining the allowed folders, and
// query pages.
#include "engine/services/store/store_workshop.h"

#include <gtest/gtest.h>

#include "engine/base/file_system.h"
#include "engine/base/path_resolve.h"
#include "engine/base/save_area.h"
#include "engine/data/ds/ds_entries.h"
#include "tests/engine/services/store/store_test_support.h"

namespace kv::test {
namespace {

class WorkshopTest : public StoreServicesTest {
 protected:
  static Val Id(uint64_t id) { return Val::Int64(static_cast<int64_t>(id)); }
  static Val Tags(std::initializer_list<Val> items) {
    Val array;
    int i = 0;
    for (const Val& v : items) ArraySetElement(&array.v, &v.v, i++);
    return array;
  }
  // The string-keyed entries of a live map.
  static StoreFields MapOf(int32_t map) { return SnapshotStoreMap(map); }
};

TEST_F(WorkshopTest, CreateAndUpdateAnItem) {
  Start();
  const double create = Call("steam_ugc_create_item", {480, 0}).real();
  EXPECT_TRUE(TakeEvents().empty());
  Frame();
  std::vector<StoreEvent> ev = TakeEvents();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].Real("id"), create);
  EXPECT_EQ(ev[0].Text("event_type"), "ugc_create_item");
  EXPECT_EQ(ev[0].Real("result"), 1);
  EXPECT_EQ(ev[0].Real("legal_agreement_required"), 0);
  const uint64_t item = static_cast<uint64_t>(ev[0].Int64("published_file_id"));
  ASSERT_EQ(fake.items.count(item), 1u);

  Val update = Call("steam_ugc_start_item_update", {480, Id(item)});
  ASSERT_EQ(update.kind(), KIND_INT64);
  EXPECT_EQ(Call("steam_ugc_set_item_title", {update, "Castle"}).real(), 1.0);
  EXPECT_EQ(Call("steam_ugc_set_item_description", {update, "A keep"}).real(), 1.0);
  EXPECT_EQ(Call("steam_ugc_set_item_visibility", {update, 2}).real(), 1.0);
  fake.calls.clear();
  EXPECT_EQ(Call("steam_ugc_set_item_tags", {update, Tags({1, 2})}).real(), 0.0);
  EXPECT_EQ(Call("steam_ugc_set_item_tags", {update, 7}).real(), 0.0);
  EXPECT_TRUE(fake.calls.empty());  // no text: the client is not called
  EXPECT_EQ(Call("steam_ugc_set_item_tags", {update, Tags({"maps", 3, "night"})}).real(), 1.0);
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"SetItemTags maps,night"}));

  Directory_Create(area.Save("content"));
  ScratchSaveArea::Write(area.Game("preview.png"), "png");
  console.Take();
  EXPECT_EQ(Call("steam_ugc_set_item_content", {update, "content"}).real(), 1.0);
  EXPECT_EQ(Call("steam_ugc_set_item_preview", {update, "preview.png"}).real(), 1.0);
  EXPECT_EQ(Call("steam_ugc_set_item_content", {update, "nofolder"}).real(), 0.0);
  EXPECT_EQ(Call("steam_ugc_set_item_preview", {update, "nofile.png"}).real(), 0.0);
  EXPECT_EQ(console.Take(), "Found content directory: " + area.Save("content") + "\nSetItemContent result=1\n" +
                                "found preview file: " + area.Game("preview.png") + "\nSetItemPreview result=1\n" +
                                "ERROR:failed to find content directory nofolder\n" +
                                "ERROR:failed to find preview file nofile.png\n");

  const double submit = Call("steam_ugc_submit_item_update", {update, "first"}).real();
  EXPECT_GT(submit, create);
  FakeStoreClient::Update& u = fake.updates.begin()->second;
  u.status = 3;
  u.processed = 10;
  u.total = 4000000000ull;
  const int32_t map = DsMap_Create();
  EXPECT_EQ(Call("steam_ugc_get_item_update_progress", {update, map}).real(), 1.0);
  StoreFields progress = MapOf(map);
  EXPECT_EQ(StoreEvent::RealOf(progress, "status_code"), 3);
  EXPECT_EQ(StoreEvent::TextOf(progress, "status_string"), "UploadingContent");
  EXPECT_EQ(StoreEvent::RealOf(progress, "bytes_processed"), 10);
  EXPECT_EQ(StoreEvent::RealOf(progress, "bytes_total"), 4000000000.0);
  u.status = 9;
  EXPECT_EQ(Call("steam_ugc_get_item_update_progress", {update, map}).real(), 1.0);
  EXPECT_EQ(StoreEvent::TextOf(MapOf(map), "status_string"), "unknown");
  EXPECT_EQ(Call("steam_ugc_get_item_update_progress", {update}).real(), 1.0);  // registered with one argument

  Frame();
  ev = TakeEvents();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].Real("id"), submit);
  EXPECT_EQ(ev[0].Text("event_type"), "ugc_update_item");
  EXPECT_EQ(ev[0].Real("result"), 1);
  EXPECT_EQ(ev[0].Real("legal_agreement_required"), 0);
  EXPECT_EQ(fake.items[item].details.title, "Castle");
  EXPECT_EQ(fake.items[item].details.tags, "maps,night");
  EXPECT_EQ(fake.items[item].details.visibility, 2);
}

TEST_F(WorkshopTest, SubscriptionsAndConsecutiveRequestIds) {
  Start();
  const uint64_t a = fake.AddItem("A").details.publishedFileId;
  const uint64_t b = fake.AddItem("B").details.publishedFileId;
  const double first = Call("steam_ugc_subscribe_item", {Id(a)}).real();
  const double second = Call("steam_ugc_subscribe_item", {Id(b)}).real();
  EXPECT_EQ(second, first + 1);
  AsyncRequest_TakeId();  // another kind of request takes the id in between
  const double third = Call("steam_ugc_unsubscribe_item", {Id(a)}).real();
  EXPECT_EQ(third, second + 2);
  Frame();
  std::vector<StoreEvent> ev = TakeEvents();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].Text("event_type"), "ugc_subscribe_item");
  EXPECT_EQ(ev[0].Int64("published_file_id"), static_cast<int64_t>(a));
  EXPECT_EQ(ev[2].Text("event_type"), "ugc_unsubscribe_item");
  EXPECT_EQ(ev[2].Real("id"), third);
  EXPECT_EQ(ev[2].Real("result"), 1);

  EXPECT_EQ(Call("steam_ugc_num_subscribed_items").real(), 1.0);
  const int32_t list = DsList_Create();
  DsList_AddInt64(list, 12345);
  EXPECT_EQ(Call("steam_ugc_get_subscribed_items", {-1}).real(), 0.0);
  EXPECT_EQ(DsList_Get(list)->Size(), 1);  // a negative index leaves every list alone
  EXPECT_EQ(Call("steam_ugc_get_subscribed_items", {list}).real(), 1.0);
  ASSERT_EQ(DsList_Get(list)->Size(), 1);
  EXPECT_EQ(KindOf(DsList_Get(list)->GetItem(0)), KIND_INT64);
  EXPECT_EQ(DsList_Get(list)->GetItem(0)->i64, static_cast<int64_t>(b));
  fake.items[b].subscribed = false;
  EXPECT_EQ(Call("steam_ugc_get_subscribed_items", {list}).real(), 0.0);
  EXPECT_EQ(DsList_Get(list)->Size(), 0);  // emptied
}

TEST_F(WorkshopTest, InstallFoldersJoinTheAllowedFolders) {
  Start();
  const std::string root = area.Game("../workshop");
  Directory_Create(root);
  FakeStoreClient::Item& installed = fake.AddItem("Installed");
  installed.state = 4;
  installed.folder = Path_Full(root + "/100");
  installed.sizeOnDisk = 2048;
  Directory_Create(installed.folder);
  FakeStoreClient::Item& legacy = fake.AddItem("Legacy");
  legacy.state = 4 | 2;
  legacy.folder = Path_Full(root) + "/200/item.bin";
  FakeStoreClient::Item& absent = fake.AddItem("Absent");
  const uint64_t idInstalled = installed.details.publishedFileId, idLegacy = legacy.details.publishedFileId;
  const uint64_t idAbsent = absent.details.publishedFileId;
  const std::string folder = installed.folder;

  char path[1024];
  EXPECT_FALSE(LoadSave_MapSavePath(path, sizeof path, (folder + "/level.txt").c_str()));
  console.Take();
  const int32_t map = DsMap_Create();
  EXPECT_EQ(Call("steam_ugc_get_item_install_info", {Id(idInstalled), map}).real(), 1.0);
  StoreFields info = MapOf(map);
  EXPECT_EQ(StoreEvent::RealOf(info, "size_on_disk"), 2048);
  EXPECT_EQ(StoreEvent::RealOf(info, "legacy_item"), 0);
  EXPECT_EQ(StoreEvent::TextOf(info, "folder"), folder);
  EXPECT_EQ(console.Take(), "Adding Workshop Item to whitelist: " + folder + "\n");
  EXPECT_TRUE(LoadSave_MapSavePath(path, sizeof path, (folder + "/level.txt").c_str()));  // the files open now
  EXPECT_EQ(Call("steam_ugc_get_item_install_info", {Id(idInstalled), -1}).real(), 1.0);
  EXPECT_EQ(console.Take(), "");  // already allowed: nothing added

  EXPECT_EQ(Call("steam_ugc_get_item_install_info", {Id(idLegacy), -1}).real(), 1.0);
  EXPECT_EQ(console.Take(), "Adding Workshop Item to whitelist: " + Path_Full(root) + "/200/\n");

  EXPECT_EQ(Call("steam_ugc_get_item_install_info", {Id(idAbsent), map}).real(), 0.0);
  EXPECT_TRUE(MapOf(map).empty());

  FakeStoreClient::Item& loading = fake.items[idAbsent];
  loading.state = 8 | 16;
  loading.downloaded = 5;
  loading.downloadTotal = 9;
  EXPECT_EQ(Call("steam_ugc_get_item_update_info", {Id(idAbsent), map}).real(), 1.0);
  const StoreFields update = MapOf(map);
  for (const auto& [key, value] : std::map<std::string, double>{{"needs_update", 1},
                                                                {"is_downloading", 1},
                                                                {"bytes_downloaded", 5},
                                                                {"bytes_total", 9},
                                                                {"is_legacy", 0},
                                                                {"is_download_pending", 0},
                                                                {"is_installed", 0}})
    EXPECT_EQ(StoreEvent::RealOf(update, key), value) << key;
  EXPECT_EQ(Call("steam_ugc_get_item_update_info", {Id(idInstalled), map}).real(), 0.0);
  EXPECT_TRUE(MapOf(map).empty());
}

TEST_F(WorkshopTest, StartUpAllowsSubscribedItemsAndNotificationsBecomeEvents) {
  FakeStoreClient::Item& item = fake.AddItem("Sub");
  item.subscribed = true;
  item.state = 4;
  item.folder = area.Game("../ws/7");
  Store_SetClient(&fake);
  Steam_Init(fake.appId, area.Game(""));
  const std::string lines = console.Take();
  EXPECT_NE(lines.find("Steam - Steam_UGC_Init()\nLogged in steam user id 76561197960287930\nFound 1 subscribed items\n"
                       "Adding Workshop Item to whitelist: " +
                       item.folder + "\n"),
            std::string::npos)
      << lines;

  FakeStoreClient::Item& other = fake.AddItem("Other");
  other.state = 4;
  other.folder = area.Game("../ws/8");
  const uint64_t id = other.details.publishedFileId;
  auto notice = [&](StoreNotification kind, uint32_t app) {
    StoreNotice n{kind};
    n.payload = PublishedFile{id, app, false};
    return n;
  };
  fake.pending = {notice(StoreNotification::PublishedFileSubscribed, 999),
                  notice(StoreNotification::PublishedFileSubscribed, fake.appId),
                  notice(StoreNotification::PublishedFileUnsubscribed, fake.appId),
                  notice(StoreNotification::ItemInstalled, fake.appId)};
  Frame();
  char hex[32];
  std::snprintf(hex, sizeof hex, "%lx", static_cast<unsigned long>(id));
  EXPECT_EQ(console.Take(), "Steam UGC - an item was subscribed (" + std::to_string(id) + ")\n" +
                                "Steam UGC - an item was unsubscribed (" + std::to_string(id) + ")\n" +
                                "SteamUGC - an item was installed (" + hex + ")\n" +
                                "Adding Workshop Item to whitelist: " + other.folder + "\n");
  std::vector<StoreEvent> ev = TakeEvents();
  ASSERT_EQ(ev.size(), 3u);  // the other game's notification is ignored
  const char* types[] = {"ugc_item_subscribed", "ugc_item_unsubscribed", "ugc_item_installed"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(ev[i].Text("event_type"), types[i]);
    EXPECT_EQ(ev[i].Int64("published_file_id"), static_cast<int64_t>(id));
    EXPECT_FALSE(ev[i].Has("id"));
  }
}

TEST_F(WorkshopTest, DownloadsStayInTheSaveFolder) {
  Start();
  FakeStoreClient::Item& item = fake.AddItem("Dl");
  item.details.fileName = "level.bin";
  const double id = Call("steam_ugc_download", {Id(item.details.file), "sub/level.bin"}).real();
  ASSERT_GE(id, 0);
  EXPECT_EQ(fake.downloads.count(area.Save("sub/level.bin")), 1u);
  Frame();
  std::vector<StoreEvent> ev = TakeEvents();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].Text("event_type"), "ugc_download");
  EXPECT_EQ(ev[0].Real("id"), id);
  EXPECT_EQ(ev[0].Real("result"), 1);
  EXPECT_EQ(ev[0].Text("original_filename"), "level.bin");
  EXPECT_EQ(ev[0].Text("dest_filename"), "sub/level.bin");
  EXPECT_EQ(ev[0].Int64("ugc_handle"), static_cast<int64_t>(item.details.file));

  fake.calls.clear();
  EXPECT_EQ(Call("steam_ugc_download", {Id(item.details.file), "../../outside.bin"}).real(), -1.0);
  EXPECT_EQ(fake.CountCalls("UGCDownloadToLocation"), 0);
}

TEST_F(WorkshopTest, FailedAndLostResults) {
  Start();
  const double io = Call("steam_ugc_create_item", {480, 0}).real();
  fake.pending[0].ioFailure = true;
  fake.zeroCalls = true;
  const double lost = Call("steam_ugc_subscribe_item", {Id(1)}).real();
  EXPECT_EQ(lost, io + 1);  // still an id
  Frame();
  std::vector<StoreEvent> ev = TakeEvents();
  ASSERT_EQ(ev.size(), 1u);  // none for the call that was not made
  EXPECT_EQ(ev[0].Real("id"), io);
  EXPECT_EQ(ev[0].Real("result"), 0);
}

// --- queries and details -----------------------------------------------------------

class WorkshopQueryTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    Start();
    fake.queryPageSize = 2;
    fake.AddItem("Red keep", "maps,day");
    fake.AddItem("Blue keep", "maps,night");
    fake.AddItem("Green tower", "towers,night");
  }
  StoreEvent SendAndWait(const Val& query) {
    const double id = Call("steam_ugc_send_query", {query}).real();
    Frame();
    std::vector<StoreEvent> ev = TakeEvents();
    EXPECT_EQ(ev.size(), 1u);
    if (ev.empty()) return {};
    EXPECT_EQ(ev[0].Real("id"), id);
    EXPECT_EQ(ev[0].Text("event_type"), "ugc_query");
    return ev[0];
  }
};

TEST_F(WorkshopQueryTest, AQueryReturnsItsPages) {
  std::vector<std::string> titles;
  double total = 0;
  for (int page = 1; page <= 3; ++page) {
    Val query = Call("steam_ugc_create_query_all", {0, 0, page});
    ASSERT_EQ(query.kind(), KIND_INT64);
    const StoreEvent e = SendAndWait(query);
    EXPECT_EQ(e.Real("result"), 1);
    EXPECT_EQ(e.Int64("ugc_query_handle"), query.v.i64);
    EXPECT_EQ(e.Real("cached_data"), 0);
    EXPECT_EQ(e.Real("num_results"), page == 1 ? 2 : page == 2 ? 1 : 0);
    EXPECT_EQ(e.hasResultsList, page < 3) << "no list without results";
    total = e.Real("total_matching");
    for (const StoreFields& item : e.results) titles.push_back(StoreEvent::TextOf(item, "title"));
    EXPECT_EQ(fake.CountCalls("ReleaseQueryUGCRequest " + std::to_string(query.v.i64)), 1);
  }
  EXPECT_EQ(total, 3);
  EXPECT_EQ(titles, (std::vector<std::string>{"Red keep", "Blue keep", "Green tower"}));
  EXPECT_NE(fake.calls[0].find("CreateQueryAllUGCRequest 0 0 0 480 1"), std::string::npos);
}

TEST_F(WorkshopQueryTest, SettersFilterAndAHandleServesOneSend) {
  Val query = Call("steam_ugc_create_query_all_ex", {0, 0, 1, 0, 480});
  EXPECT_EQ(Call("steam_ugc_query_add_required_tag", {query, "night"}).real(), 1.0);
  EXPECT_EQ(Call("steam_ugc_query_add_excluded_tag", {query, "towers"}).real(), 1.0);
  EXPECT_EQ(Call("steam_ugc_query_set_search_text", {query, "keep"}).real(), 1.0);
  for (const char* setter :
       {"steam_ugc_query_set_match_any_tag", "steam_ugc_query_set_ranked_by_trend_days",
        "steam_ugc_query_set_return_long_description", "steam_ugc_query_set_allow_cached_response"})
    EXPECT_EQ(Call(setter, {query, 0}).real(), 1.0) << setter;
  StoreEvent e = SendAndWait(query);
  ASSERT_EQ(e.results.size(), 1u);
  EXPECT_EQ(StoreEvent::TextOf(e.results[0], "title"), "Blue keep");
  EXPECT_EQ(StoreEvent::TextOf(e.results[0], "tags"), "maps,night");
  // Used once: the setters refuse it, a second send fails without a list.
  EXPECT_EQ(Call("steam_ugc_query_set_search_text", {query, "x"}).real(), 0.0);
  e = SendAndWait(query);
  EXPECT_EQ(e.Real("result"), 2);
  EXPECT_FALSE(e.hasResultsList);

  Val totalOnly = Call("steam_ugc_create_query_all", {0, 0, 1});
  EXPECT_EQ(Call("steam_ugc_query_set_return_total_only", {totalOnly, 1}).real(), 1.0);
  e = SendAndWait(totalOnly);
  EXPECT_EQ(e.Real("num_results"), 0);
  EXPECT_EQ(e.Real("total_matching"), 3);
  EXPECT_FALSE(e.hasResultsList);
}

TEST_F(WorkshopQueryTest, UnansweredIndexesAreSkippedInOrder) {
  fake.queryPageSize = 50;
  fake.unansweredIndexes = {1};
  const StoreEvent e = SendAndWait(Call("steam_ugc_create_query_all", {0, 0, 1}));
  EXPECT_EQ(e.Real("num_results"), 3);
  ASSERT_EQ(e.results.size(), 2u);
  EXPECT_EQ(StoreEvent::TextOf(e.results[0], "title"), "Red keep");
  EXPECT_EQ(StoreEvent::TextOf(e.results[1], "title"), "Green tower");
}

TEST_F(WorkshopQueryTest, UserQueriesUseTheUsersAccount) {
  Val query = Call("steam_ugc_create_query_user", {0, 0, 0, 1});
  ASSERT_EQ(query.kind(), KIND_INT64);
  EXPECT_EQ(fake.calls.back(),
            "CreateQueryUserUGCRequest " + std::to_string(static_cast<uint32_t>(fake.userId)) + " 0 0 0 0 480 1");
  const StoreEvent e = SendAndWait(query);
  EXPECT_EQ(e.Real("total_matching"), 3);  // the user published all three
  Call("steam_ugc_create_query_user_ex", {6, 0, 0, 1, 77, 5, 6});
  EXPECT_EQ(fake.calls.back(), "CreateQueryUserUGCRequest 77 6 0 0 5 6 1");
}

TEST_F(WorkshopQueryTest, ItemDetailsCarryTheRecord) {
  FakeStoreClient::Item& item = fake.AddItem(std::string(200, 't'), "a,b");
  item.details.votesUp = 4000000000u;
  item.details.score = 0.75f;
  item.details.owner = 0x0110000100000002ull;
  const uint64_t id = item.details.publishedFileId;
  const double request = Call("steam_ugc_request_item_details", {Id(id), 60}).real();
  const double missing = Call("steam_ugc_request_item_details", {Id(42), 0}).real();
  Frame();
  std::vector<StoreEvent> ev = TakeEvents();
  ASSERT_EQ(ev.size(), 2u);
  const StoreEvent& e = ev[0];
  EXPECT_EQ(e.Real("id"), request);
  EXPECT_EQ(e.Text("event_type"), "ugc_item_details");
  EXPECT_EQ(e.Real("result"), 1);
  EXPECT_EQ(e.Real("cached_data"), 1);
  EXPECT_EQ(e.Int64("published_file_id"), static_cast<int64_t>(id));
  EXPECT_EQ(e.Text("title"), std::string(128, 't'));  // cut to the client's field
  EXPECT_EQ(e.Text("tags"), "a,b");
  EXPECT_EQ(e.Real("votes_up"), 4000000000.0);  // unsigned
  EXPECT_EQ(e.Real("score"), 0.75);
  EXPECT_EQ(e.Int64("steam_id_owner"), static_cast<int64_t>(item.details.owner));
  EXPECT_EQ(e.Real("account_id_owner"), 2);
  EXPECT_EQ(e.Real("consumer_app_id"), 480);
  EXPECT_EQ(e.fields.size(), 4u + 27u - 1u);  // the record shares "result"

  EXPECT_EQ(ev[1].Real("id"), missing);
  EXPECT_EQ(ev[1].Real("result"), 9);
  EXPECT_EQ(ev[1].fields.size(), 4u);  // id, event_type, result, cached_data
}

}  // namespace
}  // namespace kv::test
