// CSkeletonInstance: the animation state of one instance's skeletal sprite
// (animations per track, mixes, skin, pose, bounds and the attachments made
// from sprite frames), with the operations behind the skeleton built-ins
// and the collision tests against the posed bounds. Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

class CInstance;
class CSkeletonSprite;
namespace skelkit {
struct Atlas;
struct SkeletonData;
struct Skeleton;
struct Attachment;
struct AnimationStateData;
struct AnimationState;
struct Bounds;
struct StateEvent;
}  // namespace skelkit

class CSkeletonInstance {
 public:
  explicit CSkeletonInstance(const CSkeletonSprite* sprite);
  CSkeletonInstance(const CSkeletonInstance& other);
  CSkeletonInstance& operator=(const CSkeletonInstance&) = delete;
  ~CSkeletonInstance();

  skelkit::Skeleton* Skeleton() const { return skeleton_; }
  skelkit::SkeletonData* Data() const { return data_; }
  skelkit::Bounds* BoundsOf() const { return bounds_; }

  // Animations. A null name means the data's first animation; a name that
  // does not exist changes nothing.
  void SetAnimation(const char* name);
  void SetAnimationOnTrack(const char* name, int track);
  std::string GetAnimationName(int track) const;
  void ClearTrack(int track);
  void SetMix(const char* from, const char* to, float duration);
  float GetAnimationDuration(const char* name) const;  // warns when missing
  int GetAnimationFrames(const char* name) const;
  int GetFrameCount(int track) const;
  int GetFrame(int track) const;
  void SetFrame(int track, float frame);
  void SetSkin(const char* name);  // null: the default skin
  std::string GetSkinName() const;

  // Attachments by slot name; `ownOnly` searches only those made from sprites.
  void SetAttachment(const char* slot, const char* name, bool ownOnly);
  const char* FindAttachment(const char* slot, const char* name) const;
  std::string GetAttachmentName(const char* slot) const;
  void CreateSpriteAttachment(const char* name, int sprite, int subimage, float xOffset, float yOffset, float xscale,
                              float yscale, float angle);

  // Bone maps (ds_map handles); false when the bone or the map does not exist.
  bool GetBoneData(const char* bone, int map) const;
  bool SetBoneData(const char* bone, int map);
  bool GetBoneState(const char* bone, int map) const;
  bool SetBoneState(const char* bone, int map);

  // Bounds after updating the world transform; false without polygons.
  bool GetMinMax(float out[4]);
  int GetBoundsCount();
  bool GetBounds(int index, std::string* name, std::vector<float>* points);

  // Poses for frame f at a placement; runs the instance's other event 58
  // before the world transform when an instance is given.
  void UpdatePose(int frame, float x, float y, float xscale, float yscale, float angle, CInstance* instance);

  // Collision tests: each poses first (no instance) and asks the bounds.
  bool GetBoundingBox(int frame, float x, float y, float xs, float ys, float angle, int32_t box[4]);
  bool CollidePoint(int frame, float x, float y, float xs, float ys, float angle, float px, float py);
  bool CollideLine(int frame, float x, float y, float xs, float ys, float angle, float x1, float y1, float x2,
                   float y2);
  bool CollideRectangle(int frame, float x, float y, float xs, float ys, float angle, float x1, float y1, float x2,
                        float y2);
  bool CollideEllipse(int frame, float x, float y, float xs, float ys, float angle, int left, int top, int right,
                      int bottom);
  bool CollideSkeleton(int frame, float x, float y, float xs, float ys, float angle, CSkeletonInstance& other,
                       int otherFrame, float ox, float oy, float oxs, float oys, float oangle);
  bool CollideMask(int frame, float x, float y, float xs, float ys, float angle, int sprite, const int32_t rect[4],
                   int subimage, float sx, float sy, float sxs, float sys, float sangle);

  bool drawCollision = false;

 private:
  // What a region attachment made from a sprite frame was made of.
  struct RegionRecipe {
    std::string name;
    int64_t texture = -1;
    int pageWidth = 0, pageHeight = 0;
    float u = 0, v = 0, u2 = 0, v2 = 0;
    int width = 0, height = 0;
    float x = 0, y = 0, xscale = 1, yscale = 1, angle = 0;
  };
  struct OwnAttachment {
    skelkit::Attachment* attachment;
    skelkit::Atlas* atlas;
    RegionRecipe recipe;
  };
  void Init(skelkit::SkeletonData* data);
  void CreateRegionAttachment(const RegionRecipe& recipe);
  static void OnEvent(void* user, skelkit::AnimationState* state, const skelkit::StateEvent& event);

  int frame_ = 0;
  bool dirty_ = true;
  float rootScaleX_ = 1, rootScaleY_ = 1;
  skelkit::Skeleton* skeleton_ = nullptr;
  skelkit::Bounds* bounds_ = nullptr;
  int currentAnimation_ = -1;
  skelkit::AnimationState* state_ = nullptr;
  skelkit::AnimationStateData* mixes_ = nullptr;
  skelkit::SkeletonData* data_ = nullptr;
  std::vector<OwnAttachment> own_;
  CInstance* eventInstance_ = nullptr;  // the instance whose pose is being updated
};

}  // namespace kv
