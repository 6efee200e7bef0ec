// Every hook the production start-up must fill is filled: the runner's own
// wiring boots a builder-made game headless (no test stand-ins), runs a few
// frames, and then every slot of every hook table is checked. A slot left
// empty on purpose is listed below with its reason; a listed slot that is
// filled after all fails too, so the list stays true. A field added to a
// table without being listed here fails the layout check.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/audio/groups/audio_groups.h"
#include "engine/audio/groups/extra_audio_builtins.h"
#include "engine/audio/legacy/sound_hardware.h"
#include "engine/audio/sound/audio_hooks.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/base/input/gamepad_services.h"
#include "engine/base/input/gesture_step.h"
#include "engine/base/input/io_services.h"
#include "engine/base/input/window_input.h"
#include "engine/core/code.h"
#include "engine/core/error_report.h"
#include "engine/core/globals.h"
#include "engine/core/value.h"
#include "engine/graphics/archive_records.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/surface.h"
#include "engine/resources/fonts/text_draw.h"
#include "engine/resources/particles/particle_services.h"
#include "engine/resources/room_draw/camera.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/runner/archive/extension_packages.h"
#include "engine/runner/builtins/display_settings.h"
#include "engine/runner/commands/game_save.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/overlay/debug_overlay.h"
#include "engine/runner/profiler/profiler.h"
#include "engine/runner/startup/startup_services.h"
#include "engine/services/async/highscore_builtins.h"
#include "engine/services/async/url_resources.h"
#include "engine/services/network/net_server.h"
#include "engine/services/network/network_events.h"
#include "engine/vm/debug_values.h"
#include "engine/vm/vm_debugger.h"
#include "engine/world/collision_sprites.h"
#include "engine/world/game_builtins.h"
#include "engine/world/gesture_events.h"
#include "engine/world/input_events.h"
#include "engine/world/instance_builtins.h"
#include "engine/world/physics/physics_debug_draw.h"
#include "engine/world/world_state.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/startup/compiled_game.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/runner_process.h"
#include "tools/archive/archive_desc.h"
#include "tools/archive/archive_writer.h"

namespace kv {
namespace {

// One slot of a hook table.
struct HookField {
  std::string name;
  size_t offset = 0, size = 0, align = 1;
  bool data = false;                           // a setting, not a hook
  std::function<bool(const void*)> isSet;      // for hooks
};

template <typename T>
bool IsSet(const T& value) {
  if constexpr (std::is_pointer_v<T>) {
    return value != nullptr;
  } else {
    return static_cast<bool>(value);
  }
}

template <typename S, typename T>
HookField Hook(T S::*member, const char* name, bool data) {
  static const S probe{};
  HookField f;
  f.name = name;
  f.offset = static_cast<size_t>(reinterpret_cast<const char*>(&(probe.*member)) - reinterpret_cast<const char*>(&probe));
  f.size = sizeof(T);
  f.align = alignof(T);
  f.data = data;
  if (!data) f.isSet = [member](const void* s) { return IsSet(static_cast<const S*>(s)->*member); };
  return f;
}

struct HookTable {
  std::string name;
  size_t size = 0, align = 1;
  const void* (*get)() = nullptr;
  std::vector<HookField> fields;
};

template <typename S>
HookTable Table(const char* name, const void* (*get)(), std::vector<HookField> fields) {
  return {name, sizeof(S), alignof(S), get, std::move(fields)};
}

#define KV_HOOKS(Type, accessor, ...)                                                          \
  [] {                                                                                         \
    using S = Type;                                                                            \
    return Table<S>(#Type, []() -> const void* { return &accessor; }, {__VA_ARGS__});         \
  }()
#define F(member) Hook(&S::member, #member, false)
#define D(member) Hook(&S::member, #member, true)

const std::vector<HookTable>& Tables() {
  static const std::vector<HookTable> tables = {
    KV_HOOKS(AudioGroupServices, AudioGroup_Services(),
          F(postMapEvent)),
    KV_HOOKS(AudioDebugServices, AudioDebug_Services(),
          F(overlayFlags)),
    KV_HOOKS(SoundOutputHooks, Sound_OutputHooks(),
          F(open), F(close)),
    KV_HOOKS(AudioHooks, Audio_Hooks(),
          F(oggInit), F(oggPlay), F(oggStopChannel), F(oggPauseChannel), F(oggResumeChannel), F(oggSeekChannel),
          F(oggUpdate), F(oggStopAll), F(oggSoundInfo), F(oggFindChannel), F(oggDecodeWhole), F(groupIsLoaded),
          F(groupBuildLists), F(groupTick), F(groupDestroyAll), F(queueReleaseProcessed), F(recordersTick),
          F(recordersStopAll)),
    KV_HOOKS(AudioServices, Audio_Services(),
          F(framesPerSecond), F(programDirectory)),
    KV_HOOKS(GamepadServices, Gamepad_Services(),
          D(devices), F(postSystemEvent), F(debugOutput), F(showError), F(windowActive), F(osType)),
    KV_HOOKS(GestureServices, Gesture_Services(),
          F(nowMicroseconds), F(screenDpi), F(deviceTouching), F(devicePosition), F(viewAt), F(windowToRoom),
          F(windowToGui), F(instancesAt), F(dispatch), F(release)),
    KV_HOOKS(InputServices, IO_Services(),
          F(directKeyDown), F(numLockOn), F(cursorScreenPosition), F(processMessages), F(sleepMilliseconds),
          F(gamepadPoll), F(gamepadShutdown), F(touchUpdate), F(windowToGui), F(virtualButtonSpace),
          F(drawVirtualButtons)),
    KV_HOOKS(WindowInputHooks, IO_WindowHooks(),
          F(pause), F(endGame), F(altEnter), F(deviceChange)),
    KV_HOOKS(CodeInterpreterHooks, Code_InterpreterHooks(),
          F(load), F(execute), F(freeBuffer)),
    KV_HOOKS(ExtensionCallHooks, Code_ExtensionCallHooks(),
          F(functionKind), F(callLibrary), F(callDispatcher)),
    KV_HOOKS(ErrorFormHooks, GetErrorFormHooks(),
          F(site), F(setPendingRoomCode), F(postQuit), F(prepareForDialog), F(clearInput), F(debuggerConnected),
          F(debuggerPauseLoop)),
    KV_HOOKS(ScopeAccessorHooks, Variable_ScopeAccessorHooks(),
          F(callGetter), F(callSetter)),
    KV_HOOKS(ObjectValueHooks, GetObjectValueHooks(),
          F(contextTop), F(onCopy), F(toString), F(isFunction)),
    KV_HOOKS(ArchiveTextureHooks, ArchiveTextures_Hooks(),
          F(createFromPng), F(setExtra)),
    KV_HOOKS(DrawTextHooks, Draw_TextHooks(),
          F(setFont), F(setHalign), F(setValign)),
    KV_HOOKS(GraphicsServices, GR_Services(),
          F(debugOutput), F(showError), F(messageBox), F(microseconds), F(sleepMicroseconds), F(processMessages),
          F(gameSpeed), F(overlayFrameStart), F(overlayFrameEnd), F(freeAllSurfaces), F(setViewArea),
          F(releaseModelBuffers), F(runtimeError), F(exitProcess)),
    KV_HOOKS(SurfaceHooks, Surface_Hooks(),
          F(setViewArea), F(guiDrawing), F(applyGuiView), F(appSurfaceRect), F(debuggerTag)),
    KV_HOOKS(TextTimingHooks, GR_Text_TimingHooks(),
          F(begin), F(end)),
    KV_HOOKS(ParticleServices, Particle_Services(),
          F(findLayer), F(findLayerByName), F(addElementToLayer), F(addElementAtDepth), F(removeElement),
          F(gameSpeed), F(framesPerSecond)),
    KV_HOOKS(CameraServices, Camera_Services(),
          F(frameNumber)),
    KV_HOOKS(RoomDrawHooks, RoomDraw_Hooks(),
          F(appSurfaceEnabled), F(drawAppSurfaceAutomatically), F(keepAspect), F(windowColour),
          F(cursorSprite), F(mouseWindowPosition), F(frameCounter), F(applyGuiView), F(appSurfaceArea),
          F(showError), F(drawLayers), F(profilerBegin), F(profilerEnd)),
    KV_HOOKS(ExtensionLibraryHooks, Extension_LibraryHooks(),
          F(define), F(call)),
    KV_HOOKS(RunnerDisplayHooks, RunnerBuiltins_DisplayHooks(),
          F(guiViewActive), F(applyGuiView), F(appSurfaceRect), F(recordAppSurfaceSize), F(viewsMouseX),
          F(viewsMouseY)),
    KV_HOOKS(GameSaveServices, GameSave_Services(),
          F(writeCameras), F(readCameras)),
    KV_HOOKS(LoopServices, Loop_Services(),
          F(profilerFrameBegin), F(profilerFrameEnd), F(profilerOverhead), F(profilerWaitBegin),
          F(profilerWaitEnd), F(soundTick), F(applyRecordedSize), F(resetForNewSize),
          F(resizeCountdown), F(startFrame), F(drawVirtualButtons), F(endFrame), F(gameChangePending),
          F(gamepadsRediscovered), F(tickDebugger), F(collectGarbage), F(renderStateReset), F(applyPendingLoad),
          F(ioStartStep), F(runnerBuiltinsStep), F(mainWindowInactive), F(preStep), F(stepLayers), F(handleStep),
          F(networkStep), F(storeCallbacks), F(anyTimelineRunning), F(handleTimelines), F(handleAlarm),
          F(handleKeyboard), F(handleJoystick), F(handleMouse), F(handleMovement), F(handleOther), F(asyncEvents),
          F(handleCollision), F(particlesUpdate), F(removeMarked), F(drawRoom), F(scrollViews),
          F(updateActiveLists), F(usagePing), F(ioClear), F(particleEffectsReset), F(particlesGameStart),
          F(particlesRoomStart), F(particlesRoomEnd), F(enterRoom), F(runRoomCreationCode), F(roomStartEvent),
          F(endRoom), F(endAllRooms), F(rebuildObjectLists), F(initExtensions), F(applyStartOptions),
          F(resetLiveRooms), F(startProfiler), F(debuggerHoldsStart)),
    KV_HOOKS(DebugOverlayHooks, DebugOverlay_Hooks(),
          F(drawAudio), F(drawSyncGroups), F(debuggerPaused), F(presentDuration)),
    KV_HOOKS(ProfilerServices, Profiler_Services(),
          F(microseconds), F(debugOutput), F(builtinName), F(codeCount), F(codeName), F(gameFile), F(osType),
          F(mapSavePath), F(writeFile)),
    KV_HOOKS(StartupServices, Startup_Services(),
          F(createWindow), F(initGraphics), F(ioInit), F(startFrame),
          F(particleTextures), F(initRemoteInterface), F(vmInit), F(prepareSounds), F(setupAudioGroups), F(giveFocus),
          F(copyPointerEvents), F(postQuit), F(beforeFirstRoom), F(endAllRooms), F(ioShutdown), F(soundQuit),
          F(writeProfile), F(freeWorld), F(freeGraphics), F(destroyWindow)),
    KV_HOOKS(HighScoreDrawHooks, GetHighScoreDrawHooks(),
          F(drawText), F(textWidth)),
    KV_HOOKS(UrlResourceHooks, GetUrlResourceHooks(),
          F(spriteAppend), F(spriteEnsure), F(spriteExists), F(spriteDecode), F(spriteFinish),
          F(backgroundAppend), F(backgroundEnsure), F(backgroundExists), F(backgroundDecode)),
    KV_HOOKS(NetworkDebuggerHooks, Network_DebuggerHooks(),
          F(processPacket), F(malformedData), F(clientConnected), F(clientDisconnected)),
    KV_HOOKS(VMDebuggerHooks, VM_DebuggerHooks(),
          F(tick), F(lastServiceTime), F(now), F(paused), F(breakHere)),
    KV_HOOKS(NetworkEventHooks, Network_EventHooks(),
          F(runEvent)),
    KV_HOOKS(DebugWriterHooks, Debug_WriterHooks(),
          F(renderState), F(surfaces), F(scriptOutput), F(pendingMessage), F(globalNameWanted), D(scriptObjectMode)),
    KV_HOOKS(CollisionSpriteServices, World_CollisionSprites(),
          F(geometry), F(preciseShape), F(preciseCollision), F(skeletonBounds), F(skeletonShape),
          F(skeletonCollision)),
    KV_HOOKS(ControlServices, World_ControlServices(),
          F(sleepMicroseconds), F(getFramesPerSecond), F(setFramesPerSecond), F(addDebuggerTag),
          F(debuggerTagsWanted), F(debugByteZero), F(gameSave), F(gameSaveBuffer), F(gameLoad), F(gameLoadBuffer),
          F(windowHandle), F(windowDevice), F(setProgramPriority), F(setWindowTitle), F(clipboardHasText),
          F(clipboardSetText), F(clipboardGetText)),
    KV_HOOKS(GestureWorldServices, GestureWorld_Services(),
          F(viewAt), F(windowToRoomInView)),
    KV_HOOKS(InputPassServices, InputPass_Services(),
          F(instanceContainsPoint), F(windowToRoom), F(windowVisible), F(gestureStep)),
    KV_HOOKS(InstanceLayerServices, World_InstanceLayerServices(),
          F(findLayer), F(createOnLayer)),
    KV_HOOKS(PhysicsDrawHooks, Physics_DrawHooks(),
          F(setColour), F(line), F(triangle), F(ellipse), F(makeColour), F(particles), F(particlesExt)),
    KV_HOOKS(InstanceServices, World_InstanceServices(),
          F(spriteFrameCount), F(spriteIsSkeletal), F(createSkeleton), F(skeletonFrameCount), F(deleteSkeleton),
          F(pathLength), F(pathPoint), F(addAccessorProperties), F(updateBoundingBox), F(collisionInstance),
          F(copySkeleton), F(spritePlaybackSpeed), F(framesPerSecond)),
    KV_HOOKS(RoomServices, World_RoomServices(),
          F(collisionTreePass), F(collisionTreeDestroy), F(collisionTreeRebuild), F(collisionTreeReset),
          F(updateLayers), F(updateViewCamera), F(cloneViewCamera), F(destroyViewCamera), F(camerasRoomStart),
          F(camerasRoomEnd), F(backgroundExists), F(setWindowSizeFromViews)),
  };
  return tables;
}

#undef F
#undef D
#undef KV_HOOKS

// Slots production leaves empty on purpose, with the reason.
const std::map<std::string, std::string>& DeliberatelyEmpty() {
  static const std::map<std::string, std::string> empty = {
      {"StartupServices.beforeFirstRoom", "the game test harness's stand-ins go in here; production has none"},
      // Null takes the production behaviour itself.
      {"SoundOutputHooks.open", "null opens the real output (SoundOutput_Open); tests put a context of their own here"},
      {"SoundOutputHooks.close", "null closes the real output (SoundOutput_Close)"},
      {"GamepadServices.osType", "null reads Platform_OSType, the value os_type has"},
      {"GestureServices.screenDpi", "null asks the system (Platform_DpiX, Platform_DpiY)"},
      {"GestureServices.deviceTouching", "null reads the mouse devices of the input state, which the window fills"},
      {"GestureServices.devicePosition", "null reads the mouse devices of the input state, which the window fills"},
      {"GestureServices.windowToGui", "null goes through InputServices.windowToGui"},
      {"DebugOverlayHooks.presentDuration", "null reads the graphics frame's own measure (GR_LastPresentDuration)"},
      {"RoomDrawHooks.appSurfaceArea", "the view mapping works the area out itself (Window_GetAppSurfaceRect)"},
      {"InputPassServices.windowVisible", "window_get_visible always reads true here, as the null default does"},
      {"ExtensionCallHooks.callDispatcher", "no extension function has the dispatcher kind here (Extension_CallKind gives 0 or -1)"},
      // Nothing in production calls them.
      {"UrlResourceHooks.spriteAppend", "sprite_add and background_add read files only: nothing starts a URL download"},
      {"UrlResourceHooks.spriteEnsure", "as spriteAppend"},
      {"UrlResourceHooks.spriteExists", "as spriteAppend"},
      {"UrlResourceHooks.spriteDecode", "as spriteAppend"},
      {"UrlResourceHooks.spriteFinish", "as spriteAppend"},
      {"UrlResourceHooks.backgroundAppend", "as spriteAppend"},
      {"UrlResourceHooks.backgroundEnsure", "as spriteAppend"},
      {"UrlResourceHooks.backgroundExists", "as spriteAppend"},
      {"UrlResourceHooks.backgroundDecode", "as spriteAppend"},
  };
  return empty;
}

archive::ArchiveDesc Game() {
  archive::ArchiveDesc d;
  d.header.game_name = "production_hooks";
  archive::ObjectDesc o;
  o.name = "obj_a";
  d.objects.push_back(o);
  archive::RoomDesc room;
  room.name = "room_a";
  room.speed = 1000;
  archive::InstanceDesc in;
  in.object = "obj_a";
  room.instances.push_back(in);
  d.rooms.push_back(room);
  return d;
}

class ProductionHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine_Reset();
    folder_ = std::filesystem::temp_directory_path() / ("kv_production_hooks_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    const std::vector<uint8_t> bytes = archive::WriteArchive(Game());
    std::ofstream((folder_ / "game.win").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void TearDown() override {
    Engine_Reset();
    RunnerProcess() = RunnerProcessState{};
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
};

TEST_F(ProductionHooksTest, TablesAreListedWhole) {
  for (const HookTable& t : Tables()) {
    size_t end = 0;
    for (const HookField& f : t.fields) {
      end = (end + f.align - 1) / f.align * f.align;
      EXPECT_EQ(f.offset, end) << t.name << "." << f.name << ": a field before it is missing from this test's list";
      end = f.offset + f.size;
    }
    end = (end + t.align - 1) / t.align * t.align;
    EXPECT_EQ(end, t.size) << t.name << ": fields after " << (t.fields.empty() ? "" : t.fields.back().name)
                           << " are missing from this test's list";
  }
}

TEST_F(ProductionHooksTest, EveryHookIsFilledUnlessListedAsDeliberatelyEmpty) {
  Runner_InstallServices();
  Runner_ApplyRunCarry();
  RunnerProcess().crashHandling = false;
  RunnerProcess().commandLine = "runner -game \"" + (folder_ / "game.win").string() + "\" -headless -noaudio";
  ASSERT_TRUE(Runner_BeginRun()) << "no headless graphics device";
  for (int frame = 0; frame < 3 && Loop().runFlag == 1; ++frame) Runner_StepFrame();

  std::vector<std::string> unfilled, listedButFilled;
  for (const HookTable& t : Tables()) {
    const void* s = t.get();
    for (const HookField& f : t.fields) {
      if (f.data) continue;
      const std::string slot = t.name + "." + f.name;
      const bool listed = DeliberatelyEmpty().count(slot) != 0;
      const bool set = f.isSet(s);
      if (!set && !listed) unfilled.push_back(slot);
      if (set && listed) listedButFilled.push_back(slot);
    }
  }
  Runner_EndRun(true);
  std::string text;
  for (const std::string& s : unfilled) text += "  " + s + "\n";
  EXPECT_TRUE(unfilled.empty()) << unfilled.size() << " hooks production leaves empty:\n" << text;
  text.clear();
  for (const std::string& s : listedButFilled) text += "  " + s + "\n";
  EXPECT_TRUE(listedButFilled.empty()) << "listed as deliberately empty but filled:\n" << text;
  for (const auto& [slot, reason] : DeliberatelyEmpty()) std::cout << "deliberately empty: " << slot << " (" << reason << ")\n";
}

}  // namespace
}  // namespace kv
