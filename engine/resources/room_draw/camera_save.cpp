// Cameras in saved games.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/resources/room_draw/camera.h"
#include "engine/world/room_save_stream.h"

namespace kv {
namespace {

// Bytes of one present camera: id, 96 + 9 floats, 6 integers (4 bytes each)
// after its presence flag.
constexpr int64_t kCameraRecordBytes = 4 * (1 + 96 + 9 + 6);

}  // namespace

void CCamera::Write(IBuffer* buffer) const {
  SaveWriter w(buffer);
  w.Int(id_);
  for (const Matrix44* m :
       {&projection_, &view_, &viewProjection_, &inverseProjection_, &inverseView_, &inverseViewProjection_})
    for (float f : m->m) w.Float(f);
  for (float f : {viewX_, viewY_, viewWidth_, viewHeight_, speedX_, speedY_, borderX_, borderY_, angle_}) w.Float(f);
  for (int32_t i : {target_, beginScript_, endScript_, updateScript_}) w.Int(i);
  w.Int(is2D_ ? 1 : 0);
  w.Int(dirty_ ? 1 : 0);
}

bool CCamera::Read(IBuffer* buffer) {
  SaveReader r(buffer);
  id_ = r.Int();
  for (Matrix44* m :
       {&projection_, &view_, &viewProjection_, &inverseProjection_, &inverseView_, &inverseViewProjection_})
    for (float& f : m->m) f = r.Float();
  for (float* f : {&viewX_, &viewY_, &viewWidth_, &viewHeight_, &speedX_, &speedY_, &borderX_, &borderY_, &angle_})
    *f = r.Float();
  for (int32_t* i : {&target_, &beginScript_, &endScript_, &updateScript_}) *i = r.Int();
  is2D_ = r.Int() != 0;
  dirty_ = r.Int() != 0;
  return r.ok();
}

void CCameraManager::Write(IBuffer* buffer) const {
  SaveWriter w(buffer);
  w.Int(Count());
  for (const CCamera* c : cameras_) {
    w.Int(1);
    c->Write(buffer);
  }
}

bool CCameraManager::Read(IBuffer* buffer, bool apply) {
  SaveReader r(buffer);
  const int32_t count = r.Count(4);
  if (!r.ok()) return false;
  std::vector<std::unique_ptr<CCamera>> loaded;
  int lastId = -1;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t present = r.Int();
    if (!r.ok() || (present != 0 && present != 1)) return false;
    if (present == 0) continue;
    if (buffer->BytesLeft() < kCameraRecordBytes) return false;
    auto c = std::make_unique<CCamera>();
    if (!c->Read(buffer)) return false;
    // Ids must stay unique and ascending for the ordered lookups.
    if (c->GetId() < -1 || (c->GetId() != -1 && c->GetId() <= lastId)) return false;
    if (c->GetId() != -1) lastId = c->GetId();
    loaded.push_back(std::move(c));
  }
  if (!apply) return true;

  ClearQuickTable();
  for (CCamera* c : cameras_) delete c;
  cameras_.clear();
  active_ = nullptr;
  lastFound_ = 0;
  if (lastId >= nextId_) nextId_ = lastId + 1;
  for (auto& c : loaded) {
    if (c->GetId() == -1) c->SetId(nextId_++);
  }
  // Cameras given new ids go after the kept ones.
  std::stable_partition(loaded.begin(), loaded.end(),
                        [lastId](const std::unique_ptr<CCamera>& c) { return c->GetId() <= lastId; });
  for (auto& c : loaded) Append(c.release());
  RebuildQuickTable();
  return true;
}

}  // namespace kv
