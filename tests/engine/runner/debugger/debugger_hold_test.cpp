// The debugger holding the game: breakpoint conditions (layer-era
// archives), the wait for a debugger before the first room, the
// keep-alive thread while the main thread waits in a dialog, and the error
// form's pause with its text.
#include <gtest/gtest.h>

#include "engine/core/error_report.h"
#include "engine/runner/debugger/debug_link.h"
#include "engine/vm/vm_breakpoints.h"
#include "tests/engine/runner/debugger/debugger_run_fixture.h"
#include "tests/engine/runner/debugger/structure_reader.h"

namespace kv::debug_test {
namespace {

constexpr int32_t kGlobals = 1 << 3;
constexpr int32_t kInstanceList = 1 << 0;

struct Held {
  bool paused = false;
  uint64_t code = 0;
  std::map<std::string, double> globals;  // by name (names come once per connection)
  size_t instances = 0;
  std::string message;                    // the link's pending error text
};

// The state (command 11) of a layer-era game: globals carry a name field
// (the name the first time, else 0). `names` keeps what came so far.
std::optional<Held> AskState(DebugClient& c, std::map<int32_t, std::string>& names, bool layerEra) {
  std::optional<Reply> reply = c.Ask(11, Bytes().S32(kGlobals | kInstanceList));
  if (!reply) return std::nullopt;
  Reply& r = *reply;
  Held h;
  r.Skip(12);
  h.paused = r.U32() != 0;
  if (h.paused) {
    r.Skip(12);
    h.code = r.U64();
    if (h.code != ~uint64_t{0}) r.Skip(5 * 4 + 4);  // position, self, other, no locals, no record, no frames
  }
  const uint32_t n = r.U32();
  for (uint32_t i = 0; i < n && !r.overrun; ++i) {
    const int32_t slot = r.S32();
    const uint32_t length = layerEra ? r.U32() : 0;
    if (length != 0) {
      std::string name(reinterpret_cast<const char*>(r.bytes().data() + r.position()), length - 1);
      r.Skip(length);
      names[slot] = name;
    }
    h.globals[names[slot]] = r.ReadValue().number;
  }
  if (h.paused) r.Text();
  r.Skip(24);
  h.instances = r.U32();
  r.Skip(h.instances * 8);
  if (h.paused) {
    r.Skip(4 + 4);  // no render state, no surfaces
    h.message = r.Text();
  }
  if (r.overrun || r.position() != r.size()) return std::nullopt;
  return h;
}

std::optional<Held> WaitHeld(DebugClient& c, std::map<int32_t, std::string>& names,
                             const std::function<bool(const Held&)>& wanted, bool layerEra = false) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    std::optional<Held> h = AskState(c, names, layerEra);
    if (!h) return std::nullopt;
    if (wanted(*h)) return h;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::nullopt;
}

archive::ArchiveDesc LayerEraGame() {
  archive::ArchiveDesc d = TestGame();
  d.header.major = 2;
  d.header.debug_disabled = false;
  return d;
}

// The step event's code and the global names, from the structure.
uint64_t StepCode(DebugClient& c, bool layerEra, std::map<int32_t, std::string>* names) {
  std::optional<Reply> packet = c.Ask(2);
  if (!packet) return 0;
  const Structure s = ParseStructure(*packet, layerEra);
  EXPECT_TRUE(s.wellFormed);
  for (const auto& [name, slot] : s.globalSlots) (*names)[slot] = name;
  auto it = s.eventCode.find("obj_thing/3/0");
  return it != s.eventCode.end() ? it->second : 0;
}

TEST_F(DebuggerRun, ConditionsDecideWhetherABreakpointHolds) {
  ASSERT_TRUE(Start(LayerEraGame(), "-debugger 0"));
  const int port = Debugger_Port();
  WithClient([&] {
    DebugClient c;
    std::string error;
    ASSERT_TRUE(c.Attach(port, &error)) << error;
    std::map<int32_t, std::string> names;
    const uint64_t step = StepCode(c, true, &names);
    ASSERT_NE(step, 0u);
    // Held between frames, the points read, then a breakpoint that breaks
    // only once points has grown by 3: {name, expression}.
    ASSERT_TRUE(c.Send(Request(3)));
    std::optional<Held> paused = WaitHeld(c, names, [](const Held& h) { return h.paused; }, true);
    ASSERT_TRUE(paused.has_value());
    const int target = static_cast<int>(paused->globals["points"]) + 3;
    const Bytes condition = Bytes().Text("points >= target").Raw(
        Expression("push.v global.points\npushi.e " + std::to_string(target) + "\nset.i.v ge\nret.v").get());
    ASSERT_TRUE(c.Send(Request(9, Bytes().U32(1).U64(step).U32(1).U32(static_cast<uint32_t>(condition.get().size()))
                                      .Raw(condition.get()))));
    ASSERT_TRUE(c.Send(Request(4)));
    std::optional<Held> held =
        WaitHeld(c, names, [](const Held& h) { return h.paused && h.code != ~uint64_t{0}; }, true);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->globals["points"], target) << "held at the first step the condition holds";
    ASSERT_TRUE(c.Send(Request(4)));
    // Held again at the next step (the condition still holds), one more point.
    const auto pastTarget = [target](const Held& h) {
      return h.paused && h.code != ~uint64_t{0} && h.globals.count("points") != 0 && h.globals.at("points") > target;
    };
    held = WaitHeld(c, names, pastTarget, true);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->globals["points"], target + 1);
  });
  // The client went: its breakpoints go and the game runs on.
  EXPECT_TRUE(RunFramesUntil([] { return !Debugger_IsConnected(); }));
  EXPECT_EQ(Breakpoint_Count(), 0);
  EXPECT_FALSE(Debugger_IsPaused());
}

TEST_F(DebuggerRun, TheGameWaitsForTheDebuggerBeforeItsFirstRoom) {
  ASSERT_TRUE(Start(TestGame(), "-debugger 0 -debuggerwait"));
  const int port = Debugger_Port();
  WithClient([&] {
    DebugClient c;
    std::string error;
    ASSERT_TRUE(c.Attach(port, &error)) << error;
    std::map<int32_t, std::string> names;
    ASSERT_TRUE(WaitFrames(10));
    std::optional<Held> waiting = AskState(c, names, false);
    ASSERT_TRUE(waiting.has_value());
    EXPECT_TRUE(waiting->paused);
    EXPECT_EQ(waiting->instances, 0u) << "no room yet";
    ASSERT_TRUE(c.Send(Request(4)));
    EXPECT_TRUE(WaitHeld(c, names, [](const Held& h) { return !h.paused && h.instances == 1; }).has_value());
  });
  EXPECT_NE(ConsoleText().find("...Waiting for debugger to connect..."), std::string::npos);
}

// Main-thread work that holds the game while a client acts: frames run
// until the client is attached, then `hold` runs (it returns when the
// client let it), then frames run until the client is done.
void HoldWhileClient(DebuggerRun* run, std::atomic<int>& phase, const std::function<void()>& hold) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (phase.load() == 0 && std::chrono::steady_clock::now() < deadline) Runner_StepFrame();
  if (phase.load() == 1) hold();
  while (phase.load() != 3 && std::chrono::steady_clock::now() < deadline) Runner_StepFrame();
  (void)run;
}

TEST_F(DebuggerRun, TheKeepAliveThreadServesTheLinkWhileTheGameIsInADialog) {
  ASSERT_TRUE(Start(TestGame(), "-debugger 0"));
  const int port = Debugger_Port();
  std::atomic<int> phase{0};  // 1 attached, 2 answered in the dialog, 3 done
  std::atomic<bool> inDialog{false};
  std::thread client([&] {
    DebugClient c;
    std::string error;
    if (!c.Attach(port, &error)) {
      ADD_FAILURE() << error;
      phase = 3;
      return;
    }
    phase = 1;
    // Wait until the main thread is in the "dialog".
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!inDialog.load() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::optional<Reply> answer = c.Ask(1, Bytes().U32(91).S32(2));
    EXPECT_TRUE(answer.has_value()) << "no frame runs, the keep-alive thread answered";
    if (answer) {
      answer->Skip(16);
      EXPECT_EQ(answer->U32(), 91u);
    }
    phase = 2;
    c.Close();
    phase = 3;
  });
  HoldWhileClient(this, phase, [&] {
    ASSERT_TRUE(Debugger_IsConnected());
    Debugger_StartKeepAlive();
    EXPECT_TRUE(Debugger_KeepAliveRunning());
    inDialog = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (phase.load() < 2 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Debugger_StopKeepAlive();
    EXPECT_FALSE(Debugger_KeepAliveRunning());
  });
  client.join();
  EXPECT_EQ(phase.load(), 3);
}

TEST_F(DebuggerRun, AnErrorWhileConnectedPausesAndHandsItsTextToTheDebugger) {
  ASSERT_TRUE(Start(TestGame(), "-debugger 0"));
  const int port = Debugger_Port();
  std::atomic<int> phase{0};
  std::thread client([&] {
    struct Done {
      std::atomic<int>& phase;
      ~Done() { phase = 3; }
    } done{phase};
    DebugClient c;
    std::string error;
    if (!c.Attach(port, &error)) {
      ADD_FAILURE() << error;
      phase = 3;
      return;
    }
    phase = 1;
    std::map<int32_t, std::string> names;
    std::optional<Held> held = WaitHeld(c, names, [](const Held& h) { return h.paused; });
    ASSERT_TRUE(held.has_value());
    EXPECT_NE(held->message.find("the test's error"), std::string::npos) << held->message;
    std::optional<Held> again = AskState(c, names, false);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->message, "") << "the text goes out once";
    EXPECT_TRUE(c.Send(Request(4)));
    phase = 2;
    EXPECT_TRUE(WaitHeld(c, names, [](const Held& h) { return !h.paused; }).has_value());
    phase = 3;
  });
  bool abort = true;
  HoldWhileClient(this, phase, [&] { abort = ShowErrorForm("the test's error", true); });
  client.join();
  EXPECT_FALSE(abort) << "the form was not shown";
  EXPECT_FALSE(Debugger_IsPaused());
}

}  // namespace
}  // namespace kv::debug_test
