#include "platform/gfx/gl_enums.h"

#include <cstring>

namespace kv::gfx::gl {

GLenum GlPrimitive(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::PointList: return GL_POINTS;
    case PrimitiveType::LineList: return GL_LINES;
    case PrimitiveType::LineStrip: return GL_LINE_STRIP;
    case PrimitiveType::TriangleList: return GL_TRIANGLES;
    case PrimitiveType::TriangleStrip: return GL_TRIANGLE_STRIP;
    case PrimitiveType::TriangleFan: return GL_TRIANGLE_FAN;
  }
  return GL_TRIANGLES;
}

int VerticesFor(PrimitiveType t, int prims) {
  switch (t) {
    case PrimitiveType::PointList: return prims;
    case PrimitiveType::LineList: return prims * 2;
    case PrimitiveType::LineStrip: return prims + 1;
    case PrimitiveType::TriangleList: return prims * 3;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan: return prims + 2;
  }
  return 0;
}

GLenum GlBlend(uint32_t v, bool source) {
  switch (v) {
    case 1: return GL_ZERO;
    case 2: return GL_ONE;
    case 3: return GL_SRC_COLOR;
    case 4: return GL_ONE_MINUS_SRC_COLOR;
    case 5: return GL_SRC_ALPHA;
    case 6: return GL_ONE_MINUS_SRC_ALPHA;
    case 7: return GL_DST_ALPHA;
    case 8: return GL_ONE_MINUS_DST_ALPHA;
    case 9: return GL_DST_COLOR;
    case 10: return GL_ONE_MINUS_DST_COLOR;
    case 11: return GL_SRC_ALPHA_SATURATE;
    case 12: return source ? GL_SRC_ALPHA : GL_ONE_MINUS_SRC_ALPHA;  // both source alpha
    case 13: return source ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;  // both inverse source alpha
    case 14: return GL_CONSTANT_COLOR;
    case 15: return GL_ONE_MINUS_CONSTANT_COLOR;
    case 16: return GL_SRC_COLOR;
    case 17: return GL_ONE_MINUS_SRC_COLOR;
  }
  return GL_ZERO;
}

GLenum GlCompare(uint32_t v) {
  switch (v) {
    case 1: return GL_NEVER;
    case 2: return GL_LESS;
    case 3: return GL_EQUAL;
    case 4: return GL_LEQUAL;
    case 5: return GL_GREATER;
    case 6: return GL_NOTEQUAL;
    case 7: return GL_GEQUAL;
  }
  return GL_ALWAYS;
}

GLenum GlStencilOp(uint32_t v) {
  switch (v) {
    case 2: return GL_ZERO;
    case 3: return GL_REPLACE;
    case 4: return GL_INCR;
    case 5: return GL_DECR;
    case 6: return GL_INVERT;
    case 7: return GL_INCR_WRAP;
    case 8: return GL_DECR_WRAP;
  }
  return GL_KEEP;
}

GlFormat FormatOf(TextureFormat f) {
  switch (f) {
    case TextureFormat::A4R4G4B4: return {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2};
    case TextureFormat::R16F: return {GL_R16F, GL_RED, GL_HALF_FLOAT, 2};
    case TextureFormat::R32F: return {GL_R32F, GL_RED, GL_FLOAT, 4};
    case TextureFormat::A8R8G8B8: break;
  }
  return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4};
}

float FloatBits(uint32_t v) {
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}

void Multiply(const float* a, const float* b, float* out) {
  float r[16];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r[i * 4 + j] = a[i * 4 + 0] * b[0 * 4 + j] + a[i * 4 + 1] * b[1 * 4 + j] + a[i * 4 + 2] * b[2 * 4 + j] +
                     a[i * 4 + 3] * b[3 * 4 + j];
  std::memcpy(out, r, sizeof r);
}

void ClearGlErrors() {
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace kv::gfx::gl
