// Translations from the device's classic state values and formats to
// OpenGL, and small matrix helpers, shared by the OpenGL device's files.
#pragma once
#include <epoxy/gl.h>

#include <cstdint>

#include "platform/gfx/gfx_device.h"

namespace kv::gfx::gl {

struct GlFormat {
  GLint internal;
  GLenum format;
  GLenum type;
  int bytes;
};

GLenum GlPrimitive(PrimitiveType t);
int VerticesFor(PrimitiveType t, int prims);
GLenum GlBlend(uint32_t v, bool source);
GLenum GlCompare(uint32_t v);
GLenum GlStencilOp(uint32_t v);
GlFormat FormatOf(TextureFormat f);
float FloatBits(uint32_t v);
void Multiply(const float* a, const float* b, float* out);

extern const float kIdentity[16];

// Drops error flags left by earlier calls, so the next check sees only its own.
void ClearGlErrors();

}  // namespace kv::gfx::gl
