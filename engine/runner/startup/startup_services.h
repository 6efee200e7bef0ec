// What the start-up and shutdown of the runner need from the window,
// graphics, input, sound and world subsystems. Plain function pointers;
// unset entries are skipped. runner_wiring.cpp installs them together with
// the frame loop's services (loop_services.h).
#pragma once
#include <cstdint>

namespace kv {

struct StartupServices {
  // Start-up, in the order StartRunner uses them.
  bool (*createWindow)(int width, int height, uint32_t headerFlags, const char* caption) = nullptr;
  bool (*initGraphics)(bool headless, int width, int height, uint32_t headerFlags) = nullptr;  // the device
  void (*ioInit)() = nullptr;
  void (*startFrame)() = nullptr;
  void (*particleTextures)() = nullptr;
  void (*initRemoteInterface)() = nullptr;     // the remote debugger (when switched on)
  void (*vmInit)() = nullptr;
  bool (*prepareSounds)() = nullptr;           // sound hardware and every sound
  void (*setupAudioGroups)() = nullptr;
  void (*giveFocus)() = nullptr;
  void (*copyPointerEvents)() = nullptr;       // before every frame
  void (*postQuit)() = nullptr;
  // Right before the first room starts, once the game is loaded, linked and
  // prepared. Production leaves it empty; the game test harness installs its
  // stand-ins here.
  void (*beforeFirstRoom)() = nullptr;

  // Shutdown.
  void (*endAllRooms)() = nullptr;
  void (*ioShutdown)() = nullptr;
  void (*soundQuit)() = nullptr;
  void (*writeProfile)() = nullptr;
  void (*freeWorld)() = nullptr;               // instances, carried instances, live rooms
  void (*freeGraphics)() = nullptr;            // textures, vertex buffers, display
  void (*destroyWindow)() = nullptr;
};
StartupServices& Startup_Services();

// Installs the services of every subsystem linked into the runner
// (runner_wiring.cpp).
void Runner_InstallServices();

}  // namespace kv
