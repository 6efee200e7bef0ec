// The kit's records behind the opaque names of skeleton_kit.h. Only the
// kit's own files include this header.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/skeleton/kit/skeleton_kit.h"

namespace kv::skelkit {

// Reports through the error hook and returns false (for `return Fail(...)`).
bool Kit_Report(const std::string& message);

struct AtlasPage {
  std::string name;
  int width = 0, height = 0;
  int64_t texture = -1;
  bool ownsTexture = false;
};

struct AtlasRegion {
  std::string name;
  int page = 0;
  int x = 0, y = 0, width = 0, height = 0;
  float u = 0, v = 0, u2 = 0, v2 = 0;
  float offsetX = 0, offsetY = 0;
  int originalWidth = 0, originalHeight = 0;
  bool rotate = false;
};

struct Atlas {
  std::vector<AtlasPage> pages;
  std::vector<AtlasRegion> regions;
  TextureHooks hooks;
  const AtlasRegion* Find(const std::string& name) const;
};

// Corner order of region attachments (offsets and uvs).
enum { kBLX = 0, kBLY, kULX, kULY, kURX, kURY, kBRX, kBRY };

struct Attachment {
  AttachmentKind kind = AttachmentKind::kOther;
  std::string name;
  int64_t texture = -1;
  // Region.
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  float offset[8] = {};
  float uvs[8] = {};
  float regionOffsetX = 0, regionOffsetY = 0, regionWidth = 0, regionHeight = 0;
  float regionOriginalWidth = 0, regionOriginalHeight = 0;
  // Meshes and bounding boxes: vertexCount world vertices. Unweighted:
  // `vertices` holds x, y pairs in the slot's bone. Weighted: `bones` holds
  // per vertex a bone count then the bone indexes, `vertices` per bone x, y
  // and weight.
  int vertexCount = 0;
  std::vector<int> bones;
  std::vector<float> vertices;
  std::vector<float> meshUVs;  // on the page
  std::vector<uint16_t> triangles;
};
// Fills the corner offsets of a region from its placement and image.
void Region_UpdateOffset(Attachment* region);
// Sets the uvs of a region attachment from its atlas region.
void Region_SetImage(Attachment* attachment, const AtlasRegion& region, const AtlasPage& page);
// World positions of a mesh's or bounding box's vertices.
void Vertices_ToWorld(const Skeleton* skeleton, int slot, const Attachment* attachment, float* out);

struct BoneData {
  std::string name;
  int parent = -1;
  float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
  std::string name;
  int bone = 0;
  float colour[4] = {1, 1, 1, 1};
  bool hasAttachment = false;
  std::string attachment;
};

struct Skin {
  std::string name;
  std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>> attachments;
  Attachment* Find(int slot, const std::string& name) const;
};

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  bool hasString = false;
  std::string stringValue;
};

struct EventKey {
  float time = 0;
  int event = 0;  // EventData index
  int intValue = 0;
  float floatValue = 0;
  bool hasString = false;
  std::string stringValue;
};

// Curve between a frame and the next.
struct Curve {
  enum Kind : uint8_t { kLinear, kStepped, kBezier } kind = kLinear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
  float Apply(float percent) const;
};

struct Timeline {
  enum Kind { kRotate, kTranslate, kScale, kAttachment, kColour, kEvent, kDrawOrder } kind = kRotate;
  int target = 0;                 // bone or slot
  std::vector<float> times;
  std::vector<float> values;      // stride: rotate 1, translate/scale 2, colour 4
  std::vector<Curve> curves;      // one per frame
  std::vector<int> hasName;       // attachment: 0 = clear the slot
  std::vector<std::string> names;
  std::vector<EventKey> events;
  std::vector<std::vector<int>> drawOrders;  // empty: the setup order
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<Timeline> timelines;
};

struct SkeletonData {
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<std::unique_ptr<Skin>> skins;
  int defaultSkin = -1;
  std::vector<EventData> events;
  std::vector<Animation> animations;
};

struct BoneState {
  BoneLocal local;
  BoneWorld world;
};

struct SlotState {
  float colour[4] = {1, 1, 1, 1};
  Attachment* attachment = nullptr;
};

struct Skeleton {
  SkeletonData* data = nullptr;
  std::vector<BoneState> bones;
  std::vector<SlotState> slots;
  std::vector<int> drawOrder;
  int skin = -1;
  float x = 0, y = 0;
  bool flipX = false, flipY = false;
  float colour[4] = {1, 1, 1, 1};
};

// Applies an animation at `time` (events between lastTime and time are
// appended when `events` is not null) with weight alpha (1: set).
void Animation_Apply(const Animation& animation, Skeleton* skeleton, float lastTime, float time, bool loop,
                     std::vector<const EventKey*>* events, float alpha);

}  // namespace kv::skelkit
