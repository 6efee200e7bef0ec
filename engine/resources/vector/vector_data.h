// Vector sprite data: shapes already cut into triangles (with the fringe
// geometry of anti-aliased edges), bitmaps, and a timeline of frames whose
// display objects place shapes with a matrix and a colour transform. The
// reader checks every count against the bytes left and every index against
// what it indexes, so foreign data gets an error, never a bad read. It uses
// nothing of the engine; building textures and masks is vector_sprite.h's.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace kv {

// x' = a x + c y + tx, y' = b x + d y + ty.
struct VectorMatrix {
  float a = 1, c = 0, tx = 0, b = 0, d = 1, ty = 0;
};

struct VectorGradientStop {
  int ratio = 0;        // 0..255
  uint32_t colour = 0;  // 0xAARRGGBB
};

enum VectorFillKind { kVectorFillSolid = 1, kVectorFillGradient = 2, kVectorFillBitmap = 3 };

struct VectorFillStyle {
  int kind = 0;  // other values: an empty style
  uint32_t colour = 0;
  // Gradient.
  int gradientType = 0;  // 0 linear, 1 radial
  int pageEntry = -1;
  std::vector<VectorGradientStop> stops;
  int texture = -1;  // its own gradient texture, made on first draw
  // Bitmap.
  int fillMode = 0;  // 0 and 2 repeat, others clamp
  int bitmapId = 0;
  int bitmapItem = -1;  // index of the first earlier item with that id
  VectorMatrix matrix;
};

struct VectorSubshape {
  int fillStyle = -1, lineStyle = -1;
  std::vector<float> points;          // x, y pairs
  std::vector<uint16_t> edges;        // index pairs
  std::vector<uint16_t> triangles;    // index triples into points
  std::vector<float> linePoints;
  std::vector<uint16_t> lineTriangles;
  std::vector<uint16_t> aaEdges;      // into points
  std::vector<float> aaOffsets;       // one x, y pair per point
  std::vector<uint16_t> lineAaEdges;  // into linePoints
  std::vector<float> lineAaOffsets;
};

struct VectorGroup {
  std::vector<VectorFillStyle> fills;
  std::vector<uint32_t> lineColours;  // 0xAARRGGBB
  std::vector<VectorSubshape> subshapes;
};

enum VectorItemKind { kVectorItemShape = 1, kVectorItemBitmap = 2 };

struct VectorItem {
  int kind = 0;  // other values: empty
  int id = 0;
  std::vector<VectorGroup> groups;  // shapes
  // Bitmaps: their image, decoded into `texture` on first draw.
  int format = 0, width = 0, height = 0;
  int pageEntry = -1;
  std::vector<uint8_t> data, alpha, palette;
  int texture = -1;
  int textureWidth = 0, textureHeight = 0;
};

struct VectorDisplayObject {
  bool shown = false;
  int item = 0;
  int depth = 0;
  int clipDepth = 0;  // > 0: a clip layer masking the objects up to that depth
  int multiply[4] = {256, 256, 256, 256};  // r, g, b, a; 256 = x1
  int add[4] = {0, 0, 0, 0};
  int fringeAdd[4] = {0, 0, 0, 0};
  float bounds[4] = {0, 0, 0, 0};
  VectorMatrix matrix;
};

struct VectorFrame {
  float left = 0, right = 0, top = 0, bottom = 0;
  std::vector<VectorDisplayObject> objects;
};

struct VectorTimeline {
  float left = 0, right = 0, top = 0, bottom = 0;  // pixels
  int width = 0, height = 0;                       // of the masks
  std::vector<VectorFrame> frames;
  std::vector<std::vector<uint8_t>> maskRuns;
};

// Triangles of one texture and addressing, ready for the vertex batch but
// for the final rotation and translation (what the drawing caches).
struct VectorRun {
  int texture = -1;  // -1: the white texture
  bool textured = false;
  uint32_t address = 0;  // sampler addressing of textured runs
  std::vector<float> xy, uv;
  std::vector<uint32_t> colour;
};

// What a display object's runs depend on besides the data: frame and object,
// scale, origin, draw colour, fringe width and the textured-solid choice.
struct VectorCacheKey {
  int frame = 0, object = 0;
  float xscale = 1, yscale = 1, xOrigin = 0, yOrigin = 0, fringe = 0;
  uint32_t colour = 0;
  int solidTexture = -1;
  bool clip = false;
  auto Tie() const {
    return std::tie(frame, object, xscale, yscale, xOrigin, yOrigin, fringe, colour, solidTexture, clip);
  }
  bool operator<(const VectorCacheKey& o) const { return Tie() < o.Tie(); }
};

struct VectorSpriteData {
  uint32_t version = 4;
  std::vector<uint8_t> jpegTables;
  std::vector<VectorItem> items;
  VectorTimeline timeline;
  bool texturesMade = false;
  std::map<VectorCacheKey, std::vector<VectorRun>> drawCache;
  // Index of the first item with an id, or -1.
  int FindItem(int id) const;
};

// Reads vector data; false (with a message naming what and where) when it
// is malformed or runs past `size`.
bool VectorData_Read(const uint8_t* data, size_t size, VectorSpriteData* out, std::string* error);

// The colour of a gradient at a position (clamped to 0..255).
uint32_t VectorGradient_ColourAt(const VectorFillStyle& gradient, int position);

}  // namespace kv
