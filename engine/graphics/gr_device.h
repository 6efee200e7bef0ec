// The graphics device of the runner: display adapters and modes, device
// creation on the runner window (or headless), resets, release, and the
// small display queries. The device itself is a kv::gfx::Device (OpenGL,
// or any device a test installs through the device factory).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/gfx_device.h"
#include "platform/gfx/gfx_display.h"

struct SDL_Window;

namespace kv {

struct DeviceTexture;

// One listed display mode.
struct GR_DisplayModeRecord {
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t bitsPerPixel = 0;
  uint8_t refreshRate = 0;
  uint16_t modeNumber = 0;
  int32_t adapter = 0;
};

// One display adapter.
struct GR_AdapterRecord {
  uint32_t flags = 0;  // bit 0 portrait desktop, bit 1 not the master of its group
  int groupCount = 1;
  std::string description;
  std::string deviceName;
  std::vector<GR_DisplayModeRecord> modes;
  int desktopX = 0, desktopY = 0, desktopWidth = 640, desktopHeight = 480, bitsPerPixel = 8, refreshRate = 60;
  bool interlaced = false;
  int ordinal = 0;
};

// Creation flags of GR_D3D_Init.
enum : int {
  kGR_FullScreen = 1,
  kGR_VSync = 2,
  kGR_SoftwareVertexProcessing = 4,
  kGR_TextureInterpolation = 8,
  kGR_KeepAspect = 16,
};

// Everything the device layer keeps about the device and the display.
struct GR_DeviceState {
  std::unique_ptr<gfx::Device> device;
  SDL_Window* window = nullptr;  // nullptr: headless
  gfx::PresentParams present;
  gfx::DeviceCaps caps;
  int resourcePool = 0;  // 1 managed (plain interface), 0 default
  int renderTargetCount = 1;
  bool shadersSupported = false;
  uint32_t antialiasSupport = 0;
  std::vector<GR_AdapterRecord> adapters;
  int sceneDepth = 0;

  int backBufferWidth = 640, backBufferHeight = 480;
  int displayWidth = 0, displayHeight = 0;
  int clientWidth = 0, clientHeight = 0;
  int windowedWidth = -1, windowedHeight = -1;            // kept while full screen
  int savedWindowedWidth = -1, savedWindowedHeight = -1;  // remembered on entering full screen
  int pendingWidth = -1, pendingHeight = -1;
  int resetCountdown = 0;

  bool plainInterface = true;
  bool manualVSync = false;  // -manualvsync
  bool vsyncRequested = false;
  bool fullScreen = false;
  bool sharedFullScreen = false;
  bool softwareVertexProcessing = false;  // -software
  bool textureInterpolation = false;
  bool keepAspect = false;
  bool manualClears = false;  // -intel or an Intel adapter
  bool vanillaGfx = false;    // -vanillaGFX
  bool restoreStyle = false;
  bool keepWindowPosition = false;
  bool windowShown = false;
  bool showOnce = false;  // archive flag 0x4000: show the window in one pass
  int antialias = 0;
  bool swapDiscardAfterReset = false;  // else copy

  // Textures: options and the white texture every shape batches with.
  bool createTexturesOnDemand = false;
  bool compressTextures = false;
  int textureGlobalScale = 1;
  DeviceTexture* whiteTexture = nullptr;
  int whiteTextureIndex = -1;
  bool layerEra = false;  // the archive's runtime generation (forces cached states after a reset)
};

GR_DeviceState& GR_State();
// The device, or nullptr before creation / after shutdown.
gfx::Device* GR_Device();

// Makes the device for a window (nullptr = headless). The default makes the
// OpenGL device; tests install a recording device.
using GR_DeviceFactory = std::unique_ptr<gfx::Device> (*)(SDL_Window* window, const gfx::PresentParams& params,
                                                          std::string* error);
void GR_SetDeviceFactory(GR_DeviceFactory factory);  // nullptr restores the default

// Start-up of the back end (window may be nullptr for headless). Flags: kGR_*.
bool GR_D3D_Init(SDL_Window* window, int width, int height, int flags);
bool GR_D3D_CreateDevice(SDL_Window* window, int width, int height, int flags);
void GR_D3D_EnumerateAdapters();
// Best mode of adapter 0 for a size (nullptr when it lists none).
const GR_DisplayModeRecord* GR_D3D_FindDisplayMode(int width, int height);
const GR_DisplayModeRecord* GR_FindDisplayModeIn(const std::vector<GR_DisplayModeRecord>& modes, int width,
                                                 int height);
bool GR_D3D_Reset();
bool GR_D3D_ResetDevice();
void GR_D3D_Shutdown();
void GR_SetDisplaySize(int width, int height);
void GR_GetDisplaySize(int* width, int* height);
void GR_ApplyWindowSize();
bool GR_ShowWindowOnce();
void GR_PrepareForDialog();
void GR_SetAntialias(int level);
void GR_SetVSync(bool on);
bool GR_ShadersSupported();
int GR_ShowInfoMessage(const char* text);

int Display_GetWidth();
int Display_GetHeight();
int Display_GetFrequency();
int Display_GetColourDepth();
bool Display_TestMode(int width, int height, int frequency, int bits);
bool Display_SetMode(int width, int height, int frequency, int bits);
bool Display_SetSize(int width, int height);
bool Display_SetFrequency(int frequency);
bool Display_SetColourDepth(int bits);
int Display_GetMouseX();
int Display_GetMouseY();
void Display_SetMousePos(int x, int y);

// Whether the application is active (mouse moves are made only then).
bool& ApplicationActive();

// Global built-in variables of this module (application_surface and
// display_aa): installs their accessors where the variable is registered and
// still a placeholder; returns the number installed (one family of
// GlobalVariables_Install).
int DisplayVariables_Install();

}  // namespace kv
