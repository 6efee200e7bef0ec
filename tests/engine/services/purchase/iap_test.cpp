// The in-app purchase service: the store status and its request rules, the
// answers raised as IAP events with iap_data, the product and purchase
// records with their map and JSON forms, over the platform's back end (no
// store) and the fake one.
#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_list.h"
#include "engine/services/purchase/iap_records.h"
#include "tests/engine/services/store/store_test_support.h"

namespace kv::test {
namespace {

class IapTest : public StoreServicesTest {
 protected:
  void SetUp() override {
    StoreServicesTest::SetUp();
    current = this;
    IAP_SetEventRunner([] { current->seen.push_back({IAP_DataMap(), SnapshotStoreMap(IAP_DataMap())}); });
  }
  void TearDown() override {
    current = nullptr;
    StoreServicesTest::TearDown();
  }

  struct Seen {
    int32_t map;
    StoreFields fields;
    double Real(const char* key) const { return StoreEvent::RealOf(fields, key); }
    std::string Text(const char* key) const { return StoreEvent::TextOf(fields, key); }
  };
  std::vector<Seen> TakeSeen() {
    std::vector<Seen> out;
    out.swap(seen);
    return out;
  }

  // A product definition map.
  static int32_t Definition(const char* id, const char* title, Val price) {
    const int32_t map = DsMap_Create();
    DsMap_AddString(map, "id", id);
    DsMap_AddString(map, "title", title);
    RValue key;
    MakeString(&key, "price");
    DsMap_Add(map, &key, &price.v);
    FreeValue(&key);
    return map;
  }
  static int32_t ListOf(std::initializer_list<int32_t> values) {
    const int32_t list = DsList_Create();
    for (int32_t v : values) {
      RValue r;
      MakeReal(&r, v);
      DsList_Get(list)->Add(&r);
    }
    return list;
  }
  static std::vector<std::string> TextsOf(int32_t list) {
    std::vector<std::string> out;
    const CDS_List* l = DsList_Get(list);
    for (int32_t i = 0; i < l->Size(); ++i) out.emplace_back(StringValueText(l->GetItem(i)));
    return out;
  }
  void UseFakeStore() {
    store.catalogue = {{"coins", "Coins", "A bag of coins", "0.99", "consumable"},
                       {"castle", "Castle", "The castle level", "2.99", "durable"}};
    IAP_SetBackend(&store);
  }

  static IapTest* current;
  std::vector<Seen> seen;
  FakePurchaseBackend store;
};
IapTest* IapTest::current = nullptr;

const char* kCatalogueJson =
    "{ \"coins\": { \"title\": \"Coins\", \"price\": 0.99, \"type\": \"consumable\" },"
    "  \"castle\": { \"title\": \"Castle\", \"price\": \"2,99 EUR\", \"type\": 5, \"itemType\": \"durable\" } }";

TEST_F(IapTest, WithoutAStoreEveryActivationEndsNotAvailable) {
  EXPECT_EQ(Call("iap_status").real(), -2.0);
  EXPECT_EQ(IAP_DataMap(), -1);
  EXPECT_EQ(Call("iap_acquire", {0, "x"}).real(), -1.0);  // no product yet
  Call("iap_activate", {ListOf({Definition("coins", "Coins", 0.99)})});
  EXPECT_EQ(Call("iap_status").real(), 0.0);
  EXPECT_EQ(Call("iap_acquire", {"coins", "p"}).real(), 0.0);  // reserved while deferred
  IAP_ProcessEvents();
  std::vector<Seen> s = TakeSeen();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].fields, (StoreFields{{"type", 0.0}, {"status", -1.0}}));
  EXPECT_EQ(IAP_DataMap(), s[0].map);  // kept after the event
  EXPECT_FALSE(Ds_Exists(s[0].map, kDsTypeMap));
  EXPECT_EQ(Call("iap_status").real(), -1.0);
  EXPECT_EQ(IAP_DeferredRequests(), 1u);  // stays queued after the failed activation
  EXPECT_EQ(Call("iap_is_purchased", {"coins"}).real(), 0.0);
  for (const char* name : {"iap_restore_all", "iap_consume"}) Call(name, {"coins"});
  EXPECT_EQ(console.Take(),
            "BILLING(R): Error, product 0 does not exist\n"
            "BILLING: Request deferred, store isn't available right now\n"
            "BILLING: Request ignored; Store is not available\nBILLING: Request ignored; Store is not available\n");
  Call("iap_activate", {"{}"});
  EXPECT_EQ(Call("iap_status").real(), 0.0);  // executed again at -1
  IAP_ProcessEvents();
  EXPECT_EQ(TakeSeen().size(), 1u);
  EXPECT_TRUE(TakeEvents().empty());  // no store event
}

TEST_F(IapTest, ActivationsWhileActivatingAreDeferred) {
  store.activateStatus = -1;
  IAP_SetBackend(&store);
  Call("iap_activate", {"{}"});
  Call("iap_activate", {"{}"});
  EXPECT_EQ(store.calls, (std::vector<std::string>{"Activate"}));
  EXPECT_EQ(IAP_DeferredRequests(), 1u);
  IAP_ProcessEvents();
  EXPECT_EQ(IAP_Status(), -1);
  EXPECT_EQ(store.calls.size(), 1u);  // the failed answer starts nothing
}

TEST_F(IapTest, APurchaseGoesThroughItsEventsAndARestoreListsIt) {
  UseFakeStore();
  Call("iap_activate", {kCatalogueJson});
  IAP_ProcessEvents();
  ASSERT_EQ(TakeSeen().size(), 1u);
  EXPECT_EQ(IAP_Status(), 1);

  EXPECT_EQ(Call("iap_acquire", {"castle", "level-pack"}).real(), 0.0);
  EXPECT_EQ(IAP_Status(), 2);
  EXPECT_EQ(Call("iap_is_purchased", {"castle"}).real(), 0.0);  // reserved, not yet answered
  IAP_ProcessEvents();
  std::vector<Seen> s = TakeSeen();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].fields, (StoreFields{{"type", 2.0}, {"index", 0.0}, {"response", 0.0}}));
  EXPECT_EQ(IAP_Status(), 1);
  EXPECT_EQ(Call("iap_is_purchased", {"castle"}).real(), 1.0);
  const int32_t details = DsMap_Create();
  EXPECT_EQ(Call("iap_purchase_details", {0, details}).real(), 1.0);
  EXPECT_EQ(SnapshotStoreMap(details), (StoreFields{{"product", std::string("castle")},
                                                    {"order", std::string("order-1")},
                                                    {"receipt", std::string("receipt-1")},
                                                    {"payload", std::string("level-pack")},
                                                    {"token", std::string("token-1")},
                                                    {"status", 0.0},
                                                    {"time", 1001.0},
                                                    {"response", 0.0}}));
  EXPECT_EQ(Call("iap_purchase_details", {"order-1", details}).real(), 1.0);

  // The restore answers the purchase again and then its end.
  Call("iap_restore_all");
  EXPECT_EQ(IAP_Status(), 3);
  Call("iap_acquire", {"coins", "dropped"});  // dropped silently while restoring
  IAP_ProcessEvents();
  s = TakeSeen();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].fields, (StoreFields{{"type", 2.0}, {"index", 0.0}, {"response", 0.0}}));
  EXPECT_EQ(s[1].fields, (StoreFields{{"type", 4.0}}));
  EXPECT_EQ(IAP_Status(), 1);
  EXPECT_EQ(store.calls, (std::vector<std::string>{"Activate", "Purchase castle level-pack 0", "Restore"}));
  EXPECT_EQ(IAP_Purchases().size(), 2u);                       // the dropped request's reservation
  EXPECT_EQ(console.Take().find("token"), std::string::npos);  // no secret in the log
}

TEST_F(IapTest, DeferredRequestsRunOneAfterAnother) {
  UseFakeStore();
  Call("iap_activate", {kCatalogueJson});
  Call("iap_acquire", {"coins", "a"});
  const int32_t map = DsMap_Create();
  EXPECT_EQ(Call("iap_product_details", {"coins", map}).real(), 1.0);
  EXPECT_EQ(IAP_DeferredRequests(), 2u);
  console.Take();
  std::vector<int> types;
  for (int frame = 0; frame < 4; ++frame) {
    IAP_ProcessEvents();
    for (const Seen& s : TakeSeen()) types.push_back(static_cast<int>(s.Real("type")));
  }
  EXPECT_EQ(types, (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(console.Take(), "BILLING: Executing deferred request=1\nBILLING: Executing deferred request=3\n");
  EXPECT_EQ(Call("iap_product_details", {"coins", map}).real(), 1.0);
  EXPECT_EQ(SnapshotStoreMap(map), (StoreFields{{"id", std::string("coins")},
                                                {"title", std::string("Coins")},
                                                {"description", std::string("A bag of coins")},
                                                {"price", std::string("0.99")},
                                                {"type", std::string("consumable")},
                                                {"verified", 1.0}}));
  EXPECT_EQ(store.calls.back(), "ProductDetails coins");  // verified: not asked again
  Call("iap_activate", {"{}"});
  EXPECT_EQ(console.Take(), "BILLING: Activate request ignored; Store has already loaded\n");
}

TEST_F(IapTest, ConsumingInvalidatesThePurchaseAndFreesItsSlot) {
  UseFakeStore();
  Call("iap_activate", {kCatalogueJson});
  IAP_ProcessEvents();
  Call("iap_acquire", {"coins", "1"});
  IAP_ProcessEvents();
  Call("iap_acquire", {"castle", "2"});
  IAP_ProcessEvents();
  TakeSeen();
  console.Take();
  Call("iap_consume", {"coins"});
  IAP_ProcessEvents();
  std::vector<Seen> s = TakeSeen();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].fields, (StoreFields{{"type", 3.0}, {"product", std::string("coins")}, {"consumed", 1.0}}));
  EXPECT_EQ(console.Take(), "BILLING(R): Product coins has been consumed\nBILLING(R): Invalidating purchase 0\n");
  EXPECT_EQ(Call("iap_is_purchased", {"coins"}).real(), 0.0);
  const int32_t map = DsMap_Create();
  DsMap_AddString(map, "kept", "yes");
  EXPECT_EQ(Call("iap_purchase_details", {0, map}).real(), 0.0);
  EXPECT_EQ(SnapshotStoreMap(map), (StoreFields{{"kept", std::string("yes")}}));
  EXPECT_EQ(Call("iap_acquire", {"coins", "3"}).real(), 0.0);  // the freed slot again

  Call("iap_consume", {99});
  EXPECT_EQ(console.Take(), "BILLING(R): Error, product -1 does not exist\n");
}

TEST_F(IapTest, ProductListsFromMapsAndJson) {
  const int32_t first = Definition("p0", "Zero", 0.99);
  Call("iap_activate", {ListOf({first, -1})});
  ASSERT_EQ(IAP_Products().size(), 2u);
  EXPECT_EQ(IAP_Products()[1], nullptr);
  EXPECT_EQ(IAP_Products()[0]->price, "0.99");
  const int32_t list = DsList_Create();
  Call("iap_enumerate_products", {list});
  EXPECT_EQ(TextsOf(list), (std::vector<std::string>{"p0"}));
  EXPECT_EQ(Call("iap_product_details", {1, DsMap_Create()}).real(), 0.0);  // the empty slot
  EXPECT_EQ(Call("iap_product_details", {5, DsMap_Create()}).real(), 0.0);  // out of range

  Call("iap_activate", {ListOf({Definition("p1", "One", "1.50 EUR")})});
  ASSERT_EQ(IAP_Products().size(), 1u);
  EXPECT_EQ(IAP_Products()[0]->price, "1.50 EUR");
  IAP_LoadProductsFromJson(kCatalogueJson);
  ASSERT_EQ(IAP_Products().size(), 3u);  // appended after the list's
  std::map<std::string, IAPProduct*> byId;
  for (const auto& p : IAP_Products()) byId[*p->id] = p.get();
  EXPECT_EQ(byId["castle"]->type, "durable");  // a number "type" gives way to "itemType"
  EXPECT_EQ(byId["castle"]->price, "2,99 EUR");
  EXPECT_EQ(byId["coins"]->price, "0.99");
  ResetErrorState();
  Call("iap_enumerate_products", {12345});
  EXPECT_TRUE(ErrorOccurred());
  EXPECT_NE(LastErrorText().find("Data structure with index does not exist."), std::string::npos);
  ResetErrorState();
}

TEST_F(IapTest, PurchaseAnswersFindTheirRecord) {
  Call("iap_activate", {ListOf({Definition("Gem", "Gem", 1)})});
  IAP_ProcessEvents();
  ASSERT_EQ(Call("iap_acquire", {"Gem", ""}).real(), 0.0);  // refused at -1, still reserved
  ASSERT_EQ(Call("iap_acquire", {"Gem", ""}).real(), 1.0);
  EXPECT_EQ(IAP_Purchases()[1]->state, -2);
  TakeSeen();
  struct Case {
    const char* json;
    double index;
    const char* purchasedAs;
  };
  const Case cases[] = {
      // The named record, matched without regard to case; it takes the answer's case.
      {R"({"purchaseIndex":0,"productId":"GEM","purchaseState":0,"orderId":"o1","purchaseToken":"t1"})", 0, "GEM"},
      // Another order of the same product, named by no index: the first purchased record.
      {R"({"productId":"GEM","purchaseState":0,"orderId":"o2","response":7})", 0, "GEM"},
      // An order already known is found by its id.
      {R"({"productId":"Other","orderId":"o2","purchaseState":0,"purchaseTime":4294967297.9})", 0, "Other"},
      // Nothing matches: a new record.
      {R"({"productId":"New","orderId":"o3","purchaseState":1})", 2, nullptr},
      // No product id: nothing changes, the index is the answer's.
      {R"({"purchaseIndex":5})", 5, nullptr},
      {R"([1,2])", -1, nullptr},
  };
  for (const Case& c : cases) {
    IAP_Answers().Post(PurchaseAnswer{true, kPurchaseAnswerPurchase, 0, c.json});
    IAP_ProcessEvents();
    std::vector<Seen> s = TakeSeen();
    ASSERT_EQ(s.size(), 1u) << c.json;
    EXPECT_EQ(s[0].Real("index"), c.index) << c.json;
    if (c.purchasedAs != nullptr) {
      EXPECT_EQ(Call("iap_is_purchased", {c.purchasedAs}).real(), 1.0) << c.json;
    }
  }
  EXPECT_EQ(Call("iap_is_purchased", {"Gem"}).real(), 0.0);
  EXPECT_EQ(IAP_Purchases()[0]->time, 1);  // the low 32 bits of the truncated time
  EXPECT_EQ(IAP_Purchases()[0]->response, 0);
  EXPECT_EQ(IAP_Purchases().size(), 3u);
}

TEST_F(IapTest, ConsumeAnswersAndAnswersWithoutAType) {
  IAP_Purchases().push_back(std::make_unique<IAPPurchase>());
  IAP_Purchases()[0]->product = "p";
  IAP_Purchases()[0]->token = "t";
  IAP_Purchases().push_back(std::make_unique<IAPPurchase>());
  IAP_Purchases()[1]->product = "p";
  IAP_Purchases()[1]->token = "other";
  IAP_Answers().Post(
      PurchaseAnswer{true, kPurchaseAnswerConsume, 0, R"({"productId":"p","token":"t","consumed":false})"});
  IAP_Answers().Post(
      PurchaseAnswer{true, kPurchaseAnswerConsume, 0, R"({"productId":"p","token":"t","consumed":"TRUE"})"});
  IAP_Answers().Post(PurchaseAnswer{false, 0, 0, ""});
  IAP_Answers().Post(PurchaseAnswer{true, 17, 0, ""});
  IAP_ProcessEvents();
  std::vector<Seen> s = TakeSeen();
  ASSERT_EQ(s.size(), 4u);  // every answer is offered to the scripts
  EXPECT_EQ(s[0].Real("consumed"), 0);
  EXPECT_EQ(s[1].Real("consumed"), 1);
  EXPECT_EQ(s[2].fields, StoreFields{});
  EXPECT_EQ(s[3].fields, (StoreFields{{"type", 17.0}}));
  EXPECT_EQ(IAP_Purchases()[0], nullptr);
  ASSERT_NE(IAP_Purchases()[1], nullptr);  // another token
}

TEST_F(IapTest, DeprecatedRoutinesEndTheGame) {
  for (const char* name :
       {"iap_event_queue", "iap_product_status", "iap_is_downloaded", "iap_product_files", "iap_files_purchased"}) {
    try {
      Call(name, {0, 0});
      ADD_FAILURE() << name;
    } catch (const ScriptError& e) {
      EXPECT_NE(e.message().find("IAP routine has been deprecated"), std::string::npos) << name;
    }
  }
}

}  // namespace
}  // namespace kv::test
