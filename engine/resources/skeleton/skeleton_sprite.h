// CSkeletonSprite: the skeleton data of one skeletal sprite (from the
// archive, or from a ".json" file with its ".atlas"), the listing of its
// animations, skins and slots, and the drawing of posed skeletons into the
// vertex batch. The skeleton kit underneath is reached only through
// engine/resources/skeleton/kit/skeleton_kit.h. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

class CInstance;
class CSkeletonInstance;
namespace skelkit {
struct Atlas;
struct SkeletonData;
struct Skeleton;
}  // namespace skelkit

class CSkeletonSprite {
 public:
  CSkeletonSprite() = default;
  ~CSkeletonSprite();
  CSkeletonSprite(const CSkeletonSprite&) = delete;
  CSkeletonSprite& operator=(const CSkeletonSprite&) = delete;

  // Splits the path into folder and name (extension dropped) and loads
  // folder + name + ".atlas" and ".json" (save area first, then the bundle).
  bool LoadFromFile(const char* path);
  bool LoadFiles(const std::string& name, const std::string& folder);
  // Archive data: the texts (already descrambled) and the page's PNG image.
  bool LoadFromData(const char* json, size_t jsonLength, const char* atlas, size_t atlasLength, const uint8_t* image,
                    size_t imageSize, int pageWidth, int pageHeight);
  bool IsLoaded() const { return data_ != nullptr; }
  skelkit::SkeletonData* Data() const { return data_; }

  // Names appended to a ds_list as strings; slots as maps {name, bone, attachment}.
  void ListAnimations(int list) const;
  void ListSkins(int list) const;
  void ListSlots(int list) const;

  // Angles in degrees; colours 0xBBGGRR.
  void Draw(const char* animation, const char* skin, int frame, float x, float y, float xscale, float yscale,
            float angle, uint32_t colour, float alpha, CInstance* instance);
  void DrawTime(const char* animation, const char* skin, float time, float x, float y, float xscale, float yscale,
                float angle, uint32_t colour, float alpha);
  void DrawInstance(const CSkeletonInstance& state, const char* animation, const char* skin, float frame, float x,
                    float y, float xscale, float yscale, float angle, uint32_t colour, float alpha);
  void DrawCollision(const char* animation, int frame, float x, float y, float xscale, float yscale, float angle);
  // The draw of SpriteDraw: the context instance's own skeleton when it has
  // one, else a temporary pose.
  void DrawForSprite(int frame, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                     float alpha);

  // Every slot's attachment in draw order as textured triangles.
  static void DrawSkeleton(const skelkit::Skeleton* skeleton, uint32_t colour, float alpha);
  // The bounds box and every bounding polygon as lines in the draw colour.
  static void DrawBounds(CSkeletonInstance& instance);

 private:
  bool Finish(const char* json, size_t jsonLength, const char* atlas, size_t atlasLength, const std::string& folder,
              bool verbose);
  skelkit::Atlas* atlas_ = nullptr;
  skelkit::SkeletonData* data_ = nullptr;
  // The archive's page image, handed to the page-texture hook.
  const uint8_t* pageImage_ = nullptr;
  size_t pageImageSize_ = 0;
};

// The instance on whose behalf a skeletal sprite is drawn, updated or
// tested; set by draw_self and the room's default draw, null otherwise.
CInstance*& SkeletonContextInstance();

// Frames per second of frame/time conversions: the game speed in the layer
// era, else the current room's speed (30 without a room).
int Skeleton_FrameRate();

// Prints kit errors as "Spine Error:%s" and sets y-down once.
void Skeleton_PrepareKit();

}  // namespace kv
