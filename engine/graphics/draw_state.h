// The drawing state of the shape layer (one set for the process, main
// thread only): current colour and alpha, the primitive offset, the circle
// tables, the user primitive under construction and the switches other
// drawing code reads. Also the two 2D vertex layouts.
#pragma once
#include <cstdint>

namespace kv {

struct TexturePageEntry;

// 16 bytes: position and a 0xAARRGGBB colour.
struct ColourVertex {
  float x, y, z;
  uint32_t colour;
};
// 24 bytes: position, colour and one texture coordinate pair.
struct TexturedVertex {
  float x, y, z;
  uint32_t colour;
  float u, v;
};
static_assert(sizeof(ColourVertex) == 16 && sizeof(TexturedVertex) == 24);

// Direct3D primitive kinds.
enum : int {
  kPrimPointList = 1,
  kPrimLineList = 2,
  kPrimLineStrip = 3,
  kPrimTriangleList = 4,
  kPrimTriangleStrip = 5,
  kPrimTriangleFan = 6,
};

constexpr int kMaxCircleSegments = 64;
constexpr int kMaxPrimitiveVertices = 1001;

struct DrawState {
  uint32_t colour = 0xFF000000u;  // vertex colour; its alpha byte is `alpha`
  uint8_t alpha = 255;
  float offsetX = 1.0f, offsetY = 1.0f;  // the primitive offset
  int circlePrecision = 24;
  float cosTable[kMaxCircleSegments + 1] = {};
  float sinTable[kMaxCircleSegments + 1] = {};

  // The user primitive.
  int primitiveKind = 0;
  int primitiveTexture = -1;
  TexturePageEntry* primitiveEntry = nullptr;
  float pageWidth = 0, pageHeight = 0;
  TexturedVertex primitive[kMaxPrimitiveVertices] = {};
  int primitiveCount = 0;

  // Switches read elsewhere.
  bool drawEvent = true;
  bool swfAntialias = false;
  float swfAntialiasLevel = 1.0f;
  bool cornerIds = false;

  // Text state until the text module takes it over (see DrawTextHooks).
  int font = -1, halign = 0, valign = 0;
};
DrawState& Draw();

// The z written into every 2D vertex (the 3D state sets it).
float Draw_GetVertexDepth();
void Draw_SetVertexDepth(float depth);

void Draw_SetColour(uint32_t scriptColour);
void Draw_SetAlpha(float alpha);
// The current colour with red and blue exchanged back (alpha still on top).
uint32_t Draw_GetColour();
float Draw_GetAlpha();
// Colour 0xFF000000 and alpha 255 (start-up, game end and restart).
void Draw_ResetColourAndAlpha();
// The script colour with the current alpha as a vertex colour.
uint32_t Draw_ConvColour(uint32_t scriptColour);

// Segments: clamped to 4..64, then down to a multiple of 4.
void Draw_SetCirclePrecision(int segments);
void Draw_ResetCirclePrecision();

// Text state: the text module installs the setters; until then the values
// are only stored in DrawState.
struct DrawTextHooks {
  void (*setFont)(int font) = nullptr;
  void (*setHalign)(int align) = nullptr;
  void (*setValign)(int align) = nullptr;
};
void Draw_SetTextHooks(const DrawTextHooks& hooks);
const DrawTextHooks& Draw_TextHooks();
// The draw state, vertex depth and text hooks as at process start (engine
// reset).
void Draw_ResetState();
void Draw_SetFont(int font);
void Draw_SetHalign(int align);
void Draw_SetValign(int align);

// The built-in families.
void InitDrawStateFunctions();      // draw state and colours
void InitDrawPrimitiveFunctions();  // shapes, clears, user primitives, draw_path

}  // namespace kv
