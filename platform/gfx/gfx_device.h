// The render device the engine draws through: a small, Direct3D-9-shaped
// interface (render states, sampler states, textures and render targets,
// one vertex stream, fixed-function texture stage, fog, lights) with an
// OpenGL 3.3 core implementation and a recording double for tests.
//
// Conventions every implementation keeps:
// - Pixels are 32-bit 0xAARRGGBB words (bytes B, G, R, A in memory), rows
//   top to bottom; render targets and textures are both top-row-first.
// - Vertex colours are 0xAARRGGBB words (bytes B, G, R, A).
// - Matrices are row-major for row vectors (v' = v x M), clip depth 0..1.
// - Render-state and sampler-state numbers and values use the classic
//   fixed-function numbering (blend 1..17, compare 1..8, cull 1..3 ...).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/gfx_shader.h"

struct SDL_Window;

namespace kv::gfx {

// Render states understood by the device (values are the classic numbers).
enum class RenderState : uint32_t {
  ZEnable = 7,
  FillMode = 8,
  ShadeMode = 9,
  ZWriteEnable = 14,
  AlphaTestEnable = 15,
  SrcBlend = 19,
  DestBlend = 20,
  CullMode = 22,
  ZFunc = 23,
  AlphaRef = 24,
  AlphaFunc = 25,
  AlphaBlendEnable = 27,
  FogEnable = 28,
  FogColor = 34,
  FogTableMode = 35,
  FogStart = 36,  // float bits
  FogEnd = 37,    // float bits
  RangeFogEnable = 48,
  StencilEnable = 52,
  StencilFail = 53,
  StencilZFail = 54,
  StencilPass = 55,
  StencilFunc = 56,
  StencilRef = 57,
  StencilMask = 58,
  StencilWriteMask = 59,
  Lighting = 137,
  Ambient = 139,
  FogVertexMode = 140,
  NormalizeNormals = 143,
  ColorWriteEnable = 168,
};

enum class SamplerState : uint32_t { AddressU = 1, AddressV = 2, MagFilter = 5, MinFilter = 6 };

// Sampler values.
constexpr uint32_t kAddressWrap = 1, kAddressClamp = 3;
constexpr uint32_t kFilterPoint = 1, kFilterLinear = 2;

enum class PrimitiveType : int {
  PointList = 1,
  LineList = 2,
  LineStrip = 3,
  TriangleList = 4,
  TriangleStrip = 5,
  TriangleFan = 6,
};

// Number of vertices needed for a primitive count, and back.
int PrimitiveCountFor(PrimitiveType type, int vertexCount);

enum class TextureFormat : int {
  A8R8G8B8,  // 32-bit BGRA bytes
  A4R4G4B4,  // 16-bit, 4 bits each
  R16F,
  R32F,
};

struct TextureDesc {
  int width = 0;
  int height = 0;
  int levels = 1;
  TextureFormat format = TextureFormat::A8R8G8B8;
  bool renderTarget = false;  // usable as a colour target
  bool depthStencil = true;   // render targets: with a depth-stencil buffer of their own
};

// Opaque device objects. A texture made as a render target also owns a
// 24-bit depth / 8-bit stencil buffer unless made without one. The back buffer is a device-owned
// texture object (BackBuffer()) that can be bound and read but not sampled.
struct Texture {
  virtual ~Texture() = default;
};
struct VertexBuffer {
  virtual ~VertexBuffer() = default;
};
struct VertexLayout {
  virtual ~VertexLayout() = default;
};

// Element of a vertex layout (a vertex declaration).
enum class VertexElementType : int { Float1, Float2, Float3, Float4, Colour, UByte4 };
enum class VertexUsage : int {
  Position,
  BlendWeight,
  BlendIndices,
  Normal,
  PointSize,
  TexCoord,
  Tangent,
  Binormal,
  TessFactor,
  PositionT,
  Colour,
  Fog,
  Depth,
  Sample,
};
struct VertexElement {
  int offset = 0;
  VertexElementType type = VertexElementType::Float3;
  VertexUsage usage = VertexUsage::Position;
  int usageIndex = 0;
};

// Flexible-vertex-format bits understood by SetFVF.
constexpr uint32_t kFvfXyz = 0x2, kFvfXyzRhw = 0x4, kFvfNormal = 0x10, kFvfDiffuse = 0x40, kFvfTex1 = 0x100;

// Lock flags of vertex buffers. Discard: the old contents are not needed
// (draws already made from them still see them; a dynamic buffer moves on
// to storage the device is no longer drawing from). No-overwrite: the caller
// writes only where no draw made so far reads.
enum LockFlags : uint32_t { kLockNone = 0, kLockDiscard = 1, kLockNoOverwrite = 2 };
enum ClearFlags : uint32_t { kClearTarget = 1, kClearZBuffer = 2, kClearStencil = 4 };
enum class TransformType : int { World = 0, View = 1, Projection = 2 };

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;
  float minZ = 0.0f, maxZ = 1.0f;
};

struct Light {
  int type = 3;  // 1 point, 2 spot (treated as point), 3 directional
  float diffuse[4] = {1, 1, 1, 1};
  float position[3] = {0, 0, 0};
  float direction[3] = {0, 0, 1};
  float range = 0;
  float attenuation0 = 1, attenuation1 = 0, attenuation2 = 0;
};

struct DeviceCaps {
  int maxTextureWidth = 0;   // 0 when unknown
  int maxTextureHeight = 0;  // 0 when unknown
  int simultaneousRenderTargets = 1;
  int maxMultiSample = 0;  // most samples a multisampled back buffer may have (0: none)
  bool tableFog = true;
  bool vertexFog = true;
  uint32_t vertexShaderVersion = 0x0300;
  uint32_t pixelShaderVersion = 0x0300;
};

struct PresentParams {
  int backBufferWidth = 640;
  int backBufferHeight = 480;
  bool windowed = true;
  bool vsync = false;
  int multiSample = 0;  // samples of the back buffer (0 or 1: none); a reset fails when it cannot be had
};

// The device. Every method runs on the thread that made the device.
class Device {
 public:
  virtual ~Device() = default;

  virtual const DeviceCaps& Caps() const = 0;
  virtual std::string Description() const = 0;  // adapter / renderer text

  // Frame.
  virtual void BeginScene() = 0;
  virtual void EndScene() = 0;
  virtual bool Present() = 0;
  virtual bool Reset(const PresentParams& params) = 0;  // resize, vsync
  // False when the device cannot report the raster position.
  virtual bool GetRasterStatus(bool* inVBlank) = 0;

  // State.
  virtual void SetRenderState(RenderState state, uint32_t value) = 0;
  virtual void SetSamplerState(int stage, SamplerState state, uint32_t value) = 0;
  virtual void SetTextureStageModulate(bool modulate) = 0;  // stage 0: modulate or select texture
  virtual void SetTransform(TransformType type, const float m[16]) = 0;
  // The clip-space shift (times w) the caller folded into its projection
  // for half-pixel alignment; the device removes it again before use.
  virtual void SetProjectionShift(float dx, float dy) = 0;
  virtual void SetLight(int index, const Light& light) = 0;
  virtual void LightEnable(int index, bool on) = 0;
  virtual void SetViewport(const Viewport& viewport) = 0;
  virtual Viewport GetViewport() const = 0;

  // Textures and targets.
  virtual Texture* CreateTexture(const TextureDesc& desc) = 0;
  virtual void ReleaseTexture(Texture* texture) = 0;
  virtual TextureDesc GetTextureDesc(const Texture* texture) const = 0;
  // Writes a rectangle of level `level`; pixels are rows of `pitch` bytes.
  virtual bool UpdateTexture(Texture* texture, int level, int x, int y, int w, int h, const void* pixels,
                             int pitch) = 0;
  virtual void SetTexture(int stage, Texture* texture) = 0;
  virtual Texture* BackBuffer() = 0;
  // index 0: nullptr binds the back buffer; other indices: nullptr unbinds.
  virtual bool SetRenderTarget(int index, Texture* target) = 0;
  virtual Texture* GetRenderTarget(int index) = 0;
  // Binds the depth-stencil buffer owned by a render target (or the back
  // buffer's); nullptr binds none.
  virtual bool SetDepthStencil(Texture* owner) = 0;
  virtual Texture* GetDepthStencil() = 0;
  // Reads a rectangle of a render target or texture as 0xAARRGGBB rows.
  virtual bool ReadPixels(Texture* source, int x, int y, int w, int h, void* out, int pitch) = 0;
  // Copies (and scales) a rectangle between targets, textures or the back buffer.
  virtual bool StretchRect(Texture* source, const Rect& sourceRect, Texture* dest, const Rect& destRect,
                           bool linear) = 0;
  // Makes the target's latest drawing visible to sampling (no-op without multisampling).
  virtual void Resolve(Texture* target) = 0;
  // Clears the bound targets within the viewport.
  virtual void Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) = 0;

  // Vertices.
  virtual VertexBuffer* CreateVertexBuffer(size_t bytes, bool dynamic) = 0;
  virtual void ReleaseVertexBuffer(VertexBuffer* buffer) = 0;
  virtual void* LockVertexBuffer(VertexBuffer* buffer, size_t offset, size_t bytes, uint32_t flags) = 0;
  virtual bool UnlockVertexBuffer(VertexBuffer* buffer) = 0;
  virtual VertexLayout* CreateVertexLayout(const VertexElement* elements, int count, int stride) = 0;
  virtual void ReleaseVertexLayout(VertexLayout* layout) = 0;
  virtual void SetFVF(uint32_t fvf) = 0;
  virtual void SetVertexLayout(VertexLayout* layout) = 0;
  virtual void SetStreamSource(VertexBuffer* buffer, size_t byteOffset, int stride) = 0;
  virtual void DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount) = 0;
  virtual void DrawPrimitiveUP(PrimitiveType type, int primitiveCount, const void* vertices, int stride) = 0;
  // Quads of four vertices each (top-left, top-right, bottom-right,
  // bottom-left) from the stream, drawn as the triangles (0, 1, 2) and
  // (2, 3, 0) of each quad through an index list the device keeps: the same
  // triangles, in the same order, as a triangle list of six vertices a quad.
  virtual void DrawIndexedQuads(int startVertex, int quadCount) = 0;

  // User shader programs (see gfx_shader.h). Creation compiles and links
  // the texts; on failure it returns nullptr with the log and the failing
  // stage in `error` (warnings never fail a program).
  virtual ShaderProgram* CreateShaderProgram(const ShaderProgramDesc& desc, ShaderError* error) = 0;
  virtual void ReleaseShaderProgram(ShaderProgram* program) = 0;
  // The program's active uniforms; a uniform handle is an index into them.
  virtual std::vector<ShaderUniform> GetShaderUniforms(const ShaderProgram* program) const = 0;
  // Draws go through the program until it is replaced; nullptr returns to
  // the built-in fixed-function pipeline. A program receives the matrices
  // and lights only through its uniforms.
  virtual void SetShaderProgram(ShaderProgram* program) = 0;
  virtual ShaderProgram* GetShaderProgram() const = 0;
  // Uploads to uniform `index` of the current program; false without a
  // program, for a bad index or a sampler.
  virtual bool SetShaderUniform(int index, const double* values, int count) = 0;
};

// Options of the OpenGL device.
struct GlDeviceOptions {
  SDL_Window* window = nullptr;  // made with SDL_WINDOW_OPENGL; nullptr = EGL surfaceless
  PresentParams present;
  // Dynamic vertex buffers are mapped for good where the driver can (GL 4.4
  // buffer storage); false keeps them on the upload path drivers without it take.
  bool persistentMapping = true;
};

// Makes the OpenGL 3.3 core device; nullptr (with `error` set) on failure.
std::unique_ptr<Device> CreateGlDevice(const GlDeviceOptions& options, std::string* error);

}  // namespace kv::gfx
