// The runner side of motion and paths.
#include "engine/runner/startup/motion_wiring.h"

#include <vector>

#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_primitive.h"
#include "engine/resources/sprite_record.h"
#include "engine/resources/sprite_registry.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/world/motion.h"
#include "engine/world/motion_planning.h"
#include "engine/world/mp_grid.h"
#include "engine/world/path_registry.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

bool PathLength(int path, double* length) {
  const CPath* p = Path_Get(path);
  if (p == nullptr) return false;
  *length = p->length;
  return true;
}

bool PathPointAt(int path, double position, PathPoint* out) {
  const CPath* p = Path_Get(path);
  if (p == nullptr) return false;
  const PathControlPoint at = p->PointAt(position);
  out->x = at.x;
  out->y = at.y;
  out->speed = at.speed;
  return true;
}

// A line strip in the current colour through the path's samples.
bool DrawPath(int path, float x, float y, bool absolute) {
  static std::vector<PathControlPoint> samples;
  if (!Path_DrawSamples(path, x, y, absolute, &samples)) return false;
  if (samples.empty()) return true;
  Draw_PrimitiveBegin(kPrimLineStrip, -1);
  for (const PathControlPoint& p : samples) Draw_Vertex(p.x, p.y);
  Draw_PrimitiveEnd();
  return true;
}

void GridCell(float x1, float y1, float x2, float y2, uint32_t colour) {
  Draw_RectangleColour(x1, y1, x2, y2, colour, colour, colour, colour, false);
}

bool SpriteSize(int sprite, int* width, int* height) {
  const CSprite* s = Sprite_Get(sprite);
  if (s == nullptr) return false;
  *width = static_cast<int>(s->width);
  *height = static_cast<int>(s->height);
  return true;
}

void MotionFamily() {
  RegisterMotionBuiltins();
  RegisterMotionPlanningBuiltins();
}

}  // namespace

void Runner_InstallMotion() {
  World_InstanceServices().pathLength = PathLength;
  World_InstanceServices().pathPoint = PathPointAt;
  Draw_SetPathHook(DrawPath);
  MpGrid_SetDrawHook(GridCell);
  Motion_SetSpriteSizeHook(SpriteSize);
  BuiltinFamilies_Add("Function_Motion", MotionFamily);
}

}  // namespace kv
