// N blended 32 x 32 sprites a frame (N = 1k, 10k, 50k) into a 1280 x 720
// target, three ways in the same run:
// - the engine: each sprite through the texture-page draw every sprite,
//   glyph and particle ends in (GR_Texture_DrawEntry), the vertex batch and
//   the OpenGL device;
// - a minimal raw OpenGL loop drawing the same quads (six vertices each, one
//   orphaned buffer, one draw call);
// - LÖVE 11.4 (Debian `love`), one love.graphics.draw per sprite into a
//   canvas, run as a child process (bench/love_sprites); skipped when `love`
//   is not installed.
// Each frame ends with a one-pixel read so the GPU work is inside the time.
// Besides the wall time, `thread_ms` is the CPU time of the thread that
// draws (the main thread: vertex writing, uploads, the driver's vertex work).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_quad.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_transform.h"
#include "platform/gfx/gl_context.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720, kSize = 32;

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

// Sprite positions: a fixed pseudo-random scatter (bench/love_sprites makes
// the same one).
std::vector<float> Positions(int sprites) {
  std::vector<float> p(static_cast<size_t>(sprites) * 2);
  uint32_t s = 12345;
  for (int i = 0; i < sprites; ++i) {
    s = s * 1664525u + 1013904223u;
    p[i * 2] = static_cast<float>(s % (kWidth - kSize));
    s = s * 1664525u + 1013904223u;
    p[i * 2 + 1] = static_cast<float>(s % (kHeight - kSize));
  }
  return p;
}

double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void SetThreadCounter(benchmark::State& state, double totalMs) {
  state.counters["thread_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
}

void BM_EngineSprites(benchmark::State& state) {
  using namespace kv;
  const int sprites = static_cast<int>(state.range(0));
  if (!GR_D3D_Init(nullptr, kWidth, kHeight, kGR_TextureInterpolation) || !GR_Device()) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  std::vector<uint32_t> px = SpritePixels();
  const int index = GR_Texture_Create(kSize, kSize, px.data(), px.size() * 4);
  TexturePageEntry entry;
  entry.sourceWidth = entry.sourceHeight = entry.targetWidth = entry.targetHeight = kSize;
  entry.boundingWidth = entry.boundingHeight = kSize;
  entry.page = static_cast<int16_t>(index);
  DeviceTexture* target = GR_Texture_GetDeviceTexture(GR_Texture_CreateRenderTarget(kWidth, kHeight, true, false, 0));
  std::vector<float> pos = Positions(sprites);
  Matrix44 ortho;
  float m[16] = {2.0f / kWidth, 0, 0, 0, 0, -2.0f / kHeight, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
  std::memcpy(ortho.m, m, sizeof m);
  GR_ResetDrawCallCount();
  double threadMs = 0;
  for (auto _ : state) {
    const double t0 = ThreadMs();
    Start_Frame();
    GR_D3D_PushTargets();
    GR_D3D_SetRenderTarget(0, target);
    GR_D3D_SetTransform(1, ortho);
    GR_D3D_Clear(0xFF402010, 1.0f, 0, 1);
    GR_SetBlendMode(0);
    for (int i = 0; i < sprites; ++i)
      GR_Texture_DrawEntry(&entry, 0, 0, pos[i * 2], pos[i * 2 + 1], 1, 1, 0, 0xFFFFFF, 1);
    std::vector<uint32_t> one = GR_GetTexturePixels(target, 0, 0, 1, 1);
    benchmark::DoNotOptimize(one.data());
    GR_D3D_PopTargets();
    End_Frame(false);
    threadMs += ThreadMs() - t0;
  }
  SetThreadCounter(state, threadMs);
  state.counters["draw_calls"] = GR_DrawCallCount() / static_cast<double>(state.iterations());
  GR_ResetDrawCallCount();
  GR_Texture_FreeAll();
  GR_D3D_FreeAllTextures();
  GR_D3D_Shutdown();
}
BENCHMARK(BM_EngineSprites)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

GLuint Compile(GLenum kind, const char* src) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  return s;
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

void BM_RawGl(benchmark::State& state) {
  const int sprites = static_cast<int>(state.range(0));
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
  std::vector<float> pos = Positions(sprites);
  std::vector<Vertex> verts(static_cast<size_t>(sprites) * 6);
  const GLsizeiptr bytes = static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex));
  double threadMs = 0;
  for (auto _ : state) {
    const double t0 = ThreadMs();
    glClearColor(0.06f, 0.12f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int i = 0; i < sprites; ++i) WriteQuad(&verts[i * 6], pos[i * 2], pos[i * 2 + 1]);
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, verts.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
    uint32_t one;
    glReadPixels(0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &one);
    benchmark::DoNotOptimize(one);
    threadMs += ThreadMs() - t0;
  }
  SetThreadCounter(state, threadMs);
  glDeleteBuffers(1, &vbo);
  glDeleteVertexArrays(1, &vao);
  glDeleteFramebuffers(1, &fbo);
  glDeleteTextures(1, &colour);
  glDeleteTextures(1, &tex);
  glDeleteProgram(prog);
}
BENCHMARK(BM_RawGl)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Frames LÖVE draws for one size (after ten unmeasured ones): about two
// seconds of drawing at each size on this machine.
int LoveFrames(int sprites) { return sprites <= 1000 ? 400 : sprites <= 10000 ? 60 : 15; }

void BM_Love(benchmark::State& state) {
  const int sprites = static_cast<int>(state.range(0));
  const int frames = static_cast<int>(state.max_iterations);
  const std::string command = "love '" KV_LOVE_SPRITES "' " + std::to_string(sprites) + " " +
                              std::to_string(frames) + " 2>/dev/null";
  FILE* out = popen(command.c_str(), "r");
  std::vector<double> wall, thread;
  if (out) {
    char line[256];
    double w = 0, t = 0;
    while (std::fgets(line, sizeof line, out))
      if (std::sscanf(line, "frame %lf %lf", &w, &t) == 2) {
        wall.push_back(w);
        thread.push_back(t);
      }
    pclose(out);
  }
  if (static_cast<int>(wall.size()) < frames) {
    state.SkipWithError("LÖVE (`love`) did not run: install the Debian package love");
    return;
  }
  size_t i = 0;
  double threadMs = 0;
  for (auto _ : state) {
    state.SetIterationTime(wall[i] * 1e-3);
    threadMs += thread[i];
    ++i;
  }
  SetThreadCounter(state, threadMs);
}
void LoveSizes(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseManualTime();
}
BENCHMARK(BM_Love)->Apply(LoveSizes)->Arg(1000)->Iterations(LoveFrames(1000));
BENCHMARK(BM_Love)->Apply(LoveSizes)->Arg(10000)->Iterations(LoveFrames(10000));
BENCHMARK(BM_Love)->Apply(LoveSizes)->Arg(50000)->Iterations(LoveFrames(50000));

}  // namespace
