// A device double for unit tests: records every call (name and up to three
// integer arguments), counts state changes and draw calls, and keeps real
// pixels for textures and targets (updates, clears, copies and read-back
// work; draws are only recorded).
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/gfx_device.h"

namespace kv::gfx {

class RecordingDevice final : public Device {
 public:
  struct Call {
    std::string name;
    int64_t a = 0, b = 0, c = 0;
  };

  RecordingDevice();
  ~RecordingDevice() override;

  // What tests look at.
  std::vector<Call> calls;
  DeviceCaps caps;
  std::string description = "Recording device";
  bool rasterSupported = false;
  bool refuseVertexBuffers = false;
  int CountOf(const std::string& name) const;
  int DrawCalls() const {
    return CountOf("DrawPrimitive") + CountOf("DrawPrimitiveUP") + CountOf("DrawIndexedQuads");
  }
  int StateCalls() const { return CountOf("SetRenderState") + CountOf("SetSamplerState"); }
  // Value last sent for a render state (or -1 when never sent).
  int64_t LastRenderState(RenderState state) const;
  void ClearLog() { calls.clear(); }
  // Lights as last set.
  Light lights[8];
  bool lightsOn[8] = {};
  // Vertices of the last draw (copied from the stream), for inspection;
  // indexed quads are given as the six vertices a quad of their triangles.
  std::vector<uint8_t> lastVertices;
  int lastVertexCount = 0;
  int lastStride = 0;

  const DeviceCaps& Caps() const override { return caps; }
  std::string Description() const override { return description; }
  void BeginScene() override;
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
  Texture* CreateTexture(const TextureDesc& desc) override;
  void ReleaseTexture(Texture* texture) override;
  TextureDesc GetTextureDesc(const Texture* texture) const override;
  bool UpdateTexture(Texture* texture, int level, int x, int y, int w, int h, const void* pixels, int pitch) override;
  void SetTexture(int stage, Texture* texture) override;
  Texture* BackBuffer() override { return backBuffer_; }
  bool SetRenderTarget(int index, Texture* target) override;
  Texture* GetRenderTarget(int index) override;
  bool SetDepthStencil(Texture* owner) override;
  Texture* GetDepthStencil() override { return depth_; }
  bool ReadPixels(Texture* source, int x, int y, int w, int h, void* out, int pitch) override;
  bool StretchRect(Texture* source, const Rect& sourceRect, Texture* dest, const Rect& destRect, bool linear) override;
  void Resolve(Texture* target) override;
  void Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) override;
  VertexBuffer* CreateVertexBuffer(size_t bytes, bool dynamic) override;
  void ReleaseVertexBuffer(VertexBuffer* buffer) override;
  void* LockVertexBuffer(VertexBuffer* buffer, size_t offset, size_t bytes, uint32_t flags) override;
  bool UnlockVertexBuffer(VertexBuffer* buffer) override;
  VertexLayout* CreateVertexLayout(const VertexElement* elements, int count, int stride) override;
  void ReleaseVertexLayout(VertexLayout* layout) override;
  void SetFVF(uint32_t fvf) override;
  void SetVertexLayout(VertexLayout* layout) override;
  void SetStreamSource(VertexBuffer* buffer, size_t byteOffset, int stride) override;
  void DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount) override;
  void DrawPrimitiveUP(PrimitiveType type, int primitiveCount, const void* vertices, int stride) override;
  void DrawIndexedQuads(int startVertex, int quadCount) override;
  // Programs are not compiled: the uniforms are read from the declarations
  // of both texts ("uniform [precision] type name[size], ...;", sizes may be
  // #define'd numbers), samplers get their stages, and a text holding
  // "#error" fails with the rest of that line as the log. Uploads are kept.
  ShaderProgram* CreateShaderProgram(const ShaderProgramDesc& desc, ShaderError* error) override;
  void ReleaseShaderProgram(ShaderProgram* program) override;
  std::vector<ShaderUniform> GetShaderUniforms(const ShaderProgram* program) const override;
  void SetShaderProgram(ShaderProgram* program) override;
  ShaderProgram* GetShaderProgram() const override { return program_; }
  bool SetShaderUniform(int index, const double* values, int count) override;
  // The values a uniform holds after the uploads so far (elements x values
  // per element, zero where nothing was written).
  std::vector<double> UniformValues(const ShaderProgram* program, int index) const;
  const ShaderProgramDesc* ProgramDesc(const ShaderProgram* program) const;
  int LiveShaderPrograms() const { return static_cast<int>(programs_.size()); }

  int LiveTextures() const { return liveTextures_; }
  static std::vector<VertexElement> ElementsOf(const VertexLayout* layout);
  int LiveVertexBuffers() const { return liveBuffers_; }

 private:
  void Log(const char* name, int64_t a = 0, int64_t b = 0, int64_t c = 0);
  Texture* backBuffer_ = nullptr;
  Texture* targets_[4] = {};
  Texture* depth_ = nullptr;
  Viewport viewport_;
  VertexBuffer* stream_ = nullptr;
  size_t streamOffset_ = 0;
  int streamStride_ = 0;
  int liveTextures_ = 0;
  int liveBuffers_ = 0;
  std::set<Texture*> textures_;  // everything still alive is freed with the device
  std::set<VertexBuffer*> buffers_;
  std::set<VertexLayout*> layouts_;
  std::set<ShaderProgram*> programs_;
  ShaderProgram* program_ = nullptr;
};

}  // namespace kv::gfx
