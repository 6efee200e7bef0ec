// Cameras: a rectangle of the room (position, size, angle) turned into view
// and projection matrices, optionally following an instance or running
// scripts. All cameras live in one manager addressed by id; the layer-era
// runtime gives every room view a camera and sets plain 2D view areas
// through a default camera (Camera_SetViewArea). Main thread only.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graphics/gr_transform.h"

namespace kv {

class CInstance;
class CRoom;
class IBuffer;
struct RoomView;

class CCamera {
 public:
  CCamera();

  int GetId() const { return id_; }
  void SetId(int id) { id_ = id; }
  bool Is2D() const { return is2D_; }
  bool IsDirty() const { return dirty_; }

  float ViewX() const { return viewX_; }
  float ViewY() const { return viewY_; }
  float ViewWidth() const { return viewWidth_; }
  float ViewHeight() const { return viewHeight_; }
  float SpeedX() const { return speedX_; }
  float SpeedY() const { return speedY_; }
  float BorderX() const { return borderX_; }
  float BorderY() const { return borderY_; }
  float Angle() const { return angle_; }
  int Target() const { return target_; }
  int BeginScript() const { return beginScript_; }
  int EndScript() const { return endScript_; }
  int UpdateScript() const { return updateScript_; }

  // Position, size and angle mark the camera dirty; speeds, borders,
  // target and scripts do not.
  void SetViewPos(float x, float y) { viewX_ = x; viewY_ = y; dirty_ = true; }
  void SetViewSize(float w, float h) { viewWidth_ = w; viewHeight_ = h; dirty_ = true; }
  void SetAngle(float degrees) { angle_ = degrees; dirty_ = true; }
  void SetSpeed(float x, float y) { speedX_ = x; speedY_ = y; }
  void SetBorder(float x, float y) { borderX_ = x; borderY_ = y; }
  void SetTarget(int target) { target_ = target; }
  void SetBeginScript(int s) { beginScript_ = s; }
  void SetEndScript(int s) { endScript_ = s; }
  void SetUpdateScript(int s) { updateScript_ = s; }

  const Matrix44& ViewMat() const { return view_; }
  const Matrix44& ProjMat() const { return projection_; }
  const Matrix44& ViewProjMat() const { return viewProjection_; }
  const Matrix44& InverseViewMat() const { return inverseView_; }
  const Matrix44& InverseViewProjMat() const { return inverseViewProjection_; }

  // Store a matrix and recompute the inverses, the product and the 2D flag.
  void SetViewMat(const Matrix44& m);
  void SetProjMat(const Matrix44& m);
  // Matrices around the centre (cx, cy); both clear the dirty mark.
  void BuildOrtho(float cx, float cy);
  void BuildPerspective(float cx, float cy);
  // Orthographic or perspective (projection [11] nonzero) around the
  // centre of the viewed area.
  void Rebuild();
  // Makes the camera the back end's view: rebuilds when dirty, stores the
  // view area derived from the matrices (the room area for a perspective
  // camera) and sets the view and projection matrices.
  void Apply();
  // Follows the target inside the current room (speed and border limits,
  // room clamping), then rebuilds when dirty. The update script, when set,
  // runs instead of following.
  void Update();
  // The begin and end scripts (nothing when -1). A script runs with the
  // current event object set to the camera's id, and self and other = the
  // global object in script-object mode, else the manager's camera script
  // instance (nothing runs without one).
  // RunScript is false when the script destroyed the camera (it must not
  // be touched afterwards).
  bool RunBeginScript() { return RunScript(beginScript_); }
  bool RunEndScript() { return RunScript(endScript_); }
  bool RunScript(int script);

  // Copies the matrices (with the derived ones and the 2D flag), position,
  // size and angle of another camera; the result is not dirty.
  void CopyViewFrom(const CCamera& source);

  // Saved games: the record in typed buffer values (id, the six matrices,
  // the view values, target and scripts, the two flags); Read is false for
  // data cut short.
  void Write(IBuffer* buffer) const;
  bool Read(IBuffer* buffer);

 private:
  void Recompute();

  int id_ = -1;
  Matrix44 projection_, view_, viewProjection_, inverseProjection_, inverseView_, inverseViewProjection_;
  float viewX_ = 0, viewY_ = 0, viewWidth_ = 0, viewHeight_ = 0;
  float speedX_ = 0, speedY_ = 0, borderX_ = 0, borderY_ = 0;
  float angle_ = 0;
  int target_ = -1;
  int beginScript_ = -1, endScript_ = -1, updateScript_ = -1;
  bool is2D_ = true;
  bool dirty_ = false;
};

// Entries of the quick table: the default camera, then views 0..7.
constexpr int kCameraQuickEntries = 9;

class CCameraManager {
 public:
  ~CCameraManager();
  CCamera* CreateCamera();
  // A camera from a room view record: its view rectangle, speeds, borders
  // and followed object, angle 0, orthographic matrices around the centre.
  CCamera* CreateFromView(const RoomView& view);
  // The quick table, then the last found camera, then an ordered scan.
  CCamera* Find(int id);
  // A new camera with the source's settings and matrices; null when the
  // source does not exist.
  CCamera* Clone(int id);
  // Frees the camera; the active camera is cleared when it was this one.
  void Destroy(int id);
  CCamera* SetActive(int id);
  CCamera* GetActiveCamera() const { return active_; }
  // Entry 0 = the default camera, 1..8 = the cameras of the current room's
  // views (null where an id finds none).
  void RebuildQuickTable();
  CCamera* QuickEntry(int index) const;
  int LastFoundIndex() const { return static_cast<int>(lastFound_); }
  // Frees every camera and the camera script instance; ids start again at 0.
  void Reset();
  int Count() const { return static_cast<int>(cameras_.size()); }
  int Capacity() const { return capacity_; }
  int NextId() const { return nextId_; }
  CCamera* At(int index) const;

  // Room start: the camera script instance (a bare instance at 0, 0 with no
  // object, in no list) when there is none, and the quick table rebuilt.
  // Room end: the script instance deleted.
  void RoomStart();
  void RoomEnd();
  CInstance* ScriptInstance() const { return scriptInstance_; }

  // Saved games: the count, then per camera 1 and its record. Read checks
  // the whole block first (cut-short data, repeated or unordered ids are
  // refused, false) and, with `apply`, replaces every camera; a stored id
  // of -1 gets the next free id. False leaves the cameras as they were.
  void Write(IBuffer* buffer) const;
  bool Read(IBuffer* buffer, bool apply);

 private:
  void Append(CCamera* camera);
  CCamera* Scan(int id);
  void ClearQuickTable() { quick_.fill(nullptr); }

  int nextId_ = 0;
  CCamera* active_ = nullptr;
  CInstance* scriptInstance_ = nullptr;
  std::vector<CCamera*> cameras_;  // ascending ids
  std::array<CCamera*, kCameraQuickEntries> quick_{};
  int capacity_ = 0;  // doubles when full
  std::size_t lastFound_ = 0;
};

CCameraManager& Camera_Manager();
// The default camera id (-1 = none).
int& Camera_DefaultId();

// What cameras need from the runner: the frame number that stamps the
// cached view areas. Null: frame 0.
struct CameraServices {
  int64_t (*frameNumber)() = nullptr;
};
CameraServices& Camera_Services();

// Sets a plain 2D view area through the default camera (nothing without
// one). A 2D default camera reuses one of 16 cached cameras whose area
// matches within the script comparison epsilon, else rebuilds its matrices
// and caches them (in the first free entry, else the oldest); a default
// camera that is not 2D looks at the area in perspective. The default
// camera then becomes the active camera and is applied.
void Camera_SetViewArea(float x, float y, float width, float height, float angle);
constexpr int kCameraPoolSize = 16;
// The cached cameras (target = the frame of last use, -1 free).
std::array<CCamera, kCameraPoolSize>& Camera_Pool();
void Camera_ClearPool();

// Archive load in the layer-era runtime: the manager is reset and a new
// camera becomes the default camera.
void Camera_ArchiveLoaded();

// The layer-era view update of view `view`: its camera (when its id finds
// one) follows its target or runs its update script, with the current view
// index set to the view meanwhile.
void Camera_UpdateViewCamera(CRoom* room, int view);
// The view area of a plain 2D target: through Camera_SetViewArea in the
// layer era, else straight to the back end.
void Camera_SetPlainViewArea(float x, float y, float width, float height, float angle);
// Installs the camera side of the world's room hooks (view cameras made,
// copied and destroyed with rooms, room start and end, view update), the
// surface stack's view area and the back end's active-camera query.
void Camera_InstallHooks();


}  // namespace kv
