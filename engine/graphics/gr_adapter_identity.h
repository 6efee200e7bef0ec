// The identity and video memory of the display adapter behind a monitor, for
// the description of the display set-up. The identity is what the OpenGL
// driver reports ("<GL_RENDERER> / <GL_VENDOR>"); the amount of video memory
// is not known on this platform.
#pragma once
#include <cstdint>
#include <string>

namespace kv {

constexpr int32_t kGR_Ok = 0;
constexpr int32_t kGR_Fail = static_cast<int32_t>(0x80004005u);

// `monitor` is a display index (0 .. displays - 1). kGR_Ok with the text in
// *out, or kGR_Fail with *out empty (no such monitor, no current context).
int32_t GR_GetAdapterDeviceId(int monitor, std::string* out);
// Always kGR_Fail with *out = 0.
int32_t GR_GetAdapterVideoMemory(int monitor, int32_t* out);

}  // namespace kv
