#include "engine/runner/startup/profiler_wiring.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/console.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/base/atomic_write.h"
#include "engine/base/os/system_info.h"
#include "engine/base/save_area.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/timing.h"
#include "engine/runner/profiler/profiler.h"
#include "engine/runner/startup/runner_process.h"
#include "engine/runner/startup/startup_services.h"

namespace kv {
namespace {

// --- services ------------------------------------------------------------------

const char* BuiltinName(int index) {
  BuiltinFunction* entry = Builtin_Entry(index);
  return entry != nullptr ? entry->name : nullptr;
}
int CodeCount() { return static_cast<int>(Loader().codeEntries.size()); }
const char* CodeName(int index) { return Loader_CodeEntryName(index); }
std::string GameFile() { return RunnerProcess().settings.gameFile; }
int OsType() { return static_cast<int>(Platform_OSType()); }
void DebugText(const char* text) { DebugConsole().Output("%s", text); }
bool WriteReport(const std::string& path, const std::string& text) {
  std::error_code ignored;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  return AtomicWriteFile(path, text.data(), text.size());
}

// --- engine markers around the frame loop's passes ----------------------------

LoopServices g_inner;  // the entries the markers wrap
bool g_stepOpen = false;

void StartFrameMarked() {
  {
    ProfilerScope scope(kProfileMarker, kMarkerStartFrame);
    if (g_inner.startFrame != nullptr) g_inner.startFrame();
  }
  // The game step follows the frame start directly.
  g_stepOpen = Profiler_IsActive();
  if (g_stepOpen) Profiler_FrameStart();
}
void DrawVirtualButtonsMarked() {
  // ...and is followed directly by the virtual buttons.
  if (g_stepOpen && Profiler_IsActive()) Profiler_FrameEnd();
  g_stepOpen = false;
  if (g_inner.drawVirtualButtons != nullptr) g_inner.drawVirtualButtons();
}
void EndFrameMarked(bool present) {
  ProfilerScope scope(kProfileMarker, kMarkerEndFrame);
  if (g_inner.endFrame != nullptr) g_inner.endFrame(present);
}
void SoundTickMarked() {
  ProfilerScope scope(kProfileMarker, kMarkerSoundTick);
  if (g_inner.soundTick != nullptr) g_inner.soundTick();
}
void HandleStepMarked(int subEvent) {
  ProfilerScope scope(kProfileMarker, kMarkerHandleStep);
  if (g_inner.handleStep != nullptr) g_inner.handleStep(subEvent);
}
void HandleAlarmMarked() {
  ProfilerScope scope(kProfileMarker, kMarkerHandleAlarm);
  if (g_inner.handleAlarm != nullptr) g_inner.handleAlarm();
}
void HandleMouseMarked() {
  ProfilerScope scope(kProfileMarker, kMarkerHandleMouse);
  if (g_inner.handleMouse != nullptr) g_inner.handleMouse();
}
bool HandleMovementMarked() {
  ProfilerScope scope(kProfileMarker, kMarkerHandleInstanceMovement);
  return g_inner.handleMovement != nullptr && g_inner.handleMovement();
}
void HandleOtherMarked() {
  ProfilerScope scope(kProfileMarker, kMarkerHandleOther);
  if (g_inner.handleOther != nullptr) g_inner.handleOther();
}
void HandleCollisionMarked() {
  ProfilerScope scope(kProfileMarker, kMarkerHandleCollision);
  if (g_inner.handleCollision != nullptr) g_inner.handleCollision();
}
void ParticlesMarked() {
  ProfilerScope scope(kProfileMarker, kMarkerParticles);
  if (g_inner.particlesUpdate != nullptr) g_inner.particlesUpdate();
}
void UpdateActiveListsMarked() {
  ProfilerScope scope(kProfileMarker, kMarkerUpdateActiveLists);
  if (g_inner.updateActiveLists != nullptr) g_inner.updateActiveLists();
}

// Replaces `slot` by `marked`, keeping what it held; installing twice keeps
// the first wrapped entry.
template <typename F>
void Wrap(F& slot, F& inner, F marked) {
  if (slot == marked) return;
  inner = slot;
  slot = marked;
}

// --- room drawing ---------------------------------------------------------------

std::vector<bool> g_drawOpened;  // which drawing sections opened one
void DrawBegin(const char* name) {
  const int id = Profiler_MarkerIndex(name);
  const bool open = id >= 0 && Profiler_IsActive();
  if (open) Profiler_Push(kProfileMarker, static_cast<uint32_t>(id));
  g_drawOpened.push_back(open);
}
void DrawEnd() {
  if (g_drawOpened.empty()) return;
  const bool opened = g_drawOpened.back();
  g_drawOpened.pop_back();
  if (opened) Profiler_PopIfActive();
}

// --- start and end ----------------------------------------------------------------

void StartProfiler() {
  if (Profiler_State().initialised || Loader_Header().noDebug != 0) return;
  const CommandLineSettings& settings = RunnerProcess().settings;
  Profiler_Init(settings.profileDumpFile.c_str(), settings.profileDumpFrames, Loader_Header().major);
}
void WriteProfile() {
  Profiler_DumpAtExit();
  Profiler_Shutdown();
  g_drawOpened.clear();
  g_stepOpen = false;
}

}  // namespace

void Runner_InstallProfiler() {
  ProfilerServices& p = Profiler_Services();
  p.microseconds = Timing_Microseconds;
  p.debugOutput = DebugText;
  p.builtinName = BuiltinName;
  p.codeCount = CodeCount;
  p.codeName = CodeName;
  p.gameFile = GameFile;
  p.osType = OsType;
  p.mapSavePath = [](const char* name) { return LoadSave_MapSavePath(name); };
  p.writeFile = WriteReport;

  LoopServices& l = Loop_Services();
  l.profilerFrameBegin = Profiler_TickBegin;
  l.profilerFrameEnd = Profiler_TickEnd;
  l.profilerOverhead = [] { return Profiler_IsActive() ? static_cast<int64_t>(Profiler_PreviousTickOverhead()) : int64_t{0}; };
  l.profilerWaitBegin = [] {
    if (Profiler_IsActive()) Profiler_Push(kProfileMarker, kMarkerRoomSpeedSync);
  };
  l.profilerWaitEnd = [] { Profiler_PopIfActive(); };
  l.startProfiler = StartProfiler;
  Wrap(l.startFrame, g_inner.startFrame, StartFrameMarked);
  Wrap(l.drawVirtualButtons, g_inner.drawVirtualButtons, DrawVirtualButtonsMarked);
  Wrap(l.endFrame, g_inner.endFrame, EndFrameMarked);
  Wrap(l.soundTick, g_inner.soundTick, SoundTickMarked);
  Wrap(l.handleStep, g_inner.handleStep, HandleStepMarked);
  Wrap(l.handleAlarm, g_inner.handleAlarm, HandleAlarmMarked);
  Wrap(l.handleMouse, g_inner.handleMouse, HandleMouseMarked);
  Wrap(l.handleMovement, g_inner.handleMovement, HandleMovementMarked);
  Wrap(l.handleOther, g_inner.handleOther, HandleOtherMarked);
  Wrap(l.handleCollision, g_inner.handleCollision, HandleCollisionMarked);
  Wrap(l.particlesUpdate, g_inner.particlesUpdate, ParticlesMarked);
  Wrap(l.updateActiveLists, g_inner.updateActiveLists, UpdateActiveListsMarked);

  RoomDraw_Hooks().profilerBegin = DrawBegin;
  RoomDraw_Hooks().profilerEnd = DrawEnd;
  Startup_Services().writeProfile = WriteProfile;
}

}  // namespace kv
