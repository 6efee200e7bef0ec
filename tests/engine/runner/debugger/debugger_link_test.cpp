// The link's life around a running game: announcements until a debugger
// connects, the quit command closing the server once the debugger has
// left, a disconnection while paused, picking an instance with the mouse
// while the game is held, steps over, into and out of a script call, and
// the structure's room codes, timelines and debug-information packet.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <fstream>

#include "engine/base/input/io_state.h"
#include "engine/runner/debugger/debug_link.h"
#include "engine/resources/room_draw/view_mapping.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/vm/vm_breakpoints.h"
#include "engine/world/instance.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"
#include "tests/engine/runner/debugger/debugger_run_fixture.h"
#include "tests/engine/runner/debugger/structure_reader.h"

namespace kv::debug_test {
namespace {

// A datagram socket on 127.0.0.1 at a port the system picks.
class DatagramListener {
 public:
  DatagramListener() {
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
      socklen_t n = sizeof a;
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
      port_ = ntohs(a.sin_port);
    }
  }
  ~DatagramListener() {
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }
  // The datagrams waiting now.
  std::vector<std::vector<uint8_t>> Take() {
    std::vector<std::vector<uint8_t>> all;
    uint8_t data[256];
    for (;;) {
      const ssize_t n = ::recv(fd_, data, sizeof data, MSG_DONTWAIT);
      if (n < 0) break;
      all.emplace_back(data, data + n);
    }
    return all;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST_F(DebuggerRun, TheGameIsAnnouncedOnLoopbackUntilADebuggerConnects) {
  DatagramListener listener;
  ASSERT_GT(listener.port(), 0);
  ASSERT_TRUE(Start(TestGame(), "-debugger 0 -debuggerannounce " + std::to_string(listener.port())));
  ASSERT_TRUE(Debugger_Announcing());
  std::vector<std::vector<uint8_t>> got;
  ASSERT_TRUE(RunFramesUntil([&] {
    for (auto& d : listener.Take()) got.push_back(d);
    return got.size() >= 2;
  }, 10));
  // One framed datagram: {0xdeadc0de, 12, 8} and the 8 bytes "KVT:Ping".
  const std::vector<uint8_t> expected = Bytes().U32(0xdeadc0deu).U32(12).U32(8).Raw({'K', 'V', 'T', ':', 'P', 'i', 'n', 'g'}).get();
  EXPECT_EQ(got[0], expected);

  const int port = Debugger_Port();
  WithClient([&] {
    DebugClient c;
    std::string error;
    ASSERT_TRUE(c.Attach(port, &error)) << error;
    ASSERT_TRUE(c.Ask(1, Bytes().U32(1).S32(0)).has_value());
  });
  EXPECT_FALSE(Debugger_Announcing());
  listener.Take();
  for (int i = 0; i < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    Runner_StepFrame();
  }
  EXPECT_TRUE(listener.Take().empty()) << "no announcement once a debugger connected";
  const std::string text = ConsoleText();
  EXPECT_NE(text.find("PingIP 127.0.0.1 Port:" + std::to_string(listener.port())), std::string::npos);
  EXPECT_NE(text.find("DebuggerDestroyIPSocket"), std::string::npos);
}

TEST_F(DebuggerRun, QuitClosesTheServerOnceTheDebuggerHasLeft) {
  ASSERT_TRUE(Start(TestGame(), "-debugger 0"));
  const int port = Debugger_Port();
  WithClient([&] {
    DebugClient c;
    std::string error;
    ASSERT_TRUE(c.Attach(port, &error)) << error;
    ASSERT_TRUE(c.Send(Request(20)));
    // Still connected and served while the debugger stays.
    ASSERT_TRUE(WaitFrames(5));
    std::optional<Reply> frame = c.Ask(1, Bytes().U32(9).S32(0));
    ASSERT_TRUE(frame.has_value());
    frame->Skip(16);
    EXPECT_EQ(frame->U32(), 9u);
  });
  EXPECT_TRUE(RunFramesUntil([] { return !Debugger_HasServer(); }, 20));
  EXPECT_EQ(Debugger_Port(), -1);
  const std::string text = ConsoleText();
  const size_t quit = text.find("Got Debugger quit command");
  ASSERT_NE(quit, std::string::npos);
  EXPECT_NE(text.find("Killing debug server", quit), std::string::npos);
  DebugClient late;
  EXPECT_FALSE(late.Attach(port, nullptr)) << "nobody listens any more";
}

TEST_F(DebuggerRun, LeavingWhilePausedResumesTheGameAndPutsTheLinkBack) {
  ASSERT_TRUE(Start(TestGame(), "-debugger 0"));
  Loop().waitEnabled = true;
  const int port = Debugger_Port();
  DebugClient c;  // closed by this thread once the state before is checked
  WithClient([&] {
    std::string error;
    ASSERT_TRUE(c.Attach(port, &error)) << error;
    std::optional<Reply> packet = c.Ask(2);
    ASSERT_TRUE(packet.has_value());
    const Structure s = ParseStructure(*packet);
    ASSERT_EQ(s.eventCode.count("obj_thing/0/0"), 1u);
    // A breakpoint on the create event (it does not run again), paused,
    // the room speed not held, the profiler on.
    ASSERT_TRUE(c.Send(Request(9, Bytes().U32(1).U64(s.eventCode.at("obj_thing/0/0")).U32(1))));
    ASSERT_TRUE(c.Send(Request(3)));
    std::optional<Reply> frame = c.Ask(1, Bytes().U32(1).S32(3));
    ASSERT_TRUE(frame.has_value());
    ASSERT_TRUE(WaitFrames(2));
    frame = c.Ask(1, Bytes().U32(2).S32(3));
    ASSERT_TRUE(frame.has_value());
    frame->Skip(12);
    EXPECT_EQ(frame->U32(), 1u) << "paused";
  });
  EXPECT_TRUE(Debugger_IsPaused());
  EXPECT_FALSE(Loop().waitEnabled);
  EXPECT_GE(Breakpoint_Count(), 1);
  c.Close();
  EXPECT_TRUE(RunFramesUntil([] { return !Debugger_IsConnected(); }, 20));
  EXPECT_FALSE(Debugger_IsPaused());
  EXPECT_TRUE(Loop().waitEnabled) << "the room speed is held again";
  EXPECT_EQ(Breakpoint_Count(), 0);
  EXPECT_TRUE(Debugger_HasServer()) << "listening again";
}

archive::ArchiveDesc PickGame() {
  archive::ArchiveDesc d = TestGame();
  archive::SpriteDesc square;
  square.name = "spr_square";
  square.width = square.height = 64;
  square.frames.push_back(archive::ImageDesc{});
  d.sprites.push_back(square);
  d.objects[0].sprite = archive::Ref("spr_square");
  d.rooms[0].instances.clear();
  for (int xy : {100, 120}) {
    archive::InstanceDesc in;
    in.x = in.y = xy;
    in.object = archive::Ref("obj_thing");
    d.rooms[0].instances.push_back(in);
  }
  return d;
}

// The instance placed at (x, x).
int InstanceAt(int x) {
  for (CInstance* i = World_RoomLists().active.head; i != nullptr; i = i->next_in_room) {
    if (static_cast<int>(i->x) == x) return i->id;
  }
  return -2;
}

TEST_F(DebuggerRun, APressPicksTheFirstInstanceUnderTheMouseWhileTheGameIsHeld) {
  ASSERT_TRUE(Start(PickGame(), "-debugger 0"));
  Runner_StepFrame();
  Debugger_SetPaused(true);
  const int first = InstanceAt(100), second = InstanceAt(120);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  // The window's mouse is the room's (no views, window and room of one size).
  int rx = 0, ry = 0;
  Window_ToRoomCoords(130, 170, &rx, &ry);
  ASSERT_EQ(rx, 130);
  ASSERT_EQ(ry, 170);
  const int firstInList = World_RoomLists().active.head->id;
  struct Step {
    const char* what;
    int x, y;
    int button;  // 1 press, 0 release, -1 move only
    int picked;
  } steps[] = {
      {"over both: the first in the active list", 130, 130, 1, firstInList},
      {"held over the second alone: no new pick", 170, 170, -1, firstInList},
      {"released", 170, 170, 0, firstInList},
      {"pressed over the second alone", 170, 170, 1, second},
      {"released over nothing", 400, 400, 0, second},
      {"pressed over nothing", 400, 400, 1, -1},
  };
  for (const Step& s : steps) {
    IO_OnMouseMove(s.x, s.y);
    if (s.button == 1) IO_OnMouseDown(1, s.x, s.y);
    if (s.button == 0) IO_OnMouseUp(1, s.x, s.y);
    Runner_StepFrame();
    EXPECT_EQ(Debugger_PickedInstance(), s.picked) << s.what;
  }
  EXPECT_TRUE(Debugger_IsPaused());
}

// The step event calls scr_bump, which adds 1 to points.
constexpr const char* kStepListing = R"(
.code qvs_Object_obj_thing_Create_0
  pushi.e 0
  pop.v.i global.points
  exit.i
.code qvs_Object_obj_thing_Step_0
  call.i scr_bump 0
  popz.v
  exit.i
.code qvs_Script_scr_bump
.script scr_bump
  push.v global.points
  pushi.e 1
  add.i.v
  pop.v.v global.points
  pushi.e 1
  conv.i.v
  ret.v
)";

archive::ArchiveDesc StepGame() {
  archive::ArchiveDesc d = TestGame();
  d.bytecode.clear();
  d.scripts.clear();
  archive::AddProgram(archive::AssembleListing(kStepListing), &d);
  return d;
}

// Where the game is held (command 11 without globals): the code and the
// position, or nothing while it runs.
std::optional<std::pair<uint64_t, uint32_t>> HeldAt(DebugClient& c) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    std::optional<Reply> r = c.Ask(11, Bytes().S32(0));
    if (!r) return std::nullopt;
    r->Skip(12);
    if (r->U32() != 0) {
      r->Skip(12);
      const uint64_t code = r->U64();
      if (code != ~uint64_t{0}) return std::make_pair(code, r->U32());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::nullopt;
}

TEST_F(DebuggerRun, StepsGoOverIntoAndOutOfACall) {
  ASSERT_TRUE(Start(StepGame(), "-debugger 0"));
  const int port = Debugger_Port();
  WithClient([&] {
    DebugClient c;
    std::string error;
    ASSERT_TRUE(c.Attach(port, &error)) << error;
    std::optional<Reply> packet = c.Ask(2);
    ASSERT_TRUE(packet.has_value());
    const Structure s = ParseStructure(*packet);
    ASSERT_TRUE(s.wellFormed);
    const uint64_t step = s.eventCode.at("obj_thing/3/0");
    const uint64_t script = s.scriptCode.at("scr_bump");
    ASSERT_NE(script, 0u);
    using Place = std::pair<uint64_t, uint32_t>;
    ASSERT_TRUE(c.Send(Request(9, Bytes().U32(1).U64(step).U32(1))));
    EXPECT_EQ(HeldAt(c), Place(step, 0)) << "at the call";
    ASSERT_TRUE(c.Send(Request(6, Bytes().U32(1))));
    EXPECT_EQ(HeldAt(c), Place(step, 8)) << "over: after the call, in the same code";
    ASSERT_TRUE(c.Send(Request(4)));
    EXPECT_EQ(HeldAt(c), Place(step, 0)) << "the next step's call";
    ASSERT_TRUE(c.Send(Request(6, Bytes().U32(0))));
    EXPECT_EQ(HeldAt(c), Place(script, 0)) << "into: the script's first instruction";
    ASSERT_TRUE(c.Send(Request(6, Bytes().U32(0))));
    EXPECT_EQ(HeldAt(c), Place(script, 8)) << "into again: the script's next instruction";
    ASSERT_TRUE(c.Send(Request(6, Bytes().U32(2))));
    EXPECT_EQ(HeldAt(c), Place(step, 8)) << "out: back in the caller";
    ASSERT_TRUE(c.Send(Request(9, Bytes().U32(1).U64(step).U32(0))));
    ASSERT_TRUE(c.Send(Request(4)));
  });
  EXPECT_TRUE(RunFramesUntil([] { return !Debugger_IsConnected(); }));
  EXPECT_FALSE(Debugger_IsPaused());
}

// The step event loops until entry 0 of the list in global.flags is not 0.
constexpr const char* kLoopListing = R"(
.code qvs_Object_obj_thing_Create_0
  call.i ds_list_create 0
  pop.v.v global.flags
  pushi.e 0
  conv.i.v
  push.v global.flags
  call.i ds_list_add 2
  popz.v
  exit.i
.code qvs_Object_obj_thing_Step_0
loop:
  pushi.e 0
  conv.i.v
  push.v global.flags
  call.i ds_list_find_value 2
  pushi.e 0
  set.i.v eq
  bt loop
  exit.i
)";

TEST_F(DebuggerRun, ALongLoopInTheGameStillServesTheDebugger) {
  archive::ArchiveDesc d = TestGame();
  d.bytecode.clear();
  d.scripts.clear();
  archive::AddProgram(archive::AssembleListing(kLoopListing), &d);
  ASSERT_TRUE(Start(d, "-debugger 0"));
  const int port = Debugger_Port();
  WithClient([&] {
    // The game is inside its first step's loop from now on: the handshake
    // and the replies come from the interpreter's own service of the link.
    DebugClient c;
    std::string error;
    ASSERT_TRUE(c.Attach(port, &error)) << error;
    std::optional<Reply> frame = c.Ask(1, Bytes().U32(5).S32(0));
    ASSERT_TRUE(frame.has_value());
    frame->Skip(16);
    EXPECT_EQ(frame->U32(), 5u);
    EXPECT_EQ(frames_.load(), 0) << "still inside the first frame's loop";
    // The list's entry 0 becomes 1: the loop ends.
    std::optional<Reply> set = c.Ask(17, Bytes().U32(0).S32(0).S32(0).S32(0).U32(0).F64(1));
    ASSERT_TRUE(set.has_value());
    set->Skip(12);
    EXPECT_EQ(set->U32(), 1u);
  }, 60);
  EXPECT_GE(frames_.load(), 1) << "the loop ended";
}

// Room creation codes, instance creation codes and timelines.
constexpr const char* kRoomsListing = R"(
.code qvs_Object_obj_thing_Create_0
  exit.i
.code qvs_Room_room_b_Create
  exit.i
.code inst_code
  exit.i
.code moment_0
  exit.i
.code moment_5
  exit.i
)";

archive::ArchiveDesc RoomsGame() {
  archive::ArchiveDesc d;
  d.header.game_name = "rooms";
  archive::AddProgram(archive::AssembleListing(kRoomsListing), &d);
  archive::ObjectDesc thing;
  thing.name = "obj_thing";
  thing.events.push_back({archive::kEvCreate, archive::Ref(0), ""});
  d.objects.push_back(thing);
  archive::RoomDesc a;
  a.name = "room_a";
  archive::InstanceDesc plain;
  plain.object = archive::Ref("obj_thing");
  a.instances.push_back(plain);
  d.rooms.push_back(a);
  archive::RoomDesc b;
  b.name = "room_b";
  b.creation_code = true;
  archive::InstanceDesc coded = plain;
  coded.creation_code = true;
  coded.creation_code_name = "inst_code";
  b.instances.push_back(coded);
  d.rooms.push_back(b);
  archive::TimelineDesc walk;
  walk.name = "tl_walk";
  walk.moments = {{0, "moment_0"}, {5, "moment_5"}};
  d.timelines.push_back(walk);
  return d;
}

// A debug-information file whose instance table names one creation code.
std::vector<uint8_t> DebugInformation(const std::string& name) {
  std::vector<uint8_t> text(name.begin(), name.end());
  text.resize((name.size() + 4) & ~size_t{3}, 0);
  const uint32_t chunk = static_cast<uint32_t>(8 + text.size());
  return Bytes().Raw({'F', 'O', 'R', 'M'}).U32(8 + chunk).Raw({'I', 'N', 'S', 'T'}).U32(chunk)
      .U32(1).U32(24).Raw(text).get();
}

TEST_F(DebuggerRun, TheStructureListsRoomCodesTimelinesAndTheDebugInformation) {
  const std::vector<uint8_t> information = DebugInformation("room_b: the instance's code");
  {
    std::ofstream out(dir_ + "/game.twdebug", std::ios::binary);
    out.write(reinterpret_cast<const char*>(information.data()), static_cast<std::streamsize>(information.size()));
  }
  ASSERT_TRUE(Start(RoomsGame(), "-debugger 0"));
  const int port = Debugger_Port();
  WithClient([&] {
    DebugClient c;
    std::string error;
    ASSERT_TRUE(c.Attach(port, &error)) << error;
    std::optional<Reply> packet = c.Ask(2);
    ASSERT_TRUE(packet.has_value());
    const Structure s = ParseStructure(*packet);
    ASSERT_TRUE(s.wellFormed);
    // The code objects' names by index (the archive names each entry by its role).
    std::map<uint32_t, std::string> names;
    for (const auto& [name, index] : s.codeIndex) names[index] = name;
    ASSERT_EQ(s.roomCodes.size(), 2u);
    const RoomCodes& a = s.roomCodes[0];
    EXPECT_EQ(a.name, "room_a");
    EXPECT_FALSE(a.hasCode) << "no creation code: 0xFFFFFFFF and no reference";
    EXPECT_TRUE(a.instances.empty()) << "an instance without creation code is not listed";
    const RoomCodes& b = s.roomCodes[1];
    EXPECT_EQ(b.name, "room_b");
    ASSERT_TRUE(b.hasCode);
    EXPECT_EQ(names[b.codeIndex], "qvs_Room_room_b_Create");
    EXPECT_NE(b.code, 0u);
    ASSERT_EQ(b.instances.size(), 1u);
    EXPECT_EQ(names[b.instances[0].codeIndex].rfind("qvs_RoomCC_room_b_", 0), 0u) << names[b.instances[0].codeIndex];
    EXPECT_NE(b.instances[0].code, 0u);
    EXPECT_EQ(b.instances[0].name, "room_b: the instance's code") << "named by the debug information";
    EXPECT_EQ(b.instances[0].object, 0u);

    ASSERT_EQ(s.timelineMoments.size(), 1u);
    const TimelineMoments& t = s.timelineMoments[0];
    EXPECT_EQ(t.name, "tl_walk");
    ASSERT_EQ(t.moments.size(), 2u);
    EXPECT_EQ(t.moments[0].step, 0u);
    EXPECT_EQ(names[t.moments[0].codeIndex], "qvs_Timeline_tl_walk_0");
    EXPECT_EQ(t.moments[1].step, 5u);
    EXPECT_EQ(names[t.moments[1].codeIndex], "qvs_Timeline_tl_walk_5");
    EXPECT_NE(t.moments[0].code, t.moments[1].code);

    // The debug information as it was loaded, after the header.
    std::optional<Reply> info = c.Ask(21);
    ASSERT_TRUE(info.has_value());
    ASSERT_EQ(info->size(), 8 + information.size());
    EXPECT_EQ(std::vector<uint8_t>(info->bytes().begin() + 8, info->bytes().end()), information);
  });
}

TEST_F(DebuggerRun, WithoutDebugInformationItsPacketCarriesZero) {
  ASSERT_TRUE(Start(TestGame(), "-debugger 0"));
  const int port = Debugger_Port();
  WithClient([&] {
    DebugClient c;
    std::string error;
    ASSERT_TRUE(c.Attach(port, &error)) << error;
    std::optional<Reply> info = c.Ask(21);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->size(), 12u);
    info->Skip(8);
    EXPECT_EQ(info->U32(), 0u);
  });
}

}  // namespace
}  // namespace kv::debug_test
