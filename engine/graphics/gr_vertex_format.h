// Vertex formats: ordered element lists that scripts build with the
// vertex_format_ built-ins; each finished format gets an id (bit 24 set)
// and a device vertex layout used when its vertices are drawn.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gfx/gfx_device.h"

namespace kv {

constexpr uint32_t kVertexFormatIdBit = 1u << 24;

struct VertexFormatElement {
  int offset = 0;
  int type = 0;
  int usage = 0;
  uint32_t bit = 0;
};

struct VertexFormat {
  uint32_t id = 0;
  std::vector<VertexFormatElement> elements;
  gfx::VertexLayout* declaration = nullptr;
  uint32_t bitMask = 0;
  int stride = 0;
  uint32_t usageMask = 0;

  void AddElement(int type, int usage, uint32_t bit);
};

// Element data types 1..6 and their sizes in bytes (0 for unknown types).
int VertexFormat_TypeSize(int type);

VertexFormat* VertexFormat_Find(uint32_t id);
void VertexFormat_CreateDeclaration(VertexFormat* format);
void VertexFormat_ReleaseDeclaration(VertexFormat* format);
void VertexFormat_DeleteAll();
// VertexFormat_DeleteAll and format ids counted from the start again
// (engine reset).
void VertexFormat_ResetState();
// Re-creates the declarations of every format on a new device.
void VertexFormat_RecreateDeclarations();

// Bodies of the vertex_format_ built-ins. Misuse shows the non-fatal error
// with the built-in's text and does nothing else; the results are what the
// built-in returns (vertex_format_end: the id, or -1 after an error).
double vertex_format_begin(int argumentCount = 0);
void vertex_format_add_position();
void vertex_format_add_position_3d();
void vertex_format_add_normal();
void vertex_format_add_colour();
void vertex_format_add_textcoord();
void vertex_format_add_custom(int type, int usage);
double vertex_format_end();
void vertex_format_delete(uint32_t id);

// Adds the vertex_format_ built-ins to the built-in function table.
void InitVertexFormatFunctions();

}  // namespace kv
