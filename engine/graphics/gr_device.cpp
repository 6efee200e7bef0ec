#include "engine/graphics/gr_device.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_transform.h"
#include "engine/graphics/gr_vertex_format.h"

namespace kv {
namespace {

std::unique_ptr<gfx::Device> DefaultFactory(SDL_Window* window, const gfx::PresentParams& params, std::string* error) {
  gfx::GlDeviceOptions options;
  options.window = window;
  options.present = params;
  return gfx::CreateGlDevice(options, error);
}

GR_DeviceFactory g_factory = DefaultFactory;

void ClientSize(SDL_Window* window, int* w, int* h) {
  if (window) SDL_GetWindowSize(window, w, h);
}

gfx::DisplayInfo PrimaryDisplay() { return gfx::EnumerateDisplays().front(); }

void SetWindowFullScreen(bool on) {
  if (SDL_Window* w = GR_State().window) SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool TryCreate(SDL_Window* window, std::string* error) {
  GR_DeviceState& s = GR_State();
  s.device = g_factory(window, s.present, error);
  return s.device != nullptr;
}

}  // namespace

GR_DeviceState& GR_State() {
  static GR_DeviceState state;
  return state;
}

gfx::Device* GR_Device() { return GR_State().device.get(); }

void GR_SetDeviceFactory(GR_DeviceFactory factory) { g_factory = factory ? factory : DefaultFactory; }

bool& ApplicationActive() {
  static bool active = true;
  return active;
}

bool GR_D3D_Init(SDL_Window* window, int width, int height, int flags) {
  GR_DeviceState& s = GR_State();
  int cw = width, ch = height;
  ClientSize(window, &cw, &ch);
  s.displayWidth = std::min(width, cw);
  s.displayHeight = std::min(height, ch);
  int depth = Display_GetColourDepth();
  if (depth != 16 && depth != 32) {
    GR_Services().messageBox(
        "This program requires 16-bit (High Color) or 32-bit (Full Color) mode. Please change this in your display "
        "properties and run again.");
    return false;
  }
  bool ok = GR_D3D_CreateDevice(window, s.displayWidth, s.displayHeight, flags);
  GR_D3D_SetTransform(2, Matrix44{});
  GR_Texture_ClearTable();
  RenderStates().ResetToDefaults();
  GR_ApplyDeviceDefaults();
  GR_D3D_ClearNow(0, 1.0f, 0);
  if (GR_Device()) {
    GraphicsFlush();
    GR_D3D_SetViewport(0, 0, s.backBufferWidth, s.backBufferHeight);
  }
  GR_Services().setViewArea(0, 0, s.backBufferWidth, s.backBufferHeight, 0.0f);
  GR_StartFrameTiming();
  if (!s.whiteTexture && GR_Device()) {
    const uint32_t white = 0xFFFFFFFFu;
    s.whiteTextureIndex = GR_Texture_Create(1, 1, &white, 4);
    s.whiteTexture = GR_Texture_GetDeviceTexture(s.whiteTextureIndex);
  }
  return ok;
}

bool GR_D3D_CreateDevice(SDL_Window* window, int width, int height, int flags) {
  GR_DeviceState& s = GR_State();
  s.window = window;
  // There is always a compositor-style present path: the plain-interface
  // restrictions (no manual pacing, lost devices) never apply.
  s.plainInterface = false;
  s.resourcePool = 0;
  bool vsync;
  if (flags & kGR_VSync) {
    s.vsyncRequested = true;
    vsync = true;
  } else {
    vsync = s.manualVSync;
  }
  s.textureInterpolation = (flags & kGR_TextureInterpolation) != 0;
  for (bool& b : GR_RenderGlobalState().stageInterpolation) b = s.textureInterpolation;
  s.softwareVertexProcessing = s.softwareVertexProcessing || (flags & kGR_SoftwareVertexProcessing) != 0;
  s.keepAspect = (flags & kGR_KeepAspect) != 0;

  GR_Log("Enumerate Adapters\n");
  GR_D3D_EnumerateAdapters();
  GR_D3D_FindDisplayMode(width, height);
  if (flags & kGR_FullScreen) {
    width = s.adapters[0].desktopWidth;
    height = s.adapters[0].desktopHeight;
  }
  GR_Log("Selected Resolution: %dx%d\n", width, height);
  GR_Log("Prepare to create device\n");
  s.present = gfx::PresentParams{};
  s.present.backBufferWidth = std::clamp(width, 1, kMaxDecodedSide);
  s.present.backBufferHeight = std::clamp(height, 1, kMaxDecodedSide);
  s.present.windowed = (flags & kGR_FullScreen) == 0;
  s.present.vsync = vsync;
  s.antialias = 0;
  s.swapDiscardAfterReset = false;
  s.fullScreen = s.sharedFullScreen = (flags & kGR_FullScreen) != 0;
  if (s.fullScreen) SetWindowFullScreen(true);
  GR_Log("Creating D3D device - ARGB=32bit, D24S8, SwapEffect=Copy, %s\n",
         s.softwareVertexProcessing ? "Software vertex processing" : "Hardware vertex processing");
  std::string error;
  bool ok = TryCreate(window, &error);
  if (!ok && s.manualVSync) {
    s.manualVSync = false;
    s.present.vsync = s.vsyncRequested;
    ok = TryCreate(window, &error);
  }
  if (!ok) {
    GR_Log("Creating D3D device - ARGB=32bit, D16, SwapEffect=Discard, Software Vertex Processing\n");
    ok = TryCreate(window, &error);
  }
  if (!ok) {
    GR_ShowInfoMessage(
        "Failed to create Direct3D Device. Please check that your drivers are up-to-date. Alternatively try switching "
        "your computer to a lower resolution to reduce graphics memory requirements.");
    GR_Services().exitProcess(-1);
    return false;
  }
  // The adapter's name is the renderer's, known once the device exists.
  s.adapters[0].description = s.device->Description();
  if (!s.vanillaGfx) {
    std::string lower = s.adapters[0].description;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.find("intel") != std::string::npos) {
      s.manualClears = true;
      GR_Log("Switching to manual clears\n");
    }
  }
  GR_Log("Creating screen render target\n");
  s.backBufferWidth = s.present.backBufferWidth;
  s.backBufferHeight = s.present.backBufferHeight;
  GR_Log("Get Device Caps\n");
  s.caps = s.device->Caps();
  s.shadersSupported = (s.caps.vertexShaderVersion & 0xFFFF) >= 0x200 && (s.caps.pixelShaderVersion & 0xFFFF) >= 0x200;
  // The anti-aliasing levels the back buffer can have: bit n for n samples.
  s.antialiasSupport = 0;
  for (int level : {2, 4, 8, 16}) {
    if (level <= s.caps.maxMultiSample) s.antialiasSupport |= static_cast<uint32_t>(level);
  }
  s.renderTargetCount = std::clamp(s.caps.simultaneousRenderTargets, 1, 4);
  s.pendingWidth = s.pendingHeight = -1;
  GR_D3D_ResetFrameState();
  VertexFormat_RecreateDeclarations();
  GR_D3D_RecreateAllTextures();
  GR_Log("Graphics initialisation end...\n");
  return true;
}

void GR_D3D_EnumerateAdapters() {
  GR_DeviceState& s = GR_State();
  s.adapters.clear();
  std::vector<gfx::DisplayInfo> displays = gfx::EnumerateDisplays();
  for (size_t i = 0; i < displays.size(); ++i) {
    const gfx::DisplayInfo& d = displays[i];
    GR_AdapterRecord a;
    a.ordinal = static_cast<int>(i);
    a.description = d.description;
    a.deviceName = d.deviceName;
    a.desktopX = d.desktopX;
    a.desktopY = d.desktopY;
    a.desktopWidth = d.desktopWidth;
    a.desktopHeight = d.desktopHeight;
    a.bitsPerPixel = d.bitsPerPixel;
    a.refreshRate = d.refreshRate;
    a.interlaced = d.interlaced;
    if (a.desktopWidth < a.desktopHeight) a.flags |= 1;
    for (const gfx::DisplayMode& m : d.modes) {
      if (m.bitsPerPixel != 16 && m.bitsPerPixel != 32) continue;
      a.modes.push_back({static_cast<uint16_t>(m.width), static_cast<uint16_t>(m.height),
                         static_cast<uint8_t>(m.bitsPerPixel), static_cast<uint8_t>(std::clamp(m.refreshRate, 0, 255)),
                         static_cast<uint16_t>(m.modeNumber), a.ordinal});
    }
    s.adapters.push_back(std::move(a));
  }
}

const GR_DisplayModeRecord* GR_FindDisplayModeIn(const std::vector<GR_DisplayModeRecord>& modes, int width,
                                                 int height) {
  const GR_DisplayModeRecord* result = nullptr;
  // Differences in 64 bits: any int size may be asked for.
  int64_t bestH = INT64_MAX, bestW = INT64_MAX;
  for (const GR_DisplayModeRecord& m : modes) {
    const int64_t dh = int64_t{m.height} - height, dw = int64_t{m.width} - width;
    if (dh >= 0 && dh < bestH && dw >= 0 && dw < bestW) {
      result = &m;
      bestH = dh;
      bestW = dw;
    }
  }
  if (result) return result;
  double best = 99999999.0;
  double area = static_cast<double>(width) * height;
  for (const GR_DisplayModeRecord& m : modes) {
    double diff = area != 0 ? std::fabs(1.0 - static_cast<double>(m.width) * m.height / area) : 99999999.0;
    if (!result || diff < best) {
      if (!result || diff < best) {
        result = &m;
        best = diff;
      }
      continue;
    }
    if (diff == best) {
      if (m.bitsPerPixel == 32 && result->bitsPerPixel != 32) {
        result = &m;
      } else if (m.bitsPerPixel == 32 && result->bitsPerPixel == 32 &&
                 std::abs(m.refreshRate - 60) < std::abs(result->refreshRate - 60)) {
        result = &m;
      }
    }
  }
  return result;
}

const GR_DisplayModeRecord* GR_D3D_FindDisplayMode(int width, int height) {
  GR_DeviceState& s = GR_State();
  if (s.adapters.empty()) GR_D3D_EnumerateAdapters();
  return GR_FindDisplayModeIn(s.adapters[0].modes, width, height);
}

bool GR_D3D_Reset() {
  GR_DeviceState& s = GR_State();
  if (!s.fullScreen && s.savedWindowedWidth > 0) {
    s.restoreStyle = true;
    if (s.pendingWidth < 0) {
      s.pendingWidth = s.savedWindowedWidth;
      s.pendingHeight = s.savedWindowedHeight;
    }
    s.savedWindowedWidth = s.savedWindowedHeight = -1;
  }
  GR_D3D_PopAllTargets();
  gfx::Device* d = GR_Device();
  if (!d) return false;
  if (s.antialias != 0 && (s.antialiasSupport & static_cast<uint32_t>(s.antialias)) == 0) {
    s.antialias = 0;
    s.swapDiscardAfterReset = false;
  }
  s.present.vsync = s.manualVSync || s.vsyncRequested;
  int w = s.pendingWidth >= 0 ? s.pendingWidth : s.backBufferWidth;
  int h = s.pendingWidth >= 0 ? s.pendingHeight : s.backBufferHeight;
  if (!s.fullScreen) {
    s.present.windowed = true;
    if (s.restoreStyle) SetWindowFullScreen(false);
    s.sharedFullScreen = false;
    if (s.pendingWidth < 0 && s.windowedWidth > 0) {
      w = s.windowedWidth;
      h = s.windowedHeight;
      s.clientWidth = w;
      s.clientHeight = h;
    }
  } else {
    SetWindowFullScreen(true);
    s.sharedFullScreen = true;
    s.present.windowed = false;
    if (s.adapters.empty()) GR_D3D_EnumerateAdapters();
    w = s.backBufferWidth = s.adapters[0].desktopWidth;
    h = s.backBufferHeight = s.adapters[0].desktopHeight;
  }
  // A back buffer is a texture: its sides stay within what one may have,
  // whatever size a script or a file asked for.
  s.present.backBufferWidth = std::clamp(w, 1, kMaxDecodedSide);
  s.present.backBufferHeight = std::clamp(h, 1, kMaxDecodedSide);
  s.present.multiSample = s.antialias;
  bool ok = d->Reset(s.present);
  if (!ok) {
    GR_Log("Reset() Failed: %X\n", 0x80004005u);
    if (s.manualVSync) {
      s.manualVSync = false;
      s.present.vsync = s.vsyncRequested;
      ok = d->Reset(s.present);
    }
    if (!ok) {
      s.swapDiscardAfterReset = true;
      s.antialias = 0;
      s.present.multiSample = 0;
      GR_Log("Change SWAP+Multisample type effect, try Reset() again\n");
      ok = d->Reset(s.present);
    }
    if (!ok) return false;
  }
  s.restoreStyle = false;
  s.backBufferWidth = s.present.backBufferWidth;
  s.backBufferHeight = s.present.backBufferHeight;
  bool pending = s.pendingWidth >= 0;
  if (pending) GR_SetDisplaySize(s.backBufferWidth, s.backBufferHeight);
  if (!s.fullScreen) {
    if (pending || s.windowedWidth <= 0) {
      s.windowedWidth = s.backBufferWidth;
      s.windowedHeight = s.backBufferHeight;
    }
    if (!s.keepWindowPosition && s.window) {
      SDL_SetWindowSize(s.window, s.backBufferWidth, s.backBufferHeight);
      gfx::DisplayInfo screen = PrimaryDisplay();
      SDL_SetWindowPosition(s.window, (screen.desktopWidth - s.backBufferWidth) / 2,
                            (screen.desktopHeight - s.backBufferHeight) / 2);
      GR_SetDisplaySize(s.backBufferWidth, s.backBufferHeight);
    }
  } else if (pending) {
    s.windowedWidth = s.pendingWidth;
    s.windowedHeight = s.pendingHeight;
  }
  s.keepWindowPosition = false;
  GR_D3D_ClearNow(0, 1.0f, 0);
  s.pendingWidth = s.pendingHeight = -1;
  GR_ApplyDeviceDefaults();
  return true;
}

bool GR_D3D_ResetDevice() {
  GR_Services().freeAllSurfaces();
  bool ok = GR_D3D_Reset();
  GR_D3D_ClearNow(0, 1.0f, 0);
  if (GR_State().layerEra) RenderStates().ForceFlush();
  else GR_ApplyDeviceDefaults();
  GR_D3D_ReapplyTransforms();
  return ok;
}

void GR_D3D_Shutdown() {
  GR_DeviceState& s = GR_State();
  if (s.whiteTextureIndex >= 0) GR_Texture_Free(s.whiteTextureIndex);
  else if (s.whiteTexture) GR_D3D_FreeTexture(s.whiteTexture);
  s.whiteTexture = nullptr;
  s.whiteTextureIndex = -1;
  GR_Services().freeAllSurfaces();
  GR_Services().releaseModelBuffers();
  GR_VertexBuffers_FreeAll();
  GR_D3D_ReleaseDevice();
}

void GR_SetDisplaySize(int width, int height) {
  GR_DeviceState& s = GR_State();
  width = std::min(width, Display_GetWidth());
  height = std::min(height, Display_GetHeight());
  if (width == s.displayWidth && height == s.displayHeight) return;
  s.displayWidth = width;
  s.displayHeight = height;
  if (GR_Device()) {
    GR_D3D_SetViewport(0, 0, width, height);
    GR_Services().setViewArea(0, 0, width, height, 0.0f);
  }
}

void GR_GetDisplaySize(int* width, int* height) {
  *width = GR_State().displayWidth;
  *height = GR_State().displayHeight;
}

void GR_ApplyWindowSize() {
  GR_DeviceState& s = GR_State();
  if (s.fullScreen || s.pendingWidth < 0) return;
  if (s.window) SDL_SetWindowSize(s.window, s.pendingWidth, s.pendingHeight);
  GR_SetDisplaySize(s.pendingWidth, s.pendingHeight);
}

bool GR_ShowWindowOnce() {
  GR_DeviceState& s = GR_State();
  if (s.windowShown) return false;
  int passes = s.showOnce ? 1 : 10;
  for (int i = 0; i < passes; ++i) {
    if (s.window) SDL_ShowWindow(s.window);
    GR_Services().processMessages();
  }
  s.windowShown = true;
  return true;
}

void GR_PrepareForDialog() {
  GR_DeviceState& s = GR_State();
  GR_ShowWindowOnce();
  if (!s.fullScreen) return;
  s.fullScreen = false;
  bool open = s.sceneDepth == 1;
  if (open) GR_EndScene();
  GR_D3D_Reset();
  if (open) GR_BeginScene();
}

void GR_SetAntialias(int level) {
  GR_DeviceState& s = GR_State();
  if (level == 2 || level == 4 || level == 8 || level == 16) {
    s.antialias = level;
    s.swapDiscardAfterReset = true;
  } else {
    s.antialias = 0;
    s.swapDiscardAfterReset = false;
  }
}

void GR_SetVSync(bool on) { GR_State().vsyncRequested = on; }
bool GR_ShadersSupported() { return GR_State().shadersSupported; }
int GR_ShowInfoMessage(const char* text) { return GR_Services().messageBox(text); }

int Display_GetWidth() { return PrimaryDisplay().desktopWidth; }
int Display_GetHeight() { return PrimaryDisplay().desktopHeight; }
int Display_GetFrequency() { return PrimaryDisplay().refreshRate; }
int Display_GetColourDepth() { return PrimaryDisplay().bitsPerPixel; }
bool Display_TestMode(int w, int h, int f, int b) { return gfx::ChangeDisplayMode(w, h, f, b, true); }
bool Display_SetMode(int w, int h, int f, int b) { return gfx::ChangeDisplayMode(w, h, f, b, false); }
bool Display_SetSize(int w, int h) { return gfx::ChangeDisplayMode(w, h, 0, 0, false); }
bool Display_SetFrequency(int f) { return gfx::ChangeDisplayMode(0, 0, f, 0, false); }
bool Display_SetColourDepth(int b) { return gfx::ChangeDisplayMode(0, 0, 0, b, false); }

int Display_GetMouseX() {
  int x = 0, y = 0;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_GetGlobalMouseState(&x, &y);
  return x;
}

int Display_GetMouseY() {
  int x = 0, y = 0;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_GetGlobalMouseState(&x, &y);
  return y;
}

void Display_SetMousePos(int x, int y) {
  if (ApplicationActive() && SDL_WasInit(SDL_INIT_VIDEO)) SDL_WarpMouseGlobal(x, y);
}

}  // namespace kv
