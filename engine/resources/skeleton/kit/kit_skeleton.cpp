// Skeletons: bones posed from their local values into world transforms,
// slots with their colours and attachments, skins, and the geometry of
// region, mesh and bounding-box attachments.
#include <cmath>

#include "engine/resources/skeleton/kit/kit_types.h"

namespace kv::skelkit {
namespace {

constexpr float kDegRad = 3.14159265358979f / 180.0f;
bool g_yDown = false;
void (*g_errorHook)(const char*) = nullptr;

bool ValidBone(const SkeletonData* d, int bone) {
  return d != nullptr && bone >= 0 && static_cast<size_t>(bone) < d->bones.size();
}
bool ValidSlot(const SkeletonData* d, int slot) {
  return d != nullptr && slot >= 0 && static_cast<size_t>(slot) < d->slots.size();
}
bool ValidSkin(const SkeletonData* d, int skin) {
  return d != nullptr && skin >= 0 && static_cast<size_t>(skin) < d->skins.size();
}
bool ValidAnimation(const SkeletonData* d, int a) {
  return d != nullptr && a >= 0 && static_cast<size_t>(a) < d->animations.size();
}

template <class List>
int FindByName(const List& list, const char* name) {
  if (name == nullptr) return -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return static_cast<int>(i);
  return -1;
}

void Transform(const BoneWorld& w, float x, float y, float* ox, float* oy) {
  *ox = x * w.a + y * w.b + w.x;
  *oy = x * w.c + y * w.d + w.y;
}

}  // namespace

bool Kit_Report(const std::string& message) {
  if (g_errorHook != nullptr) g_errorHook(message.c_str());
  return false;
}
void SetErrorHook(void (*hook)(const char* message)) { g_errorHook = hook; }
void SetYDown(bool yDown) { g_yDown = yDown; }
bool YDown() { return g_yDown; }

// --- data queries ------------------------------------------------------------------

void SkeletonData_Destroy(SkeletonData* data) { delete data; }
int SkeletonData_BoneCount(const SkeletonData* d) { return d != nullptr ? static_cast<int>(d->bones.size()) : 0; }
int SkeletonData_FindBone(const SkeletonData* d, const char* name) { return d ? FindByName(d->bones, name) : -1; }
const char* SkeletonData_BoneName(const SkeletonData* d, int bone) {
  return ValidBone(d, bone) ? d->bones[static_cast<size_t>(bone)].name.c_str() : nullptr;
}
BoneSetup SkeletonData_GetBone(const SkeletonData* d, int bone) {
  BoneSetup s;
  if (!ValidBone(d, bone)) return s;
  const BoneData& b = d->bones[static_cast<size_t>(bone)];
  s = {b.length, b.x, b.y, b.rotation, b.scaleX, b.scaleY, b.parent};
  return s;
}
void SkeletonData_SetBone(SkeletonData* d, int bone, const BoneSetup& s) {
  if (!ValidBone(d, bone)) return;
  BoneData& b = d->bones[static_cast<size_t>(bone)];
  b.length = s.length;
  b.x = s.x;
  b.y = s.y;
  b.rotation = s.rotation;
  b.scaleX = s.scaleX;
  b.scaleY = s.scaleY;
}

int SkeletonData_SlotCount(const SkeletonData* d) { return d != nullptr ? static_cast<int>(d->slots.size()) : 0; }
int SkeletonData_FindSlot(const SkeletonData* d, const char* name) { return d ? FindByName(d->slots, name) : -1; }
const char* SkeletonData_SlotName(const SkeletonData* d, int slot) {
  return ValidSlot(d, slot) ? d->slots[static_cast<size_t>(slot)].name.c_str() : nullptr;
}
int SkeletonData_SlotBone(const SkeletonData* d, int slot) {
  return ValidSlot(d, slot) ? d->slots[static_cast<size_t>(slot)].bone : -1;
}
const char* SkeletonData_SlotSetupAttachment(const SkeletonData* d, int slot) {
  if (!ValidSlot(d, slot)) return nullptr;
  const SlotData& s = d->slots[static_cast<size_t>(slot)];
  return s.hasAttachment ? s.attachment.c_str() : nullptr;
}

int SkeletonData_SkinCount(const SkeletonData* d) { return d != nullptr ? static_cast<int>(d->skins.size()) : 0; }
int SkeletonData_FindSkin(const SkeletonData* d, const char* name) {
  if (d == nullptr || name == nullptr) return -1;
  for (size_t i = 0; i < d->skins.size(); ++i)
    if (d->skins[i]->name == name) return static_cast<int>(i);
  return -1;
}
const char* SkeletonData_SkinName(const SkeletonData* d, int skin) {
  return ValidSkin(d, skin) ? d->skins[static_cast<size_t>(skin)]->name.c_str() : nullptr;
}
int SkeletonData_DefaultSkin(const SkeletonData* d) { return d != nullptr ? d->defaultSkin : -1; }
Attachment* SkeletonData_SkinAttachment(const SkeletonData* d, int skin, int slot, const char* name) {
  if (!ValidSkin(d, skin) || name == nullptr) return nullptr;
  return d->skins[static_cast<size_t>(skin)]->Find(slot, name);
}

int SkeletonData_AnimationCount(const SkeletonData* d) {
  return d != nullptr ? static_cast<int>(d->animations.size()) : 0;
}
int SkeletonData_FindAnimation(const SkeletonData* d, const char* name) {
  return d ? FindByName(d->animations, name) : -1;
}
const char* SkeletonData_AnimationName(const SkeletonData* d, int a) {
  return ValidAnimation(d, a) ? d->animations[static_cast<size_t>(a)].name.c_str() : nullptr;
}
float SkeletonData_AnimationDuration(const SkeletonData* d, int a) {
  return ValidAnimation(d, a) ? d->animations[static_cast<size_t>(a)].duration : 0;
}

Attachment* Skin::Find(int slot, const std::string& name) const {
  auto it = attachments.find({slot, name});
  return it != attachments.end() ? it->second.get() : nullptr;
}

// --- attachments -------------------------------------------------------------------

AttachmentKind Attachment_Kind(const Attachment* a) { return a != nullptr ? a->kind : AttachmentKind::kOther; }
const char* Attachment_Name(const Attachment* a) { return a != nullptr ? a->name.c_str() : nullptr; }
int64_t Attachment_Texture(const Attachment* a) { return a != nullptr ? a->texture : -1; }
void Attachment_Destroy(Attachment* a) { delete a; }

void Region_SetImage(Attachment* a, const AtlasRegion& r, const AtlasPage& page) {
  a->texture = page.texture;
  if (r.rotate) {
    a->uvs[kULX] = r.u;
    a->uvs[kULY] = r.v2;
    a->uvs[kURX] = r.u;
    a->uvs[kURY] = r.v;
    a->uvs[kBRX] = r.u2;
    a->uvs[kBRY] = r.v;
    a->uvs[kBLX] = r.u2;
    a->uvs[kBLY] = r.v2;
  } else {
    a->uvs[kULX] = r.u;
    a->uvs[kULY] = r.v;
    a->uvs[kURX] = r.u2;
    a->uvs[kURY] = r.v;
    a->uvs[kBRX] = r.u2;
    a->uvs[kBRY] = r.v2;
    a->uvs[kBLX] = r.u;
    a->uvs[kBLY] = r.v2;
  }
  a->regionOffsetX = r.offsetX;
  a->regionOffsetY = r.offsetY;
  a->regionWidth = static_cast<float>(r.width);
  a->regionHeight = static_cast<float>(r.height);
  a->regionOriginalWidth = static_cast<float>(r.originalWidth);
  a->regionOriginalHeight = static_cast<float>(r.originalHeight);
}

void Region_UpdateOffset(Attachment* a) {
  const float rsx = a->regionOriginalWidth != 0 ? a->width / a->regionOriginalWidth * a->scaleX : 0;
  const float rsy = a->regionOriginalHeight != 0 ? a->height / a->regionOriginalHeight * a->scaleY : 0;
  const float x1 = -a->width / 2 * a->scaleX + a->regionOffsetX * rsx;
  const float y1 = -a->height / 2 * a->scaleY + a->regionOffsetY * rsy;
  const float x2 = x1 + a->regionWidth * rsx;
  const float y2 = y1 + a->regionHeight * rsy;
  const float r = a->rotation * kDegRad, c = std::cos(r), s = std::sin(r);
  const float x1c = x1 * c + a->x, x1s = x1 * s;
  const float y1c = y1 * c + a->y, y1s = y1 * s;
  const float x2c = x2 * c + a->x, x2s = x2 * s;
  const float y2c = y2 * c + a->y, y2s = y2 * s;
  a->offset[kBLX] = x1c - y1s;
  a->offset[kBLY] = y1c + x1s;
  a->offset[kULX] = x1c - y2s;
  a->offset[kULY] = y2c + x1s;
  a->offset[kURX] = x2c - y2s;
  a->offset[kURY] = y2c + x2s;
  a->offset[kBRX] = x2c - y1s;
  a->offset[kBRY] = y1c + x2s;
}

Attachment* RegionAttachment_Create(const Atlas* atlas, const char* name) {
  if (atlas == nullptr || name == nullptr) return nullptr;
  const AtlasRegion* r = atlas->Find(name);
  if (r == nullptr) return nullptr;
  auto* a = new Attachment();
  a->kind = AttachmentKind::kRegion;
  a->name = name;
  Region_SetImage(a, *r, atlas->pages[static_cast<size_t>(r->page)]);
  a->width = static_cast<float>(r->originalWidth);
  a->height = static_cast<float>(r->originalHeight);
  Region_UpdateOffset(a);
  return a;
}

void RegionAttachment_Place(Attachment* a, float x, float y, float scaleX, float scaleY, float rotation, float width,
                            float height) {
  if (a == nullptr || a->kind != AttachmentKind::kRegion) return;
  a->x = x;
  a->y = y;
  a->scaleX = scaleX;
  a->scaleY = scaleY;
  a->rotation = rotation;
  a->width = width;
  a->height = height;
  Region_UpdateOffset(a);
}

void RegionAttachment_WorldCorners(const Skeleton* sk, int slot, const Attachment* a, float out[8]) {
  const int bone = SkeletonData_SlotBone(sk->data, slot);
  const BoneWorld w = Skeleton_GetBoneWorld(sk, bone);
  for (int i = 0; i < 8; i += 2) Transform(w, a->offset[i], a->offset[i + 1], &out[i], &out[i + 1]);
}
const float* RegionAttachment_UVs(const Attachment* a) { return a->uvs; }

int MeshAttachment_VertexCount(const Attachment* a) { return a != nullptr ? a->vertexCount : 0; }
const float* MeshAttachment_UVs(const Attachment* a) { return a->meshUVs.data(); }
const std::vector<uint16_t>& MeshAttachment_Triangles(const Attachment* a) { return a->triangles; }
void MeshAttachment_WorldVertices(const Skeleton* sk, int slot, const Attachment* a, float* out) {
  Vertices_ToWorld(sk, slot, a, out);
}

void Vertices_ToWorld(const Skeleton* sk, int slot, const Attachment* a, float* out) {
  if (a->bones.empty()) {
    const BoneWorld w = Skeleton_GetBoneWorld(sk, SkeletonData_SlotBone(sk->data, slot));
    for (int i = 0; i < a->vertexCount * 2; i += 2) Transform(w, a->vertices[i], a->vertices[i + 1], &out[i], &out[i + 1]);
    return;
  }
  size_t b = 0, v = 0;
  for (int i = 0; i < a->vertexCount; ++i) {
    const int n = a->bones[b++];
    float wx = 0, wy = 0;
    for (int k = 0; k < n; ++k, v += 3) {
      const BoneWorld w = Skeleton_GetBoneWorld(sk, a->bones[b++]);
      float x, y;
      Transform(w, a->vertices[v], a->vertices[v + 1], &x, &y);
      wx += x * a->vertices[v + 2];
      wy += y * a->vertices[v + 2];
    }
    out[2 * i] = wx;
    out[2 * i + 1] = wy;
  }
}

// --- skeletons ---------------------------------------------------------------------

Skeleton* Skeleton_Create(SkeletonData* data) {
  if (data == nullptr) return nullptr;
  auto* sk = new Skeleton();
  sk->data = data;
  sk->bones.resize(data->bones.size());
  sk->slots.resize(data->slots.size());
  Skeleton_SetBonesToSetupPose(sk);
  Skeleton_SetSlotsToSetupPose(sk);
  return sk;
}
void Skeleton_Destroy(Skeleton* sk) { delete sk; }
SkeletonData* Skeleton_Data(const Skeleton* sk) { return sk != nullptr ? sk->data : nullptr; }
void Skeleton_SetPosition(Skeleton* sk, float x, float y) {
  sk->x = x;
  sk->y = y;
}
void Skeleton_GetPosition(const Skeleton* sk, float* x, float* y) {
  *x = sk->x;
  *y = sk->y;
}
void Skeleton_SetFlip(Skeleton* sk, bool flipX, bool flipY) {
  sk->flipX = flipX;
  sk->flipY = flipY;
}
void Skeleton_GetFlip(const Skeleton* sk, bool* flipX, bool* flipY) {
  *flipX = sk->flipX;
  *flipY = sk->flipY;
}
void Skeleton_Colour(const Skeleton* sk, float rgba[4]) {
  for (int i = 0; i < 4; ++i) rgba[i] = sk->colour[i];
}

BoneLocal Skeleton_GetBoneLocal(const Skeleton* sk, int bone) {
  return sk != nullptr && ValidBone(sk->data, bone) ? sk->bones[static_cast<size_t>(bone)].local : BoneLocal{};
}
void Skeleton_SetBoneLocal(Skeleton* sk, int bone, const BoneLocal& local) {
  if (sk != nullptr && ValidBone(sk->data, bone)) sk->bones[static_cast<size_t>(bone)].local = local;
}
BoneWorld Skeleton_GetBoneWorld(const Skeleton* sk, int bone) {
  return sk != nullptr && ValidBone(sk->data, bone) ? sk->bones[static_cast<size_t>(bone)].world : BoneWorld{};
}

int Skeleton_Skin(const Skeleton* sk) { return sk->skin; }

void Skeleton_SetSkin(Skeleton* sk, int skin) {
  const SkeletonData* d = sk->data;
  if (!ValidSkin(d, skin)) skin = -1;
  if (skin >= 0) {
    const Skin& to = *d->skins[static_cast<size_t>(skin)];
    if (sk->skin >= 0) {
      for (const auto& [key, attachment] : d->skins[static_cast<size_t>(sk->skin)]->attachments) {
        SlotState& slot = sk->slots[static_cast<size_t>(key.first)];
        if (slot.attachment != attachment.get()) continue;
        if (Attachment* other = to.Find(key.first, key.second)) slot.attachment = other;
      }
    } else {
      for (size_t i = 0; i < d->slots.size(); ++i) {
        if (!d->slots[i].hasAttachment) continue;
        if (Attachment* a = to.Find(static_cast<int>(i), d->slots[i].attachment)) sk->slots[i].attachment = a;
      }
    }
  }
  sk->skin = skin;
}

void Skeleton_SetBonesToSetupPose(Skeleton* sk) {
  for (size_t i = 0; i < sk->bones.size(); ++i) {
    const BoneData& b = sk->data->bones[i];
    sk->bones[i].local = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
  }
}

void Skeleton_SetSlotsToSetupPose(Skeleton* sk) {
  sk->drawOrder.resize(sk->slots.size());
  for (size_t i = 0; i < sk->slots.size(); ++i) {
    const SlotData& s = sk->data->slots[i];
    sk->drawOrder[i] = static_cast<int>(i);
    for (int c = 0; c < 4; ++c) sk->slots[i].colour[c] = s.colour[c];
    sk->slots[i].attachment = s.hasAttachment ? Skeleton_FindAttachment(sk, static_cast<int>(i), s.attachment.c_str())
                                              : nullptr;
  }
}

void Skeleton_UpdateWorldTransform(Skeleton* sk) {
  for (size_t i = 0; i < sk->bones.size(); ++i) {
    const BoneData& data = sk->data->bones[i];
    BoneState& bone = sk->bones[i];
    const BoneLocal& l = bone.local;
    const float r = l.rotation * kDegRad, c = std::cos(r), s = std::sin(r);
    float la = c * l.scaleX, lb = -s * l.scaleY, lc = s * l.scaleX, ld = c * l.scaleY;
    BoneWorld& w = bone.world;
    w.appliedRotation = l.rotation;
    if (data.parent < 0) {
      float x = l.x, y = l.y;
      w.signX = w.signY = 1;
      if (sk->flipX) {
        x = -x;
        la = -la;
        lb = -lb;
        w.signX = -1;
      }
      if (sk->flipY != g_yDown) {
        y = -y;
        lc = -lc;
        ld = -ld;
        w.signY = -1;
      }
      w.a = la;
      w.b = lb;
      w.c = lc;
      w.d = ld;
      w.x = x + sk->x;
      w.y = y + sk->y;
    } else {
      const BoneWorld& p = sk->bones[static_cast<size_t>(data.parent)].world;
      w.x = p.a * l.x + p.b * l.y + p.x;
      w.y = p.c * l.x + p.d * l.y + p.y;
      w.a = p.a * la + p.b * lc;
      w.b = p.a * lb + p.b * ld;
      w.c = p.c * la + p.d * lc;
      w.d = p.c * lb + p.d * ld;
      w.signX = p.signX * (l.scaleX < 0 ? -1.0f : 1.0f);
      w.signY = p.signY * (l.scaleY < 0 ? -1.0f : 1.0f);
    }
  }
}

Attachment* Skeleton_FindAttachment(const Skeleton* sk, int slot, const char* name) {
  if (name == nullptr) return nullptr;
  if (sk->skin >= 0)
    if (Attachment* a = sk->data->skins[static_cast<size_t>(sk->skin)]->Find(slot, name)) return a;
  if (sk->data->defaultSkin >= 0 && sk->data->defaultSkin != sk->skin)
    return sk->data->skins[static_cast<size_t>(sk->data->defaultSkin)]->Find(slot, name);
  return nullptr;
}
Attachment* Skeleton_SlotAttachment(const Skeleton* sk, int slot) {
  return ValidSlot(sk->data, slot) ? sk->slots[static_cast<size_t>(slot)].attachment : nullptr;
}
void Skeleton_SetSlotAttachment(Skeleton* sk, int slot, Attachment* a) {
  if (ValidSlot(sk->data, slot)) sk->slots[static_cast<size_t>(slot)].attachment = a;
}
void Skeleton_SlotColour(const Skeleton* sk, int slot, float rgba[4]) {
  for (int i = 0; i < 4; ++i) rgba[i] = ValidSlot(sk->data, slot) ? sk->slots[static_cast<size_t>(slot)].colour[i] : 1;
}
const std::vector<int>& Skeleton_DrawOrder(const Skeleton* sk) { return sk->drawOrder; }

}  // namespace kv::skelkit
