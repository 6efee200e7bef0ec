// The OpenGL 3.3 core device (internal to platform/gfx).
//
// Every colour target is a framebuffer object, the back buffer included
// (Present blits it to the window), and clip y is negated while drawing, so
// row 0 of every target and texture is the top row. Winding is swapped to
// match. Clip depth arrives as 0..1 and is mapped to -1..1 in the uploaded
// matrix; the half-pixel projection shift the caller reports is removed
// there too.
#pragma once
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/gfx_device.h"
#include "platform/gfx/gl_context.h"
#include "platform/gfx/gl_enums.h"
#include "platform/gfx/gl_ffp_program.h"

namespace kv::gfx::gl {

struct GlTexture : Texture {
  TextureDesc desc;
  GLuint tex = 0;
  GLuint fbo = 0;    // render targets: colour + depth-stencil
  GLuint depth = 0;  // render targets made with one: D24S8 renderbuffer
  bool backBuffer = false;
  // A multisampled back buffer draws into its own framebuffer (colour and
  // depth-stencil renderbuffers of `samples` samples) and is resolved into
  // the texture above before anything reads it.
  int samples = 0;
  GLuint msFbo = 0, msColour = 0, msDepth = 0;
  bool unresolved = false;  // drawn to since the last resolve
};

// One buffer object of a dynamic vertex buffer.
struct GlBufferStorage {
  GLuint vbo = 0;
  uint8_t* map = nullptr;  // persistent, coherent mapping; null: written through the shadow
  uint64_t frame = 0;      // the last frame that drew from it (0: none)
};

// A vertex buffer. A static one is one buffer object written through the
// shadow and uploaded when drawn. A dynamic one owns a set of equal buffer
// objects ("storages") and draws from one at a time: a discarding lock moves
// on to a storage no unfinished frame draws from, making a new one while the
// set is small, so storage is never orphaned, reallocated or zeroed while
// the game runs (unless one frame asks for more than the set may hold).
// With persistent mapping the caller writes straight into
// the storage; without it the writes go to the shadow and are uploaded into
// the storage when drawn.
struct GlVertexBuffer : VertexBuffer {
  GLuint vbo = 0;  // the buffer object drawn from
  size_t size = 0;
  bool dynamic = false;
  bool locked = false;
  std::vector<uint8_t> shadow;  // what the caller wrote; uploaded when drawn (no mapping)
  size_t dirtyLo = 0, dirtyHi = 0;
  std::vector<GlBufferStorage> storages;  // dynamic buffers
  size_t current = 0;
};
// The storages of one dynamic buffer grow to at most this many, of at most
// this many bytes together (but always to three); past that a discard
// retires the oldest storage to the driver and makes a fresh one.
constexpr size_t kDynamicStorageCount = 256;
constexpr size_t kDynamicStorageBytes = size_t{64} << 20;
// Quads one indexed draw covers (16-bit indices, 4 vertices a quad).
constexpr int kQuadsPerIndexedDraw = 16384;

struct GlVertexLayout : VertexLayout {
  std::vector<VertexElement> elements;
  int stride = 0;
};

// A user program: the linked GL program and its reflected uniforms.
struct GlShaderProgram : ShaderProgram {
  GLuint program = 0;
  std::vector<ShaderUniform> uniforms;
  std::vector<GLint> locations;
  std::vector<GLenum> types;
  GLint clipAdjust = -1;  // the device's own clip-space adjustment (see gl_device_shaders.cpp)
  float clipX = 0, clipY = 0;
  bool clipValid = false;
};

struct Attrib {
  GLuint location;
  GLint size;
  GLenum type;
  GLboolean normalized;
  int offset;
};

struct GlLayout {
  std::vector<Attrib> attribs;
  int stride = 0;
  bool hasColour = false;
};

enum Dirty : uint32_t {
  kDirtyDepth = 1,
  kDirtyBlend = 2,
  kDirtyCull = 4,
  kDirtyFill = 8,
  kDirtyColourMask = 16,
  kDirtyStencil = 32,
  kDirtyUniforms = 64,
  kDirtyMatrices = 128,
  kDirtyLights = 256,
  kDirtyAll = 0xFFFFFFFF,
};

class GlDevice final : public Device {
 public:
  explicit GlDevice(std::unique_ptr<GlContext> context) : context_(std::move(context)) {}
  ~GlDevice() override;
  bool Init(const GlDeviceOptions& options, std::string* error);
  const DeviceCaps& Caps() const override { return caps_; }
  std::string Description() const override { return description_; }
  void BeginScene() override {}
  void EndScene() override;
  bool Present() override;
  bool Reset(const PresentParams& params) override;
  bool GetRasterStatus(bool* inVBlank) override;
  void SetRenderState(RenderState state, uint32_t value) override;
  void SetSamplerState(int stage, SamplerState state, uint32_t value) override;
  void SetTextureStageModulate(bool modulate) override;
  void SetTransform(TransformType type, const float m[16]) override;
  void SetProjectionShift(float dx, float dy) override;
  void SetLight(int index, const Light& light) override;
  void LightEnable(int index, bool on) override;
  void SetViewport(const Viewport& viewport) override;
  Viewport GetViewport() const override { return viewport_; }
  GlTexture* CreateTexture(const TextureDesc& desc) override;
  void ReleaseTexture(Texture* in) override;
  TextureDesc GetTextureDesc(const Texture* t) const override;
  bool UpdateTexture(Texture* in, int level, int x, int y, int w, int h, const void* pixels, int pitch) override;
  void SetTexture(int stage, Texture* in) override;
  GlTexture* BackBuffer() override { return &backBuffer_; }
  bool SetRenderTarget(int index, Texture* in) override;
  GlTexture* GetRenderTarget(int index) override { return index >= 0 && index < 4 ? targets_[index] : nullptr; }
  bool SetDepthStencil(Texture* in) override;
  GlTexture* GetDepthStencil() override { return depthOwner_; }
  bool ReadPixels(Texture* in, int x, int y, int w, int h, void* out, int pitch) override;
  bool StretchRect(Texture* sourceIn, const Rect& s, Texture* destIn, const Rect& d, bool linear) override;
  void Resolve(Texture*) override {}
  void Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) override;
  GlVertexBuffer* CreateVertexBuffer(size_t bytes, bool dynamic) override;
  void ReleaseVertexBuffer(VertexBuffer* in) override;
  void* LockVertexBuffer(VertexBuffer* in, size_t offset, size_t bytes, uint32_t flags) override;
  bool UnlockVertexBuffer(VertexBuffer* in) override;
  GlVertexLayout* CreateVertexLayout(const VertexElement* elements, int count, int stride) override;
  void ReleaseVertexLayout(VertexLayout* in) override;
  void SetFVF(uint32_t fvf) override;
  void SetVertexLayout(VertexLayout* in) override;
  void SetStreamSource(VertexBuffer* in, size_t byteOffset, int stride) override;
  void DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount) override;
  void DrawPrimitiveUP(PrimitiveType type, int primitiveCount, const void* vertices, int stride) override;
  void DrawIndexedQuads(int startVertex, int quadCount) override;
  GlShaderProgram* CreateShaderProgram(const ShaderProgramDesc& desc, ShaderError* error) override;
  void ReleaseShaderProgram(ShaderProgram* program) override;
  std::vector<ShaderUniform> GetShaderUniforms(const ShaderProgram* program) const override;
  void SetShaderProgram(ShaderProgram* program) override;
  GlShaderProgram* GetShaderProgram() const override { return userProgram_; }
  bool SetShaderUniform(int index, const double* values, int count) override;

 private:
  void UseProgram(GLuint program);
  void ApplyUserProgram();
  void SetDefaultStates();
  uint32_t RS(RenderState s) const { return rs_[static_cast<uint32_t>(s)]; }
  void ApplySampler(int stage);
  bool CreateGlObjects(GlTexture* t);
  void DestroyGlObjects(GlTexture* t);
  void Destroy(GlTexture* t);
  bool ResizeBackBuffer(int w, int h, int samples);
  // Copies a multisampled back buffer's samples into its texture.
  void ResolveBackBuffer();
  void BindVbo(GLuint vbo);
  void BindForRead(GlTexture* source);
  void UploadRange(GlVertexBuffer* b, size_t from, size_t to);
  bool AddStorage(GlVertexBuffer* b);
  void DeleteStorage(GlBufferStorage& s);
  void UseStorage(GlVertexBuffer* b, size_t index);
  void MoveToFreeStorage(GlVertexBuffer* b);
  bool StorageFree(const GlBufferStorage& s);
  uint64_t CompletedFrame();
  void FenceFrame();
  void WaitForFrame(uint64_t frame);
  void MarkStreamDrawn();
  void DestroyVertexBuffer(GlVertexBuffer* b);
  void ApplyFramebuffer();
  void ApplyViewport();
  void ApplyRenderStates();
  const FfpProgram* ProgramFor(uint32_t features, std::string* error);
  uint32_t CurrentFeatures() const;
  void ApplyProgram();
  const GlLayout& LayoutForFvf(uint32_t fvf);
  const GlLayout& LayoutForDecl(GlVertexLayout* d);
  bool PrepareDraw(GLuint vbo, size_t byteOffset, int stride);
  std::unique_ptr<GlContext> context_;
  DeviceCaps caps_;
  std::string description_;
  std::map<uint32_t, FfpProgram> programs_;
  const FfpProgram* program_ = nullptr;
  uint32_t programFeatures_ = 0;
  GLuint vao_ = 0, upBuffer_ = 0, scratchFbo_ = 0, readFbo_ = 0, drawFbo_ = 0;
  bool persistentBuffers_ = false;  // GL 4.4 buffer storage: dynamic buffers are mapped for good
  GLuint quadIndices_ = 0;          // 0,1,2, 2,3,0, 4,5,6, ... (kQuadsPerIndexedDraw quads)
  // Frames: draws from dynamic storages are stamped with the open frame's
  // number; EndScene closes the frame with a fence (when it drew from any).
  uint64_t frame_ = 1;
  uint64_t completedFrame_ = 0;
  bool frameDrewStorage_ = false;
  struct FrameFence {
    GLsync sync;
    uint64_t frame;
  };
  std::vector<FrameFence> fences_;  // oldest first
  GLuint samplers_[8] = {};
  uint32_t sampler_[8][4] = {};
  uint32_t rs_[256] = {};
  uint32_t dirty_ = kDirtyAll;
  bool modulate_ = true;
  float world_[16], view_[16], projection_[16], worldView_[16];
  float shiftX_ = 0, shiftY_ = 0;
  Light lights_[8];
  bool lightOn_[8] = {};
  Viewport viewport_;
  bool viewportDirty_ = true;
  GlTexture backBuffer_;
  GlTexture* targets_[4] = {};
  GlTexture* depthOwner_ = nullptr;
  GlTexture* bound_[8] = {};
  std::vector<const void*> scratchKey_;
  bool fbDirty_ = true;
  int targetHeight_ = 0;
  std::vector<GlTexture*> textures_;
  std::vector<GlVertexBuffer*> buffers_;
  std::vector<GlVertexLayout*> layouts_;
  std::map<uint32_t, GlLayout> fvfCache_;
  std::map<GlVertexLayout*, GlLayout> declCache_;
  uint32_t fvf_ = 0;
  GlVertexLayout* currentLayout_ = nullptr;
  GlVertexBuffer* stream_ = nullptr;
  size_t streamOffset_ = 0;
  int streamStride_ = 0;
  GLuint boundVbo_ = 0;
  bool attribsValid_ = false;
  uint32_t enabledAttribs_ = 0;
  bool currentHasNormals_ = false;
  std::vector<GlShaderProgram*> userPrograms_;
  GlShaderProgram* userProgram_ = nullptr;
  GLuint usedProgram_ = 0;
};

}  // namespace kv::gfx::gl
