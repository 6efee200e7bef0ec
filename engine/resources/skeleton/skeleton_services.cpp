// The world's hooks for skeletal sprites.
#include "engine/resources/skeleton/skeleton_services.h"

#include <cmath>
#include <memory>

#include "engine/core/console.h"
#include "engine/resources/skeleton/skeleton_instance.h"
#include "engine/resources/skeleton/skeleton_sprite.h"
#include "engine/resources/sprite_record.h"
#include "engine/resources/sprite_registry.h"
#include "engine/world/bbox.h"
#include "engine/world/collision_sprites.h"
#include "engine/world/instance.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

int SpriteFrameCount(int sprite) {
  const CSprite* s = Sprite_Get(sprite);
  return s != nullptr ? s->frameCount : -1;
}
bool SpriteIsSkeletal(int sprite) {
  const CSprite* s = Sprite_Get(sprite);
  return s != nullptr && s->spriteType == kSpriteSkeleton;
}
CSkeletonInstance* CreateSkeleton(int sprite) {
  CSkeletonSprite* sk = Sprite_GetSkeleton(Sprite_Get(sprite));
  return sk != nullptr ? new CSkeletonInstance(sk) : nullptr;
}
int SkeletonFrameCount(CSkeletonInstance* s) { return s->GetFrameCount(0); }
void DeleteSkeleton(CSkeletonInstance* s) { delete s; }
CSkeletonInstance* CopySkeleton(CSkeletonInstance* s) { return new CSkeletonInstance(*s); }

int Frame(const CInstance* i) { return static_cast<int>(std::floor(i->image_index)); }

bool SkeletonBounds(CInstance* i, int32_t box[4]) {
  CSkeletonInstance* s = i->GetSkeletonAnimation();
  return s != nullptr && s->GetBoundingBox(Frame(i), i->x, i->y, i->image_xscale, i->image_yscale, i->image_angle, box);
}

bool SkeletonShape(CInstance* i, const ShapeArgs& shape) {
  CSkeletonInstance* s = i->GetSkeletonAnimation();
  if (s == nullptr) return false;
  const float x1 = static_cast<float>(shape.x1), y1 = static_cast<float>(shape.y1);
  const float x2 = static_cast<float>(shape.x2), y2 = static_cast<float>(shape.y2);
  const int f = Frame(i);
  switch (shape.kind) {
    case ShapeKind::kPoint:
      return s->CollidePoint(f, i->x, i->y, i->image_xscale, i->image_yscale, i->image_angle, x1, y1);
    case ShapeKind::kRectangle:
      return s->CollideRectangle(f, i->x, i->y, i->image_xscale, i->image_yscale, i->image_angle, x1, y1, x2, y2);
    case ShapeKind::kLine:
      return s->CollideLine(f, i->x, i->y, i->image_xscale, i->image_yscale, i->image_angle, x1, y1, x2, y2);
    case ShapeKind::kEllipse:
      return s->CollideEllipse(f, i->x, i->y, i->image_xscale, i->image_yscale, i->image_angle,
                               static_cast<int>(shape.x1), static_cast<int>(shape.y1), static_cast<int>(shape.x2),
                               static_cast<int>(shape.y2));
  }
  return false;
}

bool SkeletonCollision(CInstance* a, CInstance* b) {
  CSkeletonInstance* s = a->GetSkeletonAnimation();
  if (s == nullptr) return false;
  if (CSkeletonInstance* o = b->GetSkeletonAnimation()) {
    return s->CollideSkeleton(Frame(a), a->x, a->y, a->image_xscale, a->image_yscale, a->image_angle, *o, Frame(b),
                              b->x, b->y, b->image_xscale, b->image_yscale, b->image_angle);
  }
  const SpritePlacement p = Instance_SpritePlacement(b);
  const int32_t rect[4] = {p.left, p.top, p.right, p.bottom};
  return s->CollideMask(Frame(a), a->x, a->y, a->image_xscale, a->image_yscale, a->image_angle, p.sprite, rect,
                        static_cast<int>(std::floor(p.imageIndex)), p.x, p.y, p.xscale, p.yscale, p.angle);
}

}  // namespace

CSkeletonSprite* Sprite_GetSkeleton(CSprite* s) {
  if (s == nullptr || s->spriteType != kSpriteSkeleton) return nullptr;
  if (s->skeleton == nullptr) {
    s->skeleton = std::make_shared<CSkeletonSprite>();
    if (!s->skeleton->LoadFromData(s->skeletonDescription.data(), s->skeletonDescription.size(),
                                   s->skeletonAtlas.data(), s->skeletonAtlas.size(), s->skeletonImage,
                                   s->skeletonImageSize, static_cast<int>(s->skeletonTextureWidth),
                                   static_cast<int>(s->skeletonTextureHeight))) {
      DebugConsole().Output("Error: skeleton data of sprite %s does not load\n",
                            s->registryName != nullptr ? s->registryName : "");
    }
  }
  return s->skeleton->IsLoaded() ? s->skeleton.get() : nullptr;
}

void Skeleton_InstallServices() {
  InstanceServices& i = World_InstanceServices();
  if (i.spriteFrameCount == nullptr) i.spriteFrameCount = SpriteFrameCount;
  i.spriteIsSkeletal = SpriteIsSkeletal;
  i.createSkeleton = CreateSkeleton;
  i.skeletonFrameCount = SkeletonFrameCount;
  i.deleteSkeleton = DeleteSkeleton;
  i.copySkeleton = CopySkeleton;
  CollisionSpriteServices& c = World_CollisionSprites();
  c.skeletonBounds = SkeletonBounds;
  c.skeletonShape = SkeletonShape;
  c.skeletonCollision = SkeletonCollision;
}

}  // namespace kv
