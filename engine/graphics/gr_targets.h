// Render targets: binding render-target records, the 8-deep stack of saved
// targets behind surface_set_target / surface_reset_target, resolves, and
// pixel transfers between the GPU and memory. Pixel arrays are 0xAARRGGBB
// words, rows top to bottom without padding.
#pragma once
#include <cstdint>
#include <vector>

namespace kv {

struct DeviceTexture;

bool GR_D3D_SetRenderTarget(int index, DeviceTexture* record);
bool GR_D3D_PushTargets();
bool GR_D3D_PopTargets();
void GR_D3D_PopAllTargets();
int GR_D3D_TargetDepth();
void GR_D3D_SetTargetDepth(int depth);  // the frame end forces it to 0 or 1
void GR_D3D_ResolveTarget(DeviceTexture* record);

// Empty vector = no result. w and h are clipped and written back.
std::vector<uint32_t> GR_D3D_GrabScreenRect(int limitWidth, int limitHeight, int x, int y, int* w, int* h);
std::vector<uint32_t> GR_GetTexturePixels(DeviceTexture* record, int x, int y, int w, int h);
void GR_SetTexturePixels(const uint32_t* pixels, DeviceTexture* record, int x, int y, int w, int h);
// 0 on success, non-zero on a device failure; nothing copied when clipped away.
int GR_CopyTextureRect(DeviceTexture* dest, int dx, int dy, DeviceTexture* source, int sx, int sy, int w, int h);

// The record bound as target `index` (nullptr: not one of ours).
DeviceTexture* GR_BoundTarget(int index);
// True when a saved stack entry holds the record.
bool GR_TargetStackHolds(const DeviceTexture* record);
// Removes a record from the bound-target table and every saved entry.
void GR_TargetsForget(const DeviceTexture* record);
// No bound target and an empty target stack (engine reset).
void GR_Targets_Reset();

}  // namespace kv
