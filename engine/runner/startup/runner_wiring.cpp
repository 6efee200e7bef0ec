// The one place where the runner connects its start-up and frame loop to
// the subsystems linked into it.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/audio/legacy/legacy_sound.h"
#include "engine/audio/legacy/sound_hardware.h"
#include "engine/audio/buffer_sounds/buffer_sounds.h"
#include "engine/audio/groups/audio_groups.h"
#include "engine/audio/groups/extra_audio_builtins.h"
#include "engine/audio/ogg/ogg_threads.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_builtins.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/audio/sync/audio_debug_overlays.h"
#include "engine/runner/overlay/debug_draw.h"
#include "engine/runner/overlay/debug_overlay.h"
#include "engine/core/collector.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/error_report.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/graphics/model.h"
#include "engine/graphics/vertex_buffer.h"
#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_services.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/game_options.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/base/input/gamepad_pad.h"
#include "engine/base/input/gamepad_services.h"
#include "engine/base/input/gamepad_system.h"
#include "engine/base/input/io_state.h"
#include "engine/base/input/touch_input.h"
#include "engine/base/input/virtual_buttons.h"
#include "engine/base/input/window_input.h"
#include "engine/base/os/message_box_text.h"
#include "engine/base/os/process.h"
#include "engine/base/os/system_info.h"
#include "engine/runner/builtins/runner_builtins.h"
#include "engine/runner/commands/zip_unzip.h"
#include "engine/runner/loop/frame_timer.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/loop/timing.h"
#include "engine/runner/startup/camera_wiring.h"
#include "engine/runner/startup/view_mapping_wiring.h"
#include "engine/runner/startup/collision_wiring.h"
#include "engine/runner/startup/control_wiring.h"
#include "engine/runner/startup/draw_wiring.h"
#include "engine/runner/startup/family_wiring.h"
#include "engine/runner/startup/graphics_wiring.h"
#include "engine/runner/startup/layer_wiring.h"
#include "engine/runner/startup/motion_wiring.h"
#include "engine/runner/startup/particle_wiring.h"
#include "engine/runner/startup/physics_wiring.h"
#include "engine/runner/startup/font_wiring.h"
#include "engine/runner/startup/game_start_wiring.h"
#include "engine/runner/startup/input_wiring.h"
#include "engine/runner/startup/resource_wiring.h"
#include "engine/runner/startup/script_object_wiring.h"
#include "engine/runner/startup/sprite_wiring.h"
#include "engine/runner/startup/runner_process.h"
#include "engine/runner/startup/startup_services.h"
#include "engine/runner/startup/profiler_wiring.h"
#include "engine/runner/startup/network_wiring.h"
#include "engine/runner/startup/debugger_wiring.h"
#include "engine/runner/startup/store_wiring.h"
#include "engine/runner/startup/usage_report.h"
#include "engine/runner/startup/vm_wiring.h"
#include "engine/runner/startup/window_icon.h"
#include "engine/runner/startup/window_wiring.h"
#include "engine/services/async/async_events.h"
#include "engine/services/async/async_request.h"
#include "engine/services/async/program_builtins.h"
#include "engine/world/mp_grid.h"
#include "engine/world/active_lists.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/frame_passes.h"
#include "engine/world/gesture_events.h"
#include "engine/world/input_events.h"
#include "engine/world/instance_lifecycle.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_lists.h"
#include "engine/world/room_live.h"
#include "engine/world/room_record.h"
#include "engine/world/room_views.h"
#include "engine/world/world_state.h"
#include "platform/window/main_window.h"

namespace kv {
namespace {

// --- graphics ----------------------------------------------------------------

bool InitGraphics(bool headless, int width, int height, uint32_t headerFlags) {
  int flags = 0;
  if ((headerFlags & 0x1) != 0 && !headless) flags |= kGR_FullScreen;
  if ((headerFlags & 0x10) != 0) flags |= kGR_KeepAspect;
  SDL_Window* window = headless ? nullptr : window::MainWindowHandle();
  return GR_D3D_Init(window, width, height, flags);
}

void StartFrame() { Start_Frame(); }
void EndFrame(bool present) { End_Frame(present); }
// The device goes with the game; the scripts' models and vertex buffers go
// too, so a game change starts without the last game's ones.
void FreeGraphics() {
  GR_D3D_Shutdown();
  D3DModel_FreeAll();
  VertexBuffers_DeleteAll();
}

void GraphicsDebugOutput(const char* text) { DebugConsole().Output("%s", text); }
void GraphicsShowError(const char* text) { ShowError(text, false); }
int GraphicsMessageBox(const char* text) {
  ShowMessageBoxText(text);
  return 1;
}
void GraphicsSleep(int64_t us) { Timing_Sleep(us); }
double GraphicsGameSpeed() { return Loop().gameSpeed; }
void GraphicsRuntimeError(const char* text) { RaiseRuntimeError("%s", text); }

void InstallGraphics() {
  GraphicsServices g;
  g.debugOutput = GraphicsDebugOutput;
  g.showError = GraphicsShowError;
  g.messageBox = GraphicsMessageBox;
  g.microseconds = Timing_Microseconds;
  g.sleepMicroseconds = GraphicsSleep;
  g.processMessages = ProcessMessages;
  g.gameSpeed = GraphicsGameSpeed;
  g.runtimeError = GraphicsRuntimeError;
  g.exitProcess = Loop_Exit;
  SetGraphicsServices(g);
  // The archive's texture pages become runtime textures as TXTR is read.
  ArchiveTextureHooks textures;
  textures.createFromPng = [](const uint8_t* data, size_t maxSize, int flags) {
    return GR_Texture_CreateFromImage(data, maxSize, flags);
  };
  textures.setExtra = [](int textureId, uint32_t extra) {
    if (DeviceTexture* t = GR_Texture_GetDeviceTexture(textureId)) {
      t->extra = extra;
      t->flags |= DeviceTexture::kHasExtra;
    }
  };
  ArchiveTextures_SetHooks(textures);

  StartupServices& s = Startup_Services();
  s.initGraphics = InitGraphics;
  s.startFrame = StartFrame;
  s.freeGraphics = FreeGraphics;
  LoopServices& l = Loop_Services();
  l.startFrame = StartFrame;
  l.endFrame = EndFrame;
}

// --- window and input ---------------------------------------------------------

bool CreateMainWindow(int width, int height, uint32_t headerFlags, const char* caption) {
  window::WindowCreateParams params;
  params.width = width;
  params.height = height;
  params.headerFlags = headerFlags;
  params.showCursorOption = Options().showCursor;
  params.caption = caption;
  params.iconPixels = Runner_WindowIcon().data();
  params.iconWidth = params.iconHeight = kWindowIconSize;
  params.startupLog = [](const char* text) { StartupConsole().Output("%s", text); };
  params.debugLog = [](const char* text) { DebugConsole().Output("%s", text); };
  return window::MainWindowRegistration(params) != nullptr;
}

void InputInit() {
  InputInitOptions options;
  options.recordFile = RunnerProcess().settings.recordFile;
  options.playbackFile = RunnerProcess().settings.playbackFile;
  IO_Init(options);
  IO_InstallWindowSink();
  GamepadInitOptions pads;
  pads.enabled = (Loader_Header().featureFlags & (uint64_t{1} << 2)) != 0;
  pads.slotPadsOnly = RunnerProcess().settings.noDirectInput;
  Gamepad_Init(pads);
  Touch_Install();
  GestureEvents_Install();
}

void InputShutdown() {
  GestureEvents_Remove();
  Touch_Remove();
  IO_RemoveWindowSink();
  IO_Shutdown();
}

void GiveFocus() {
  if (window::MainWindowHandle() != nullptr) window::Window_BringToFront();
}

int* ResizeCountdown() { return &window::Window_ChangeCountdown(); }
// A size the user gave the window by dragging its frame becomes the pending
// size, so the reset at the end of the countdown keeps it.
void ApplyRecordedSize() {
  window::ResizeRequest& r = window::Window_ResizeRequest();
  GR_DeviceState& s = GR_State();
  if (r.width > 0 && r.height > 0 && !s.fullScreen) {
    s.pendingWidth = r.width;
    s.pendingHeight = r.height;
    r.width = r.height = -1;
  }
  GR_ApplyWindowSize();
}
void ResetForNewSize() { GR_D3D_ResetDevice(); }
bool MainWindowInactive() { return window::MainWindowHandle() != nullptr && !window::Window_IsActive(); }
bool MainWindowActive() { return window::MainWindowHandle() == nullptr || window::Window_IsActive(); }

// "gamepad discovered" / "gamepad lost" as asynchronous system event 75.
void PostGamepadEvent(const char* eventType, int padIndex) {
  const int32_t map = DsMap_CreateFromPairs({{"event_type", 0, eventType}, {"pad_index", double(padIndex), nullptr}});
  AsyncEvent_PostMap(map, 75);
}

void InstallWindowAndInput() {
  StartupServices& s = Startup_Services();
  s.createWindow = CreateMainWindow;
  s.destroyWindow = window::DestroyMainWindow;
  s.giveFocus = GiveFocus;
  s.ioInit = InputInit;
  s.ioShutdown = InputShutdown;
  s.copyPointerEvents = IO_CopyPointerSlots;
  LoopServices& l = Loop_Services();
  l.ioStartStep = IO_StartStep;
  l.ioClear = IO_Clear;
  l.drawVirtualButtons = IO_DrawVirtualButtons;
  l.mainWindowInactive = MainWindowInactive;
  l.gamepadsRediscovered = Gamepad_PostConnected;
  Gamepad_Services().windowActive = MainWindowActive;
  Gamepad_SetSystemEventPoster(PostGamepadEvent);
  // The window's change countdown is the device's reset countdown.
  window::Window_BindChangeCountdown(&GR_State().resetCountdown);
  l.resizeCountdown = ResizeCountdown;
  l.applyRecordedSize = ApplyRecordedSize;
  l.resetForNewSize = ResetForNewSize;
  Loop_SetMessagePump(window::Window_ProcessMessages);
  OsServices_SetMessagePump(ProcessMessages);  // waits for a launched program keep the window alive
  IO_WindowHooks().endGame = [] { SetPendingRoomCode(kRoomCodeEndGame); };
}

// --- world model -------------------------------------------------------------

FramePreparation g_preparation;

void PrepareInstances() { g_preparation = Frame_PrepareInstances(); }
bool AnyTimeline() { return g_preparation.anyTimeline; }
bool MoveInstances() { return HandleInstanceMovement(g_preparation.anyPath); }
void EndCurrentRoom() {
  Room_End(false);
  IO_FreeAllVirtualButtons();
}
void StepLayers() {
  CRoom* room = World_CurrentRoom();
  if (room != nullptr && World_RoomServices().updateLayers != nullptr) World_RoomServices().updateLayers(room);
}
// The draw stage: the views follow their instances; drawing the room itself
// joins here once the room renderer exists.
void DrawRoomStage() {
  if (World_CurrentRoom() != nullptr) Room_UpdateViews(World_CurrentRoom());
}
void ScrollStage() {
  if (World_CurrentRoom() != nullptr) Room_ScrollBackgrounds(World_CurrentRoom());
}
void AsyncEvents() {
  Runner_PurchaseEvents();
  Runner_PostBufferAsyncEvents();
  AsyncRequests_Process();
}
void FreeWorld() {
  AsyncRequests_Shutdown();
  Room_ResetLiveRooms();
  World_ResetInstances();
  MpGrid_DestroyAll();
}

void InstallWorld() {
  LoopServices& l = Loop_Services();
  l.preStep = PrepareInstances;
  l.anyTimelineRunning = AnyTimeline;
  l.handleStep = HandleStep;
  l.handleAlarm = HandleAlarm;
  l.handleKeyboard = HandleKeyboard;
  l.handleJoystick = HandleJoystickEvents;
  l.handleMouse = HandleMouse;
  l.collectGarbage = [] { CollectGarbage(); };
  l.handleMovement = MoveInstances;
  l.handleOther = HandleOther;
  l.handleCollision = HandleCollision;
  l.removeMarked = Room_RemoveMarkedInstances;
  l.stepLayers = StepLayers;
  l.drawRoom = DrawRoomStage;
  l.scrollViews = ScrollStage;
  l.asyncEvents = AsyncEvents;
  SetAsyncEventDispatcher([](int eventNumber, int32_t mapHandle) { Async_Deliver(eventNumber, mapHandle); });
  l.updateActiveLists = UpdateActiveLists;
  l.enterRoom = Room_Enter;
  l.runRoomCreationCode = Room_RunCreationCode;
  l.roomStartEvent = Room_StartEvent;
  l.endRoom = EndCurrentRoom;
  l.rebuildObjectLists = ObjectLists_Rebuild;
  l.resetLiveRooms = Room_ResetLiveRooms;
  StartupServices& s = Startup_Services();
  s.freeWorld = FreeWorld;
}

// --- sound -------------------------------------------------------------------

// Fades count frames of the global game speed (layer era) or of the room.
double AudioFramesPerSecond() {
  if (Loader_Header().LayerEra()) return FrameTimer_GetFPS();
  const CRoom* room = World_CurrentRoom();
  return room != nullptr ? room->speed : 30.0;
}

bool PrepareSounds() {
  const bool newAudio = Options().newAudio;
  Audio_Configure(!RunnerProcess().settings.audio, newAudio);
  Sound_ReadArchive(newAudio);
  Sound_Startup();
  return Sound_PreloadAll();
}

void SoundQuit() {
  Sound_FreeAll();
  Sound_Shutdown();
}

// The audio overlays drawn with the debug overlay's primitives.
const AudioOverlayPainter& AudioOverlayPainterOf() {
  static const AudioOverlayPainter painter = [] {
    AudioOverlayPainter p;
    p.textWidth = [](const char* t) { return static_cast<float>(DebugDraw_TextWidth(t, static_cast<int>(std::strlen(t)))); };
    p.text = [](float x, float y, const char* t, uint32_t c) { DebugDraw_TextPlain(x, y, c, "%s", t); };
    p.rect = [](float x1, float y1, float x2, float y2, uint32_t c, bool outline) {
      if (!outline) return DebugDraw_Rectangle(x1, y1, x2 - x1, y2 - y1, c);
      DebugDraw_Rectangle(x1, y1, x2 - x1, 1, c);
      DebugDraw_Rectangle(x1, y2 - 1, x2 - x1, 1, c);
      DebugDraw_Rectangle(x1, y1, 1, y2 - y1, c);
      DebugDraw_Rectangle(x2 - 1, y1, 1, y2 - y1, c);
    };
    return p;
  }();
  return painter;
}

void InstallSound() {
  Audio_Services().framesPerSecond = AudioFramesPerSecond;
  Audio_Services().programDirectory = [] { return GetProgramDirectory(); };
  OggAudio_InstallHooks();
  AudioGroup_InstallHooks();
  BufferSounds_InstallHooks();
  AudioDebug_Services().overlayFlags = [] { return &DebugOverlay_Flags(); };
  DebugOverlay_Hooks().drawAudio = [] { AudioDebug_DrawSources(AudioOverlayPainterOf()); };
  DebugOverlay_Hooks().drawSyncGroups = [] { AudioDebug_DrawSyncGroup(AudioOverlayPainterOf()); };
  AudioGroup_Services().postMapEvent = [](int32_t map, int eventNumber) { AsyncEvent_PostMap(map, eventNumber); };
  StartupServices& s = Startup_Services();
  s.prepareSounds = PrepareSounds;
  s.setupAudioGroups = Audio_Prepare;
  s.soundQuit = SoundQuit;
  Loop_Services().soundTick = SoundTick;
  BuiltinFamilies_Add("Sound", AudioBuiltins_Register);
}

// --- usage report (composed, never sent) -------------------------------------

void ComposeUsageReport() {
  UsageReportGate gate = UsageReport_GateFromArchive();
  if (!UsageReport_Allowed(gate)) return;
  std::vector<DisplayAdapterInfo> adapters;
  for (const GR_AdapterRecord& a : GR_State().adapters) {
    adapters.push_back({a.desktopWidth, a.desktopHeight, a.refreshRate, a.bitsPerPixel, a.description, 0});
  }
  UsagePing(gate, UsageReport_GatherInput(GR_State().backBufferWidth, GR_State().backBufferHeight, adapters));
}

// --- error form --------------------------------------------------------------

void EndLoop() { Loop().runFlag = 0; }

void InstallErrorForm() {
  ErrorFormHooks& hooks = GetErrorFormHooks();
  hooks.setPendingRoomCode = SetPendingRoomCode;
  hooks.postQuit = EndLoop;
  hooks.prepareForDialog = GR_PrepareForDialog;
}

}  // namespace

StartupServices& Startup_Services() {
  static StartupServices services;
  return services;
}

void Runner_InstallServices() {
  InstallErrorForm();
  Runner_InstallFamilies();
  InstallGraphics();
  Runner_InstallGraphicsFamilies();
  InstallWorld();
  InstallWindowAndInput();
  InstallSound();
  Runner_InstallControl();
  Runner_InstallGameStart();
  Runner_InstallCollision();
  Runner_InstallMotion();
  Runner_InstallParticles();
  Runner_InstallSprites();
  Runner_InstallFonts();
  Runner_InstallResources();
  Runner_InstallDrawing();
  Runner_InstallLayers();
  Runner_InstallCameras();
  Runner_InstallWindow();
  Runner_InstallViewMapping();
  Runner_InstallInputMapping();
  Loop_Services().usagePing = ComposeUsageReport;
  Loop_Services().gameChangePending = [] { return RunnerProcess().pendingChange; };
  Startup_Services().postQuit = EndLoop;
  RunnerBuiltins_Install();
  SetZipExtractor(Zip_UnzipToFolder);
  Runner_InstallProfiler();
  Runner_InstallStore();
  Runner_InstallSkeletons();
  Runner_InstallNetwork();
  Runner_InstallDebugger();
  Runner_InstallScriptObjects();
  Runner_InstallVectorShapes();
  Runner_InstallPhysics();
  Runner_InstallInterpreter();
  Runner_InstallLayerBuiltins();
  Runner_InstallPurchases();  // after every older family
}

}  // namespace kv
