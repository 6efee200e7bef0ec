// Step and path planners: linear (straight towards the goal, stopping when
// blocked) and potential (straight when possible, otherwise the nearest
// free heading within the turning limit). `target` and `checkall` select
// the place test (PlaceCheck). The path planners leave the instance where
// it was with its direction restored. Main thread only.
#pragma once

namespace kv {

class CInstance;
class CPath;

struct PotentialSettings {
  float maxrot = 30;   // largest turn per step, degrees
  float rotstep = 10;  // angle increment of the search
  float ahead = 3;     // look-ahead in steps
  bool onspot = true;  // turn on the spot when no heading is free
};
PotentialSettings& MP_Settings();
// Stores the settings; the first three never go below 1.
void MP_SetPotentialSettings(float maxrot, float rotstep, float ahead, bool onspot);

float MP_PointDirection(float x1, float y1, float x2, float y2);
bool MP_LinearStep(CInstance* self, float x, float y, float stepsize, int target, bool checkall);
bool MP_LinearPath(CInstance* self, CPath* path, float x, float y, float stepsize, int target, bool checkall);
bool MP_TryDirection(float dir, CInstance* self, float stepsize, int target, bool checkall);
bool MP_PotentialStep(CInstance* self, float x, float y, float stepsize, int target, bool checkall);
bool MP_PotentialPath(CInstance* self, CPath* path, float x, float y, float stepsize, float factor, int target,
                      bool checkall);

// Registers the mp_* built-ins (planners and grids).
void RegisterMotionPlanningBuiltins();

}  // namespace kv
