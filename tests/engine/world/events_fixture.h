// A world with event handlers: compiled-code mode, a compiled-function
// table whose rows call C++ lambdas, objects bound to handlers, a current
// room, and a log of what ran.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/code.h"
#include "engine/core/function_table.h"
#include "engine/world/active_lists.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/frame_passes.h"
#include "engine/world/instance_lifecycle.h"
#include "engine/world/layers/room_layers.h"
#include "engine/world/object_events.h"
#include "engine/world/object_lists.h"
#include "engine/world/room_record.h"
#include "world_fixture.h"

namespace kv {

using Handler = std::function<void(CInstance* self, CInstance* other)>;

constexpr int kHandlerRows = 96;

inline std::array<Handler, kHandlerRows>& Handlers() {
  static std::array<Handler, kHandlerRows> handlers;
  return handlers;
}

template <int N>
void Trampoline(CInstance* self, CInstance* other) {
  if (Handlers()[N]) Handlers()[N](self, other);
}

template <int... N>
std::array<CompiledFunctionRow, sizeof...(N)> MakeRows(std::integer_sequence<int, N...>) {
  return {{{"handler", &Trampoline<N>, nullptr}...}};
}

inline const std::array<CompiledFunctionRow, kHandlerRows>& HandlerRows() {
  static const auto rows = MakeRows(std::make_integer_sequence<int, kHandlerRows>{});
  return rows;
}

class EventsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Code_SetCompiledFunctionTable(HandlerRows().data(), kHandlerRows);
    for (Handler& h : Handlers()) h = nullptr;
    nextRow_ = 0;
    room_.width = 640;
    room_.height = 480;
    World_CurrentRoom() = &room_;
  }
  // The fixture's room gives its layers back before the reset.
  void TearDown() override {
    Room_FreeLayers(&room_);
    WorldTest::TearDown();
  }

  // Binds a handler to (kind, sub) of the object.
  void Bind(int object, int kind, int sub, Handler handler) {
    ASSERT_LT(nextRow_, kHandlerRows);
    const int row = nextRow_++;
    Handlers()[static_cast<size_t>(row)] = std::move(handler);
    Object_SetEventCode(Object_Get(object), kind, sub, new CCode(row, 0));
  }
  // A handler that logs "<tag>:<instance id>".
  void BindLog(int object, int kind, int sub, const std::string& tag) {
    Bind(object, kind, sub, [this, tag](CInstance* self, CInstance*) { Log(tag, self); });
  }
  void Log(const std::string& tag, const CInstance* i) { log_.push_back(tag + ":" + std::to_string(i ? i->id : -1)); }

  // Every pass of one step in the frame loop's order, with the list
  // updates between them.
  void Step() {
    const FramePreparation noted = Frame_PrepareInstances();
    HandleStep(STEP_BEGIN);
    UpdateActiveLists();
    HandleAlarm();
    UpdateActiveLists();
    HandleStep(STEP_NORMAL);
    UpdateActiveLists();
    const bool physics = HandleInstanceMovement(noted.anyPath);
    UpdateActiveLists();
    HandleOther();
    UpdateActiveLists();
    if (!physics) HandleCollision();
    UpdateActiveLists();
    HandleStep(STEP_END);
    UpdateActiveLists();
    Room_RemoveMarkedInstances();
  }

  std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

  CRoom room_;
  std::vector<std::string> log_;
  int nextRow_ = 0;
};

inline std::string Id(const CInstance* i) { return std::to_string(i->id); }

}  // namespace kv
