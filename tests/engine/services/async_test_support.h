// Test support for the asynchronous services: a dispatcher that records each
// event with a copy of its map (the map dies after the event), a pump that
// runs processing passes until a condition holds (bounded), and a fixture
// that registers the built-ins and leaves no request behind.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/data/buffer/buffer_table.h"
#include "engine/data/ds/ds_builtins.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_map.h"
#include "engine/services/async/async_builtins.h"
#include "engine/services/async/async_events.h"
#include "engine/services/async/async_request.h"
#include "engine/services/async/dialog_queue.h"
#include "engine/services/async/http_request.h"
#include "tests/engine/data/ds/ds_test_support.h"
#include "engine/services/services_reset.h"

namespace kv::test {

using MapValue = std::variant<double, std::string>;

// One dispatched event: its number, its map handle and a copy of the map.
struct RecordedEvent {
  int event = 0;
  int32_t map = -1;
  std::map<std::string, MapValue> fields;
  bool mapLiveDuringEvent = false;

  bool Has(const std::string& key) const { return fields.count(key) != 0; }
  double Real(const std::string& key) const {
    auto it = fields.find(key);
    return it != fields.end() && std::holds_alternative<double>(it->second) ? std::get<double>(it->second) : -12345;
  }
  std::string Text(const std::string& key) const {
    auto it = fields.find(key);
    return it != fields.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                  : "<none>";
  }
};

// A copy of a live map's string-keyed entries (reals and strings).
inline std::map<std::string, MapValue> SnapshotMap(int32_t handle) {
  std::map<std::string, MapValue> out;
  DsMutexLock lock;
  const CDS_Map* map = DsMapTable().Get(handle);
  if (map == nullptr || map->Hash() == nullptr) return out;
  const auto& hash = *map->Hash();
  for (auto pos = hash.Begin(); pos.Valid(); pos = hash.Next(pos)) {
    const MapEntry* e = hash.ElementAt(pos);
    const char* key = StringValueText(&e->key);
    if (key == nullptr) continue;
    if (KindOf(&e->value) == KIND_STRING) {
      const char* t = StringValueText(&e->value);
      out[key] = std::string(t ? t : "");
    } else if (KindOf(&e->value) == KIND_NUMBER) {
      out[key] = e->value.real;
    }
  }
  return out;
}

class AsyncTest : public ::testing::Test {
 protected:
  static std::string& Captured() {
    static std::string text;
    return text;
  }
  static void Sink(const char* text) { Captured() += text; }

  void SetUp() override {
    Services_Reset();
    InitDataStructuresFunctions();
    InitAsyncServiceFunctions();
    SetFatalErrorHook(ThrowScriptErrorHook);
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debuggerSink = Sink;
    Captured().clear();
    HttpRequest_Limits().connectTimeoutMs = 5000;
    HttpRequest_Limits().transferTimeoutMs = 20000;
    SetAsyncEventDispatcher([this](int event, int32_t map) {
      RecordedEvent e;
      e.event = event;
      e.map = map;
      e.fields = SnapshotMap(map);
      e.mapLiveDuringEvent = map >= 0 && Ds_Exists(map, kDsTypeMap) && AsyncLoadMapHandle() == map;
      events.push_back(std::move(e));
      if (onEvent) onEvent(events.back());
    });
  }

  void TearDown() override { Services_Reset(); }

  // Runs passes until the condition holds; false after `seconds`.
  bool PumpUntil(const std::function<bool()>& done, double seconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      AsyncRequests_Process();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // Runs passes until an event with this number and "id" (and, when given,
  // this "status") has come; nothing after `seconds`.
  std::optional<RecordedEvent> WaitForEvent(int event, double id, double seconds = 10.0,
                                            std::optional<double> status = std::nullopt) {
    std::optional<RecordedEvent> found;
    PumpUntil(
        [&] {
          for (const RecordedEvent& e : events) {
            if (e.event == event && e.Real("id") == id && (!status || e.Real("status") == *status)) found = e;
          }
          return found.has_value();
        },
        seconds);
    return found;
  }

  std::string TakeOutput() {
    std::string t = Captured();
    Captured().clear();
    return t;
  }

  std::vector<RecordedEvent> events;
  std::function<void(const RecordedEvent&)> onEvent;
};

}  // namespace kv::test
