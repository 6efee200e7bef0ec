// Drawing vector sprites: a frame's display objects (clip layers through
// the stencil), each shape's fill and line triangles with their colour
// transform, optional anti-aliased fringes, gradient and bitmap fills. The
// runs of a display object are built once per frame, scale, colour and
// fringe width and cached; a draw then only rotates and places them.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/core/console.h"
#include "engine/graphics/archive_records.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/matrix.h"
#include "engine/graphics/shader.h"
#include "engine/resources/sprite_record.h"
#include "engine/resources/vector/vector_data.h"
#include "engine/resources/vector/vector_sprite.h"
#include "engine/world/game_builtins.h"

namespace kv {
namespace {

constexpr size_t kMaxPoints = 65536;
constexpr size_t kMaxCacheEntries = 512;
constexpr size_t kMaxShapeClips = 4096;
constexpr uint32_t kCmpAlways = 8, kCmpEqual = 3;
constexpr uint32_t kOpKeep = 1, kOpIncrement = 7, kOpDecrement = 8;
constexpr uint32_t kAddressWrap = 1, kAddressClamp = 3;
constexpr int kStates[6] = {kRS_StencilRef, kRS_StencilEnable,        kRS_StencilFunc,
                            kRS_StencilPass, kRS_ColourWriteEnable, kRS_ZWriteEnable};

// The six stencil and write states and stage 0's addressing.
struct SavedStates {
  uint32_t rs[6] = {};
  uint32_t addressU = 0, addressV = 0;
  void SaveRender() {
    for (int i = 0; i < 6; ++i) rs[i] = RenderStates().GetRenderState(kStates[i]);
  }
  void RestoreRender() const {
    for (int i = 0; i < 6; ++i) RenderStates().SetRenderState(kStates[i], rs[i]);
  }
  void SaveSampler() {
    addressU = RenderStates().GetSamplerState(0, kSS_AddressU);
    addressV = RenderStates().GetSamplerState(0, kSS_AddressV);
  }
  void RestoreSampler() const {
    RenderStates().SetSamplerState(0, kSS_AddressU, addressU);
    RenderStates().SetSamplerState(0, kSS_AddressV, addressV);
  }
  uint32_t Saved(int state) const {
    for (int i = 0; i < 6; ++i)
      if (kStates[i] == state) return rs[i];
    return 0;
  }
};

void SetState(int state, uint32_t value) { RenderStates().SetRenderState(state, value); }

// Stencil set-up of a clip layer being drawn (or undrawn), and of what follows it.
void BeginClip(uint32_t op) {
  SetState(kRS_StencilEnable, 1);
  SetState(kRS_StencilFunc, kCmpAlways);
  SetState(kRS_StencilPass, op);
  SetState(kRS_ColourWriteEnable, 0);
  SetState(kRS_ZWriteEnable, 0);
}
void AfterClip(const SavedStates& saved, size_t active) {
  SetState(kRS_StencilRef, static_cast<uint32_t>(active));
  SetState(kRS_StencilFunc, kCmpEqual);
  SetState(kRS_StencilPass, kOpKeep);
  SetState(kRS_ColourWriteEnable, saved.Saved(kRS_ColourWriteEnable));
  SetState(kRS_ZWriteEnable, saved.Saved(kRS_ZWriteEnable));
}

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  double a = 1, c = 0, tx = 0, b = 0, d = 1, ty = 0;
  void Apply(float x, float y, float* ox, float* oy) const {
    *ox = static_cast<float>(a * x + c * y + tx);
    *oy = static_cast<float>(b * x + d * y + ty);
  }
  void Linear(float x, float y, float* ox, float* oy) const {
    *ox = static_cast<float>(a * x + c * y);
    *oy = static_cast<float>(b * x + d * y);
  }
  // First this, then `then`.
  Affine Then(const Affine& t) const {
    Affine r;
    r.a = t.a * a + t.c * b;
    r.c = t.a * c + t.c * d;
    r.tx = t.a * tx + t.c * ty + t.tx;
    r.b = t.b * a + t.d * b;
    r.d = t.b * c + t.d * d;
    r.ty = t.b * tx + t.d * ty + t.ty;
    return r;
  }
};
Affine FromMatrix(const VectorMatrix& m) { return {m.a, m.c, m.tx, m.b, m.d, m.ty}; }

// Channels in r, g, b, a order, as display objects keep them.
constexpr int kShift[4] = {16, 8, 0, 24};

uint32_t Tint(uint32_t draw, uint32_t style, const int mul[4], const int add[4]) {
  uint32_t out = 0;
  for (int k = 0; k < 4; ++k) {
    const int64_t dc = (draw >> kShift[k]) & 0xFF, sc = (style >> kShift[k]) & 0xFF;
    int64_t v = (((dc * sc) / 256) * mul[k] >> 8) + add[k];
    v = v < 0 ? 0 : v > 255 ? 255 : v;
    out |= static_cast<uint32_t>(v) << kShift[k];
  }
  return out;
}

// How one shape is turned into runs.
struct ShapeParams {
  Affine transform;     // data units to (unrotated, unplaced) pixels
  float fringe = 0;     // fringe width in data units; 0: no anti-aliasing
  uint32_t draw = 0;    // A
  uint32_t fringeDraw = 0;  // B: A with alpha 0
  int mul[4] = {256, 256, 256, 256};
  int add[4] = {0, 0, 0, 0};
  int fringeAdd[4] = {0, 0, 0, 0};
  int solidTexture = -1;  // textured solid fills: the sprite's first page texture
  float solidU = 0, solidV = 0;
};

class RunBuilder {
 public:
  explicit RunBuilder(std::vector<VectorRun>* runs) : runs_(runs) {}
  VectorRun& Use(int texture, bool textured, uint32_t address) {
    if (runs_->empty() || runs_->back().texture != texture || runs_->back().textured != textured ||
        (textured && runs_->back().address != address)) {
      runs_->emplace_back();
      runs_->back().texture = texture;
      runs_->back().textured = textured;
      runs_->back().address = address;
    }
    return runs_->back();
  }

 private:
  std::vector<VectorRun>* runs_;
};

struct Vertex {
  float x, y, u, v;
  uint32_t colour;
};
void Put(VectorRun& run, const Vertex& v) {
  run.xy.push_back(v.x);
  run.xy.push_back(v.y);
  run.colour.push_back(v.colour);
  if (run.textured) {
    run.uv.push_back(v.u);
    run.uv.push_back(v.v);
  }
}

const TextureSlot* PageTexture(const CSprite* s, int entry, const TexturePageEntry** e) {
  *e = nullptr;
  if (entry < 0 || static_cast<size_t>(entry) >= s->frames.size() || s->frames[static_cast<size_t>(entry)] == nullptr)
    return nullptr;
  *e = s->frames[static_cast<size_t>(entry)];
  const TextureSlot* slot = GR_Texture_GetSlot((*e)->page);
  return slot != nullptr && slot->inUse && slot->texture != nullptr ? slot : nullptr;
}

// The uv of a fill at an untransformed point.
struct FillTexture {
  int texture = -1;
  bool textured = false;
  uint32_t address = kAddressClamp;
  // u = (ua x + uc y + utx), v = (vb x + vd y + vty)
  Affine uv;
};

// False when the rest of the group is to be skipped (a page texture is missing);
// `drawn` says whether the fill draws at all.
bool ChooseFill(const CSprite* s, const VectorSpriteData& data, const VectorFillStyle& f, const ShapeParams& p,
                FillTexture* out, bool* drawn, uint32_t* styleColour) {
  *drawn = true;
  *styleColour = 0xFFFFFFFFu;
  const Affine g{1.0 / 32768, 0, 0.5, 0, 1.0 / 32768, 0.5};
  switch (f.kind) {
    case kVectorFillSolid:
      *styleColour = f.colour;
      out->textured = p.solidTexture >= 0;
      out->texture = p.solidTexture;
      out->uv = {0, 0, p.solidU, 0, 0, p.solidV};
      return true;
    case kVectorFillGradient: {
      const Affine toUnit = FromMatrix(f.matrix).Then(g);
      out->textured = true;
      out->address = kAddressClamp;
      if (f.pageEntry >= 0) {
        const TexturePageEntry* e;
        const TextureSlot* slot = PageTexture(s, f.pageEntry, &e);
        if (slot == nullptr) return false;
        out->texture = e->page;
        const double w = std::max(0, e->sourceWidth - 1), h = std::max(0, e->sourceHeight - 1);
        const Affine toEntry{w * slot->invWidth, 0, e->sourceX * slot->invWidth, 0, h * slot->invHeight,
                             e->sourceY * slot->invHeight};
        out->uv = toUnit.Then(toEntry);
      } else {
        if (f.texture < 0) {
          *drawn = false;
          return true;
        }
        out->texture = f.texture;
        out->uv = toUnit;
      }
      return true;
    }
    case kVectorFillBitmap: {
      if (f.bitmapItem < 0 || static_cast<size_t>(f.bitmapItem) >= data.items.size()) {
        *drawn = false;
        return true;
      }
      const VectorItem& bitmap = data.items[static_cast<size_t>(f.bitmapItem)];
      out->textured = true;
      out->address = (f.fillMode == 0 || f.fillMode == 2) ? kAddressWrap : kAddressClamp;
      const Affine fill = FromMatrix(f.matrix);
      if (bitmap.pageEntry >= 0) {
        const TexturePageEntry* e;
        const TextureSlot* slot = PageTexture(s, bitmap.pageEntry, &e);
        if (slot == nullptr) return false;
        out->texture = e->page;
        const double sx = e->boundingWidth > 0 ? static_cast<double>(e->sourceWidth) / e->boundingWidth : 1;
        const double sy = e->boundingHeight > 0 ? static_cast<double>(e->sourceHeight) / e->boundingHeight : 1;
        const Affine toEntry{sx * slot->invWidth, 0, e->sourceX * slot->invWidth, 0, sy * slot->invHeight,
                             e->sourceY * slot->invHeight};
        out->uv = fill.Then(toEntry);
      } else {
        if (bitmap.texture < 0 || bitmap.textureWidth <= 0 || bitmap.textureHeight <= 0) {
          *drawn = false;
          return true;
        }
        out->texture = bitmap.texture;
        const double us = GR_Texture_GetUScale(bitmap.texture), vs = GR_Texture_GetVScale(bitmap.texture);
        out->uv = fill.Then(Affine{us / bitmap.textureWidth, 0, 0, 0, vs / bitmap.textureHeight, 0});
      }
      return true;
    }
    default:
      *drawn = false;
      return true;
  }
}

// Triangles and fringe of one point set with one colour pair and fill.
void EmitTriangles(RunBuilder& b, const FillTexture& fill, const std::vector<float>& raw, const std::vector<float>& tp,
                   const std::vector<float>& outer, const std::vector<uint16_t>& triangles,
                   const std::vector<uint16_t>& aaEdges, uint32_t inner, uint32_t fringe) {
  VectorRun& run = b.Use(fill.texture, fill.textured, fill.address);
  auto vertex = [&](size_t i, bool out) {
    Vertex v;
    const std::vector<float>& pos = out ? outer : tp;
    v.x = pos[2 * i];
    v.y = pos[2 * i + 1];
    fill.uv.Apply(raw[2 * i], raw[2 * i + 1], &v.u, &v.v);
    v.colour = out ? fringe : inner;
    return v;
  };
  for (uint16_t i : triangles) Put(run, vertex(i, false));
  if (outer.empty()) return;
  for (size_t k = 0; k + 1 < aaEdges.size(); k += 2) {
    const size_t a = aaEdges[k], c = aaEdges[k + 1];
    Put(run, vertex(a, false));
    Put(run, vertex(c, false));
    Put(run, vertex(a, true));
    Put(run, vertex(a, true));
    Put(run, vertex(c, false));
    Put(run, vertex(c, true));
  }
}

void Transform(const Affine& t, const std::vector<float>& in, size_t count, std::vector<float>* out) {
  out->resize(count * 2);
  for (size_t i = 0; i < count; ++i) t.Apply(in[2 * i], in[2 * i + 1], &(*out)[2 * i], &(*out)[2 * i + 1]);
}
void Fringe(const Affine& t, const std::vector<float>& tp, const std::vector<float>& offsets, float width,
            std::vector<float>* out) {
  out->resize(tp.size());
  for (size_t i = 0; i * 2 < tp.size(); ++i) {
    float dx, dy;
    t.Linear(offsets[2 * i] * width, offsets[2 * i + 1] * width, &dx, &dy);
    (*out)[2 * i] = tp[2 * i] + dx;
    (*out)[2 * i + 1] = tp[2 * i + 1] + dy;
  }
}

void BuildShape(const CSprite* s, const VectorSpriteData& data, const VectorItem& shape, const ShapeParams& p,
                std::vector<VectorRun>* runs) {
  RunBuilder b(runs);
  std::vector<float> tp, outer;
  for (const VectorGroup& g : shape.groups) {
    for (const VectorSubshape& sub : g.subshapes) {
      if (sub.fillStyle >= 0 && static_cast<size_t>(sub.fillStyle) < g.fills.size() && !sub.triangles.empty()) {
        const size_t n = sub.points.size() / 2;
        if (n > kMaxPoints) {
          DebugConsole().Output("SWF subshape has too many verts!!\n");
          continue;
        }
        if (p.fringe > 0 && sub.aaOffsets.size() / 2 > kMaxPoints) {
          DebugConsole().Output("SWF subshape has too many aa verts!!\n");
          continue;
        }
        FillTexture fill;
        bool drawn;
        uint32_t style;
        if (!ChooseFill(s, data, g.fills[static_cast<size_t>(sub.fillStyle)], p, &fill, &drawn, &style)) break;
        if (drawn) {
          Transform(p.transform, sub.points, n, &tp);
          outer.clear();
          if (p.fringe > 0 && !sub.aaOffsets.empty()) Fringe(p.transform, tp, sub.aaOffsets, p.fringe, &outer);
          EmitTriangles(b, fill, sub.points, tp, outer, sub.triangles, sub.aaEdges,
                        Tint(p.draw, style, p.mul, p.add), Tint(p.fringeDraw, style, p.mul, p.fringeAdd));
        }
      }
      if (sub.lineStyle >= 0 && static_cast<size_t>(sub.lineStyle) < g.lineColours.size() &&
          !sub.lineTriangles.empty()) {
        const size_t n = std::min(sub.linePoints.size() / 2, kMaxPoints);
        const uint32_t colour = g.lineColours[static_cast<size_t>(sub.lineStyle)];
        FillTexture fill;
        fill.textured = p.solidTexture >= 0;
        fill.texture = p.solidTexture;
        fill.uv = {0, 0, p.solidU, 0, 0, p.solidV};
        Transform(p.transform, sub.linePoints, n, &tp);
        outer.clear();
        if (p.fringe > 0 && !sub.lineAaOffsets.empty() && sub.lineAaOffsets.size() / 2 <= n)
          Fringe(p.transform, tp, sub.lineAaOffsets, p.fringe, &outer);
        // Indexes beyond the first 65,536 points are dropped with them.
        std::vector<uint16_t> tris, edges;
        for (size_t k = 0; k + 2 < sub.lineTriangles.size(); k += 3)
          if (sub.lineTriangles[k] < n && sub.lineTriangles[k + 1] < n && sub.lineTriangles[k + 2] < n)
            tris.insert(tris.end(), sub.lineTriangles.begin() + static_cast<std::ptrdiff_t>(k),
                        sub.lineTriangles.begin() + static_cast<std::ptrdiff_t>(k + 3));
        if (!outer.empty())
          for (size_t k = 0; k + 1 < sub.lineAaEdges.size(); k += 2)
            if (sub.lineAaEdges[k] < n && sub.lineAaEdges[k + 1] < n)
              edges.insert(edges.end(), {sub.lineAaEdges[k], sub.lineAaEdges[k + 1]});
        EmitTriangles(b, fill, sub.linePoints, tp, outer, tris, edges, Tint(p.draw, colour, p.mul, p.add),
                      Tint(p.fringeDraw, colour, p.mul, p.fringeAdd));
      }
    }
  }
}

// Writes runs into the batch, rotated by `angle` degrees and moved to (x, y).
void EmitRuns(const std::vector<VectorRun>& runs, float angle, float x, float y) {
  const float a = angle * kDegreesToRadians, cs = std::cos(a), sn = std::sin(a);
  const float z = Draw_GetVertexDepth();
  const size_t chunk = static_cast<size_t>(GR_MaxBatchVertices() / 3) * 3;
  for (const VectorRun& run : runs) {
    const size_t n = run.colour.size() / 3 * 3;
    if (n == 0) continue;
    DeviceTexture* texture =
        run.texture >= 0 ? GR_Texture_GetDeviceTexture(run.texture) : GR_State().whiteTexture;
    if (run.textured) {
      RenderStates().SetSamplerState(0, kSS_AddressU, run.address);
      RenderStates().SetSamplerState(0, kSS_AddressV, run.address);
    }
    for (size_t start = 0; start < n; start += chunk) {
      const size_t count = std::min(chunk, n - start);
      void* mem = GR_AllocVerts(kPrimTriangleList, texture, run.textured ? 24 : 16, static_cast<int>(count));
      if (mem == nullptr) return;
      for (size_t i = 0; i < count; ++i) {
        const size_t k = start + i;
        const float px = run.xy[2 * k], py = run.xy[2 * k + 1];
        const float wx = cs * px + sn * py + x, wy = -sn * px + cs * py + y;
        if (run.textured) {
          static_cast<TexturedVertex*>(mem)[i] = {wx, wy, z, run.colour[k], run.uv[2 * k], run.uv[2 * k + 1]};
        } else {
          static_cast<ColourVertex*>(mem)[i] = {wx, wy, z, run.colour[k]};
        }
      }
    }
  }
}

// The fringe width in data units that makes the fringe `level` screen
// pixels wide under the full transform.
float FringeWidth(const Affine& full) {
  Matrix44 m;
  GR_GetMatrix(kMatrixWorldViewProjection, &m);
  const float z = Draw_GetVertexDepth();
  float sx[3], sy[3];
  const float pts[3][2] = {{0, 0}, {1, 0}, {0, 1}};
  for (int i = 0; i < 3; ++i) {
    float x, y;
    full.Apply(pts[i][0], pts[i][1], &x, &y);
    const float cx = x * m.m[0] + y * m.m[4] + z * m.m[8] + m.m[12];
    const float cy = x * m.m[1] + y * m.m[5] + z * m.m[9] + m.m[13];
    const float w = x * m.m[3] + y * m.m[7] + z * m.m[11] + m.m[15];
    sx[i] = w != 0 ? cx / w : cx;
    sy[i] = w != 0 ? cy / w : cy;
  }
  int vx, vy, vw, vh;
  GR_D3D_GetViewport(&vx, &vy, &vw, &vh);
  const float level = Draw().swfAntialiasLevel;
  float longest = 0;
  for (int i = 1; i < 3; ++i) {
    const float dx = (sx[i] - sx[0]) * static_cast<float>(vw), dy = (sy[i] - sy[0]) * static_cast<float>(vh);
    longest = std::max(longest, std::sqrt(dx * dx + dy * dy));
  }
  return longest > 0 ? level * 2 / longest : level;
}

bool SolidTexture(const CSprite* s, int* texture, float* u, float* v) {
  *texture = -1;
  if (Shader_Current() == nullptr || s->frames.empty()) return false;
  const TexturePageEntry* e;
  const TextureSlot* slot = PageTexture(s, 0, &e);
  if (slot == nullptr) return false;
  *texture = e->page;
  *u = e->sourceX * slot->invWidth;
  *v = e->sourceY * slot->invHeight;
  return true;
}

void SplitColour(uint32_t argb, int out[4]) {
  for (int k = 0; k < 4; ++k) out[k] = static_cast<int>((argb >> kShift[k]) & 0xFF);
}

struct FrameDraw {
  CSprite* s;
  VectorSpriteData* data;
  int frame;
  float xOrigin, yOrigin, x, y, xscale, yscale, angle;
  uint32_t draw;  // A
  Affine local;   // origin and scale
  Affine placed;  // then rotation and position
};

void DrawObject(FrameDraw& d, int index, bool antialias, bool clip) {
  const VectorDisplayObject& o = d.data->timeline.frames[static_cast<size_t>(d.frame)].objects[static_cast<size_t>(index)];
  if (!o.shown || o.item < 0 || static_cast<size_t>(o.item) >= d.data->items.size()) return;
  const VectorItem& item = d.data->items[static_cast<size_t>(o.item)];
  if (item.kind != kVectorItemShape) return;
  const Affine object = FromMatrix(o.matrix);
  ShapeParams p;
  p.transform = object.Then(d.local);
  p.fringe = antialias ? FringeWidth(object.Then(d.placed)) : 0;
  SolidTexture(d.s, &p.solidTexture, &p.solidU, &p.solidV);
  VectorCacheKey key;
  key.frame = d.frame;
  key.object = index;
  key.xscale = d.xscale;
  key.yscale = d.yscale;
  key.xOrigin = d.xOrigin;
  key.yOrigin = d.yOrigin;
  key.fringe = p.fringe;
  key.colour = d.draw;
  key.solidTexture = p.solidTexture;
  key.clip = clip;
  auto it = d.data->drawCache.find(key);
  if (it == d.data->drawCache.end()) {
    if (d.data->drawCache.size() >= kMaxCacheEntries) d.data->drawCache.clear();
    p.draw = d.draw;
    p.fringeDraw = d.draw & 0x00FFFFFFu;
    std::copy(o.multiply, o.multiply + 4, p.mul);
    std::copy(o.add, o.add + 4, p.add);
    std::copy(o.fringeAdd, o.fringeAdd + 4, p.fringeAdd);
    std::vector<VectorRun> runs;
    BuildShape(d.s, *d.data, item, p, &runs);
    it = d.data->drawCache.emplace(key, std::move(runs)).first;
  }
  EmitRuns(it->second, d.angle, d.x, d.y);
}

// The clip layers of draw_shape, kept between calls.
struct ShapeClip {
  int id;
  int clipDepth;
  float x, y, xscale, yscale, angle;
};
struct ShapeRunState {
  std::vector<ShapeClip> clips;
  SavedStates saved;
  bool open = false;
};
ShapeRunState& ShapeRun() {
  static ShapeRunState state;
  return state;
}

}  // namespace

void VectorSprite_ClearCaches() { ShapeRun() = ShapeRunState{}; }

void Sprite_DrawVector(CSprite* s, int subimage, float xOrigin, float yOrigin, float x, float y, float xscale,
                       float yscale, float angle, uint32_t colour, float alpha) {
  VectorSpriteData* data = s != nullptr ? s->vector.get() : nullptr;
  if (data == nullptr || data->items.empty() || data->timeline.frames.empty()) return;
  VectorSprite_MakeTextures(s);
  SavedStates saved;
  saved.SaveRender();
  saved.SaveSampler();
  const int count = static_cast<int>(data->timeline.frames.size());
  FrameDraw d{s, data, ((subimage % count) + count) % count, xOrigin, yOrigin, x, y, xscale, yscale, angle,
              ColourAlphaToARGB(colour, alpha), {}, {}};
  const Affine origin{1, 0, -xOrigin * 20.0, 0, 1, -yOrigin * 20.0};
  const Affine scale{0.05 * xscale, 0, 0, 0, 0.05 * yscale, 0};
  d.local = origin.Then(scale);
  const double r = angle * kDegreesToRadians, cs = std::cos(r), sn = std::sin(r);
  d.placed = d.local.Then(Affine{cs, sn, x, -sn, cs, y});
  const bool aa = Draw().swfAntialias;
  const auto& objects = data->timeline.frames[static_cast<size_t>(d.frame)].objects;
  std::vector<int> clips;  // indexes of the active clip layers
  auto endClip = [&](size_t at) {
    BeginClip(kOpDecrement);
    DrawObject(d, clips[at], false, true);
    clips.erase(clips.begin() + static_cast<std::ptrdiff_t>(at));
    AfterClip(saved, clips.size());
  };
  for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
    const VectorDisplayObject& o = objects[static_cast<size_t>(i)];
    for (size_t k = 0; k < clips.size();) {
      if (objects[static_cast<size_t>(clips[k])].clipDepth < o.depth) endClip(k);
      else ++k;
    }
    const bool isClip = o.clipDepth > 0;
    if (isClip) {
      clips.push_back(i);
      BeginClip(kOpIncrement);
    }
    if (clips.empty()) SetState(kRS_StencilEnable, 0);
    DrawObject(d, i, aa && !isClip, isClip);
    if (isClip) AfterClip(saved, clips.size());
  }
  while (!clips.empty()) endClip(clips.size() - 1);
  GraphicsFlush();
  saved.RestoreRender();
  saved.RestoreSampler();
}

void Sprite_DrawVectorTiled(CSprite* s, int subimage, float x, float y, float xscale, float yscale, bool htiled,
                            bool vtiled, float areaLeft, float areaTop, float areaWidth, float areaHeight,
                            uint32_t colour, float alpha) {
  if (s == nullptr || xscale == 0 || yscale == 0) return;
  const float w = std::fabs(xscale) * static_cast<float>(s->width), h = std::fabs(yscale) * static_cast<float>(s->height);
  if (!(w > 0) || !(h > 0)) return;
  float ox = static_cast<float>(s->xOrigin) * xscale, oy = static_cast<float>(s->yOrigin) * yscale;
  if (xscale < 0) ox += w;
  if (yscale < 0) oy += h;
  const float left = htiled ? areaLeft : 0, top = vtiled ? areaTop : 0;
  float fx = Sprite_Wrap(x - left - ox, w), fy = Sprite_Wrap(y - top - oy, h);
  if (fx > 0) fx -= w;
  if (fy > 0) fy -= h;
  const double columns = htiled ? std::ceil(areaWidth / w) + 1 : 1, rows = vtiled ? std::ceil(areaHeight / h) + 1 : 1;
  if (!(columns * rows <= 1e6)) return;  // a tile far smaller than a pixel of the area
  for (int c = 0; c < static_cast<int>(columns); ++c)
    for (int r = 0; r < static_cast<int>(rows); ++r)
      Sprite_DrawVector(s, subimage, static_cast<float>(s->xOrigin), static_cast<float>(s->yOrigin),
                        c * w + ox + left + fx, r * h + oy + top + fy, xscale, yscale, 0, colour, alpha);
}

void Sprite_DrawVectorItem(CSprite* s, int id, int depth, int clipDepth, float x, float y, float xscale, float yscale,
                           float angle, uint32_t colour, uint32_t addColour, float alpha) {
  ShapeRunState& run = ShapeRun();
  VectorSpriteData* data = s != nullptr ? s->vector.get() : nullptr;
  auto drawShape = [&](int shapeId, float sx, float sy, float sxs, float sys, float sangle, bool antialias) {
    const int index = data != nullptr ? data->FindItem(shapeId) : -1;
    if (index < 0 || data->items[static_cast<size_t>(index)].kind != kVectorItemShape) return;
    ShapeParams p;
    p.transform = Affine{0.05 * sxs, 0, 0, 0, 0.05 * sys, 0};
    const double r = sangle * kDegreesToRadians, cs = std::cos(r), sn = std::sin(r);
    const Affine placed = p.transform.Then(Affine{cs, sn, sx, -sn, cs, sy});
    p.fringe = antialias ? FringeWidth(placed) : 0;
    p.draw = ColourAlphaToARGB(colour, alpha);
    p.fringeDraw = p.draw & 0x00FFFFFFu;
    for (int& m : p.mul) m = 255;
    SplitColour(ColourAlphaToARGB(addColour, alpha), p.add);
    SplitColour(ColourAlphaToARGB(addColour, 0), p.fringeAdd);
    SolidTexture(s, &p.solidTexture, &p.solidU, &p.solidV);
    std::vector<VectorRun> runs;
    BuildShape(s, *data, data->items[static_cast<size_t>(index)], p, &runs);
    EmitRuns(runs, sangle, sx, sy);
  };
  auto endClips = [&](int below) {
    for (size_t k = 0; k < run.clips.size();) {
      if (run.clips[k].clipDepth >= below) {
        ++k;
        continue;
      }
      const ShapeClip c = run.clips[k];
      run.clips.erase(run.clips.begin() + static_cast<std::ptrdiff_t>(k));
      BeginClip(kOpDecrement);
      drawShape(c.id, c.x, c.y, c.xscale, c.yscale, c.angle, false);
      AfterClip(run.saved, run.clips.size());
    }
  };
  if (id == -1) {
    run.saved.SaveRender();
    run.open = true;
    return;
  }
  if (id == -2) {
    endClips(INT_MAX);
    run.clips.clear();
    if (run.open) run.saved.RestoreRender();
    run.open = false;
    return;
  }
  if (data == nullptr) return;
  VectorSprite_MakeTextures(s);
  SavedStates sampler;
  sampler.SaveSampler();
  if (!run.open) run.saved.SaveRender();
  endClips(depth);
  const bool isClip = clipDepth >= 1 && run.clips.size() < kMaxShapeClips;
  if (isClip) {
    run.clips.push_back({id, clipDepth, x, y, xscale, yscale, angle});
    BeginClip(kOpIncrement);
  }
  drawShape(id, x, y, xscale, yscale, angle, Draw().swfAntialias && !isClip);
  if (isClip) AfterClip(run.saved, run.clips.size());
  GraphicsFlush();
  sampler.RestoreSampler();
}

bool Sprite_VectorShapeCollision(CSprite* s, int id, float x, float y, float xscale, float yscale, float angle,
                                 float px, float py) {
  const VectorSpriteData* data = s != nullptr ? s->vector.get() : nullptr;
  const int index = data != nullptr ? data->FindItem(id) : -1;
  if (index < 0) return false;
  const VectorItem& shape = data->items[static_cast<size_t>(index)];
  if (shape.kind != kVectorItemShape || shape.groups.empty()) return false;
  const double r = angle * kDegreesToRadians, cs = std::cos(r), sn = std::sin(r);
  const Affine t = Affine{0.05 * xscale, 0, 0, 0, 0.05 * yscale, 0}.Then(Affine{cs, sn, x, -sn, cs, y});
  std::vector<float> tp;
  for (const VectorGroup& g : shape.groups) {
    for (const VectorSubshape& sub : g.subshapes) {
      if (sub.fillStyle < 0 || sub.triangles.empty()) continue;
      const size_t n = std::min(sub.points.size() / 2, kMaxPoints);
      Transform(t, sub.points, n, &tp);
      for (size_t k = 0; k + 2 < sub.triangles.size(); k += 3) {
        const size_t a = sub.triangles[k], b = sub.triangles[k + 1], c = sub.triangles[k + 2];
        if (a >= n || b >= n || c >= n) continue;
        if (PointInTriangle(px, py, tp[2 * a], tp[2 * a + 1], tp[2 * b], tp[2 * b + 1], tp[2 * c], tp[2 * c + 1]))
          return true;
      }
    }
  }
  return false;
}

void Sprite_DrawShapeString(CSprite*, const char* text) {
  static constexpr const char* kAllowed = " %,./0123456789=?ACDEGILMNOPQRSTUVY";
  if (text == nullptr) return;
  for (const char* c = text; *c != '\0'; ++c)
    if (std::strchr(kAllowed, *c) == nullptr) return;
}

}  // namespace kv
