#include "engine/graphics/model.h"

#include <cmath>

#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/gr_texture_table.h"

namespace kv {
namespace {

std::vector<std::unique_ptr<D3DModel>>& Table() {
  static std::vector<std::unique_ptr<D3DModel>> table;
  return table;
}

uint32_t DrawColour() { return Draw().colour & ~1u; }

// The device texture a texture argument stands for now (null for none,
// a dead handle or an index that does not exist).
DeviceTexture* DeviceTextureOf(int64_t texture) {
  const TextureArg arg = GR_ResolveTextureArg(texture);
  switch (arg.kind) {
    case TextureArgKind::Index:
    case TextureArgKind::Entry: return GR_Texture_GetDeviceTexture(arg.index);
    default: return nullptr;
  }
}

// A recording stays usable while its texture argument still stands for
// the device texture it was made with. Page handles are looked up live,
// so a handle whose page changed or went away records again instead of
// binding a texture that may be gone.
bool StillValid(const GraphicsRecorder& r, int64_t texture) {
  if (texture == -1) return true;
  const TextureArg arg = GR_ResolveTextureArg(texture);
  switch (arg.kind) {
    case TextureArgKind::None: return true;
    case TextureArgKind::Index:
    case TextureArgKind::Entry: return GR_Texture_GetDeviceTexture(arg.index) == r.deviceTexture;
    case TextureArgKind::Illegal:
      // A small number that is no texture records (and reports) again.
      return static_cast<uint32_t>(texture) > static_cast<uint32_t>(kPageHandleMin) && !r.deviceTexture;
  }
  return false;
}

// Rounds a stored primitive kind; anything that is no kind gives 0 (drawn as nothing).
int RoundKind(float f) {
  if (!std::isfinite(f) || f < -1e6f || f > 1e6f) return 0;
  return static_cast<int>(std::lround(f));
}

bool UsesDrawColour(int32_t kind) {
  switch (kind) {
    case kModelVertex:
    case kModelVertexTexture:
    case kModelVertexNormal:
    case kModelVertexNormalTexture: return true;
    default: return kind >= kModelBlock && kind <= kModelFloor;
  }
}

// Replays one command into the 3D stream; true when it used the draw colour.
bool Replay(const ModelCommand& c, int64_t texture) {
  auto f = [&c](int i) { return c.F(i); };
  auto col = [&c](int i) { return static_cast<uint32_t>(c.I(i)); };
  switch (c.kind) {
    case kModelPrimitiveBegin: GR_3D_PrimitiveBegin(RoundKind(f(0)), texture); break;
    case kModelPrimitiveEnd: GR_3D_PrimitiveEnd(); break;
    case kModelVertex: GR_3D_Vertex(f(0), f(1), f(2)); break;
    case kModelVertexColour: GR_3D_VertexColour(f(0), f(1), f(2), col(3), f(4)); break;
    case kModelVertexTexture: GR_3D_VertexTexture(f(0), f(1), f(2), f(3), f(4)); break;
    case kModelVertexTextureColour: GR_3D_VertexTextureColour(f(0), f(1), f(2), f(3), f(4), col(5), f(6)); break;
    case kModelVertexNormal: GR_3D_VertexNormal(f(0), f(1), f(2), f(3), f(4), f(5)); break;
    case kModelVertexNormalColour:
      GR_3D_VertexNormalColour(f(0), f(1), f(2), f(3), f(4), f(5), col(6), f(7));
      break;
    case kModelVertexNormalTexture: GR_3D_VertexNormalTexture(f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7)); break;
    case kModelVertexNormalTextureColour:
      GR_3D_VertexNormalTextureColour(f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7), col(8), f(9));
      break;
    case kModelBlock: GR_3D_DrawBlock(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7)); break;
    case kModelCylinder:
      GR_3D_DrawCylinder(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7), c.I(8) != 0, c.I(9));
      break;
    case kModelCone:
      GR_3D_DrawCone(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7), c.I(8) != 0, c.I(9));
      break;
    case kModelEllipsoid: GR_3D_DrawEllipsoid(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7), c.I(8)); break;
    case kModelWall: GR_3D_DrawWall(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7)); break;
    case kModelFloor: GR_3D_DrawFloor(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7)); break;
    default: return false;
  }
  return UsesDrawColour(c.kind);
}

// Keeps a recorder active for one replay, also when a run-time error
// leaves the replay early.
class ActiveRecorder {
 public:
  explicit ActiveRecorder(GraphicsRecorder* r) { GraphicsRecorder_SetActive(r); }
  ~ActiveRecorder() { GraphicsRecorder_SetActive(nullptr); }
  ActiveRecorder(const ActiveRecorder&) = delete;
  ActiveRecorder& operator=(const ActiveRecorder&) = delete;
};

}  // namespace

bool ModelCommand_IsIntField(int32_t kind, int i) {
  switch (kind) {
    case kModelVertexColour: return i == 3;
    case kModelVertexTextureColour:
    case kModelVertexNormalColour: return i == (kind == kModelVertexTextureColour ? 5 : 6);
    case kModelVertexNormalTextureColour: return i == 8;
    case kModelCylinder:
    case kModelCone: return i == 8 || i == 9;
    case kModelEllipsoid: return i == 8;
    default: return false;
  }
}

void D3DModel::AddCommand(const ModelCommand& command) {
  if (commands_.size() == commands_.capacity()) commands_.reserve(commands_.empty() ? 32 : commands_.size() * 2);
  commands_.push_back(command);
}

void D3DModel::Clear() {
  commands_.clear();
  commands_.shrink_to_fit();
  recordings_.clear();  // each recording frees its buffers and lists
}

void D3DModel::SetCommands(std::vector<ModelCommand> commands) {
  Clear();
  commands_ = std::move(commands);
}

void D3DModel::ReleaseBuffers() {
  for (auto& r : recordings_) r->ReleaseBuffers();
}

GraphicsRecorder* D3DModel::Record(int64_t texture) {
  auto recording = std::make_unique<GraphicsRecorder>();
  GraphicsRecorder* r = recording.get();
  r->colour = DrawColour();
  r->textureKey = texture;
  r->deviceTexture = DeviceTextureOf(texture);
  recordings_.push_back(std::move(recording));
  bool drawColourUsed = false;
  {
    ActiveRecorder active(r);
    GR_3D_StreamReset();  // a primitive left open by the script does not leak in
    for (const ModelCommand& c : commands_) drawColourUsed |= Replay(c, texture);
    GR_3D_StreamReset();
  }
  if (!drawColourUsed) r->colour = 0;
  return r;
}

void D3DModel::Draw(float x, float y, float z, int64_t texture) {
  for (auto it = recordings_.begin(); it != recordings_.end(); ++it) {
    GraphicsRecorder& r = **it;
    if (r.textureKey != texture) continue;
    if (StillValid(r, texture)) {
      if (r.colour != 1 && DrawColour() != r.colour) r.Recolour(kv::Draw().colour);
      r.Draw(x, y, z);
      return;
    }
    recordings_.erase(it);
    break;
  }
  Record(texture)->Draw(x, y, z);
}

// --- table -------------------------------------------------------------------

int D3DModel_Create() {
  auto& t = Table();
  for (size_t i = 0; i < t.size(); ++i) {
    if (!t[i]) {
      t[i] = std::make_unique<D3DModel>();
      return static_cast<int>(i);
    }
  }
  t.push_back(std::make_unique<D3DModel>());
  return static_cast<int>(t.size() - 1);
}

D3DModel* D3DModel_Get(int32_t index) {
  auto& t = Table();
  if (index < 0 || static_cast<size_t>(index) >= t.size()) return nullptr;
  return t[static_cast<size_t>(index)].get();
}

void D3DModel_Destroy(int32_t index) {
  if (D3DModel_Get(index)) Table()[static_cast<size_t>(index)].reset();
}

void D3DModel_FreeAll() {
  Table().clear();
  Table().shrink_to_fit();
}

void D3DModel_ReleaseAllBuffers() {
  for (auto& m : Table())
    if (m) m->ReleaseBuffers();
}

}  // namespace kv
