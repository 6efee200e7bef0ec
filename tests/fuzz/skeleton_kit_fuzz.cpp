// Fuzz target for the skeleton kit's readers: the input is atlas text, a NUL
// byte, then skeleton JSON. A skeleton that reads is also posed, animated
// with every animation (mixing between neighbours) and bounded, so that
// accepted data is used as the wrapper would.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/resources/skeleton/kit/skeleton_kit.h"

using namespace kv::skelkit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  const void* nul = std::memchr(data, 0, size);
  const size_t atlasLength = nul != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - data) : size;
  SetYDown(true);
  Atlas* atlas = Atlas_Create(text, atlasLength, "", TextureHooks{}, nullptr);
  if (nul == nullptr || atlas == nullptr) {
    Atlas_Destroy(atlas);
    return 0;
  }
  SkeletonData* skeletonData = SkeletonData_Read(text + atlasLength + 1, size - atlasLength - 1, atlas, nullptr);
  if (skeletonData != nullptr) {
    Skeleton* skeleton = Skeleton_Create(skeletonData);
    AnimationStateData* mixes = StateData_Create(skeletonData);
    AnimationState* state = State_Create(mixes, nullptr, nullptr);
    Bounds* bounds = Bounds_Create();
    const int n = SkeletonData_AnimationCount(skeletonData);
    for (int a = 0; a < n; ++a) {
      StateData_SetMix(mixes, a, (a + 1) % n, 0.25f);
      State_SetAnimation(state, a % 2, a, a % 3 != 0);
      for (int step = 0; step < 4; ++step) {
        State_Update(state, 0.2f);
        State_Apply(state, skeleton);
        Skeleton_UpdateWorldTransform(skeleton);
      }
    }
    for (int s = 0; s < SkeletonData_SkinCount(skeletonData); ++s) Skeleton_SetSkin(skeleton, s);
    Skeleton_SetSlotsToSetupPose(skeleton);
    Skeleton_UpdateWorldTransform(skeleton);
    for (int slot : Skeleton_DrawOrder(skeleton)) {
      const Attachment* a = Skeleton_SlotAttachment(skeleton, slot);
      if (Attachment_Kind(a) == AttachmentKind::kRegion) {
        float corners[8];
        RegionAttachment_WorldCorners(skeleton, slot, a, corners);
      } else if (Attachment_Kind(a) == AttachmentKind::kMesh) {
        std::string scratch(static_cast<size_t>(MeshAttachment_VertexCount(a)) * 2 * sizeof(float), '\0');
        MeshAttachment_WorldVertices(skeleton, slot, a, reinterpret_cast<float*>(scratch.data()));
      }
    }
    Bounds_Update(bounds, skeleton, true);
    Bounds_ContainsPoint(bounds, 1, 2);
    Bounds_IntersectsSegment(bounds, -5, -5, 5, 5);
    Bounds_Destroy(bounds);
    State_Destroy(state);
    StateData_Destroy(mixes);
    Skeleton_Destroy(skeleton);
    SkeletonData_Destroy(skeletonData);
  }
  Atlas_Destroy(atlas);
  return 0;
}
