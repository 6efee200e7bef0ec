#include "engine/resources/room_draw/room_draw_merge.h"

#include <algorithm>

#include "engine/world/instance.h"
#include "engine/world/instance_list.h"
#include "engine/world/room_tiles.h"

namespace kv {
namespace {

constexpr float kNoParticles = -1e8f;

CInstance* NextDrawnInstance(CInstance* from) {
  while (from != nullptr && !RoomDraw_InstanceDrawn(from)) from = from->prev_in_room;
  return from;
}

int NextVisibleTile(const RoomTileArray* tiles, int index) {
  if (tiles == nullptr) return -1;
  while (index < tiles->Count() && !tiles->At(index)->visible) ++index;
  return index < tiles->Count() ? index : -1;
}

void SetDepth(const RoomDrawSink& sink, float depth) {
  if (sink.setDepth != nullptr) sink.setDepth(sink.context, RoomDraw_VertexDepth(depth));
}

}  // namespace

float RoomDraw_VertexDepth(float depth) { return std::min(depth, kRoomDrawMaxVertexDepth); }

bool RoomDraw_InstanceDrawn(const CInstance* instance) {
  return instance != nullptr && !instance->marked && !instance->deactivated && instance->visible;
}

void Room_DrawByDepth(InstanceList& instances, const RoomTileArray* tiles, const RoomDrawSink& sink) {
  CInstance* inst = NextDrawnInstance(instances.tail);
  int tile = NextVisibleTile(tiles, 0);
  float p = sink.maxParticleDepth != nullptr ? sink.maxParticleDepth(sink.context) : -1e9f;
  for (;;) {
    const bool haveParticles = p > kNoParticles;
    if (inst == nullptr && tile < 0 && !haveParticles) break;
    const RoomTile* t = tile >= 0 ? tiles->At(tile) : nullptr;
    if ((inst == nullptr || p > inst->depth) && (t == nullptr || p >= t->depth) && haveParticles) {
      SetDepth(sink, p);
      if (sink.drawParticles != nullptr) sink.drawParticles(sink.context, p);
      const float next = sink.nextParticleDepth != nullptr ? sink.nextParticleDepth(sink.context, p) : -1e9f;
      // A query that does not move downward would never end the merge.
      p = next < p ? next : -1e9f;
    } else if (inst != nullptr && (t == nullptr || !(t->depth > inst->depth))) {
      SetDepth(sink, inst->depth);
      if (sink.drawInstance != nullptr) sink.drawInstance(sink.context, inst);
      inst = NextDrawnInstance(inst->prev_in_room);
    } else {
      SetDepth(sink, t->depth);
      if (sink.drawTile != nullptr) sink.drawTile(sink.context, *t);
      tile = NextVisibleTile(tiles, tile + 1);
    }
  }
}

}  // namespace kv
