// Fuzz target for the vector sprite data reader. Data that reads is walked
// as drawing walks it: gradients sampled, triangle and edge indexes
// checked against their point lists, display objects' items looked up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/resources/vector/vector_data.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VectorSpriteData d;
  std::string error;
  if (!VectorData_Read(data, size, &d, &error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  for (const VectorItem& item : d.items) {
    for (const VectorGroup& g : item.groups) {
      for (const VectorFillStyle& f : g.fills)
        if (f.kind == kVectorFillGradient)
          for (int p = -1; p <= 256; p += 37) VectorGradient_ColourAt(f, p);
      for (const VectorSubshape& s : g.subshapes) {
        const size_t points = s.points.size() / 2, linePoints = s.linePoints.size() / 2;
        for (uint16_t i : s.triangles)
          if (i >= points) std::abort();
        for (uint16_t i : s.lineTriangles)
          if (i >= linePoints) std::abort();
        if (!s.aaOffsets.empty() && s.aaOffsets.size() != s.points.size()) std::abort();
        for (uint16_t i : s.aaEdges)
          if (i >= s.aaOffsets.size() / 2) std::abort();
      }
    }
  }
  for (const VectorFrame& f : d.timeline.frames)
    for (const VectorDisplayObject& o : f.objects) d.FindItem(o.item);
  return 0;
}
