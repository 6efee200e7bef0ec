// The per-instance skeleton: animation tracks, mixes, skins, attachments,
// bone maps and the lazily recomputed pose.
#include "engine/resources/skeleton/skeleton_instance.h"

#include <cmath>
#include <cstring>

#include "engine/core/console.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_map.h"
#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/skeleton/kit/skeleton_kit.h"
#include "engine/resources/skeleton/skeleton_sprite.h"
#include "engine/resources/sprite_registry.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/gesture_events.h"

namespace kv {

using namespace skelkit;

namespace {

constexpr int kOtherEventKind = 7;
constexpr int kAnimationUpdateEvent = 58;
constexpr int kAnimationEventEvent = 59;

// value - floor(value / period) x period for a positive period (single precision).
float Wrap(float value, float period) {
  if (period <= 0) return value;
  return value - std::floor(value / period) * period;
}

int Modulo(int64_t a, int64_t n) { return static_cast<int>(((a % n) + n) % n); }

void WarnMissing(const char* name) {
  DebugConsole().Output("WARNING: Could not find animation \"%s\"\n", name != nullptr ? name : "");
}

// The map's real under a key, when the key is present.
bool MapReadFloat(CDS_Map* map, const char* key, float* out) {
  RValue k;
  MakeString(&k, key);
  const MapEntry* e = map->Find(&k);
  ReleaseValue(&k);
  if (e == nullptr) return false;
  *out = static_cast<float>(ValueToReal(&e->value));
  return true;
}

}  // namespace

CSkeletonInstance::CSkeletonInstance(const CSkeletonSprite* sprite) {
  if (sprite != nullptr && sprite->Data() != nullptr) Init(sprite->Data());
}

void CSkeletonInstance::Init(SkeletonData* data) {
  data_ = data;
  skeleton_ = Skeleton_Create(data);
  const BoneLocal root = Skeleton_GetBoneLocal(skeleton_, 0);
  rootScaleX_ = root.scaleX;
  rootScaleY_ = root.scaleY;
  mixes_ = StateData_Create(data);
  state_ = State_Create(mixes_, &CSkeletonInstance::OnEvent, this);
  if (SkeletonData_AnimationCount(data) > 0) {
    State_SetAnimation(state_, 0, 0, true);
    currentAnimation_ = 0;
    frame_ = 0;
  }
  const int skin = SkeletonData_DefaultSkin(data);
  if (skin >= 0) Skeleton_SetSkin(skeleton_, skin);
  Skeleton_SetSlotsToSetupPose(skeleton_);
  bounds_ = Bounds_Create();
  dirty_ = true;
}

CSkeletonInstance::CSkeletonInstance(const CSkeletonInstance& other) {
  if (other.data_ == nullptr) return;
  Init(other.data_);
  const int animation = State_Animation(other.state_, 0);
  State_SetAnimation(state_, 0, animation >= 0 ? animation : 0, true);
  currentAnimation_ = State_Animation(state_, 0);
  Skeleton_SetSkin(skeleton_, Skeleton_Skin(other.skeleton_));
  Skeleton_SetSlotsToSetupPose(skeleton_);
  for (const OwnAttachment& o : other.own_) CreateRegionAttachment(o.recipe);
  for (int slot = 0; slot < SkeletonData_SlotCount(data_); ++slot) {
    Attachment* a = Skeleton_SlotAttachment(other.skeleton_, slot);
    Attachment* mine = a;
    for (size_t i = 0; i < other.own_.size(); ++i)
      if (other.own_[i].attachment == a) mine = own_[i].attachment;
    Skeleton_SetSlotAttachment(skeleton_, slot, mine);
  }
  for (const Mix& m : StateData_Mixes(other.mixes_)) StateData_SetMix(mixes_, m.from, m.to, m.duration);
  drawCollision = other.drawCollision;
  float x, y;
  Skeleton_GetPosition(other.skeleton_, &x, &y);
  bool fx, fy;
  Skeleton_GetFlip(other.skeleton_, &fx, &fy);
  const BoneLocal root = Skeleton_GetBoneLocal(other.skeleton_, 0);
  const float xs = (fx ? -root.scaleX : root.scaleX) / (other.rootScaleX_ != 0 ? std::fabs(other.rootScaleX_) : 1);
  const float ys = (fy ? -root.scaleY : root.scaleY) / (other.rootScaleY_ != 0 ? std::fabs(other.rootScaleY_) : 1);
  UpdatePose(other.frame_, x, y, xs, ys, root.rotation, nullptr);
}

CSkeletonInstance::~CSkeletonInstance() {
  State_Destroy(state_);
  StateData_Destroy(mixes_);
  Bounds_Destroy(bounds_);
  Skeleton_Destroy(skeleton_);
  for (OwnAttachment& o : own_) {
    Attachment_Destroy(o.attachment);
    Atlas_Destroy(o.atlas);
  }
}

// --- animations ----------------------------------------------------------------------

void CSkeletonInstance::SetAnimationOnTrack(const char* name, int track) {
  if (skeleton_ == nullptr || track < 0) return;
  const int animation = name == nullptr ? (SkeletonData_AnimationCount(data_) > 0 ? 0 : -1)
                                        : SkeletonData_FindAnimation(data_, name);
  if (animation < 0) return;
  State_SetAnimation(state_, track, animation, true);
  if (track == 0) {
    currentAnimation_ = animation;
    frame_ = 0;
  }
  dirty_ = true;
}
void CSkeletonInstance::SetAnimation(const char* name) { SetAnimationOnTrack(name, 0); }

std::string CSkeletonInstance::GetAnimationName(int track) const {
  const char* name = SkeletonData_AnimationName(data_, State_Animation(state_, track));
  return name != nullptr ? name : "";
}

void CSkeletonInstance::ClearTrack(int track) {
  if (track < 0 || track >= State_TrackCount(state_)) return;
  State_ClearTrack(state_, track);
  if (track == 0) currentAnimation_ = -1;
  dirty_ = true;
}

void CSkeletonInstance::SetMix(const char* from, const char* to, float duration) {
  const int a = SkeletonData_FindAnimation(data_, from), b = SkeletonData_FindAnimation(data_, to);
  if (a >= 0 && b >= 0) StateData_SetMix(mixes_, a, b, duration);
}

float CSkeletonInstance::GetAnimationDuration(const char* name) const {
  const int a = SkeletonData_FindAnimation(data_, name);
  if (a < 0) {
    WarnMissing(name);
    return 0;
  }
  return SkeletonData_AnimationDuration(data_, a);
}

int CSkeletonInstance::GetAnimationFrames(const char* name) const {
  const int a = SkeletonData_FindAnimation(data_, name);
  if (a < 0) {
    WarnMissing(name);
    return 0;
  }
  return static_cast<int>(SkeletonData_AnimationDuration(data_, a) * static_cast<float>(Skeleton_FrameRate()) + 0.5f);
}

int CSkeletonInstance::GetFrameCount(int track) const {
  const int a = State_Animation(state_, track);
  if (a < 0) return 0;
  return static_cast<int>(SkeletonData_AnimationDuration(data_, a) * static_cast<float>(Skeleton_FrameRate()) + 0.5f);
}

int CSkeletonInstance::GetFrame(int track) const {
  const int rate = Skeleton_FrameRate();
  const int a = State_Animation(state_, track);
  if (rate <= 0 || a < 0) return 0;
  const float length = SkeletonData_AnimationDuration(data_, a) * static_cast<float>(rate);
  return static_cast<int>(Wrap(State_TrackTime(state_, track) * static_cast<float>(rate), length));
}

void CSkeletonInstance::SetFrame(int track, float frame) {
  const int rate = Skeleton_FrameRate();
  const int a = State_Animation(state_, track);
  if (rate <= 0 || a < 0) return;
  const float length = SkeletonData_AnimationDuration(data_, a) * static_cast<float>(rate);
  State_SetTrackTime(state_, track, Wrap(frame, length) / static_cast<float>(rate));
  dirty_ = true;
}

void CSkeletonInstance::SetSkin(const char* name) {
  if (skeleton_ == nullptr) return;
  const int skin = name != nullptr ? SkeletonData_FindSkin(data_, name) : SkeletonData_DefaultSkin(data_);
  if (name != nullptr && skin < 0) return;
  Skeleton_SetSkin(skeleton_, skin);
  Skeleton_SetSlotsToSetupPose(skeleton_);
  dirty_ = true;
}

std::string CSkeletonInstance::GetSkinName() const {
  const char* name = skeleton_ != nullptr ? SkeletonData_SkinName(data_, Skeleton_Skin(skeleton_)) : nullptr;
  return name != nullptr ? name : "";
}

// --- attachments -----------------------------------------------------------------------

const char* CSkeletonInstance::FindAttachment(const char* slotName, const char* name) const {
  const int slot = SkeletonData_FindSlot(data_, slotName);
  if (slot < 0 || name == nullptr) return nullptr;
  const int current = Skeleton_Skin(skeleton_);
  if (Attachment* a = SkeletonData_SkinAttachment(data_, current, slot, name)) return Attachment_Name(a);
  for (int s = 0; s < SkeletonData_SkinCount(data_); ++s)
    if (s != current)
      if (Attachment* a = SkeletonData_SkinAttachment(data_, s, slot, name)) return Attachment_Name(a);
  for (const OwnAttachment& o : own_)
    if (std::strcmp(Attachment_Name(o.attachment), name) == 0) return Attachment_Name(o.attachment);
  return nullptr;
}

void CSkeletonInstance::SetAttachment(const char* slotName, const char* name, bool ownOnly) {
  const int slot = SkeletonData_FindSlot(data_, slotName);
  if (slot < 0 || skeleton_ == nullptr) return;
  dirty_ = true;
  if (name == nullptr) {
    Skeleton_SetSlotAttachment(skeleton_, slot, nullptr);
    return;
  }
  if (!ownOnly) {
    const int current = Skeleton_Skin(skeleton_);
    if (Attachment* a = SkeletonData_SkinAttachment(data_, current, slot, name)) {
      Skeleton_SetSlotAttachment(skeleton_, slot, a);
      return;
    }
    for (int s = 0; s < SkeletonData_SkinCount(data_); ++s) {
      if (s == current) continue;
      if (Attachment* a = SkeletonData_SkinAttachment(data_, s, slot, name)) {
        Skeleton_SetSlotAttachment(skeleton_, slot, a);
        return;
      }
    }
  }
  for (const OwnAttachment& o : own_) {
    if (std::strcmp(Attachment_Name(o.attachment), name) == 0) {
      Skeleton_SetSlotAttachment(skeleton_, slot, o.attachment);
      return;
    }
  }
}

std::string CSkeletonInstance::GetAttachmentName(const char* slotName) const {
  const int slot = SkeletonData_FindSlot(data_, slotName);
  if (slot < 0 || skeleton_ == nullptr) return "";
  const char* name = Attachment_Name(Skeleton_SlotAttachment(skeleton_, slot));
  return name != nullptr ? name : "";
}

void CSkeletonInstance::CreateRegionAttachment(const RegionRecipe& recipe) {
  Atlas* atlas = Atlas_CreateSingle(recipe.name.c_str(), recipe.texture, recipe.pageWidth, recipe.pageHeight, recipe.u, recipe.v,
                                    recipe.u2, recipe.v2, recipe.width, recipe.height);
  Attachment* a = RegionAttachment_Create(atlas, recipe.name.c_str());
  RegionAttachment_Place(a, recipe.x, recipe.y, recipe.xscale, recipe.yscale, recipe.angle, static_cast<float>(recipe.width),
                         static_cast<float>(recipe.height));
  own_.push_back({a, atlas, recipe});
}

void CSkeletonInstance::CreateSpriteAttachment(const char* name, int sprite, int subimage, float xOffset,
                                               float yOffset, float xscale, float yscale, float angle) {
  const CSprite* s = Sprite_Get(sprite);
  if (s == nullptr || skeleton_ == nullptr) return;
  const int frame = s->FrameIndex(subimage);
  const TexturePageEntry* e = frame >= 0 && static_cast<size_t>(frame) < s->frames.size()
                                  ? s->frames[static_cast<size_t>(frame)]
                                  : nullptr;
  const TextureSlot* slot = e != nullptr ? GR_Texture_GetSlot(e->page) : nullptr;
  if (e == nullptr || slot == nullptr || !slot->inUse || slot->width == 0 || slot->height == 0) {
    DebugConsole().Output("ERROR: Sprite '%s' is not valid for use as an attachment\n",
                          s->registryName != nullptr ? s->registryName : "");
    return;
  }
  const float iw = 1.0f / slot->width, ih = 1.0f / slot->height;
  RegionRecipe recipe;
  recipe.name = name != nullptr ? name : "";
  recipe.texture = e->page;
  recipe.pageWidth = slot->width;
  recipe.pageHeight = slot->height;
  recipe.u = e->sourceX * iw;
  recipe.v = e->sourceY * ih;
  recipe.u2 = (e->sourceX + e->sourceWidth) * iw;
  recipe.v2 = (e->sourceY + e->sourceHeight) * ih;
  recipe.width = e->sourceWidth;
  recipe.height = e->sourceHeight;
  recipe.x = xOffset;
  recipe.y = yOffset;
  recipe.xscale = xscale;
  recipe.yscale = yscale;
  recipe.angle = angle;
  CreateRegionAttachment(recipe);
}

// --- bone maps -----------------------------------------------------------------------

bool CSkeletonInstance::GetBoneData(const char* boneName, int map) const {
  const int bone = SkeletonData_FindBone(data_, boneName);
  DsMutexLock lock;
  if (bone < 0 || DsMap_Get(map) == nullptr) return false;
  const BoneSetup b = SkeletonData_GetBone(data_, bone);
  DsMap_Clear(map);
  DsMap_AddReal(map, "length", b.length);
  DsMap_AddReal(map, "x", b.x);
  DsMap_AddReal(map, "y", b.y);
  DsMap_AddReal(map, "angle", b.rotation);
  DsMap_AddReal(map, "xscale", b.scaleX);
  DsMap_AddReal(map, "yscale", b.scaleY);
  const char* parent = SkeletonData_BoneName(data_, b.parent);
  DsMap_AddString(map, "parent", parent != nullptr ? parent : "");
  return true;
}

bool CSkeletonInstance::SetBoneData(const char* boneName, int map) {
  const int bone = SkeletonData_FindBone(data_, boneName);
  DsMutexLock lock;
  CDS_Map* m = DsMap_Get(map);
  if (bone < 0 || m == nullptr) return false;
  BoneSetup b = SkeletonData_GetBone(data_, bone);
  MapReadFloat(m, "length", &b.length);
  MapReadFloat(m, "x", &b.x);
  MapReadFloat(m, "y", &b.y);
  MapReadFloat(m, "angle", &b.rotation);
  MapReadFloat(m, "xscale", &b.scaleX);
  MapReadFloat(m, "yscale", &b.scaleY);
  SkeletonData_SetBone(data_, bone, b);
  dirty_ = true;
  return true;
}

bool CSkeletonInstance::GetBoneState(const char* boneName, int map) const {
  const int bone = SkeletonData_FindBone(data_, boneName);
  DsMutexLock lock;
  if (bone < 0 || DsMap_Get(map) == nullptr) return false;
  const BoneLocal l = Skeleton_GetBoneLocal(skeleton_, bone);
  const BoneWorld w = Skeleton_GetBoneWorld(skeleton_, bone);
  constexpr double kDeg = 180.0 / 3.14159265358979;
  DsMap_Clear(map);
  DsMap_AddReal(map, "x", l.x);
  DsMap_AddReal(map, "y", l.y);
  DsMap_AddReal(map, "angle", l.rotation);
  DsMap_AddReal(map, "xscale", l.scaleX);
  DsMap_AddReal(map, "yscale", l.scaleY);
  DsMap_AddReal(map, "worldX", w.x);
  DsMap_AddReal(map, "worldY", w.y);
  DsMap_AddReal(map, "worldAngleX", std::atan2(w.c, w.a) * kDeg);
  DsMap_AddReal(map, "worldAngleY", std::atan2(w.d, w.b) * kDeg);
  DsMap_AddReal(map, "worldScaleX", std::sqrt(w.a * w.a + w.c * w.c));
  DsMap_AddReal(map, "worldScaleY", std::sqrt(w.b * w.b + w.d * w.d));
  DsMap_AddReal(map, "appliedAngle", w.appliedRotation);
  DsMap_AddReal(map, "worldSignX", w.signX);
  DsMap_AddReal(map, "worldSignY", w.signY);
  const char* parent = SkeletonData_BoneName(data_, SkeletonData_GetBone(data_, bone).parent);
  if (parent != nullptr) DsMap_AddString(map, "parent", parent);
  return true;
}

bool CSkeletonInstance::SetBoneState(const char* boneName, int map) {
  const int bone = SkeletonData_FindBone(data_, boneName);
  DsMutexLock lock;
  CDS_Map* m = DsMap_Get(map);
  if (bone < 0 || m == nullptr) return false;
  BoneLocal l = Skeleton_GetBoneLocal(skeleton_, bone);
  MapReadFloat(m, "x", &l.x);
  MapReadFloat(m, "y", &l.y);
  MapReadFloat(m, "angle", &l.rotation);
  MapReadFloat(m, "xscale", &l.scaleX);
  MapReadFloat(m, "yscale", &l.scaleY);
  Skeleton_SetBoneLocal(skeleton_, bone, l);
  return true;
}

// --- bounds ------------------------------------------------------------------------

bool CSkeletonInstance::GetMinMax(float out[4]) {
  if (skeleton_ == nullptr) return false;
  Skeleton_UpdateWorldTransform(skeleton_);
  Bounds_Update(bounds_, skeleton_, true);
  if (Bounds_Count(bounds_) == 0) return false;
  Bounds_Box(bounds_, &out[0], &out[1], &out[2], &out[3]);
  return true;
}

int CSkeletonInstance::GetBoundsCount() {
  if (skeleton_ == nullptr) return 0;
  Bounds_Update(bounds_, skeleton_, true);
  return Bounds_Count(bounds_);
}

bool CSkeletonInstance::GetBounds(int index, std::string* name, std::vector<float>* points) {
  if (skeleton_ == nullptr || index < 0 || index >= Bounds_Count(bounds_)) return false;
  *name = Bounds_Name(bounds_, index);
  *points = Bounds_Polygon(bounds_, index);
  return true;
}

// --- posing --------------------------------------------------------------------------

void CSkeletonInstance::UpdatePose(int f, float x, float y, float xs, float ys, float angle, CInstance* instance) {
  if (skeleton_ == nullptr) return;
  CInstance* savedInstance = eventInstance_;
  eventInstance_ = instance;
  float sx, sy;
  Skeleton_GetPosition(skeleton_, &sx, &sy);
  bool fx, fy;
  Skeleton_GetFlip(skeleton_, &fx, &fy);
  const BoneLocal root = Skeleton_GetBoneLocal(skeleton_, 0);
  const bool flipX = xs * rootScaleX_ < 0, flipY = ys * rootScaleY_ < 0;
  const float rootX = std::fabs(xs * rootScaleX_), rootY = std::fabs(ys * rootScaleY_);
  const bool moved = sx != x || sy != y || fx != flipX || fy != flipY || root.scaleX != rootX ||
                     root.scaleY != rootY || root.rotation != angle;
  if (dirty_ || f != frame_ || moved) {
    const int l = GetFrameCount(0);
    if (l > 0) {
      const int now = Modulo(f, l), before = Modulo(frame_, l);
      int d = now - before;
      if (before - now >= l - 1) d += l;
      const int a = State_Animation(state_, 0);
      State_Update(state_, static_cast<float>(d) / static_cast<float>(l) * SkeletonData_AnimationDuration(data_, a));
      State_Apply(state_, skeleton_);
    }
    frame_ = f;
    Skeleton_SetPosition(skeleton_, x, y);
    Skeleton_SetFlip(skeleton_, flipX, flipY);
    BoneLocal placed = Skeleton_GetBoneLocal(skeleton_, 0);
    placed.scaleX = rootX;
    placed.scaleY = rootY;
    placed.rotation = angle;
    Skeleton_SetBoneLocal(skeleton_, 0, placed);
    dirty_ = false;
  } else if (instance == nullptr) {
    eventInstance_ = savedInstance;
    return;
  }
  if (instance != nullptr) PerformInstanceEvent(instance, instance, kOtherEventKind, kAnimationUpdateEvent);
  Skeleton_UpdateWorldTransform(skeleton_);
  Bounds_Update(bounds_, skeleton_, true);
  eventInstance_ = savedInstance;
}

void CSkeletonInstance::OnEvent(void* user, AnimationState*, const StateEvent& event) {
  auto* self = static_cast<CSkeletonInstance*>(user);
  CInstance* instance = self->eventInstance_;
  if (event.type != kStateEvent || instance == nullptr) return;
  const char* text = event.stringValue != nullptr ? event.stringValue
                     : event.dataString != nullptr ? event.dataString
                                                   : "";
  const int32_t map = DsMap_CreateFromPairs({{"name", 0, event.name != nullptr ? event.name : ""},
                                             {"track", static_cast<double>(event.track), nullptr},
                                             {"integer", static_cast<double>(event.intValue), nullptr},
                                             {"float", static_cast<double>(event.floatValue), nullptr},
                                             {"string", 0, text}});
  int32_t& eventData = Gesture_EventDataMap();
  const int32_t saved = eventData;
  eventData = map;
  PerformInstanceEvent(instance, instance, kOtherEventKind, kAnimationEventEvent);
  DsMap_Destroy(map);
  eventData = saved == map ? -1 : saved;
}

}  // namespace kv
