// Shared by the surface files.
#pragma once
#include <cstdint>

namespace kv {

struct DeviceTexture;
struct SurfaceHooks;

// The device texture of a surface (null when the surface or its texture is
// missing).
DeviceTexture* Surface_DeviceTexture(int32_t id);

// The installed hooks, and the application-surface area of the window
// (the hook's answer, or the whole display).
SurfaceHooks& Surface_Hooks();
void Surface_AppSurfaceRect(int* x0, int* y0, int* x1, int* y1);

// Registration of the built-in groups InitSurfaceFunctions adds.
void RegisterSurfaceBuiltins();
void RegisterTextureBuiltins();
void RegisterScreenBuiltins();
void RegisterBufferSurfaceBuiltins();

}  // namespace kv
