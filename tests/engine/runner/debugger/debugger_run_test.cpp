// The remote debugger against a running game: a test debugger attaches on
// loopback, reads the game structure, sets a breakpoint and is held there,
// reads the instance's variables, a global and watches, steps, clears the
// breakpoint, and pauses and resumes the game. Without the switch no port
// is open; malformed packets drop the link.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/console.h"
#include "engine/runner/debugger/debug_link.h"
#include "engine/vm/vm_breakpoints.h"
#include "tests/engine/runner/debugger/debugger_run_fixture.h"
#include "tests/engine/runner/debugger/structure_reader.h"

namespace kv::debug_test {
namespace {

constexpr int32_t kGlobals = 1 << 3;
constexpr int32_t kInstanceList = 1 << 0;

// The state of the game (command 11) with the globals and the instance list.
struct State {
  bool paused = false;
  uint64_t code = 0;
  uint32_t position = 0;
  uint32_t self = 0;
  std::map<int32_t, Reply::Value> globals;
  std::vector<uint32_t> instances;
  bool read = false;
};

std::optional<State> AskState(DebugClient& c) {
  std::optional<Reply> reply = c.Ask(11, Bytes().S32(kGlobals | kInstanceList));
  if (!reply) return std::nullopt;
  Reply& r = *reply;
  State s;
  r.Skip(8);
  if (r.U32() != 11) return std::nullopt;
  s.paused = r.U32() != 0;
  if (s.paused) {
    r.U32();  // memory
    r.U64();
    s.code = r.U64();
    if (s.code != ~uint64_t{0}) {
      s.position = r.U32();
      s.self = r.U32();
      r.U32();                              // other
      EXPECT_EQ(r.U32(), 0u);               // no locals asked for
      EXPECT_EQ(r.U32(), 0u);               // no self record asked for
      EXPECT_EQ(r.U32(), 0xFFFFFFFFu);      // no frames asked for
    }
  }
  const uint32_t globals = r.U32();
  for (uint32_t i = 0; i < globals && !r.overrun; ++i) {
    const int32_t slot = r.S32();
    s.globals[slot] = r.ReadValue();
  }
  if (s.paused) r.Text();  // the console's text
  r.Skip(6 * 4);           // data-structure counts
  const uint32_t instances = r.U32();
  for (uint32_t i = 0; i < instances && !r.overrun; ++i) {
    s.instances.push_back(r.U32());
    r.U32();
  }
  s.read = !r.overrun;
  return s;
}

// Asks for the state until `wanted` holds (a deadline of 20 s).
std::optional<State> WaitState(DebugClient& c, const std::function<bool(const State&)>& wanted) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    std::optional<State> s = AskState(c);
    if (!s) return std::nullopt;
    if (wanted(*s)) return s;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::nullopt;
}

double Points(const State& s, int slot) {
  auto it = s.globals.find(slot);
  return it != s.globals.end() ? it->second.number : -1;
}

// The own variables of an instance (command 7): id -> value.
std::map<int32_t, Reply::Value> InstanceVariables(DebugClient& c, uint32_t id, bool* found) {
  std::map<int32_t, Reply::Value> variables;
  *found = false;
  std::optional<Reply> reply = c.Ask(7, Bytes().U32(1).U32(id));
  if (!reply) return variables;
  Reply& r = *reply;
  r.Skip(8);
  EXPECT_EQ(r.U32(), 7u);
  EXPECT_EQ(r.U32(), 1u);
  EXPECT_EQ(r.U32(), id);
  if (r.U32() != 1) return variables;
  EXPECT_EQ(r.U32(), id);
  r.U32();          // object index
  r.Skip(77 * 4);   // the built-in part of the record (an archive before the layer era)
  const uint32_t n = r.U32();
  for (uint32_t i = 0; i < n && !r.overrun; ++i) {
    const int32_t key = r.S32();
    variables[key] = r.ReadValue();
  }
  *found = !r.overrun && r.position() == r.size();
  return variables;
}

TEST_F(DebuggerRun, AttachReadStructureBreakInspectStepAndResume) {
  ASSERT_TRUE(Start(TestGame(), "-debugger 0"));
  ASSERT_TRUE(Debugger_HasServer());
  const int port = Debugger_Port();
  ASSERT_GT(port, 0);

  WithClient([&] {
    DebugClient c;
    std::string error;
    ASSERT_TRUE(c.Attach(port, &error)) << error;

    // The structure.
    std::optional<Reply> packet = c.Ask(2);
    ASSERT_TRUE(packet.has_value());
    const Structure s = ParseStructure(*packet);
    EXPECT_TRUE(s.wellFormed);
    EXPECT_EQ(s.tags, (std::vector<uint32_t>{0x5645525F, 0x434F4445, 0x4F424A5F, 0x53435254, 0x46554E43,
                                             0x43434F44, 0x544D4C4E}));
    EXPECT_EQ(packet->bytes()[12], 0x5F) << "VER_ goes out little-endian";
    EXPECT_GE(s.codeCount, 3u);
    EXPECT_GT(s.builtins, 100u);
    EXPECT_EQ(s.scripts, (std::vector<std::string>{"scr_bump"}));
    EXPECT_EQ(s.rooms, (std::vector<std::string>{"room_main"}));
    EXPECT_EQ(s.timelines, 0u);
    ASSERT_EQ(s.eventCode.count("obj_thing/3/0"), 1u) << "the step event";
    ASSERT_EQ(s.eventCode.count("obj_thing/0/0"), 1u) << "the create event";
    ASSERT_EQ(s.globalSlots.count("points"), 1u);
    ASSERT_EQ(s.instanceIds.count("hp"), 1u);
    const uint64_t step = s.eventCode.at("obj_thing/3/0");
    const int points = s.globalSlots.at("points");
    const int hp = s.instanceIds.at("hp");
    ASSERT_NE(step, 0u);

    // A breakpoint on the step's first instruction holds the game there.
    ASSERT_TRUE(c.Send(Request(9, Bytes().U32(1).U64(step).U32(1))));
    std::optional<State> held = WaitState(c, [](const State& st) { return st.paused && st.code != ~uint64_t{0}; });
    ASSERT_TRUE(held.has_value()) << "the breakpoint never held the game";
    EXPECT_EQ(held->code, step);
    EXPECT_EQ(held->position, 0u);
    ASSERT_EQ(held->instances.size(), 1u);
    EXPECT_EQ(held->self, held->instances[0]);
    const double pointsAtBreak = Points(*held, points);
    EXPECT_GE(pointsAtBreak, 0);

    // The instance's own variables and watches on it.
    bool found = false;
    std::map<int32_t, Reply::Value> variables = InstanceVariables(c, held->self, &found);
    ASSERT_TRUE(found);
    ASSERT_EQ(variables.count(hp), 1u);
    EXPECT_EQ(variables.at(hp).number, 42);
    std::optional<Reply> watches =
        c.Ask(10, Bytes()
                      .U32(3)
                      .U32(1).Text("hp + 1").Raw(Expression("push.v self.hp\npushi.e 1\nadd.i.v\nret.v").get())
                      .U32(2).Text("points").Raw(Expression("push.v global.points\nret.v").get())
                      .U32(3).Text("unknown").Raw(Expression("push.v self.never_set\nret.v").get()));
    ASSERT_TRUE(watches.has_value());
    watches->Skip(12);
    EXPECT_EQ(watches->U32(), 3u);
    EXPECT_EQ(watches->U32(), 1u);
    EXPECT_EQ(watches->ReadValue().number, 43);
    EXPECT_EQ(watches->U32(), 2u);
    const Reply::Value pointsWatch = watches->ReadValue();
    EXPECT_EQ(pointsWatch.number, pointsAtBreak) << pointsWatch.kind << " " << pointsWatch.text;
    EXPECT_EQ(watches->U32(), 3u);
    EXPECT_EQ(watches->ReadValue().text, "Unable to evaluate");

    // Step into: held again before the next instruction (push.v has an operand).
    ASSERT_TRUE(c.Send(Request(6, Bytes().U32(0))));
    std::optional<State> stepped =
        WaitState(c, [&](const State& st) { return st.paused && st.code == step && st.position != 0; });
    ASSERT_TRUE(stepped.has_value()) << "the step did not stop";
    EXPECT_EQ(stepped->position, 8u);

    // Cleared and resumed: the game runs on.
    ASSERT_TRUE(c.Send(Request(9, Bytes().U32(1).U64(step).U32(0))));
    ASSERT_TRUE(c.Send(Request(4)));
    std::optional<State> running =
        WaitState(c, [&](const State& st) { return !st.paused && Points(st, points) >= pointsAtBreak + 3; });
    ASSERT_TRUE(running.has_value()) << "the game did not run on";
    EXPECT_EQ(Breakpoint_Count(), 0);

    // Pause: frames go on, the game's steps do not.
    ASSERT_TRUE(c.Send(Request(3)));
    std::optional<State> paused = WaitState(c, [](const State& st) { return st.paused; });
    ASSERT_TRUE(paused.has_value());
    EXPECT_EQ(paused->code, ~uint64_t{0}) << "paused between frames, no code runs";
    ASSERT_TRUE(WaitFrames(5));
    std::optional<State> still = AskState(c);
    ASSERT_TRUE(still.has_value());
    EXPECT_TRUE(still->paused);
    EXPECT_EQ(Points(*still, points), Points(*paused, points));
    ASSERT_TRUE(c.Send(Request(4)));
    EXPECT_TRUE(WaitState(c, [&](const State& st) {
                  return !st.paused && Points(st, points) > Points(*paused, points);
                }).has_value());
  });
  EXPECT_TRUE(RunFramesUntil([] { return !Debugger_IsConnected(); })) << "the client closed: the link listens again";
  EXPECT_FALSE(Debugger_IsPaused());
  EXPECT_TRUE(Debugger_HasServer());
}

// The inodes of this process's listening TCP sockets, with their local
// addresses as /proc prints them.
std::map<std::string, std::string> ListeningSockets() {
  std::set<std::string> inodes;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    while (dirent* e = ::readdir(d)) {
      char target[256] = {};
      const std::string path = std::string("/proc/self/fd/") + e->d_name;
      const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
      if (n > 0 && std::string(target).rfind("socket:[", 0) == 0) {
        const std::string t(target);
        inodes.insert(t.substr(8, t.size() - 9));
      }
    }
    ::closedir(d);
  }
  std::map<std::string, std::string> listening;
  for (const char* table : {"/proc/self/net/tcp", "/proc/self/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
      fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
      if (state == "0A" && inodes.count(inode) != 0) listening[inode] = local;
    }
  }
  return listening;
}

TEST_F(DebuggerRun, WithoutTheSwitchNoPortIsOpen) {
  const std::map<std::string, std::string> before = ListeningSockets();
  ASSERT_TRUE(Start(TestGame(), ""));
  for (int i = 0; i < 3; ++i) Runner_StepFrame();
  EXPECT_FALSE(Debugger_HasServer());
  EXPECT_EQ(Debugger_Port(), -1);
  EXPECT_EQ(ListeningSockets(), before);
}

TEST_F(DebuggerRun, TheSwitchOpensOneLoopbackPort) {
  const std::map<std::string, std::string> before = ListeningSockets();
  ASSERT_TRUE(Start(TestGame(), "-debugger 0"));
  std::map<std::string, std::string> after = ListeningSockets();
  for (const auto& [inode, local] : before) after.erase(inode);
  ASSERT_EQ(after.size(), 1u);
  const std::string local = after.begin()->second;
  char port[8];
  std::snprintf(port, sizeof port, ":%04X", Debugger_Port());
  // 127.0.0.1 as an IPv4 table prints it, or as an IPv4-mapped IPv6 address.
  const std::string ipv4 = std::string("0100007F") + port;
  const std::string mapped = std::string("0000000000000000FFFF00000100007F") + port;
  EXPECT_TRUE(local == ipv4 || local == mapped) << local;
}

TEST_F(DebuggerRun, MalformedPacketsDropTheLinkAndItListensAgain) {
  ASSERT_TRUE(Start(TestGame(), "-debugger 0"));
  const int port = Debugger_Port();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"a count the packet cannot hold", Request(7, Bytes().U32(1000000))},
      {"a text past the end", Request(10, Bytes().U32(1).U32(5).U32(400))},
      {"a packet shorter than its header", Bytes().U32(0xbe11c0deu).U32(44).U32(12).get()},
      {"bytes that are not a debugger packet", Bytes().U32(0xdeadc0deu).U32(12).U32(4).U32(7).get()},
  };
  WithClient([&] {
    for (const Case& k : cases) {
      DebugClient c;
      std::string error;
      ASSERT_TRUE(c.Attach(port, &error)) << k.what << ": " << error;
      // An unknown command is only reported: the link stays up.
      std::optional<Reply> answer = c.Ask(1, Bytes().U32(77).S32(2));
      ASSERT_TRUE(c.Send(Request(99)));
      answer = c.Ask(1, Bytes().U32(78).S32(2));
      ASSERT_TRUE(answer.has_value()) << k.what;
      answer->Skip(16);
      EXPECT_EQ(answer->U32(), 78u) << "the echo";
      ASSERT_TRUE(c.Send(k.bytes));
      EXPECT_TRUE(c.ClosedByPeer()) << k.what;
    }
  });
  EXPECT_TRUE(RunFramesUntil([] { return !Debugger_IsConnected(); }));
  EXPECT_TRUE(Debugger_HasServer());
  const std::string text = ConsoleText();
  EXPECT_NE(text.find("Debugger: malformed packet (command 7)"), std::string::npos) << text;
  EXPECT_NE(text.find("ProcessDebugPacket called with unknown command 99"), std::string::npos);
}

}  // namespace
}  // namespace kv::debug_test
