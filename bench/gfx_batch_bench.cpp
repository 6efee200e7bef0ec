// 10,000 blended 32 x 32 sprites a frame into a 1280 x 720 target, drawn
// through the engine's vertex batch and device, against a minimal raw
// OpenGL loop drawing the same quads (one orphaned buffer, one draw call).
// Each frame ends with a one-pixel read so the GPU work is inside the time.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstring>
#include <vector>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_transform.h"
#include "platform/gfx/gl_context.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720, kSprites = 10000, kSize = 32;

struct Vertex {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

std::vector<uint32_t> SpritePixels() {
  std::vector<uint32_t> px(kSize * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      int dx = x - 16, dy = y - 16;
      uint32_t a = dx * dx + dy * dy < 225 ? 200u : 0u;
      px[y * kSize + x] = (a << 24) | 0x00FF8040u;
    }
  return px;
}

// Sprite positions: a fixed pseudo-random scatter.
std::vector<float> Positions() {
  std::vector<float> p(kSprites * 2);
  uint32_t s = 12345;
  for (int i = 0; i < kSprites; ++i) {
    s = s * 1664525u + 1013904223u;
    p[i * 2] = static_cast<float>(s % (kWidth - kSize));
    s = s * 1664525u + 1013904223u;
    p[i * 2 + 1] = static_cast<float>(s % (kHeight - kSize));
  }
  return p;
}

inline void WriteQuad(Vertex* v, float x, float y) {
  const float x1 = x + kSize, y1 = y + kSize;
  v[0] = {x, y, 0, 0xFFFFFFFF, 0, 0};
  v[1] = {x1, y, 0, 0xFFFFFFFF, 1, 0};
  v[2] = {x, y1, 0, 0xFFFFFFFF, 0, 1};
  v[3] = v[1];
  v[4] = {x1, y1, 0, 0xFFFFFFFF, 1, 1};
  v[5] = v[2];
}

void BM_EngineBatch(benchmark::State& state) {
  using namespace kv;
  if (!GR_D3D_Init(nullptr, kWidth, kHeight, kGR_TextureInterpolation) || !GR_Device()) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  std::vector<uint32_t> px = SpritePixels();
  int index = GR_Texture_Create(kSize, kSize, px.data(), px.size() * 4);
  DeviceTexture* tex = GR_Texture_GetDeviceTexture(index);
  DeviceTexture* target = GR_Texture_GetDeviceTexture(GR_Texture_CreateRenderTarget(kWidth, kHeight, true, false, 0));
  std::vector<float> pos = Positions();
  Matrix44 ortho;
  float m[16] = {2.0f / kWidth, 0, 0, 0, 0, -2.0f / kHeight, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
  std::memcpy(ortho.m, m, sizeof m);
  for (auto _ : state) {
    Start_Frame();
    GR_D3D_PushTargets();
    GR_D3D_SetRenderTarget(0, target);
    GR_D3D_SetTransform(1, ortho);
    GR_D3D_Clear(0xFF402010, 1.0f, 0, 1);
    GR_SetBlendMode(0);
    for (int i = 0; i < kSprites; ++i)
      WriteQuad(static_cast<Vertex*>(GR_AllocVerts(4, tex, 24, 6)), pos[i * 2], pos[i * 2 + 1]);
    std::vector<uint32_t> one = GR_GetTexturePixels(target, 0, 0, 1, 1);
    benchmark::DoNotOptimize(one.data());
    GR_D3D_PopTargets();
    End_Frame(false);
  }
  state.counters["draw_calls"] = GR_DrawCallCount() / static_cast<double>(state.iterations());
  GR_ResetDrawCallCount();
  GR_Texture_FreeAll();
  GR_D3D_FreeAllTextures();
  GR_D3D_Shutdown();
}
BENCHMARK(BM_EngineBatch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

GLuint Compile(GLenum kind, const char* src) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  return s;
}

void BM_RawGl(benchmark::State& state) {
  std::string error;
  auto context = kv::gfx::GlContext::Create(nullptr, &error);
  if (!context) {
    state.SkipWithError(error.c_str());
    return;
  }
  const char* vs = R"(#version 330 core
layout(location = 0) in vec3 p; layout(location = 2) in vec4 c; layout(location = 3) in vec2 t;
uniform vec2 scale; out vec4 vc; out vec2 vt;
void main() { gl_Position = vec4(p.x * scale.x - 1.0, p.y * scale.y - 1.0, 0.0, 1.0); vc = c; vt = t; })";
  const char* fs = R"(#version 330 core
uniform sampler2D tex; in vec4 vc; in vec2 vt; out vec4 o; void main() { o = texture(tex, vt) * vc; })";
  GLuint prog = glCreateProgram();
  glAttachShader(prog, Compile(GL_VERTEX_SHADER, vs));
  glAttachShader(prog, Compile(GL_FRAGMENT_SHADER, fs));
  glLinkProgram(prog);
  glUseProgram(prog);
  glUniform2f(glGetUniformLocation(prog, "scale"), 2.0f / kWidth, 2.0f / kHeight);
  GLuint tex, fbo, colour, vao, vbo;
  std::vector<uint32_t> px = SpritePixels();
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_BGRA, GL_UNSIGNED_BYTE, px.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glGenTextures(1, &colour);
  glBindTexture(GL_TEXTURE_2D, colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  glBindTexture(GL_TEXTURE_2D, tex);
  glViewport(0, 0, kWidth, kHeight);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(2);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(12));
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(16));
  std::vector<float> pos = Positions();
  std::vector<Vertex> verts(kSprites * 6);
  const GLsizeiptr bytes = static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex));
  for (auto _ : state) {
    glClearColor(0.06f, 0.12f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int i = 0; i < kSprites; ++i) WriteQuad(&verts[i * 6], pos[i * 2], pos[i * 2 + 1]);
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, verts.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
    uint32_t one;
    glReadPixels(0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &one);
    benchmark::DoNotOptimize(one);
  }
  glDeleteBuffers(1, &vbo);
  glDeleteVertexArrays(1, &vao);
  glDeleteFramebuffers(1, &fbo);
  glDeleteTextures(1, &colour);
  glDeleteTextures(1, &tex);
  glDeleteProgram(prog);
}
BENCHMARK(BM_RawGl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
