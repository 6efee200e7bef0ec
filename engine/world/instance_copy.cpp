// CInstance::CopyFrom: persistent instances carried to the next room,
// instance_copy, and rooms copied with their instances.
#include "engine/world/instance.h"
#include "engine/world/object_record.h"
#include "engine/world/world_state.h"

namespace kv {

void CInstance::CopyFrom(const CInstance* s, bool joinObjectLists) {
  if (!s || s == this) return;
  if (object) RemoveInstanceFromObjectLists(object, this);
  object = nullptr;
  carried_over = false;

  id = s->id;
  sprite_index = s->sprite_index;
  image_index = s->image_index;
  image_speed = s->image_speed;
  image_xscale = s->image_xscale;
  image_yscale = s->image_yscale;
  image_angle = s->image_angle;
  image_alpha = s->image_alpha;
  image_blend = s->image_blend;
  mask_index = s->mask_index;
  depth = s->depth;
  precise_mask = s->precise_mask;
  x = s->x;
  y = s->y;
  xstart = s->xstart;
  ystart = s->ystart;
  xprevious = s->xprevious;
  yprevious = s->yprevious;
  direction = s->direction;
  speed = s->speed;
  friction = s->friction;
  gravity_direction = s->gravity_direction;
  gravity = s->gravity;
  hspeed = s->hspeed;
  vspeed = s->vspeed;
  bbox_dirty = s->bbox_dirty;
  if (bbox_dirty) MarkMoved();
  bbox_left = s->bbox_left;
  bbox_right = s->bbox_right;
  bbox_top = s->bbox_top;
  bbox_bottom = s->bbox_bottom;
  visible = s->visible;
  solid = s->solid;
  persistent = s->persistent;
  object_index = s->object_index;
  object = s->object;
  if (object && joinObjectLists) AddInstanceToObjectLists(object, this);
  for (int a = 0; a < kInstanceAlarmCount; ++a) alarm[a] = s->alarm[a];

  if (s->propertyMap) CopyVariableMap(s);

  marked = s->marked;
  deactivated = s->deactivated;
  path_index = s->path_index;
  path_position = s->path_position;
  path_positionprevious = s->path_positionprevious;
  path_speed = s->path_speed;
  path_scale = s->path_scale;
  path_orientation = s->path_orientation;
  path_endaction = s->path_endaction;
  timeline_index = s->timeline_index;
  timeline_positionprevious = s->timeline_positionprevious;
  timeline_position = s->timeline_position;
  timeline_speed = s->timeline_speed;
  timeline_running = s->timeline_running;
  timeline_loop = s->timeline_loop;
  creation_code = s->creation_code;
  precreation_code = s->precreation_code;
  outside_room = s->outside_room;
  layer = s->layer;

  if (s->skeleton) {
    const InstanceServices& services = World_InstanceServices();
    if (services.copySkeleton) {
      if (skeleton && services.deleteSkeleton) services.deleteSkeleton(skeleton);
      skeleton = services.copySkeleton(s->skeleton);
    }
  }
}

}  // namespace kv
