// The surface table.
#include "engine/graphics/surface.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/surface_internal.h"

namespace kv {
namespace {

struct Table {
  std::map<int32_t, std::unique_ptr<SurfaceRecord>> records;
  int32_t nextId = 0;
};

Table& T() {
  static Table table;
  return table;
}

// The first id from the counter that names no record; the counter moves
// one past it (wrapping at the top of the range).
int32_t NewId() {
  Table& t = T();
  while (t.records.count(t.nextId) != 0 || t.nextId < 0) t.nextId = t.nextId < 0 ? 0 : t.nextId + 1;
  const int32_t id = t.nextId;
  t.nextId = id == INT32_MAX ? 0 : id + 1;
  return id;
}

int32_t Create(int width, int height, int32_t id, bool special, int format) {
  Table& t = T();
  SurfaceRecord* record = nullptr;
  if (id < 0) {
    id = NewId();
    auto r = std::make_unique<SurfaceRecord>();
    r->id = id;
    record = r.get();
    t.records[id] = std::move(r);
  } else {
    record = Surface_Get(id);
    if (!record) return -1;
  }
  AppSurfaceState& app = Surface_AppSurface();
  int index = -1;
  if (width > 0 && height > 0) index = GR_Texture_CreateRenderTarget(width, height, true, special, format);
  if (index < 0 || !GR_Texture_GetDeviceTexture(index)) {
    if (index >= 0) GR_Texture_Free(index);  // gives the empty slot back
    if (id == app.id) app.width = app.height = 1;
    t.records.erase(id);
    return -1;
  }
  record->textureIndex = index;
  record->width = width;
  record->height = height;
  if (id == app.id) {
    app.width = width;
    app.height = height;
  }
  return id;
}

}  // namespace

AppSurfaceState& Surface_AppSurface() {
  static AppSurfaceState state;
  return state;
}

int32_t Surface_Create(int width, int height, int32_t id) { return Create(width, height, id, false, 4); }

int32_t Surface_CreateSpecial(int width, int height, int32_t id, int format) {
  return Create(width, height, id, true, format);
}

SurfaceRecord* Surface_Get(int32_t id) {
  auto it = T().records.find(id);
  return it == T().records.end() ? nullptr : it->second.get();
}

bool Surface_Exists(int32_t id) { return Surface_Get(id) != nullptr; }

SurfaceRecord* Surface_Release(int32_t id) {
  SurfaceRecord* r = Surface_Get(id);
  if (!r) return nullptr;
  for (int i = 0; i < kSurfaceTargetCount; ++i)
    if (Surface_BoundTarget(i) == id) {
      Surface_ResetTarget();
      break;
    }
  if (r->textureIndex >= 0) GR_Texture_Free(r->textureIndex);
  r->textureIndex = -1;
  return r;
}

void Surface_Free(int32_t id, bool force) {
  if (id == Surface_AppSurface().id && !force) return;
  GraphicsFlush();
  if (!Surface_Release(id)) return;
  T().records.erase(id);
}

bool Surface_Resize(int32_t id, int width, int height) {
  GraphicsFlush();
  SurfaceRecord* r = Surface_Release(id);
  if (!r) return false;
  r->textureIndex = -1;
  r->width = r->height = 0;
  AppSurfaceState& app = Surface_AppSurface();
  if (id == app.id) app.width = app.height = 1;
  return Surface_Create(width, height, id) != -1;
}

int Surface_GetWidth(int32_t id) {
  if (id == Surface_AppSurface().id) return Surface_AppSurface().width;
  SurfaceRecord* r = Surface_Get(id);
  return r ? r->width : -1;
}

int Surface_GetHeight(int32_t id) {
  if (id == Surface_AppSurface().id) return Surface_AppSurface().height;
  SurfaceRecord* r = Surface_Get(id);
  return r ? r->height : -1;
}

int Surface_GetTexture(int32_t id) {
  SurfaceRecord* r = Surface_Get(id);
  return r ? r->textureIndex : -1;
}

void Surface_FreeAll() {
  // Unwind the stack first: a surface still saved there could not be freed,
  // and entries naming freed surfaces would never balance again.
  for (int left = Surface_StackDepth(); left > 0 && Surface_StackDepth() > 0; --left) Surface_ResetTarget();
  Surface_ResetStack();
  std::vector<int32_t> ids;
  for (const auto& [id, record] : T().records) ids.push_back(id);
  for (int32_t id : ids) Surface_Release(id);
  T().records.clear();
  Surface_AppSurface().id = kNoApplicationSurface;
}

void Surface_ResetState() {
  Surface_FreeAll();
  T() = Table{};
  Surface_AppSurface() = AppSurfaceState{};
  Surface_Hooks() = SurfaceHooks{};
}

int Surface_Count() { return static_cast<int>(T().records.size()); }

DeviceTexture* Surface_DeviceTexture(int32_t id) {
  SurfaceRecord* r = Surface_Get(id);
  return r && r->textureIndex >= 0 ? GR_Texture_GetDeviceTexture(r->textureIndex) : nullptr;
}

void Surface_DebuggerTag(const char* format, ...) {
  void (*tag)(int, const char*) = Surface_Hooks().debuggerTag;
  if (tag == nullptr) return;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  tag(4, text);
}

std::vector<int32_t> Surface_Ids() {
  std::vector<int32_t> ids;
  ids.reserve(T().records.size());
  for (const auto& [id, record] : T().records) ids.push_back(id);
  return ids;
}

}  // namespace kv
