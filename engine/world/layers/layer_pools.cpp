#include "engine/world/layers/layer_pools.h"

#include <memory>
#include <vector>

namespace kv {
namespace {

template <class T>
class Pool {
 public:
  explicit Pool(int firstSize) : refill_(firstSize) {}
  T* Take() {
    if (free_.empty()) Refill();
    T* r = free_.back();
    free_.pop_back();
    return r;
  }
  void Give(T* r) {
    *r = T{};
    free_.push_back(r);
  }
  int FreeCount() const { return static_cast<int>(free_.size()); }

 private:
  void Refill() {
    chunks_.push_back(std::make_unique<T[]>(static_cast<size_t>(refill_)));
    T* chunk = chunks_.back().get();
    free_.reserve(free_.size() + static_cast<size_t>(refill_));
    for (int i = refill_ - 1; i >= 0; --i) free_.push_back(&chunk[i]);
    refill_ *= 2;
  }
  int refill_;
  std::vector<T*> free_;
  std::vector<std::unique_ptr<T[]>> chunks_;
};

struct Pools {
  Pool<RoomLayer> layers{32};
  Pool<BackgroundElement> backgrounds{32};
  Pool<InstanceElement> instances{256};
  Pool<SpriteElement> sprites{64};
  Pool<TilemapElement> tilemaps{32};
  Pool<ParticleSystemElement> particleSystems{32};
  Pool<TileElement> tiles{1024};
};

Pools& P() {
  // Never destroyed: rooms freed at exit still give their records back.
  static Pools* pools = new Pools();
  return *pools;
}

// The kind-specific fields of `from` over a pooled record.
template <class T>
LayerElement* CopyOf(Pool<T>& pool, const LayerElement* from) {
  T* r = pool.Take();
  *r = *static_cast<const T*>(from);
  r->id = -1;
  r->runtimeReady = false;
  r->name.clear();
  r->layer = nullptr;
  r->next = r->prev = nullptr;
  return r;
}

}  // namespace

RoomLayer* LayerPool_TakeLayer() { return P().layers.Take(); }
void LayerPool_GiveLayer(RoomLayer* layer) {
  if (layer != nullptr) P().layers.Give(layer);
}

BackgroundElement* LayerPool_TakeBackground() { return P().backgrounds.Take(); }
InstanceElement* LayerPool_TakeInstance() { return P().instances.Take(); }
SpriteElement* LayerPool_TakeSprite() { return P().sprites.Take(); }
TilemapElement* LayerPool_TakeTilemap() { return P().tilemaps.Take(); }
ParticleSystemElement* LayerPool_TakeParticleSystem() { return P().particleSystems.Take(); }
TileElement* LayerPool_TakeTile() { return P().tiles.Take(); }

LayerElement* LayerPool_TakeCopy(const LayerElement* e) {
  Pools& p = P();
  switch (e->kind) {
    case kLayerElementBackground: return CopyOf(p.backgrounds, e);
    case kLayerElementInstance: {
      LayerElement* r = CopyOf(p.instances, e);
      static_cast<InstanceElement*>(r)->instance = nullptr;
      return r;
    }
    case kLayerElementSprite: return CopyOf(p.sprites, e);
    case kLayerElementTilemap: return CopyOf(p.tilemaps, e);
    case kLayerElementParticleSystem: return CopyOf(p.particleSystems, e);
    case kLayerElementTile: return CopyOf(p.tiles, e);
    default: return nullptr;
  }
}

void LayerPool_Give(LayerElement* e) {
  if (e == nullptr) return;
  Pools& p = P();
  switch (e->kind) {
    case kLayerElementBackground: return p.backgrounds.Give(static_cast<BackgroundElement*>(e));
    case kLayerElementInstance: return p.instances.Give(static_cast<InstanceElement*>(e));
    case kLayerElementSprite: return p.sprites.Give(static_cast<SpriteElement*>(e));
    case kLayerElementTilemap: return p.tilemaps.Give(static_cast<TilemapElement*>(e));
    case kLayerElementParticleSystem: return p.particleSystems.Give(static_cast<ParticleSystemElement*>(e));
    case kLayerElementTile: return p.tiles.Give(static_cast<TileElement*>(e));
    default: return;
  }
}

int LayerPool_FreeCount(int kind) {
  Pools& p = P();
  switch (kind) {
    case 0: return p.layers.FreeCount();
    case kLayerElementBackground: return p.backgrounds.FreeCount();
    case kLayerElementInstance: return p.instances.FreeCount();
    case kLayerElementSprite: return p.sprites.FreeCount();
    case kLayerElementTilemap: return p.tilemaps.FreeCount();
    case kLayerElementParticleSystem: return p.particleSystems.FreeCount();
    case kLayerElementTile: return p.tiles.FreeCount();
    default: return 0;
  }
}

}  // namespace kv
