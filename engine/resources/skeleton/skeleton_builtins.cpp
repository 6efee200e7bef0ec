// The skeleton built-ins: the calling instance's animation state, and the
// drawing and listing of skeletal sprites.
#include "engine/resources/skeleton/skeleton_builtins.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/graphics/matrix_array.h"
#include "engine/resources/skeleton/skeleton_instance.h"
#include "engine/resources/skeleton/skeleton_services.h"
#include "engine/resources/skeleton/skeleton_sprite.h"
#include "engine/resources/sprite_record.h"
#include "engine/resources/sprite_registry.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"

namespace kv {
namespace {

#define KV_BUILTIN(name) \
  void name([[maybe_unused]] RValue& r, CInstance* self, CInstance*, [[maybe_unused]] int argc, RValue* a)

void Real(RValue& r, double v) { MakeReal(&r, v); }
void Text(RValue& r, const std::string& s) { MakeString(&r, s.c_str()); }
float F(RValue* a, int i) { return static_cast<float>(ArgToReal(a, i)); }
int32_t I(RValue* a, int i) { return ArgToInt32(a, i); }
uint32_t C(RValue* a, int i) { return static_cast<uint32_t>(ArgToInt64(a, i)) & 0xFFFFFFu; }
// A name argument: a string's text, null for anything else.
const char* Name(RValue* a, int i) { return KindOf(&a[i]) == KIND_STRING ? ArgToString(a, i) : nullptr; }

CSkeletonInstance* Skel(CInstance* self) {
  CSkeletonInstance* s = self != nullptr ? self->GetSkeletonAnimation() : nullptr;
  return s != nullptr && s->Skeleton() != nullptr ? s : nullptr;
}

// The sprite's skeleton for the draw and list forms; null when absent or not skeletal.
CSkeletonSprite* SkeletonSprite(RValue* a, int i) { return Sprite_GetSkeleton(Sprite_Get(I(a, i))); }

// --- instance forms --------------------------------------------------------------------

KV_BUILTIN(F_animation_set) {
  CSkeletonInstance* s = Skel(self);
  if (s != nullptr) {
    s->SetAnimation(Name(a, 0));
    self->image_index = 0;
  }
  MakeBool(&r, s != nullptr);
}
KV_BUILTIN(F_animation_set_ext) {
  CSkeletonInstance* s = Skel(self);
  if (s == nullptr) return Real(r, -1);
  const int track = I(a, 1);
  s->SetAnimationOnTrack(Name(a, 0), track);
  if (track == 0) self->image_index = 0;
  Real(r, 1);
}
KV_BUILTIN(F_animation_get) {
  CSkeletonInstance* s = Skel(self);
  const int track = argc == 1 ? I(a, 0) : 0;
  Text(r, s != nullptr ? s->GetAnimationName(track) : "");
}
KV_BUILTIN(F_animation_get_duration) {
  CSkeletonInstance* s = Skel(self);
  Real(r, s != nullptr ? s->GetAnimationDuration(Name(a, 0)) : 0);
}
KV_BUILTIN(F_animation_get_frames) {
  CSkeletonInstance* s = Skel(self);
  Real(r, s != nullptr ? s->GetAnimationFrames(Name(a, 0)) : 0);
}
KV_BUILTIN(F_animation_clear) {
  if (CSkeletonInstance* s = Skel(self)) s->ClearTrack(I(a, 0));
  Real(r, 0);
}
KV_BUILTIN(F_animation_get_frame) {
  CSkeletonInstance* s = Skel(self);
  Real(r, s != nullptr ? s->GetFrame(I(a, 0)) : -1);
}
KV_BUILTIN(F_animation_set_frame) {
  if (CSkeletonInstance* s = Skel(self)) s->SetFrame(I(a, 0), F(a, 1));
  Real(r, 0);
}
KV_BUILTIN(F_animation_mix) {
  CSkeletonInstance* s = Skel(self);
  if (s == nullptr) return Real(r, -1);
  s->SetMix(Name(a, 0), Name(a, 1), F(a, 2));
  Real(r, 1);
}
KV_BUILTIN(F_skin_set) {
  CSkeletonInstance* s = Skel(self);
  if (s == nullptr) return Real(r, -1);
  s->SetSkin(Name(a, 0));
  Real(r, 1);
}
KV_BUILTIN(F_skin_get) {
  CSkeletonInstance* s = Skel(self);
  Text(r, s != nullptr ? s->GetSkinName() : "");
}
KV_BUILTIN(F_attachment_set) {
  CSkeletonInstance* s = Skel(self);
  if (s == nullptr) return Real(r, -1);
  const std::string slot = ArgToStdString(a, 0);
  std::string name;
  bool none = false;
  if (KindOf(&a[1]) == KIND_STRING) {
    name = ArgToStdString(a, 1);
  } else if (CSprite* sprite = Sprite_Get(I(a, 1))) {
    name = sprite->registryName != nullptr ? sprite->registryName : "";
    if (s->FindAttachment(slot.c_str(), name.c_str()) == nullptr)
      s->CreateSpriteAttachment(name.c_str(), sprite->index, 0, static_cast<float>(sprite->xOrigin),
                                static_cast<float>(sprite->yOrigin), 1, 1, 0);
  } else {
    none = true;  // no such sprite: the slot is cleared
  }
  s->SetAttachment(slot.c_str(), none ? nullptr : name.c_str(), false);
  Real(r, 1);
}
KV_BUILTIN(F_attachment_get) {
  CSkeletonInstance* s = Skel(self);
  Text(r, s != nullptr ? s->GetAttachmentName(ArgToStdString(a, 0).c_str()) : "");
}
KV_BUILTIN(F_attachment_create) {
  CSkeletonInstance* s = Skel(self);
  const int subimage = I(a, 2);
  if (s == nullptr || !Sprite_Exists(I(a, 1)) || subimage < 0) return Real(r, -1);
  s->CreateSpriteAttachment(ArgToStdString(a, 0).c_str(), I(a, 1), subimage, F(a, 3), F(a, 4), F(a, 5), F(a, 6),
                            F(a, 7));
  Real(r, 1);
}
KV_BUILTIN(F_collision_draw_set) {
  CSkeletonInstance* s = Skel(self);
  if (s == nullptr) return Real(r, -1);
  s->drawCollision = ArgToBool(a, 0);
  Real(r, 1);
}

using BoneMapOp = bool (*)(CSkeletonInstance*, const char*, int);
void BoneMap(RValue& r, CInstance* self, RValue* a, BoneMapOp op) {
  CSkeletonInstance* s = Skel(self);
  if (s == nullptr) return Real(r, -1);
  Real(r, op(s, ArgToStdString(a, 0).c_str(), I(a, 1)) ? 1 : 0);
}
KV_BUILTIN(F_bone_data_get) {
  BoneMap(r, self, a, [](CSkeletonInstance* s, const char* b, int m) { return s->GetBoneData(b, m); });
}
KV_BUILTIN(F_bone_data_set) {
  BoneMap(r, self, a, [](CSkeletonInstance* s, const char* b, int m) { return s->SetBoneData(b, m); });
}
KV_BUILTIN(F_bone_state_get) {
  BoneMap(r, self, a, [](CSkeletonInstance* s, const char* b, int m) { return s->GetBoneState(b, m); });
}
KV_BUILTIN(F_bone_state_set) {
  BoneMap(r, self, a, [](CSkeletonInstance* s, const char* b, int m) { return s->SetBoneState(b, m); });
}
KV_BUILTIN(F_get_minmax) {
  CSkeletonInstance* s = Skel(self);
  float box[4] = {0, 0, 0, 0};
  if (s == nullptr || !s->GetMinMax(box)) box[0] = box[1] = box[2] = box[3] = 0;
  const double values[4] = {box[0], box[1], box[2], box[3]};
  Array_MakeFromReals(r, values, 4);
}
KV_BUILTIN(F_get_num_bounds) {
  CSkeletonInstance* s = Skel(self);
  Real(r, s != nullptr ? s->GetBoundsCount() : 0);
}
KV_BUILTIN(F_get_bounds) {
  CSkeletonInstance* s = Skel(self);
  std::string name;
  std::vector<float> points;
  if (s == nullptr || !s->GetBounds(I(a, 0), &name, &points)) points.clear(), name.clear();
  FreeValue(&r);
  r.arr = CreateArrayRecord(&r);
  r.flags = 0;
  r.kind = KIND_ARRAY;
  const int n = static_cast<int>(points.size() / 2);
  for (int i = static_cast<int>(points.size()) - 1; i >= 0; --i) {
    RValue v;
    MakeReal(&v, points[static_cast<size_t>(i)]);
    ArraySetElement(&r, &v, i + 2);
  }
  RValue v;
  MakeString(&v, name.c_str());
  ArraySetElement(&r, &v, 1);
  ReleaseValue(&v);
  MakeReal(&v, n);
  ArraySetElement(&r, &v, 0);
}

// --- sprite forms --------------------------------------------------------------------------

KV_BUILTIN(F_draw_skeleton) {
  Real(r, -1);
  if (CSkeletonSprite* sk = SkeletonSprite(a, 0))
    sk->Draw(Name(a, 1), Name(a, 2), I(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7), F(a, 8), C(a, 9), F(a, 10), self);
}
KV_BUILTIN(F_draw_skeleton_time) {
  Real(r, -1);
  if (CSkeletonSprite* sk = SkeletonSprite(a, 0))
    sk->DrawTime(Name(a, 1), Name(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7), F(a, 8), C(a, 9), F(a, 10));
}
KV_BUILTIN(F_draw_skeleton_collision) {
  Real(r, -1);
  if (CSkeletonSprite* sk = SkeletonSprite(a, 0)) sk->DrawCollision(Name(a, 1), I(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7));
}
KV_BUILTIN(F_draw_skeleton_instance) {
  Real(r, -1);
  const int id = I(a, 0);
  CInstance* target = Instance_Find(id);
  if (target == nullptr) {
    DebugConsole().Output("skeleton_draw_instance: could not find specified instance %d\n", id);
    return;
  }
  CSkeletonInstance* state = target->GetSkeletonAnimation();
  if (state == nullptr) {
    DebugConsole().Output("skeleton_draw_instance: specified instance %d does not have skeleton data\n", id);
    return;
  }
  CSkeletonSprite* sk = Sprite_GetSkeleton(Sprite_Get(target->sprite_index));
  if (sk == nullptr) return;
  sk->DrawInstance(*state, Name(a, 1), Name(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7), F(a, 8), C(a, 9),
                   F(a, 10));
}

using ListOp = void (CSkeletonSprite::*)(int) const;
void List(RValue& r, RValue* a, const char* notSkeleton, ListOp op) {
  Real(r, -1);
  CSkeletonSprite* sk = SkeletonSprite(a, 0);
  if (sk == nullptr) return ShowError(notSkeleton, false);
  if (DsList_Get(I(a, 1)) == nullptr) return ShowError("Data structure with index does not exist.", false);
  (sk->*op)(I(a, 1));
}
KV_BUILTIN(F_animation_list) {
  List(r, a, "skeleton_animation_list: Sprite is not a Skeleton", &CSkeletonSprite::ListAnimations);
}
KV_BUILTIN(F_skin_list) { List(r, a, "skeleton_skin_list: Sprite is not a Skeleton", &CSkeletonSprite::ListSkins); }
KV_BUILTIN(F_slot_data) { List(r, a, "skeleton_slot_map: Sprite is not a Skeleton", &CSkeletonSprite::ListSlots); }

}  // namespace

void InitSkeletonFunctions() {
  static const BuiltinRow kRows[] = {
      {"skeleton_animation_set", F_animation_set, 1},
      {"skeleton_animation_set_ext", F_animation_set_ext, 2},
      {"skeleton_animation_get", F_animation_get, 0},
      {"skeleton_animation_get_ext", F_animation_get, 1},
      {"skeleton_animation_get_duration", F_animation_get_duration, 1},
      {"skeleton_animation_get_frames", F_animation_get_frames, 1},
      {"skeleton_animation_clear", F_animation_clear, 1},
      {"skeleton_animation_get_frame", F_animation_get_frame, 1},
      {"skeleton_animation_set_frame", F_animation_set_frame, 2},
      {"skeleton_animation_mix", F_animation_mix, 3},
      {"skeleton_skin_set", F_skin_set, 2},
      {"skeleton_skin_get", F_skin_get, 2},
      {"skeleton_attachment_set", F_attachment_set, 2},
      {"skeleton_attachment_get", F_attachment_get, 2},
      {"skeleton_attachment_create", F_attachment_create, 8},
      {"skeleton_collision_draw_set", F_collision_draw_set, 1},
      {"skeleton_bone_data_get", F_bone_data_get, 2},
      {"skeleton_bone_data_set", F_bone_data_set, 2},
      {"skeleton_bone_state_get", F_bone_state_get, 2},
      {"skeleton_bone_state_set", F_bone_state_set, 2},
      {"skeleton_get_minmax", F_get_minmax, 0},
      {"skeleton_get_num_bounds", F_get_num_bounds, 0},
      {"skeleton_get_bounds", F_get_bounds, 1},
      {"draw_skeleton", F_draw_skeleton, 11},
      {"draw_skeleton_time", F_draw_skeleton_time, 11},
      {"draw_skeleton_collision", F_draw_skeleton_collision, 9},
      {"draw_skeleton_instance", F_draw_skeleton_instance, 11},
      {"skeleton_animation_list", F_animation_list, 2},
      {"skeleton_skin_list", F_skin_list, 2},
      {"skeleton_slot_data", F_slot_data, 2},
  };
  RegisterBuiltinRows(kRows, 1);
}

}  // namespace kv
