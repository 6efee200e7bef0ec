// The vector data format: little-endian 32-bit words (floats where named),
// byte blocks padded to a multiple of 4. Header (JPEG tables length with the
// top bit marking a version word), items (shapes with groups of fill
// styles, line colours and subshapes; bitmaps), the timeline header, its
// frames of 25-word display objects, and run-length masks.
#include <algorithm>
#include <cstring>

#include "engine/resources/vector/vector_data.h"

namespace kv {
namespace {

constexpr size_t kMaxSide = 16384;
constexpr size_t kMaxMaskBytes = size_t{1} << 28;

class Reader {
 public:
  Reader(const uint8_t* data, size_t size, std::string* error) : data_(data), size_(size), error_(error) {}

  bool Fail(const std::string& what) {
    if (error_->empty()) *error_ = "vector data: " + what + " at byte " + std::to_string(at_);
    return false;
  }
  bool Word(uint32_t* out, const char* what) {
    if (size_ - at_ < 4) return Fail(std::string(what) + " runs past the end");
    std::memcpy(out, data_ + at_, 4);
    at_ += 4;
    return true;
  }
  bool Int(int* out, const char* what) {
    uint32_t w = 0;
    if (!Word(&w, what)) return false;
    *out = static_cast<int32_t>(w);
    return true;
  }
  bool Float(float* out, const char* what) {
    uint32_t w = 0;
    if (!Word(&w, what)) return false;
    std::memcpy(out, &w, 4);
    return true;
  }
  bool Skip(size_t words, const char* what) {
    if ((size_ - at_) / 4 < words) return Fail(std::string(what) + " runs past the end");
    at_ += words * 4;
    return true;
  }
  // A count whose elements take `bytesEach` bytes each: checked against what is left.
  bool Count(uint32_t* out, size_t bytesEach, const char* what) {
    if (!Word(out, what)) return false;
    if (bytesEach > 0 && *out > (size_ - at_) / bytesEach) return Fail(std::string(what) + " exceeds the data");
    return true;
  }
  // `n` bytes, then padding to a multiple of 4 (the padding may be cut at the end).
  bool Bytes(size_t n, std::vector<uint8_t>* out, const char* what) {
    if (size_ - at_ < n) return Fail(std::string(what) + " runs past the end");
    out->assign(data_ + at_, data_ + at_ + n);
    at_ += n;
    return true;
  }
  void Pad() { at_ = std::min(size_, (at_ + 3) & ~size_t{3}); }
  bool Floats(size_t n, std::vector<float>* out, const char* what) {
    if ((size_ - at_) / 4 < n) return Fail(std::string(what) + " runs past the end");
    out->resize(n);
    if (n > 0) std::memcpy(out->data(), data_ + at_, n * 4);
    at_ += n * 4;
    return true;
  }
  // Index words, kept to their low 16 bits; each must be below `limit`.
  bool Indexes(size_t n, size_t limit, std::vector<uint16_t>* out, const char* what) {
    if ((size_ - at_) / 4 < n) return Fail(std::string(what) + " runs past the end");
    out->resize(n);
    for (size_t i = 0; i < n; ++i) {
      uint32_t w;
      std::memcpy(&w, data_ + at_ + i * 4, 4);
      (*out)[i] = static_cast<uint16_t>(w & 0xFFFF);
      if ((*out)[i] >= limit) return Fail(std::string(what) + " index out of range");
    }
    at_ += n * 4;
    return true;
  }
  bool Matrix(VectorMatrix* m) {
    return Float(&m->a, "matrix") && Float(&m->c, "matrix") && Float(&m->tx, "matrix") && Float(&m->b, "matrix") &&
           Float(&m->d, "matrix") && Float(&m->ty, "matrix");
  }

  bool Read(VectorSpriteData* out);

 private:
  bool Shape(VectorItem* item, uint32_t version, const std::vector<VectorItem>& earlier);
  bool Fill(VectorFillStyle* fill, uint32_t version, const std::vector<VectorItem>& earlier);
  bool Subshape(VectorSubshape* s, uint32_t version);
  bool Bitmap(VectorItem* item, uint32_t version);
  bool Timeline(VectorTimeline* t);

  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  std::string* error_;
};

// Data colours are the bytes R, G, B, A; in memory 0xAARRGGBB.
uint32_t Colour(uint32_t word) {
  const uint32_t r = word & 0xFF, g = (word >> 8) & 0xFF, b = (word >> 16) & 0xFF, a = word >> 24;
  return a << 24 | r << 16 | g << 8 | b;
}

bool Reader::Fill(VectorFillStyle* f, uint32_t version, const std::vector<VectorItem>& earlier) {
  if (!Int(&f->kind, "fill style kind")) return false;
  uint32_t w;
  switch (f->kind) {
    case kVectorFillSolid:
      if (!Word(&w, "fill colour")) return false;
      f->colour = Colour(w);
      return true;
    case kVectorFillGradient: {
      if (!Int(&f->gradientType, "gradient type")) return false;
      if (version >= 8 && !Int(&f->pageEntry, "gradient page entry")) return false;
      uint32_t stops;
      if (!Matrix(&f->matrix) || !Skip(3, "gradient") || !Count(&stops, 8, "gradient stop count")) return false;
      f->stops.resize(stops);
      for (VectorGradientStop& s : f->stops) {
        uint32_t ratio;
        if (!Word(&ratio, "gradient stop") || !Word(&w, "gradient stop")) return false;
        s.ratio = static_cast<int>(ratio & 0xFF);
        s.colour = Colour(w);
      }
      return true;
    }
    case kVectorFillBitmap:
      if (!Int(&f->fillMode, "bitmap fill mode") || !Int(&f->bitmapId, "bitmap fill id") || !Matrix(&f->matrix) ||
          !Skip(3, "bitmap fill"))
        return false;
      for (size_t i = 0; i < earlier.size(); ++i) {
        if (earlier[i].id == f->bitmapId) {
          f->bitmapItem = static_cast<int>(i);
          break;
        }
      }
      return true;
    default:
      return true;  // an empty style
  }
}

bool Reader::Subshape(VectorSubshape* s, uint32_t version) {
  uint32_t p, e, t, lp, lt, ae = 0, ap = 0, lae = 0, lap = 0;
  if (!Skip(1, "subshape") || !Int(&s->fillStyle, "fill style index") || !Int(&s->lineStyle, "line style index") ||
      !Word(&p, "point count") || !Word(&e, "edge count") || !Word(&t, "triangle count") ||
      !Word(&lp, "line point count") || !Word(&lt, "line triangle count"))
    return false;
  if (version >= 5 && (!Word(&ae, "anti-alias edge count") || !Word(&ap, "anti-alias offset count"))) return false;
  if (version >= 6 && (!Word(&lae, "line anti-alias edge count") || !Word(&lap, "line anti-alias offset count")))
    return false;
  if (ap != 0 && ap != p) return Fail("anti-alias offsets do not match the points");
  if (lap != 0 && lap != lp) return Fail("line anti-alias offsets do not match the line points");
  return Floats(size_t{p} * 2, &s->points, "points") && Indexes(size_t{e} * 2, p, &s->edges, "edges") &&
         Indexes(size_t{t} * 3, p, &s->triangles, "triangles") && Floats(size_t{lp} * 2, &s->linePoints, "line points") &&
         Indexes(size_t{lt} * 3, lp, &s->lineTriangles, "line triangles") &&
         Indexes(size_t{ae} * 2, ap, &s->aaEdges, "anti-alias edges") &&
         Floats(size_t{ap} * 2, &s->aaOffsets, "anti-alias offsets") &&
         Indexes(size_t{lae} * 2, lap, &s->lineAaEdges, "line anti-alias edges") &&
         Floats(size_t{lap} * 2, &s->lineAaOffsets, "line anti-alias offsets");
}

bool Reader::Shape(VectorItem* item, uint32_t version, const std::vector<VectorItem>& earlier) {
  uint32_t groups;
  if (!Skip(4, "shape bounds") || !Count(&groups, 12, "group count")) return false;
  item->groups.resize(groups);
  for (VectorGroup& g : item->groups) {
    uint32_t fills, lines, subshapes;
    if (!Count(&fills, 4, "fill style count") || !Count(&lines, 4, "line style count") ||
        !Count(&subshapes, 32, "subshape count"))
      return false;
    g.fills.resize(fills);
    for (VectorFillStyle& f : g.fills)
      if (!Fill(&f, version, earlier)) return false;
    g.lineColours.resize(lines);
    for (uint32_t& c : g.lineColours) {
      uint32_t w;
      if (!Word(&w, "line colour")) return false;
      c = Colour(w);
    }
    g.subshapes.resize(subshapes);
    for (VectorSubshape& s : g.subshapes)
      if (!Subshape(&s, version)) return false;
  }
  return true;
}

bool Reader::Bitmap(VectorItem* item, uint32_t version) {
  if (!Int(&item->format, "bitmap format") || !Int(&item->width, "bitmap width") || !Int(&item->height, "bitmap height"))
    return false;
  if (version >= 8) return Int(&item->pageEntry, "bitmap page entry");
  uint32_t d, a, c;
  if (!Word(&d, "bitmap data size") || !Word(&a, "bitmap alpha size") || !Word(&c, "bitmap palette size")) return false;
  if (!Bytes(d, &item->data, "bitmap data") || !Bytes(a, &item->alpha, "bitmap alpha") ||
      !Bytes(c, &item->palette, "bitmap palette"))
    return false;
  Pad();
  return true;
}

bool Reader::Timeline(VectorTimeline* t) {
  uint32_t frames, masks, width, height;
  if (!Skip(1, "timeline") || !Count(&frames, 20, "frame count") || !Float(&t->left, "timeline bounds") ||
      !Float(&t->right, "timeline bounds") || !Float(&t->top, "timeline bounds") ||
      !Float(&t->bottom, "timeline bounds") || !Count(&masks, 4, "mask count") || !Word(&width, "mask width") ||
      !Word(&height, "mask height"))
    return false;
  if (masks > 0 && (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
                    size_t{width} * height > kMaxMaskBytes / masks))
    return Fail("mask size out of range");
  t->width = static_cast<int>(width);
  t->height = static_cast<int>(height);
  t->frames.resize(frames);
  for (VectorFrame& f : t->frames) {
    uint32_t n;
    if (!Word(&n, "object count") || !Float(&f.left, "frame bounds") || !Float(&f.right, "frame bounds") ||
        !Float(&f.top, "frame bounds") || !Float(&f.bottom, "frame bounds"))
      return false;
    if (n > (size_ - at_) / 100) return Fail("object count exceeds the data");
    f.objects.resize(n);
    for (VectorDisplayObject& o : f.objects) {
      int shown, m[4], add[4];
      if (!Int(&shown, "object") || !Int(&o.item, "object item") || !Int(&o.depth, "object depth") ||
          !Int(&o.clipDepth, "object clip depth"))
        return false;
      for (int& v : m)
        if (!Int(&v, "object multiply")) return false;
      for (int& v : add)
        if (!Int(&v, "object add")) return false;
      o.shown = shown != 0;
      for (int k = 0; k < 4; ++k) {
        o.multiply[k] = m[k];
        o.add[k] = o.fringeAdd[k] = add[k];
      }
      for (float& b : o.bounds)
        if (!Float(&b, "object bounds")) return false;
      if (!Matrix(&o.matrix) || !Skip(3, "object")) return false;
    }
  }
  t->maskRuns.resize(masks);
  for (auto& runs : t->maskRuns) {
    uint32_t c;
    if (!Word(&c, "mask byte count") || !Bytes(c, &runs, "mask runs")) return false;
    Pad();
  }
  return true;
}

bool Reader::Read(VectorSpriteData* out) {
  uint32_t h;
  if (!Word(&h, "header")) return false;
  uint32_t length = h;
  out->version = 4;
  if (h & 0x80000000u) {
    length = h & 0x7FFFFFFFu;
    if (!Word(&out->version, "version")) return false;
  }
  if (length > 0) {
    if (!Bytes(length, &out->jpegTables, "JPEG tables")) return false;
    Pad();
  }
  uint32_t items;
  if (!Count(&items, 8, "item count")) return false;
  out->items.reserve(items);
  for (uint32_t i = 0; i < items; ++i) {
    VectorItem item;
    if (!Int(&item.kind, "item kind") || !Int(&item.id, "item id")) return false;
    if (item.kind == kVectorItemShape && !Shape(&item, out->version, out->items)) return false;
    if (item.kind == kVectorItemBitmap && !Bitmap(&item, out->version)) return false;
    out->items.push_back(std::move(item));
  }
  return Timeline(&out->timeline);
}

}  // namespace

int VectorSpriteData::FindItem(int id) const {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].id == id) return static_cast<int>(i);
  return -1;
}

bool VectorData_Read(const uint8_t* data, size_t size, VectorSpriteData* out, std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  error->clear();
  *out = VectorSpriteData{};
  if (data == nullptr || size == 0) {
    *error = "vector data: none";
    return false;
  }
  Reader r(data, size, error);
  if (r.Read(out)) return true;
  *out = VectorSpriteData{};
  return false;
}

uint32_t VectorGradient_ColourAt(const VectorFillStyle& g, int position) {
  if (g.stops.empty()) return 0;
  position = position < 0 ? 0 : position > 255 ? 255 : position;
  if (position < g.stops.front().ratio) return g.stops.front().colour;
  size_t k = 1;
  while (k < g.stops.size() && g.stops[k].ratio < position) ++k;
  if (k >= g.stops.size()) return g.stops.back().colour;
  const int r0 = g.stops[k - 1].ratio, r1 = g.stops[k].ratio;
  const uint32_t c0 = g.stops[k - 1].colour, c1 = g.stops[k].colour;
  const int d = r0 == r1 ? 0 : ((position - r0) * 256) / (r1 - r0);
  uint32_t out = 0;
  for (int s = 0; s < 32; s += 8) {
    const int a = static_cast<int>((c0 >> s) & 0xFF), b = static_cast<int>((c1 >> s) & 0xFF);
    const int v = ((a * (256 - d)) >> 8) + ((b * d) >> 8);
    out |= static_cast<uint32_t>(v & 0xFF) << s;
  }
  return out;
}

}  // namespace kv
