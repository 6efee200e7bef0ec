#include "engine/resources/layers/layer_step.h"

#include <cmath>

#include "engine/resources/background_record.h"
#include "engine/resources/layers/tileset_draw.h"
#include "engine/resources/sprite_registry.h"
#include "engine/world/instance.h"
#include "engine/world/layers/layer_types.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

// Frames of the sprite an index wraps at: 1 for a skeleton, the frame
// count of any other sprite, 0 without a sprite.
float WrapCount(int sprite) {
  const CSprite* s = Sprite_Get(sprite);
  if (s == nullptr) return 0;
  return s->spriteType == kSpriteSkeleton ? 1.0f : static_cast<float>(s->frameCount);
}

// One step of an image index, corrected once.
void Animate(float& index, float speed, int32_t speedType, int sprite, double fps) {
  if (speedType == 1) {
    index += speed;
  } else if (fps != 0) {
    index += static_cast<float>(speed / fps);
  }
  const float c = WrapCount(sprite);
  if (index >= c) {
    index -= c;
  } else if (index < 0) {
    index += c;
  }
}

void AnimateTilemap(TilemapElement& map, double fps) {
  const CBackground* ts = TileSet_Get(map.tileSet);
  if (ts == nullptr || ts->frameDuration == 0 || !(fps > 0)) return;
  const double advance = (1000000.0 / static_cast<double>(ts->frameDuration)) / fps;
  map.frame = static_cast<float>(std::fmod(map.frame + advance, static_cast<double>(ts->framesPerTile)));
}

}  // namespace

void Room_UpdateLayers(CRoom* room) {
  if (!World_Modes().layerEra || room == nullptr) return;
  auto fpsHook = World_InstanceServices().framesPerSecond;
  const double fps = fpsHook != nullptr ? fpsHook() : 30.0;
  for (RoomLayer* layer = room->layers.first; layer != nullptr; layer = layer->next) {
    layer->x += layer->hspeed;
    layer->y += layer->vspeed;
    for (LayerElement* e = layer->first; e != nullptr; e = e->next) {
      __builtin_prefetch(e->next);  // the walk is memory bound
      if (e->kind == kLayerElementBackground) {
        LayerBackground& b = static_cast<BackgroundElement*>(e)->data;
        Animate(b.imageIndex, b.imageSpeed, b.speedType, b.sprite, fps);
      } else if (e->kind == kLayerElementSprite) {
        auto* s = static_cast<SpriteElement*>(e);
        Animate(s->imageIndex, s->imageSpeed, s->speedType, s->sprite, fps);
      } else if (e->kind == kLayerElementTilemap) {
        AnimateTilemap(*static_cast<TilemapElement*>(e), fps);
      } else if (e->kind == kLayerElementInstance) {
        const CInstance* i = static_cast<InstanceElement*>(e)->instance;
        if (i != nullptr && i->deactivated) break;  // deactivated instances come last
      }
    }
  }
}

}  // namespace kv
