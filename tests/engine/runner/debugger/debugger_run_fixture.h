// Runs a small bytecode game through the runner's own start-up (headless,
// the recording graphics device, no audio) with the command line a test
// gives, frame by frame on the test's thread, while a test debugger talks
// to it from another thread.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/graphics/gr_device.h"
#include "engine/base/save_area.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/runner_process.h"
#include "engine/runner/startup/startup_services.h"
#include "platform/gfx/recording_device.h"
#include "tests/engine/runner/debugger/debug_client.h"
#include "tools/archive/archive_writer.h"
#include "tools/archive/bytecode_asm.h"

namespace kv::debug_test {

// The test game: obj_thing sets hp = 42 and global.points = 0 when created
// and adds 1 to global.points every step; one instance in room_main; the
// script scr_bump answers 1.
inline constexpr const char* kGameListing = R"(
.code qvs_Object_obj_thing_Create_0
  pushi.e 42
  pop.v.i self.hp
  pushi.e 0
  pop.v.i global.points
  exit.i
.code qvs_Object_obj_thing_Step_0
  push.v global.points
  pushi.e 1
  add.i.v
  pop.v.v global.points
  exit.i
.code qvs_Script_scr_bump
.script scr_bump
  pushi.e 1
  conv.i.v
  ret.v
)";

inline archive::ArchiveDesc TestGame() {
  archive::ArchiveDesc d;
  d.header.game_name = "debugged";
  archive::AddProgram(archive::AssembleListing(kGameListing), &d);
  archive::ObjectDesc thing;
  thing.name = "obj_thing";
  thing.events.push_back({archive::kEvCreate, archive::Ref(0), ""});
  thing.events.push_back({archive::kEvStep, archive::Ref(0), ""});
  d.objects.push_back(thing);
  archive::RoomDesc room;
  room.name = "room_main";
  room.speed = 60;
  archive::InstanceDesc instance;
  instance.x = 10;
  instance.y = 20;
  instance.object = archive::Ref("obj_thing");
  room.instances.push_back(instance);
  d.rooms.push_back(room);
  return d;
}

// An expression program (watch or condition) from a listing, compiled as a
// debugger would: the code, then its variable, function and string
// references for the runner to fill in.
inline Bytes Expression(const std::string& listing) {
  const archive::BytecodeProgram program = archive::AssembleListing(".code watch\n" + listing);
  archive::BytecodeDesc c = program.codes.at(0);
  for (size_t i = 0; i < c.strings.size(); ++i) {  // the operand indexes the expression's own table
    for (int k = 0; k < 4; ++k) c.bytes[c.strings[i].operand + k] = static_cast<uint8_t>(i >> (8 * k));
  }
  Bytes b;
  b.U32(static_cast<uint32_t>(c.bytes.size())).Raw(c.bytes);
  b.U32(static_cast<uint32_t>(c.variables.size()));
  for (const archive::BytecodeVariable& v : c.variables) {
    const uint32_t kind = v.kind == -5 ? 0 : v.kind == -1 ? 1 : v.kind == -7 ? 2 : 3;
    b.Text(v.name).U32(static_cast<uint32_t>(v.at.size()));
    for (uint32_t at : v.at) b.U32(kind).U32(at);
  }
  b.U32(static_cast<uint32_t>(c.functions.size()));
  for (const archive::BytecodeFunction& f : c.functions) {
    b.Text(f.name).U32(static_cast<uint32_t>(f.at.size()));
    for (uint32_t at : f.at) b.U32(at);
  }
  b.U32(static_cast<uint32_t>(c.strings.size()));
  for (const archive::BytecodeString& s : c.strings) b.Text(s.text);
  b.U32(static_cast<uint32_t>(c.strings.size()));
  for (const archive::BytecodeString& s : c.strings) b.U32(s.operand);
  return b;
}

class DebuggerRun : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine_Reset();
    char folder[] = "/tmp/kv_debugger_XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    dir_ = folder;
  }

  void TearDown() override {
    if (begun_) Runner_EndRun(started_);
    Engine_Reset();
    RunnerProcess() = RunnerProcessState{};
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // Writes the archive and starts the runner on it with `arguments` (after
  // -game, -headless and -noaudio). False when the start-up failed.
  bool Start(const archive::ArchiveDesc& desc, const std::string& arguments) {
    const std::string file = dir_ + "/game.win";
    {
      const std::vector<uint8_t> bytes = archive::WriteArchive(desc);
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    SaveArea_Reset();
    SaveArea_SetSaveFolder(dir_ + "/");
    GR_SetDeviceFactory([](SDL_Window*, const gfx::PresentParams&, std::string*) -> std::unique_ptr<gfx::Device> {
      return std::make_unique<gfx::RecordingDevice>();
    });
    Runner_InstallServices();
    Startup_Services().beforeFirstRoom = [] { Loop().headless = false; };
    RunnerProcessState& p = RunnerProcess();
    p.crashHandling = false;
    p.commandLine = "runner -game \"" + file + "\" -headless -noaudio -output \"" + dir_ + "/output.txt\"" +
                    " -debugoutput \"" + dir_ + "/runtime.txt\" " + arguments;
    begun_ = true;
    started_ = Runner_BeginRun();
    Loop().waitEnabled = false;  // frames as fast as the test runs them
    return started_;
  }

  // Runs frames on this thread until `done` answers true or the deadline
  // passes (false then).
  bool RunFramesUntil(const std::function<bool()>& done, int seconds = 60) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Runner_StepFrame();
      frames_.fetch_add(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // leaves the client room to act
    }
    return true;
  }

  // Runs the client on its own thread while this thread runs frames.
  void WithClient(const std::function<void()>& client, int seconds = 90) {
    std::atomic<bool> finished{false};
    std::thread t([&] {
      client();
      finished = true;
    });
    const bool inTime = RunFramesUntil([&] { return finished.load(); }, seconds);
    t.join();
    EXPECT_TRUE(inTime) << "the client did not finish in " << seconds << " s";
  }

  // What the run's consoles wrote.
  std::string ConsoleText() const {
    std::string text;
    for (const char* name : {"/output.txt", "/runtime.txt"}) {
      std::ifstream in(dir_ + name);
      text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return text;
  }

  // Waits (on the client thread) until `frames` more frames ran.
  bool WaitFrames(int frames) {
    const int target = frames_.load() + frames;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (frames_.load() < target) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  std::string dir_;
  bool begun_ = false;
  bool started_ = false;
  std::atomic<int> frames_{0};
};

}  // namespace kv::debug_test
