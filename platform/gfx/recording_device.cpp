#include "platform/gfx/recording_device.h"

#include <algorithm>
#include <cstring>

namespace kv::gfx {
namespace {

struct RecTexture : Texture {
  TextureDesc desc;
  std::vector<uint32_t> pixels;  // level 0, 32-bit words (16-bit formats widened)
};

struct RecBuffer : VertexBuffer {
  std::vector<uint8_t> data;
  bool locked = false;
};

struct RecLayout : VertexLayout {
  std::vector<VertexElement> elements;
  int stride = 0;
};

int VerticesFor(PrimitiveType t, int prims) {
  switch (t) {
    case PrimitiveType::PointList: return prims;
    case PrimitiveType::LineList: return prims * 2;
    case PrimitiveType::LineStrip: return prims + 1;
    case PrimitiveType::TriangleList: return prims * 3;
    default: return prims + 2;
  }
}
RecTexture* R(Texture* t) { return static_cast<RecTexture*>(t); }
const RecTexture* R(const Texture* t) { return static_cast<const RecTexture*>(t); }
RecBuffer* R(VertexBuffer* b) { return static_cast<RecBuffer*>(b); }
const RecLayout* R(const VertexLayout* l) { return static_cast<const RecLayout*>(l); }

}  // namespace

RecordingDevice::RecordingDevice() {
  caps.maxTextureWidth = caps.maxTextureHeight = 8192;
  caps.simultaneousRenderTargets = 4;
  caps.maxMultiSample = 8;
  backBuffer_ = new RecTexture;
  R(backBuffer_)->desc = {640, 480, 1, TextureFormat::A8R8G8B8, true};
  R(backBuffer_)->pixels.assign(640 * 480, 0);
  targets_[0] = backBuffer_;
  depth_ = backBuffer_;
  viewport_ = {0, 0, 640, 480, 0, 1};
}

RecordingDevice::~RecordingDevice() {
  delete backBuffer_;
  for (Texture* t : textures_) delete t;
  for (VertexBuffer* b : buffers_) delete b;
  for (VertexLayout* l : layouts_) delete l;
  for (ShaderProgram* p : programs_) delete p;
}

void RecordingDevice::Log(const char* name, int64_t a, int64_t b, int64_t c) { calls.push_back({name, a, b, c}); }

int RecordingDevice::CountOf(const std::string& name) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.name == name; }));
}

int64_t RecordingDevice::LastRenderState(RenderState state) const {
  for (auto it = calls.rbegin(); it != calls.rend(); ++it)
    if (it->name == "SetRenderState" && it->a == static_cast<int64_t>(state)) return it->b;
  return -1;
}

void RecordingDevice::BeginScene() { Log("BeginScene"); }
void RecordingDevice::EndScene() { Log("EndScene"); }
bool RecordingDevice::Present() {
  Log("Present");
  return true;
}
bool RecordingDevice::Reset(const PresentParams& p) {
  Log("Reset", p.backBufferWidth, p.backBufferHeight, p.vsync);
  if (p.multiSample > 1 && p.multiSample > caps.maxMultiSample) return false;  // as a device without them
  R(backBuffer_)->desc.width = p.backBufferWidth;
  R(backBuffer_)->desc.height = p.backBufferHeight;
  R(backBuffer_)->pixels.assign(static_cast<size_t>(p.backBufferWidth) * p.backBufferHeight, 0);
  targets_[0] = backBuffer_;
  for (int i = 1; i < 4; ++i) targets_[i] = nullptr;
  depth_ = backBuffer_;
  viewport_ = {0, 0, p.backBufferWidth, p.backBufferHeight, 0, 1};
  return true;
}
bool RecordingDevice::GetRasterStatus(bool* inVBlank) {
  Log("GetRasterStatus");
  if (inVBlank) *inVBlank = rasterSupported;
  return rasterSupported;
}
void RecordingDevice::SetRenderState(RenderState s, uint32_t v) { Log("SetRenderState", static_cast<int64_t>(s), v); }
void RecordingDevice::SetSamplerState(int stage, SamplerState s, uint32_t v) {
  Log("SetSamplerState", stage, static_cast<int64_t>(s), v);
}
void RecordingDevice::SetTextureStageModulate(bool m) { Log("SetTextureStageModulate", m); }
void RecordingDevice::SetTransform(TransformType t, const float*) { Log("SetTransform", static_cast<int64_t>(t)); }
void RecordingDevice::SetProjectionShift(float, float) { Log("SetProjectionShift"); }
void RecordingDevice::SetLight(int i, const Light& l) {
  Log("SetLight", i);
  if (i >= 0 && i < 8) lights[i] = l;
}
void RecordingDevice::LightEnable(int i, bool on) {
  Log("LightEnable", i, on);
  if (i >= 0 && i < 8) lightsOn[i] = on;
}
void RecordingDevice::SetViewport(const Viewport& v) {
  Log("SetViewport", v.x, v.y, (static_cast<int64_t>(v.width) << 32) | static_cast<uint32_t>(v.height));
  viewport_ = v;
}

Texture* RecordingDevice::CreateTexture(const TextureDesc& desc) {
  Log("CreateTexture", desc.width, desc.height, desc.renderTarget);
  if (desc.width <= 0 || desc.height <= 0 || desc.width > caps.maxTextureWidth || desc.height > caps.maxTextureHeight)
    return nullptr;
  auto* t = new RecTexture;
  t->desc = desc;
  R(t)->pixels.assign(static_cast<size_t>(desc.width) * desc.height, 0);
  ++liveTextures_;
  textures_.insert(t);
  return t;
}

void RecordingDevice::ReleaseTexture(Texture* t) {
  Log("ReleaseTexture");
  if (!t || t == backBuffer_ || !textures_.erase(t)) return;
  for (int i = 0; i < 4; ++i)
    if (targets_[i] == t) targets_[i] = i == 0 ? backBuffer_ : nullptr;
  if (depth_ == t) depth_ = backBuffer_;
  --liveTextures_;
  delete t;
}

TextureDesc RecordingDevice::GetTextureDesc(const Texture* t) const { return t ? R(t)->desc : TextureDesc{}; }

bool RecordingDevice::UpdateTexture(Texture* t, int level, int x, int y, int w, int h, const void* pixels, int pitch) {
  Log("UpdateTexture", x, y, (static_cast<int64_t>(w) << 32) | static_cast<uint32_t>(h));
  if (!t || !pixels || level != 0 || x < 0 || y < 0 || x + w > R(t)->desc.width || y + h > R(t)->desc.height) return level > 0;
  const auto* src = static_cast<const uint8_t*>(pixels);
  bool wide = R(t)->desc.format == TextureFormat::A8R8G8B8 || R(t)->desc.format == TextureFormat::R32F;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      uint32_t v = 0;
      if (wide) std::memcpy(&v, src + static_cast<size_t>(r) * pitch + c * 4, 4);
      else {
        uint16_t s;
        std::memcpy(&s, src + static_cast<size_t>(r) * pitch + c * 2, 2);
        v = s;
      }
      R(t)->pixels[static_cast<size_t>(y + r) * R(t)->desc.width + x + c] = v;
    }
  return true;
}

void RecordingDevice::SetTexture(int stage, Texture* t) { Log("SetTexture", stage, reinterpret_cast<intptr_t>(t)); }

bool RecordingDevice::SetRenderTarget(int index, Texture* t) {
  Log("SetRenderTarget", index, reinterpret_cast<intptr_t>(t));
  if (index < 0 || index >= caps.simultaneousRenderTargets) return false;
  targets_[index] = (index == 0 && !t) ? backBuffer_ : t;
  if (index == 0) viewport_ = {0, 0, R(targets_[0])->desc.width, R(targets_[0])->desc.height, 0, 1};
  return true;
}
Texture* RecordingDevice::GetRenderTarget(int index) { return index >= 0 && index < 4 ? targets_[index] : nullptr; }
bool RecordingDevice::SetDepthStencil(Texture* owner) {
  Log("SetDepthStencil", reinterpret_cast<intptr_t>(owner));
  // As on OpenGL: a target made without a depth buffer lends none.
  if (owner && owner != backBuffer_ && !R(owner)->desc.depthStencil) return false;
  depth_ = owner;
  return true;
}

bool RecordingDevice::ReadPixels(Texture* s, int x, int y, int w, int h, void* out, int pitch) {
  Log("ReadPixels", x, y, (static_cast<int64_t>(w) << 32) | static_cast<uint32_t>(h));
  if (!s || !out || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > R(s)->desc.width || y + h > R(s)->desc.height) return false;
  for (int r = 0; r < h; ++r)
    std::memcpy(static_cast<uint8_t*>(out) + static_cast<size_t>(r) * pitch,
                &R(s)->pixels[static_cast<size_t>(y + r) * R(s)->desc.width + x], static_cast<size_t>(w) * 4);
  return true;
}

bool RecordingDevice::StretchRect(Texture* s, const Rect& sr, Texture* d, const Rect& dr, bool linear) {
  Log("StretchRect", sr.right - sr.left, sr.bottom - sr.top, linear);
  if (!s || !d) return false;
  int dw = dr.right - dr.left, dh = dr.bottom - dr.top, sw = sr.right - sr.left, sh = sr.bottom - sr.top;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return false;
  for (int r = 0; r < dh; ++r)
    for (int c = 0; c < dw; ++c) {
      int sx = sr.left + c * sw / dw, sy = sr.top + r * sh / dh;
      int tx = dr.left + c, ty = dr.top + r;
      if (sx < 0 || sy < 0 || sx >= R(s)->desc.width || sy >= R(s)->desc.height) continue;
      if (tx < 0 || ty < 0 || tx >= R(d)->desc.width || ty >= R(d)->desc.height) continue;
      R(d)->pixels[static_cast<size_t>(ty) * R(d)->desc.width + tx] = R(s)->pixels[static_cast<size_t>(sy) * R(s)->desc.width + sx];
    }
  return true;
}

void RecordingDevice::Resolve(Texture*) { Log("Resolve"); }

void RecordingDevice::Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) {
  Log("Clear", flags, argb, stencil);
  if (!(flags & kClearTarget)) return;
  for (Texture* t : targets_) {
    if (!t) continue;
    for (int r = viewport_.y; r < viewport_.y + viewport_.height && r < R(t)->desc.height; ++r)
      for (int c = viewport_.x; c < viewport_.x + viewport_.width && c < R(t)->desc.width; ++c)
        if (r >= 0 && c >= 0) R(t)->pixels[static_cast<size_t>(r) * R(t)->desc.width + c] = argb;
  }
}

VertexBuffer* RecordingDevice::CreateVertexBuffer(size_t bytes, bool dynamic) {
  Log("CreateVertexBuffer", static_cast<int64_t>(bytes), dynamic);
  if (refuseVertexBuffers) return nullptr;
  auto* b = new RecBuffer;
  R(b)->data.resize(bytes);
  ++liveBuffers_;
  buffers_.insert(b);
  return b;
}
void RecordingDevice::ReleaseVertexBuffer(VertexBuffer* b) {
  Log("ReleaseVertexBuffer");
  if (!b || !buffers_.erase(b)) return;
  if (stream_ == b) stream_ = nullptr;
  --liveBuffers_;
  delete b;
}
void* RecordingDevice::LockVertexBuffer(VertexBuffer* b, size_t offset, size_t bytes, uint32_t flags) {
  Log("LockVertexBuffer", static_cast<int64_t>(offset), static_cast<int64_t>(bytes), flags);
  if (!b || R(b)->locked || offset > R(b)->data.size()) return nullptr;
  R(b)->locked = true;
  return R(b)->data.data() + offset;
}
bool RecordingDevice::UnlockVertexBuffer(VertexBuffer* b) {
  Log("UnlockVertexBuffer");
  if (!b || !R(b)->locked) return false;
  R(b)->locked = false;
  return true;
}
VertexLayout* RecordingDevice::CreateVertexLayout(const VertexElement* e, int count, int stride) {
  Log("CreateVertexLayout", count, stride);
  auto* l = new RecLayout;
  l->elements.assign(e, e + count);
  l->stride = stride;
  layouts_.insert(l);
  return l;
}
std::vector<VertexElement> RecordingDevice::ElementsOf(const VertexLayout* l) {
  return l ? R(l)->elements : std::vector<VertexElement>{};
}

void RecordingDevice::ReleaseVertexLayout(VertexLayout* l) {
  Log("ReleaseVertexLayout");
  if (layouts_.erase(l)) delete l;
}
void RecordingDevice::SetFVF(uint32_t fvf) { Log("SetFVF", fvf); }
void RecordingDevice::SetVertexLayout(VertexLayout* l) { Log("SetVertexLayout", reinterpret_cast<intptr_t>(l)); }
void RecordingDevice::SetStreamSource(VertexBuffer* b, size_t off, int stride) {
  Log("SetStreamSource", reinterpret_cast<intptr_t>(b), static_cast<int64_t>(off), stride);
  stream_ = b;
  streamOffset_ = off;
  streamStride_ = stride;
}
void RecordingDevice::DrawPrimitive(PrimitiveType type, int start, int prims) {
  Log("DrawPrimitive", static_cast<int64_t>(type), start, prims);
  lastVertexCount = VerticesFor(type, prims);
  lastStride = streamStride_;
  lastVertices.clear();
  if (stream_) {
    size_t from = streamOffset_ + static_cast<size_t>(start) * streamStride_;
    size_t n = static_cast<size_t>(lastVertexCount) * streamStride_;
    if (from + n <= R(stream_)->data.size()) lastVertices.assign(R(stream_)->data.begin() + from, R(stream_)->data.begin() + from + n);
  }
}
void RecordingDevice::DrawIndexedQuads(int start, int quads) {
  Log("DrawIndexedQuads", start, quads);
  lastVertexCount = quads > 0 ? quads * 6 : 0;
  lastStride = streamStride_;
  lastVertices.clear();
  if (!stream_ || quads <= 0) return;
  const size_t stride = static_cast<size_t>(streamStride_);
  const size_t from = streamOffset_ + static_cast<size_t>(start) * stride;
  if (from + static_cast<size_t>(quads) * 4 * stride > R(stream_)->data.size()) return;
  static const int kCorners[6] = {0, 1, 2, 2, 3, 0};
  for (int q = 0; q < quads; ++q)
    for (int corner : kCorners) {
      const size_t at = from + (static_cast<size_t>(q) * 4 + corner) * stride;
      const auto begin = R(stream_)->data.begin() + static_cast<std::ptrdiff_t>(at);
      lastVertices.insert(lastVertices.end(), begin, begin + static_cast<std::ptrdiff_t>(stride));
    }
}
void RecordingDevice::DrawPrimitiveUP(PrimitiveType type, int prims, const void* v, int stride) {
  Log("DrawPrimitiveUP", static_cast<int64_t>(type), prims, stride);
  lastVertexCount = VerticesFor(type, prims);
  lastStride = stride;
  const auto* p = static_cast<const uint8_t*>(v);
  lastVertices.assign(p, p + static_cast<size_t>(lastVertexCount) * stride);
}

}  // namespace kv::gfx
