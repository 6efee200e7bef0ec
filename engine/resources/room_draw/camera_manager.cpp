// The camera manager: cameras by ascending id, the quick table of the
// default and view cameras, the camera script instance.
#include <algorithm>

#include "engine/resources/room_draw/camera.h"
#include "engine/world/instance.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {

CCameraManager::~CCameraManager() { Reset(); }

void CCameraManager::Append(CCamera* camera) {
  if (static_cast<int>(cameras_.size()) >= capacity_) {
    capacity_ = capacity_ == 0 ? 8 : capacity_ * 2;
    cameras_.reserve(static_cast<size_t>(capacity_));
  }
  cameras_.push_back(camera);
}

CCamera* CCameraManager::CreateCamera() {
  auto* c = new CCamera();
  c->SetId(nextId_++);
  Append(c);
  return c;
}

CCamera* CCameraManager::CreateFromView(const RoomView& view) {
  CCamera* c = CreateCamera();
  c->SetViewPos(view.viewX, view.viewY);
  c->SetViewSize(view.viewWidth, view.viewHeight);
  c->SetSpeed(static_cast<float>(view.hspeed), static_cast<float>(view.vspeed));
  c->SetBorder(static_cast<float>(view.hborder), static_cast<float>(view.vborder));
  c->SetAngle(0);
  c->SetTarget(view.follow);
  c->BuildOrtho(view.viewX + view.viewWidth * 0.5f, view.viewY + view.viewHeight * 0.5f);
  return c;
}

CCamera* CCameraManager::Scan(int id) {
  for (size_t i = 0; i < cameras_.size(); ++i) {
    const int cid = cameras_[i]->GetId();
    if (cid == id) {
      lastFound_ = i;
      return cameras_[i];
    }
    if (cid > id) break;
  }
  return nullptr;
}

CCamera* CCameraManager::Find(int id) {
  for (CCamera* c : quick_)
    if (c != nullptr && c->GetId() == id) return c;
  if (lastFound_ < cameras_.size() && cameras_[lastFound_]->GetId() == id) return cameras_[lastFound_];
  return Scan(id);
}

CCamera* CCameraManager::Clone(int id) {
  CCamera* src = Find(id);
  if (src == nullptr) return nullptr;
  CCamera* c = CreateCamera();
  c->SetSpeed(src->SpeedX(), src->SpeedY());
  c->SetBorder(src->BorderX(), src->BorderY());
  c->SetTarget(src->Target());
  c->SetBeginScript(src->BeginScript());
  c->SetEndScript(src->EndScript());
  c->SetUpdateScript(src->UpdateScript());
  c->CopyViewFrom(*src);  // area, angle and matrices
  if (src->IsDirty()) c->SetViewPos(src->ViewX(), src->ViewY());
  return c;
}

void CCameraManager::Destroy(int id) {
  for (size_t i = 0; i < cameras_.size(); ++i) {
    if (cameras_[i]->GetId() != id) continue;
    if (active_ == cameras_[i]) active_ = nullptr;
    // No entry of the quick table may outlive its camera.
    ClearQuickTable();
    delete cameras_[i];
    cameras_.erase(cameras_.begin() + static_cast<std::ptrdiff_t>(i));
    lastFound_ = 0;
    RebuildQuickTable();
    return;
  }
}

CCamera* CCameraManager::SetActive(int id) { return active_ = Find(id); }

void CCameraManager::RebuildQuickTable() {
  ClearQuickTable();
  std::array<CCamera*, kCameraQuickEntries> table{};
  table[0] = Scan(Camera_DefaultId());
  if (const CRoom* room = World_CurrentRoom()) {
    for (size_t v = 0; v < room->views.size() && v + 1 < table.size(); ++v) table[v + 1] = Scan(room->views[v].camera);
  }
  quick_ = table;
}

CCamera* CCameraManager::QuickEntry(int index) const {
  return index >= 0 && index < kCameraQuickEntries ? quick_[static_cast<size_t>(index)] : nullptr;
}

CCamera* CCameraManager::At(int index) const {
  return index >= 0 && index < Count() ? cameras_[static_cast<size_t>(index)] : nullptr;
}

void CCameraManager::Reset() {
  ClearQuickTable();
  for (CCamera* c : cameras_) delete c;
  cameras_.clear();
  nextId_ = 0;
  lastFound_ = 0;
  active_ = nullptr;
  delete scriptInstance_;
  scriptInstance_ = nullptr;
}

void CCameraManager::RoomStart() {
  if (scriptInstance_ == nullptr) scriptInstance_ = new CInstance(0, 0, 0, -1, false);
  RebuildQuickTable();
}

void CCameraManager::RoomEnd() {
  delete scriptInstance_;
  scriptInstance_ = nullptr;
}

CCameraManager& Camera_Manager() {
  // Never destroyed: rooms freed at exit still hand their view cameras back.
  static CCameraManager* manager = new CCameraManager();
  return *manager;
}

int& Camera_DefaultId() {
  static int id = -1;
  return id;
}

CameraServices& Camera_Services() {
  static CameraServices services;
  return services;
}

void Camera_ArchiveLoaded() {
  CCameraManager& m = Camera_Manager();
  m.Reset();
  Camera_DefaultId() = m.CreateCamera()->GetId();
  m.RebuildQuickTable();
}

}  // namespace kv
