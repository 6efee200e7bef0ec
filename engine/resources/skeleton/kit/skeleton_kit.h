// The skeleton kit: the only header the skeletal-animation wrapper
// includes. It reads skeleton data (JSON text) and texture atlases (atlas
// text), poses skeletons of bones and slots, plays animations on tracks
// with mixing and events, and answers bounding-box polygons. Everything is
// reached through opaque records and the functions below, so another kit
// can stand behind this header without the wrapper changing.
//
// Conventions: angles are degrees, counter-clockwise in the data's y-up
// space; with SetYDown(true) the root flips y so that world positions are
// screen positions with y growing downwards. Colours are r, g, b, a floats
// 0..1. Indexes are positions in the data's lists (-1 = none). Textures are
// the host's handles, made and released through TextureHooks.
// Main thread only; records are not shared between threads.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kv::skelkit {

struct Atlas;
struct SkeletonData;
struct Skeleton;
struct Attachment;
struct AnimationStateData;
struct AnimationState;
struct Bounds;

// --- set-up ----------------------------------------------------------------------
// Where the kit reports its errors (also returned to the caller where a
// function takes an error string). Null: errors are only returned.
void SetErrorHook(void (*hook)(const char* message));
void SetYDown(bool yDown);
bool YDown();

// The host makes a page texture from the page's file name (the atlas
// folder followed by the name) and tells its size; -1 when it cannot.
struct TextureHooks {
  int64_t (*create)(void* user, const char* path, int* width, int* height) = nullptr;
  void (*release)(void* user, int64_t texture) = nullptr;
  void* user = nullptr;
};

// --- atlases ---------------------------------------------------------------------
// Parses atlas text; null (and `error` set) when it is malformed. Page
// textures are made through the hooks (a page whose texture cannot be made
// keeps the texture -1 and the sizes from its "size" line).
Atlas* Atlas_Create(const char* text, size_t length, const char* folder, const TextureHooks& hooks, std::string* error);
// A one-page, one-region atlas over an existing texture (not released with
// the atlas); u, v, u2, v2 are the region's corners on the page.
Atlas* Atlas_CreateSingle(const char* regionName, int64_t texture, int pageWidth, int pageHeight, float u, float v,
                          float u2, float v2, int regionWidth, int regionHeight);
void Atlas_Destroy(Atlas* atlas);  // releases the page textures it made
struct AtlasSummary {
  bool hasPage = false, hasRegion = false;
  std::string pageName, regionName;
  int pageWidth = 0, pageHeight = 0, regionX = 0, regionY = 0;
};
AtlasSummary Atlas_First(const Atlas* atlas);

// --- skeleton data ----------------------------------------------------------------
// Reads skeleton JSON; region and mesh attachments find their images in the
// atlas. Null (and `error` set) when the text is malformed.
SkeletonData* SkeletonData_Read(const char* json, size_t length, const Atlas* atlas, std::string* error);
void SkeletonData_Destroy(SkeletonData* data);

int SkeletonData_BoneCount(const SkeletonData* data);
int SkeletonData_FindBone(const SkeletonData* data, const char* name);
const char* SkeletonData_BoneName(const SkeletonData* data, int bone);
struct BoneSetup {
  float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  int parent = -1;
};
BoneSetup SkeletonData_GetBone(const SkeletonData* data, int bone);
void SkeletonData_SetBone(SkeletonData* data, int bone, const BoneSetup& setup);  // parent is kept

int SkeletonData_SlotCount(const SkeletonData* data);
int SkeletonData_FindSlot(const SkeletonData* data, const char* name);
const char* SkeletonData_SlotName(const SkeletonData* data, int slot);
int SkeletonData_SlotBone(const SkeletonData* data, int slot);
const char* SkeletonData_SlotSetupAttachment(const SkeletonData* data, int slot);  // null for none

int SkeletonData_SkinCount(const SkeletonData* data);
int SkeletonData_FindSkin(const SkeletonData* data, const char* name);
const char* SkeletonData_SkinName(const SkeletonData* data, int skin);
int SkeletonData_DefaultSkin(const SkeletonData* data);  // the skin named "default", or -1
// The attachment of a skin for a slot by name, or null.
Attachment* SkeletonData_SkinAttachment(const SkeletonData* data, int skin, int slot, const char* name);

int SkeletonData_AnimationCount(const SkeletonData* data);
int SkeletonData_FindAnimation(const SkeletonData* data, const char* name);
const char* SkeletonData_AnimationName(const SkeletonData* data, int animation);
float SkeletonData_AnimationDuration(const SkeletonData* data, int animation);  // seconds

// --- attachments ------------------------------------------------------------------
enum class AttachmentKind { kRegion, kMesh, kBoundingBox, kOther };
AttachmentKind Attachment_Kind(const Attachment* attachment);
const char* Attachment_Name(const Attachment* attachment);
int64_t Attachment_Texture(const Attachment* attachment);  // region and mesh; -1 otherwise
// A region attachment over the atlas region of that name; null without it.
// The caller owns it (Attachment_Destroy).
Attachment* RegionAttachment_Create(const Atlas* atlas, const char* name);
// Placement of a region attachment in its bone; recomputes its corners.
void RegionAttachment_Place(Attachment* region, float x, float y, float scaleX, float scaleY, float rotation,
                            float width, float height);
void Attachment_Destroy(Attachment* attachment);  // only attachments the caller created
// Corners in world space, in the order bottom-left, top-left, top-right,
// bottom-right of the image (8 floats), and their uvs in the same order.
void RegionAttachment_WorldCorners(const Skeleton* skeleton, int slot, const Attachment* region, float out[8]);
const float* RegionAttachment_UVs(const Attachment* region);
// Meshes: vertex count, world positions (2 floats each), uvs, triangle indexes.
int MeshAttachment_VertexCount(const Attachment* mesh);
void MeshAttachment_WorldVertices(const Skeleton* skeleton, int slot, const Attachment* mesh, float* out);
const float* MeshAttachment_UVs(const Attachment* mesh);
const std::vector<uint16_t>& MeshAttachment_Triangles(const Attachment* mesh);

// --- skeletons --------------------------------------------------------------------
Skeleton* Skeleton_Create(SkeletonData* data);
void Skeleton_Destroy(Skeleton* skeleton);
SkeletonData* Skeleton_Data(const Skeleton* skeleton);
void Skeleton_SetPosition(Skeleton* skeleton, float x, float y);
void Skeleton_GetPosition(const Skeleton* skeleton, float* x, float* y);
void Skeleton_SetFlip(Skeleton* skeleton, bool flipX, bool flipY);
void Skeleton_GetFlip(const Skeleton* skeleton, bool* flipX, bool* flipY);
void Skeleton_Colour(const Skeleton* skeleton, float rgba[4]);

// A bone's local pose (what animations write) and world transform.
struct BoneLocal {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};
struct BoneWorld {
  float x = 0, y = 0;           // world position
  float a = 1, b = 0, c = 0, d = 1;  // world x axis (a, c) and y axis (b, d)
  float appliedRotation = 0;    // the local rotation the last world update used
  float signX = 1, signY = 1;   // -1 where flips (and y-down) mirror the bone
};
BoneLocal Skeleton_GetBoneLocal(const Skeleton* skeleton, int bone);
void Skeleton_SetBoneLocal(Skeleton* skeleton, int bone, const BoneLocal& local);
BoneWorld Skeleton_GetBoneWorld(const Skeleton* skeleton, int bone);

int Skeleton_Skin(const Skeleton* skeleton);  // -1 for none
// Changes the skin: slots showing an attachment of the old skin (or, without
// an old skin, their setup attachment) take the new skin's attachment of
// that name when it has one. -1 removes the skin.
void Skeleton_SetSkin(Skeleton* skeleton, int skin);
void Skeleton_SetBonesToSetupPose(Skeleton* skeleton);
void Skeleton_SetSlotsToSetupPose(Skeleton* skeleton);
void Skeleton_UpdateWorldTransform(Skeleton* skeleton);
// The attachment named for a slot: in the current skin, then the default skin.
Attachment* Skeleton_FindAttachment(const Skeleton* skeleton, int slot, const char* name);
Attachment* Skeleton_SlotAttachment(const Skeleton* skeleton, int slot);
void Skeleton_SetSlotAttachment(Skeleton* skeleton, int slot, Attachment* attachment);
void Skeleton_SlotColour(const Skeleton* skeleton, int slot, float rgba[4]);
// Slot indexes in drawing order (back to front).
const std::vector<int>& Skeleton_DrawOrder(const Skeleton* skeleton);

// --- mixing and animation state --------------------------------------------------
AnimationStateData* StateData_Create(const SkeletonData* data);
void StateData_Destroy(AnimationStateData* mixes);
void StateData_SetMix(AnimationStateData* mixes, int from, int to, float duration);
float StateData_GetMix(const AnimationStateData* mixes, int from, int to);  // 0 when unset
struct Mix {
  int from, to;
  float duration;
};
std::vector<Mix> StateData_Mixes(const AnimationStateData* mixes);

enum StateEventType { kStateStart = 0, kStateEnd = 1, kStateComplete = 2, kStateEvent = 3 };
struct StateEvent {
  StateEventType type = kStateStart;
  int track = 0;
  int animation = -1;
  // User events (kStateEvent) only:
  const char* name = nullptr;
  int intValue = 0;
  float floatValue = 0;
  const char* stringValue = nullptr;  // the key's own string, or null
  const char* dataString = nullptr;   // the event definition's string, or null
};
using StateListener = void (*)(void* user, AnimationState* state, const StateEvent& event);

AnimationState* State_Create(const AnimationStateData* mixes, StateListener listener, void* user);
void State_Destroy(AnimationState* state);
int State_TrackCount(const AnimationState* state);
// Sets an animation on a track; the track's previous animation mixes out
// over the mix time of the pair.
void State_SetAnimation(AnimationState* state, int track, int animation, bool loop);
int State_Animation(const AnimationState* state, int track);  // -1 for an empty track
float State_TrackTime(const AnimationState* state, int track);
void State_SetTrackTime(AnimationState* state, int track, float time);
void State_ClearTrack(AnimationState* state, int track);
void State_Update(AnimationState* state, float delta);
// Poses the skeleton's bones and slots from every track (track 0 first).
void State_Apply(AnimationState* state, Skeleton* skeleton);

// --- bounds ------------------------------------------------------------------------
Bounds* Bounds_Create();
void Bounds_Destroy(Bounds* bounds);
// The world polygons of every bounding-box attachment shown by a slot, and
// with `box` their common box.
void Bounds_Update(Bounds* bounds, const Skeleton* skeleton, bool box);
int Bounds_Count(const Bounds* bounds);
const char* Bounds_Name(const Bounds* bounds, int polygon);
const std::vector<float>& Bounds_Polygon(const Bounds* bounds, int polygon);  // x, y pairs
void Bounds_Box(const Bounds* bounds, float* minX, float* minY, float* maxX, float* maxY);
// Whether a point lies in a polygon (even-odd rule); whether a segment
// crosses an edge of a polygon.
bool Bounds_ContainsPoint(const Bounds* bounds, float x, float y);
bool Bounds_IntersectsSegment(const Bounds* bounds, float x1, float y1, float x2, float y2);

}  // namespace kv::skelkit
