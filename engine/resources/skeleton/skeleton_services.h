// What the world model and the sprite draws reach of skeletal sprites:
// the per-sprite skeleton (made from the archive texts on first use), the
// instance hooks (create, copy, delete, frame count) and the collision
// hooks against the posed bounds.
#pragma once

namespace kv {

class CSprite;
class CSkeletonSprite;

// The sprite's loaded skeleton; null for other sprites and for skeleton
// data that does not load (reported once, on the debug console).
CSkeletonSprite* Sprite_GetSkeleton(CSprite* sprite);

// Fills the world's instance and collision hooks for skeletons (and the
// sprite frame-count and kind queries they rest on).
void Skeleton_InstallServices();

}  // namespace kv
