#include "engine/graphics/gr_vertex_format.h"

#include <list>
#include <memory>
#include <string>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_services.h"

namespace kv {
namespace {

struct Node {
  uint32_t key;
  std::unique_ptr<VertexFormat> record;
};

struct Table {
  std::list<Node> buckets[128];
  VertexFormat* cache = nullptr;
  uint32_t counter = 0;
  std::unique_ptr<VertexFormat> building;
  uint32_t nextBit = 0;
};

Table& T() {
  static Table table;
  return table;
}

gfx::VertexElementType DeviceType(int type) {
  switch (type) {
    case 1: return gfx::VertexElementType::Float1;
    case 2: return gfx::VertexElementType::Float2;
    case 3: return gfx::VertexElementType::Float3;
    case 4: return gfx::VertexElementType::Float4;
    case 5: return gfx::VertexElementType::Colour;
    default: return gfx::VertexElementType::UByte4;
  }
}

gfx::VertexUsage DeviceUsage(int usage) {
  using U = gfx::VertexUsage;
  static const U kMap[] = {U::Position,  U::Position,  U::Colour,     U::Normal, U::TexCoord,
                           U::BlendWeight, U::BlendIndices, U::PointSize, U::Tangent, U::Binormal,
                           U::TessFactor, U::PositionT, U::Fog,        U::Depth,  U::Sample};
  return usage >= 1 && usage <= 14 ? kMap[usage] : U::Position;
}

// The five fixed add built-ins.
void AddFixed(const char* name, int type, int usage) {
  Table& t = T();
  if (!t.building) {
    GR_ShowError(std::string(name) + "(): haven't started a new format.");
    return;
  }
  if (t.nextBit == 0) {
    GR_ShowError(std::string(name) + "(): Too many elements");
    return;
  }
  t.building->AddElement(type, usage, t.nextBit);
  t.nextBit <<= 1;
}

}  // namespace

int VertexFormat_TypeSize(int type) {
  static const int kSizes[] = {0, 4, 8, 12, 16, 4, 4};
  return type >= 1 && type <= 6 ? kSizes[type] : 0;
}

void VertexFormat::AddElement(int type, int usage, uint32_t bit) {
  int offset = 0;
  for (const VertexFormatElement& e : elements) offset += VertexFormat_TypeSize(e.type);
  elements.push_back({offset, type, usage, bit});
  bitMask |= bit;
  stride = offset + VertexFormat_TypeSize(type);
  if (usage >= 0 && usage < 32) usageMask |= 1u << usage;
}

VertexFormat* VertexFormat_Find(uint32_t id) {
  Table& t = T();
  if (t.cache && t.cache->id == id) return t.cache;
  for (Node& n : t.buckets[id & 127])
    if (n.key == id) {
      t.cache = n.record.get();
      return t.cache;
    }
  t.cache = nullptr;
  return nullptr;
}

void VertexFormat_CreateDeclaration(VertexFormat* f) {
  gfx::Device* d = GR_Device();
  if (!f || !d) return;
  std::vector<gfx::VertexElement> elements;
  for (size_t i = 0; i < f->elements.size(); ++i) {
    const VertexFormatElement& e = f->elements[i];
    int index = 0;
    for (size_t j = 0; j < i; ++j)
      if (f->elements[j].usage == e.usage) ++index;
    elements.push_back({e.offset, DeviceType(e.type), DeviceUsage(e.usage), index});
  }
  f->declaration = d->CreateVertexLayout(elements.data(), static_cast<int>(elements.size()), f->stride);
  if (!f->declaration) GR_Log("Could not create native vertex format\n");
}

void VertexFormat_ReleaseDeclaration(VertexFormat* f) {
  if (!f || !f->declaration) return;
  if (gfx::Device* d = GR_Device()) d->ReleaseVertexLayout(f->declaration);
  f->declaration = nullptr;
}

void VertexFormat_DeleteAll() {
  GraphicsFlush();
  Table& t = T();
  for (auto& bucket : t.buckets) {
    for (Node& n : bucket) VertexFormat_ReleaseDeclaration(n.record.get());
    bucket.clear();
  }
  t.cache = nullptr;
}

void VertexFormat_ResetState() {
  VertexFormat_DeleteAll();
  T() = Table{};
}

void VertexFormat_RecreateDeclarations() {
  for (auto& bucket : T().buckets)
    for (Node& n : bucket) {
      n.record->declaration = nullptr;
      VertexFormat_CreateDeclaration(n.record.get());
    }
}

double vertex_format_begin(int argumentCount) {
  Table& t = T();
  if (argumentCount != 0) {
    GR_ShowError("vertex_format_begin(): Illegal argument count");
    return -1;
  }
  if (t.building) {
    GR_ShowError("vertex_format_begin(): Can't start a new format, still creating another one.");
    return -1;
  }
  t.building = std::make_unique<VertexFormat>();
  t.nextBit = 1;
  return -1;
}

void vertex_format_add_position() { AddFixed("vertex_format_add_position", 2, 1); }
void vertex_format_add_position_3d() { AddFixed("vertex_format_add_position_3d", 3, 1); }
void vertex_format_add_normal() { AddFixed("vertex_format_add_normal", 3, 3); }
void vertex_format_add_colour() { AddFixed("vertex_format_add_colour", 5, 2); }
void vertex_format_add_textcoord() { AddFixed("vertex_format_add_textcoord", 2, 4); }

void vertex_format_add_custom(int type, int usage) {
  Table& t = T();
  if (type < 1 || type > 6) {
    GR_ShowError("vertex_format_add_custom(): illegal types");
    return;
  }
  if (usage < 1 || usage > 14) {
    GR_ShowError("vertex_format_add_custom(): illegal usage");
    return;
  }
  if (!t.building) return;
  t.building->AddElement(type, usage, t.nextBit);
  t.nextBit <<= 1;
}

double vertex_format_end() {
  Table& t = T();
  if (!t.building) {
    GR_ShowError("vertex_format_end(): Can't end format, you haven't started one yet.");
    return -1;
  }
  std::unique_ptr<VertexFormat> f = std::move(t.building);
  f->id = t.counter++ | kVertexFormatIdBit;
  VertexFormat* raw = f.get();
  t.buckets[raw->id & 127].push_back({raw->id, std::move(f)});
  VertexFormat_CreateDeclaration(raw);
  t.nextBit = 0;
  return static_cast<double>(raw->id);
}

void vertex_format_delete(uint32_t id) {
  GraphicsFlush();
  Table& t = T();
  VertexFormat* f = VertexFormat_Find(id);
  if (!f) return;
  VertexFormat_ReleaseDeclaration(f);
  if (t.cache == f) t.cache = nullptr;
  auto& bucket = t.buckets[id & 127];
  for (auto it = bucket.begin(); it != bucket.end(); ++it)
    if (it->record.get() == f) {
      bucket.erase(it);
      break;
    }
}

}  // namespace kv
