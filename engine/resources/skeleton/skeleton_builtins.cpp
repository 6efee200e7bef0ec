// The skeleton built-ins: the calling instance's animation state, and the
// drawing and listing of skeletal sprites.
#include "engine/resources/skeleton/skeleton_builtins.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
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

// A name argument: a string's text, null for anything else.
const char* Name(RValue* a, int i) { return KindOf(&a[i]) == KIND_STRING ? ArgToString(a, i) : nullptr; }

CSkeletonInstance* Skel(CInstance* self) {
  CSkeletonInstance* s = self != nullptr ? self->GetSkeletonAnimation() : nullptr;
  return s != nullptr && s->Skeleton() != nullptr ? s : nullptr;
}

// The sprite's skeleton for the draw and list forms; null when absent or not skeletal.
CSkeletonSprite* SkeletonSprite(RValue* a, int i) { return Sprite_GetSkeleton(Sprite_Get(ArgToInt32(a, i))); }

// --- instance forms --------------------------------------------------------------------

KV_BUILTIN(F_animation_set) {
  CSkeletonInstance* s = Skel(self);
  if (s != nullptr) {
    s->SetAnimation(Name(args, 0));
    self->image_index = 0;
  }
  Result_Bool(result, s != nullptr);
}
KV_BUILTIN(F_animation_set_ext) {
  CSkeletonInstance* s = Skel(self);
  if (s == nullptr) return Result_Real(result, -1);
  const int track = ArgToInt32(args, 1);
  s->SetAnimationOnTrack(Name(args, 0), track);
  if (track == 0) self->image_index = 0;
  Result_Real(result, 1);
}
KV_BUILTIN(F_animation_get) {
  CSkeletonInstance* s = Skel(self);
  const int track = argc == 1 ? ArgToInt32(args, 0) : 0;
  Result_String(result, s != nullptr ? s->GetAnimationName(track).c_str() : "");
}
KV_BUILTIN(F_animation_get_duration) {
  CSkeletonInstance* s = Skel(self);
  Result_Real(result, s != nullptr ? s->GetAnimationDuration(Name(args, 0)) : 0);
}
KV_BUILTIN(F_animation_get_frames) {
  CSkeletonInstance* s = Skel(self);
  Result_Real(result, s != nullptr ? s->GetAnimationFrames(Name(args, 0)) : 0);
}
KV_BUILTIN(F_animation_clear) {
  if (CSkeletonInstance* s = Skel(self)) s->ClearTrack(ArgToInt32(args, 0));
  Result_Real(result, 0);
}
KV_BUILTIN(F_animation_get_frame) {
  CSkeletonInstance* s = Skel(self);
  Result_Real(result, s != nullptr ? s->GetFrame(ArgToInt32(args, 0)) : -1);
}
KV_BUILTIN(F_animation_set_frame) {
  if (CSkeletonInstance* s = Skel(self)) s->SetFrame(ArgToInt32(args, 0), ArgRealToFloat(args, 1));
  Result_Real(result, 0);
}
KV_BUILTIN(F_animation_mix) {
  CSkeletonInstance* s = Skel(self);
  if (s == nullptr) return Result_Real(result, -1);
  s->SetMix(Name(args, 0), Name(args, 1), ArgRealToFloat(args, 2));
  Result_Real(result, 1);
}
KV_BUILTIN(F_skin_set) {
  CSkeletonInstance* s = Skel(self);
  if (s == nullptr) return Result_Real(result, -1);
  s->SetSkin(Name(args, 0));
  Result_Real(result, 1);
}
KV_BUILTIN(F_skin_get) {
  CSkeletonInstance* s = Skel(self);
  Result_String(result, s != nullptr ? s->GetSkinName().c_str() : "");
}
KV_BUILTIN(F_attachment_set) {
  CSkeletonInstance* s = Skel(self);
  if (s == nullptr) return Result_Real(result, -1);
  const std::string slot = ArgToStdString(args, 0);
  std::string name;
  bool none = false;
  if (KindOf(&args[1]) == KIND_STRING) {
    name = ArgToStdString(args, 1);
  } else if (CSprite* sprite = Sprite_Get(ArgToInt32(args, 1))) {
    name = sprite->registryName != nullptr ? sprite->registryName : "";
    if (s->FindAttachment(slot.c_str(), name.c_str()) == nullptr)
      s->CreateSpriteAttachment(name.c_str(), sprite->index, 0, static_cast<float>(sprite->xOrigin),
                                static_cast<float>(sprite->yOrigin), 1, 1, 0);
  } else {
    none = true;  // no such sprite: the slot is cleared
  }
  s->SetAttachment(slot.c_str(), none ? nullptr : name.c_str(), false);
  Result_Real(result, 1);
}
KV_BUILTIN(F_attachment_get) {
  CSkeletonInstance* s = Skel(self);
  Result_String(result, s != nullptr ? s->GetAttachmentName(ArgToStdString(args, 0).c_str()).c_str() : "");
}
KV_BUILTIN(F_attachment_create) {
  CSkeletonInstance* s = Skel(self);
  const int subimage = ArgToInt32(args, 2);
  if (s == nullptr || !Sprite_Exists(ArgToInt32(args, 1)) || subimage < 0) return Result_Real(result, -1);
  s->CreateSpriteAttachment(ArgToStdString(args, 0).c_str(), ArgToInt32(args, 1), subimage, ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgRealToFloat(args, 6),
                            ArgRealToFloat(args, 7));
  Result_Real(result, 1);
}
KV_BUILTIN(F_collision_draw_set) {
  CSkeletonInstance* s = Skel(self);
  if (s == nullptr) return Result_Real(result, -1);
  s->drawCollision = ArgToBool(args, 0);
  Result_Real(result, 1);
}

using BoneMapOp = bool (*)(CSkeletonInstance*, const char*, int);
void BoneMap(RValue& r, CInstance* self, RValue* a, BoneMapOp op) {
  CSkeletonInstance* s = Skel(self);
  if (s == nullptr) return Result_Real(r, -1);
  Result_Flag(r, op(s, ArgToStdString(a, 0).c_str(), ArgToInt32(a, 1)));
}
KV_BUILTIN(F_bone_data_get) {
  BoneMap(result, self, args, [](CSkeletonInstance* s, const char* b, int m) { return s->GetBoneData(b, m); });
}
KV_BUILTIN(F_bone_data_set) {
  BoneMap(result, self, args, [](CSkeletonInstance* s, const char* b, int m) { return s->SetBoneData(b, m); });
}
KV_BUILTIN(F_bone_state_get) {
  BoneMap(result, self, args, [](CSkeletonInstance* s, const char* b, int m) { return s->GetBoneState(b, m); });
}
KV_BUILTIN(F_bone_state_set) {
  BoneMap(result, self, args, [](CSkeletonInstance* s, const char* b, int m) { return s->SetBoneState(b, m); });
}
KV_BUILTIN(F_get_minmax) {
  CSkeletonInstance* s = Skel(self);
  float box[4] = {0, 0, 0, 0};
  if (s == nullptr || !s->GetMinMax(box)) box[0] = box[1] = box[2] = box[3] = 0;
  const double values[4] = {box[0], box[1], box[2], box[3]};
  Array_MakeFromReals(result, values, 4);
}
KV_BUILTIN(F_get_num_bounds) {
  CSkeletonInstance* s = Skel(self);
  Result_Real(result, s != nullptr ? s->GetBoundsCount() : 0);
}
KV_BUILTIN(F_get_bounds) {
  CSkeletonInstance* s = Skel(self);
  std::string name;
  std::vector<float> points;
  if (s == nullptr || !s->GetBounds(ArgToInt32(args, 0), &name, &points)) points.clear(), name.clear();
  FreeValue(&result);
  result.arr = CreateArrayRecord(&result);
  result.flags = 0;
  result.kind = KIND_ARRAY;
  const int n = static_cast<int>(points.size() / 2);
  for (int i = static_cast<int>(points.size()) - 1; i >= 0; --i) {
    RValue v;
    MakeReal(&v, points[static_cast<size_t>(i)]);
    ArraySetElement(&result, &v, i + 2);
  }
  RValue v;
  MakeString(&v, name.c_str());
  ArraySetElement(&result, &v, 1);
  ReleaseValue(&v);
  MakeReal(&v, n);
  ArraySetElement(&result, &v, 0);
}

// --- sprite forms --------------------------------------------------------------------------

KV_BUILTIN(F_draw_skeleton) {
  Result_Real(result, -1);
  if (CSkeletonSprite* sk = SkeletonSprite(args, 0))
    sk->Draw(Name(args, 1), Name(args, 2), ArgToInt32(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgRealToFloat(args, 6), ArgRealToFloat(args, 7), ArgRealToFloat(args, 8), ArgToColour(args, 9), ArgRealToFloat(args, 10), self);
}
KV_BUILTIN(F_draw_skeleton_time) {
  Result_Real(result, -1);
  if (CSkeletonSprite* sk = SkeletonSprite(args, 0))
    sk->DrawTime(Name(args, 1), Name(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgRealToFloat(args, 6), ArgRealToFloat(args, 7), ArgRealToFloat(args, 8), ArgToColour(args, 9), ArgRealToFloat(args, 10));
}
KV_BUILTIN(F_draw_skeleton_collision) {
  Result_Real(result, -1);
  if (CSkeletonSprite* sk = SkeletonSprite(args, 0)) sk->DrawCollision(Name(args, 1), ArgToInt32(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgRealToFloat(args, 6), ArgRealToFloat(args, 7));
}
KV_BUILTIN(F_draw_skeleton_instance) {
  Result_Real(result, -1);
  const int id = ArgToInt32(args, 0);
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
  sk->DrawInstance(*state, Name(args, 1), Name(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgRealToFloat(args, 6), ArgRealToFloat(args, 7), ArgRealToFloat(args, 8), ArgToColour(args, 9),
                   ArgRealToFloat(args, 10));
}

using ListOp = void (CSkeletonSprite::*)(int) const;
void List(RValue& r, RValue* a, const char* notSkeleton, ListOp op) {
  Result_Real(r, -1);
  CSkeletonSprite* sk = SkeletonSprite(a, 0);
  if (sk == nullptr) return ShowError(notSkeleton, false);
  if (DsList_Get(ArgToInt32(a, 1)) == nullptr) return ShowError("Data structure with index does not exist.", false);
  (sk->*op)(ArgToInt32(a, 1));
}
KV_BUILTIN(F_animation_list) {
  List(result, args, "skeleton_animation_list: Sprite is not a Skeleton", &CSkeletonSprite::ListAnimations);
}
KV_BUILTIN(F_skin_list) { List(result, args, "skeleton_skin_list: Sprite is not a Skeleton", &CSkeletonSprite::ListSkins); }
KV_BUILTIN(F_slot_data) { List(result, args, "skeleton_slot_map: Sprite is not a Skeleton", &CSkeletonSprite::ListSlots); }

}  // namespace

void InitSkeletonFunctions() {
  static const BuiltinRow kSkeletonBuiltins[] = {
      {"skeleton_animation_set", F_animation_set, 1, 1},
      {"skeleton_animation_set_ext", F_animation_set_ext, 2, 1},
      {"skeleton_animation_get", F_animation_get, 0, 1},
      {"skeleton_animation_get_ext", F_animation_get, 1, 1},
      {"skeleton_animation_get_duration", F_animation_get_duration, 1, 1},
      {"skeleton_animation_get_frames", F_animation_get_frames, 1, 1},
      {"skeleton_animation_clear", F_animation_clear, 1, 1},
      {"skeleton_animation_get_frame", F_animation_get_frame, 1, 1},
      {"skeleton_animation_set_frame", F_animation_set_frame, 2, 1},
      {"skeleton_animation_mix", F_animation_mix, 3, 1},
      {"skeleton_skin_set", F_skin_set, 2, 1},
      {"skeleton_skin_get", F_skin_get, 2, 1},
      {"skeleton_attachment_set", F_attachment_set, 2, 1},
      {"skeleton_attachment_get", F_attachment_get, 2, 1},
      {"skeleton_attachment_create", F_attachment_create, 8, 1},
      {"skeleton_collision_draw_set", F_collision_draw_set, 1, 1},
      {"skeleton_bone_data_get", F_bone_data_get, 2, 1},
      {"skeleton_bone_data_set", F_bone_data_set, 2, 1},
      {"skeleton_bone_state_get", F_bone_state_get, 2, 1},
      {"skeleton_bone_state_set", F_bone_state_set, 2, 1},
      {"skeleton_get_minmax", F_get_minmax, 0, 1},
      {"skeleton_get_num_bounds", F_get_num_bounds, 0, 1},
      {"skeleton_get_bounds", F_get_bounds, 1, 1},
      {"draw_skeleton", F_draw_skeleton, 11, 1},
      {"draw_skeleton_time", F_draw_skeleton_time, 11, 1},
      {"draw_skeleton_collision", F_draw_skeleton_collision, 9, 1},
      {"draw_skeleton_instance", F_draw_skeleton_instance, 11, 1},
      {"skeleton_animation_list", F_animation_list, 2, 1},
      {"skeleton_skin_list", F_skin_list, 2, 1},
      {"skeleton_slot_data", F_slot_data, 2, 1},
  };
  RegisterBuiltinRows(kSkeletonBuiltins);
}

}  // namespace kv
