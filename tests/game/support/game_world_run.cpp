// The game harness: loading through the runner's start-up, frames, rooms,
// events and input.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/audio/legacy/sound_hardware.h"
#include "engine/audio/mixer/alc_device.h"
#include "engine/base/input/io_state.h"
#include "engine/base/save_area.h"
#include "engine/core/builtin_variables.h"
#include "engine/graphics/gr_device.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/startup/runner_process.h"
#include "engine/runner/startup/startup_services.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/instance.h"
#include "engine/world/instance_lifecycle.h"
#include "engine/world/room_live.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"
#include "platform/gfx/recording_device.h"
#include "tests/game/support/game_world.h"
#include "tests/game/support/game_world_state.h"
#include "tools/archive/archive_writer.h"

namespace kv::game::test {
namespace {

std::unique_ptr<gfx::Device> MakeRecordingDevice(SDL_Window*, const gfx::PresentParams&, std::string*) {
  return std::make_unique<gfx::RecordingDevice>();
}

// Right before the first room starts: the world's stand-ins and the strict
// reading of built-in variables go in, and the run stops being one that
// ends after the first room's creation code.
void BeforeFirstRoom() {
  if (CurrentWorld() == nullptr) return;
  Loop().headless = false;
  BuiltinVariable_SetUnprovidedReadsFail(true);
  WorldHooks::Install(*CurrentWorld());
}

}  // namespace

bool GameWorld::LoadOnly(std::string* error) {
  if (loaded_) {
    *error = "this world is loaded already";
    return false;
  }
  for (archive::ObjectDesc& o : desc_.objects) AddEventsFor(o);
  try {
    bytes_ = archive::WriteArchive(desc_);
  } catch (const std::exception& e) {
    *error = std::string("the archive builder refused the description: ") + e.what();
    return false;
  }
  const std::string file = saveDir_ + "/game_test.win";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    if (!out) {
      *error = "cannot write " + file;
      return false;
    }
  }
  SaveArea_Reset();
  SaveArea_SetSaveFolder(saveDir_ + "/");
  GR_SetDeviceFactory(MakeRecordingDevice);
  Runner_InstallServices();
  Startup_Services().beforeFirstRoom = BeforeFirstRoom;
  RunnerProcessState& p = RunnerProcess();
  p.crashHandling = false;
  if (nullAudio_) {
    Sound_OutputHooks().open = &SoundOutput_OpenNull;
    Sound_OutputHooks().close = [] { SoundOutput_Close(); };
  }
  p.commandLine = "runner -game \"" + file + "\" -headless" + (nullAudio_ ? "" : " -noaudio") + " -output \"" +
                  saveDir_ + "/runner_output.txt\"";
  loaded_ = true;  // from here on the run is ended when the world goes
  if (!Runner_BeginRun()) {
    *error = Loader().lastError.empty() ? "the runner's start-up failed" : Loader().lastError;
    return false;
  }
  LoopState& loop = Loop();
  loop.waitEnabled = false;  // frames run as fast as the test asks for them
  loop.drawEnabled = true;   // drawing goes to the recording device
  return true;
}

bool GameWorld::Load() {
  std::string error;
  if (!LoadOnly(&error)) {
    ADD_FAILURE() << "load failed: " << error;
    return false;
  }
  return true;
}

void EndWorldRun(bool loaded) {
  if (!loaded) return;
  Runner_EndRun(true);
}

// --- running -------------------------------------------------------------------

CInstance* GameWorld::Create(const std::string& object, double x, double y) {
  const int index = ObjectIndex(object);
  EXPECT_GE(index, 0) << object << " is not in the archive (UseObject first)";
  return Instance_CreateWithEvents(static_cast<float>(x), static_cast<float>(y), index);
}

void GameWorld::RunEvent(CInstance* self, Event event, CInstance* other) { RunEvent(self, event.kind, event.sub, other); }

void GameWorld::RunEvent(CInstance* self, int kind, int sub, CInstance* other) {
  if (self == nullptr) {
    ADD_FAILURE() << "RunEvent without an instance";
    return;
  }
  PerformEvent(self, other != nullptr ? other : self, self->object_index, kind, sub);
}

void GameWorld::Step1() {
  ++frame_;
  auto due = beforeFrame_.find(frame_);
  if (due != beforeFrame_.end()) {
    std::vector<std::function<void(GameWorld&)>> actions = std::move(due->second);
    beforeFrame_.erase(due);
    for (auto& action : actions) action(*this);
  }
  if (Loop().runFlag != 1) {
    ADD_FAILURE() << "frame " << frame_ << " asked for after the game ended";
    return;
  }
  if (Startup_Services().copyPointerEvents != nullptr) Startup_Services().copyPointerEvents();
  RunFrame();
}

void GameWorld::Step(int frames) {
  if (!loaded_) {
    ADD_FAILURE() << "Step before Load";
    return;
  }
  for (int i = 0; i < frames; ++i) Step1();
}

void GameWorld::BeforeFrame(int frame, std::function<void(GameWorld&)> action) {
  if (frame <= frame_) {
    ADD_FAILURE() << "frame " << frame << " has run already";
    return;
  }
  beforeFrame_[frame].push_back(std::move(action));
}

void GameWorld::GoToRoom(const std::string& room) {
  const int index = RoomIndex(room);
  if (index < 0) {
    ADD_FAILURE() << room << " is not in the archive (UseRoom first)";
    return;
  }
  SwitchRoom(index);
}

std::string GameWorld::CurrentRoom() const {
  if (World_CurrentRoom() == nullptr) return "";
  const char* name = Room_GetName(World_CurrentRoomIndex());
  return name != nullptr ? name : "";
}

// --- input ---------------------------------------------------------------------

void GameWorld::KeyDown(int vk) { IO_OnKeyDown(vk, false); }
void GameWorld::KeyUp(int vk) { IO_OnKeyUp(vk); }
void GameWorld::MouseDown(int button, int x, int y) { IO_OnMouseDown(button, x, y); }
void GameWorld::MouseUp(int button, int x, int y) { IO_OnMouseUp(button, x, y); }
void GameWorld::MouseMove(int x, int y) { IO_OnMouseMove(x, y); }

}  // namespace kv::game::test
