// Cameras and rooms: the hooks through which the world model, the surface
// stack and the back end reach the cameras.
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/surface.h"
#include "engine/resources/room_draw/camera.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

int CloneViewCamera(int camera) {
  CCamera* c = Camera_Manager().Clone(camera);
  return c != nullptr ? c->GetId() : -1;
}

void DestroyViewCamera(int camera) { Camera_Manager().Destroy(camera); }
void RoomStart() { Camera_Manager().RoomStart(); }
void RoomEnd() { Camera_Manager().RoomEnd(); }

bool ActiveCameraIsNot2D() {
  const CCamera* c = Camera_Manager().GetActiveCamera();
  return c != nullptr && !c->Is2D();
}

}  // namespace

void Camera_UpdateViewCamera(CRoom* room, int view) {
  if (room == nullptr || view < 0 || view >= static_cast<int>(room->views.size())) return;
  CCamera* c = Camera_Manager().Find(room->views[static_cast<size_t>(view)].camera);
  if (c == nullptr) return;
  RoomDraw_State().currentView = view;
  c->Update();
  RoomDraw_State().currentView = 0;
}

void Camera_SetPlainViewArea(float x, float y, float w, float h, float angle) {
  if (World_Modes().layerEra) {
    Camera_SetViewArea(x, y, w, h, angle);
  } else {
    GR_SetViewArea(x, y, w, h, angle);
  }
}

void Camera_InstallHooks() {
  RoomServices& rs = World_RoomServices();
  rs.updateViewCamera = Camera_UpdateViewCamera;
  rs.cloneViewCamera = CloneViewCamera;
  rs.destroyViewCamera = DestroyViewCamera;
  rs.camerasRoomStart = RoomStart;
  rs.camerasRoomEnd = RoomEnd;
  Surface_Hooks().setViewArea = Camera_SetPlainViewArea;
  GR_SetActiveCameraIsNot2DQuery(ActiveCameraIsNot2D);
}

}  // namespace kv
