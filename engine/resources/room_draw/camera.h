// Cameras: a rectangle of the room (position, size, angle) turned into view
// and projection matrices, optionally following an instance. All cameras
// live in one manager addressed by id. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graphics/gr_transform.h"

namespace kv {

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
  // runs instead of following through the script hook (see
  // CameraScriptRunner).
  void Update();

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

// Runs a camera script (index >= 0) for the camera; installed by the runner.
using CameraScriptRunner = void (*)(CCamera* camera, int script);
CameraScriptRunner& Camera_ScriptRunner();

class CCameraManager {
 public:
  ~CCameraManager();
  CCamera* CreateCamera();
  CCamera* Find(int id);
  CCamera* Clone(int id);
  // Frees the camera; the active camera is cleared when it was this one.
  void Destroy(int id);
  CCamera* SetActive(int id);
  CCamera* GetActiveCamera() const { return active_; }
  // Frees every camera; ids start again at 0.
  void Reset();
  int Count() const { return static_cast<int>(cameras_.size()); }

 private:
  int nextId_ = 0;
  CCamera* active_ = nullptr;
  std::vector<CCamera*> cameras_;  // ascending ids
  std::size_t lastFound_ = 0;
};

CCameraManager& Camera_Manager();
// The default camera id (-1 = none).
int& Camera_DefaultId();

// 4x4 inverse; false (and `out` untouched) for a singular matrix.
bool Matrix_Invert(Matrix44* out, const Matrix44& m);

}  // namespace kv
