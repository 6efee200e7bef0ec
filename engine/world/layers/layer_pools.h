// Pools of layer and element records. Each kind has a free list; when it
// runs dry it allocates as many records as its refill size and doubles
// that size. A record comes out with its kind's defaults and goes back
// reset to them, so creating and destroying elements at run time allocates
// nothing while the pool has free records. The records live until the
// program ends. Main thread only.
#pragma once
#include "engine/world/layers/layer_types.h"

namespace kv {

RoomLayer* LayerPool_TakeLayer();
void LayerPool_GiveLayer(RoomLayer* layer);

BackgroundElement* LayerPool_TakeBackground();
InstanceElement* LayerPool_TakeInstance();
SpriteElement* LayerPool_TakeSprite();
TilemapElement* LayerPool_TakeTilemap();
ParticleSystemElement* LayerPool_TakeParticleSystem();
TileElement* LayerPool_TakeTile();
// A record of the element's kind, its kind-specific fields copied from it
// (id, name and links at their defaults).
LayerElement* LayerPool_TakeCopy(const LayerElement* source);
// Back to the pool of its kind.
void LayerPool_Give(LayerElement* element);

// Free records of a kind (tests and benchmarks): kinds 1-7, 0 for layers.
int LayerPool_FreeCount(int kind);

}  // namespace kv
