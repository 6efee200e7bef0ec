// Test support for the store services: a fixture with the store's built-ins
// registered, its console captured, a scratch save area, the fake client and
// the fake purchase back end at hand, and a recorder of the store events that
// copies each event's map (reals, texts, 64-bit integers and the maps of a
// "results_list") before the map dies.
#pragma once
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/console.h"
#include "engine/data/ds/ds_list.h"
#include "engine/services/async/async_events.h"
#include "engine/services/purchase/iap_builtins.h"
#include "engine/services/purchase/iap_requests.h"
#include "engine/services/store/store_builtins.h"
#include "engine/services/store/store_startup.h"
#include "platform/store/fake_purchase_backend.h"
#include "platform/store/fake_store_client.h"
#include "tests/engine/services/async_test_support.h"
#include "tests/engine/services/scratch_save_area.h"

namespace kv::test {

class CaptureConsole : public tagIConsole {
 public:
  void OutputV(const char* format, va_list args) override {
    char buf[4096];
    std::vsnprintf(buf, sizeof buf, format, args);
    text += buf;
  }
  std::string Take() {
    std::string t;
    t.swap(text);
    return t;
  }
  std::string text;
};

using StoreValue = std::variant<double, std::string, int64_t>;
using StoreFields = std::map<std::string, StoreValue>;

// A copy of a live map's string-keyed entries.
inline StoreFields SnapshotStoreMap(int32_t handle) {
  StoreFields out;
  DsMutexLock lock;
  const CDS_Map* map = DsMapTable().Get(handle);
  if (map == nullptr || map->Hash() == nullptr) return out;
  const auto& hash = *map->Hash();
  for (auto pos = hash.Begin(); pos.Valid(); pos = hash.Next(pos)) {
    const MapEntry* e = hash.ElementAt(pos);
    const char* key = StringValueText(&e->key);
    if (key == nullptr) continue;
    switch (KindOf(&e->value)) {
      case KIND_STRING: {
        const char* t = StringValueText(&e->value);
        out[key] = std::string(t ? t : "");
        break;
      }
      case KIND_INT64:
        out[key] = static_cast<int64_t>(e->value.i64);
        break;
      case KIND_NUMBER:
        out[key] = e->value.real;
        break;
      default:
        break;
    }
  }
  return out;
}

struct StoreEvent {
  int event = 0;
  StoreFields fields;
  std::vector<StoreFields> results;  // the maps of "results_list", in order
  bool hasResultsList = false;

  bool Has(const std::string& key) const { return fields.count(key) != 0; }
  double Real(const std::string& key) const { return RealOf(fields, key); }
  std::string Text(const std::string& key) const { return TextOf(fields, key); }
  int64_t Int64(const std::string& key) const { return Int64Of(fields, key); }

  static double RealOf(const StoreFields& f, const std::string& key) {
    auto it = f.find(key);
    return it != f.end() && std::holds_alternative<double>(it->second) ? std::get<double>(it->second) : -12345;
  }
  static std::string TextOf(const StoreFields& f, const std::string& key) {
    auto it = f.find(key);
    return it != f.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                            : "<none>";
  }
  static int64_t Int64Of(const StoreFields& f, const std::string& key) {
    auto it = f.find(key);
    return it != f.end() && std::holds_alternative<int64_t>(it->second) ? std::get<int64_t>(it->second) : -12345;
  }
};

class StoreServicesTest : public AsyncTest {
 protected:
  void SetUp() override {
    AsyncTest::SetUp();
    ASSERT_TRUE(area.ok());
    area.Apply();
    Store_SetConsole(&console);
    StoreBuiltins_Register();
    InitIAPFunctions();
    SetAsyncEventDispatcher([this](int event, int32_t map) { Record(event, map); });
  }

  void Record(int event, int32_t map) {
    StoreEvent e;
    e.event = event;
    e.fields = SnapshotStoreMap(map);
    int32_t list = -1;
    {
      DsMutexLock lock;
      const CDS_Map* m = DsMapTable().Get(map);
      RValue key;
      MakeString(&key, "results_list");
      const MapEntry* entry = m != nullptr ? m->Find(&key) : nullptr;
      FreeValue(&key);
      if (entry != nullptr && (entry->value.kind & kDsListMark) != 0) list = static_cast<int32_t>(entry->value.real);
    }
    if (const CDS_List* l = list >= 0 ? DsList_Get(list) : nullptr) {
      e.hasResultsList = true;
      for (int32_t i = 0; i < l->Size(); ++i)
        e.results.push_back(SnapshotStoreMap(static_cast<int32_t>(l->GetItem(i)->real)));
    }
    storeEvents.push_back(std::move(e));
  }

  // Starts the store on the fake client.
  void Start() {
    Store_SetClient(&fake);
    Steam_Init(fake.appId, area.Game(""));
    ASSERT_TRUE(Steam_Initialised());
    console.text.clear();
    fake.calls.clear();
  }
  // One frame of what the store needs: the pump, then the asynchronous pass.
  void Frame() {
    Steam_Update();
    AsyncRequests_Process();
  }
  // The events recorded since the last call.
  std::vector<StoreEvent> TakeEvents() {
    std::vector<StoreEvent> out;
    out.swap(storeEvents);
    return out;
  }

  ScratchSaveArea area;
  CaptureConsole console;
  FakeStoreClient fake;
  std::vector<StoreEvent> storeEvents;
};

}  // namespace kv::test
