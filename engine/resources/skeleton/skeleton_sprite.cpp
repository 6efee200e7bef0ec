// Loading skeletal sprites, listing their data, and the draw family.
#include "engine/resources/skeleton/skeleton_sprite.h"

#include <memory>

#include "engine/core/console.h"
#include "engine/core/value.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_list.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_primitive.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/skeleton/kit/skeleton_kit.h"
#include "engine/resources/skeleton/skeleton_instance.h"
#include "engine/resources/sprites/sprite_io.h"
#include "engine/world/instance.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {

using namespace skelkit;

namespace {

void ReportKitError(const char* message) { DebugConsole().Output("Spine Error:%s\n", message); }

// Page textures: the sprite's archive image when it has one, else the file
// the page names; decoded as an image and made into a texture.
int64_t CreatePageTexture(void* user, const char* path, int* width, int* height) {
  const auto* source = static_cast<const std::pair<const uint8_t*, size_t>*>(user);
  std::optional<std::vector<uint8_t>> file;
  const uint8_t* bytes = source->first;
  size_t size = source->second;
  if (bytes == nullptr) {
    file = Sprite_ReadImageFile(path);
    if (!file) return -1;
    bytes = file->data();
    size = file->size();
  }
  DecodedImage image;
  if (!GR_DecodeImage(bytes, size, &image) || image.width <= 0 || image.height <= 0) return -1;
  const int texture = GR_Texture_Create(image.width, image.height, image.pixels.data(), image.pixels.size() * 4);
  if (texture < 0) return -1;
  *width = image.width;
  *height = image.height;
  return texture;
}
void ReleasePageTexture(void*, int64_t texture) {
  if (texture >= 0 && texture <= 0x7FFFFFFF) GR_Texture_Free(static_cast<int>(texture));
}

std::optional<std::string> ReadText(const std::string& path) {
  auto bytes = Sprite_ReadImageFile(path.c_str());
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// One byte of a vertex colour from the slot, skeleton and draw factors.
uint32_t Channel(float a, float b, float c) {
  const float v = a * b * c * 255.0f;
  return v <= 0 ? 0u : v >= 255 ? 255u : static_cast<uint32_t>(v);
}

// A temporary or the caller's skeleton state for one draw.
struct PoseOwner {
  std::unique_ptr<CSkeletonInstance> temporary;
  CSkeletonInstance* state = nullptr;
};

void ChooseAnimationAndSkin(CSkeletonInstance& s, const char* animation, const char* skin, bool keepSame) {
  if (animation == nullptr || !keepSame || s.GetAnimationName(0) != animation) s.SetAnimation(animation);
  if (skin == nullptr) {
    s.SetSkin(nullptr);
  } else if (!keepSame || s.GetSkinName() != skin) {
    s.SetSkin(skin);
  }
}

}  // namespace

CInstance*& SkeletonContextInstance() {
  static CInstance* instance = nullptr;
  return instance;
}

int Skeleton_FrameRate() {
  if (World_Modes().layerEra) {
    const auto fps = World_InstanceServices().framesPerSecond;
    if (fps != nullptr) return static_cast<int>(fps());
  }
  const CRoom* room = World_CurrentRoom();
  return room != nullptr ? static_cast<int>(room->speed) : 30;
}

void Skeleton_PrepareKit() {
  SetErrorHook(ReportKitError);
  SetYDown(true);
}

CSkeletonSprite::~CSkeletonSprite() {
  SkeletonData_Destroy(data_);
  Atlas_Destroy(atlas_);
}

bool CSkeletonSprite::Finish(const char* json, size_t jsonLength, const char* atlasText, size_t atlasLength,
                             const std::string& folder, bool verbose) {
  Skeleton_PrepareKit();
  std::pair<const uint8_t*, size_t> image{pageImage_, pageImageSize_};
  TextureHooks hooks;
  hooks.create = CreatePageTexture;
  hooks.release = ReleasePageTexture;
  hooks.user = &image;
  std::string error;
  atlas_ = Atlas_Create(atlasText, atlasLength, folder.c_str(), hooks, &error);
  if (atlas_ == nullptr) {
    if (verbose) DebugConsole().Output("Error: %s\n", error.c_str());
    return false;
  }
  if (verbose) {
    const AtlasSummary first = Atlas_First(atlas_);
    DebugConsole().Output("First region name: %s, x: %d, y: %d\n", first.regionName.c_str(), first.regionX,
                          first.regionY);
    DebugConsole().Output("First page name: %s, size: %d, %d\n", first.pageName.c_str(), first.pageWidth,
                          first.pageHeight);
  }
  data_ = SkeletonData_Read(json, jsonLength, atlas_, &error);
  if (data_ == nullptr) {
    if (verbose) DebugConsole().Output("Error: %s\n", error.c_str());
    Atlas_Destroy(atlas_);
    atlas_ = nullptr;
    return false;
  }
  if (verbose) {
    const char* skin = SkeletonData_SkinName(data_, SkeletonData_DefaultSkin(data_));
    DebugConsole().Output("Default skin name: %s\n", skin != nullptr ? skin : "");
  }
  return true;
}

bool CSkeletonSprite::LoadFromFile(const char* path) {
  if (path == nullptr) return false;
  const std::string p(path);
  const size_t slash = p.find_last_of("\\/");
  if (slash == std::string::npos) return false;  // no folder: nothing to find
  std::string name = p.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.resize(dot);
  return LoadFiles(name, p.substr(0, slash + 1));
}

bool CSkeletonSprite::LoadFiles(const std::string& name, const std::string& folder) {
  const auto atlasText = ReadText(folder + name + ".atlas");
  const auto json = ReadText(folder + name + ".json");
  if (!atlasText || !json) return false;
  pageImage_ = nullptr;
  pageImageSize_ = 0;
  return Finish(json->data(), json->size(), atlasText->data(), atlasText->size(), folder, true);
}

bool CSkeletonSprite::LoadFromData(const char* json, size_t jsonLength, const char* atlas, size_t atlasLength,
                                   const uint8_t* image, size_t imageSize, int, int) {
  pageImage_ = imageSize > 0 ? image : nullptr;
  pageImageSize_ = imageSize;
  const bool ok = Finish(json, jsonLength, atlas, atlasLength, "", false);
  pageImage_ = nullptr;
  pageImageSize_ = 0;
  return ok;
}

// --- listing ---------------------------------------------------------------------------

void CSkeletonSprite::ListAnimations(int list) const {
  CDS_List* l = DsList_Get(list);
  if (l == nullptr) return;
  for (int i = 0; i < SkeletonData_AnimationCount(data_); ++i) {
    RValue v;
    MakeString(&v, SkeletonData_AnimationName(data_, i));
    l->Add(&v);
    ReleaseValue(&v);
  }
}

void CSkeletonSprite::ListSkins(int list) const {
  CDS_List* l = DsList_Get(list);
  if (l == nullptr) return;
  for (int i = 0; i < SkeletonData_SkinCount(data_); ++i) {
    RValue v;
    MakeString(&v, SkeletonData_SkinName(data_, i));
    l->Add(&v);
    ReleaseValue(&v);
  }
}

void CSkeletonSprite::ListSlots(int list) const {
  if (DsList_Get(list) == nullptr) return;
  for (int i = 0; i < SkeletonData_SlotCount(data_); ++i) {
    const char* attachment = SkeletonData_SlotSetupAttachment(data_, i);
    const int32_t map = DsMap_CreateFromPairs(
        {{"name", 0, SkeletonData_SlotName(data_, i)},
         {"bone", 0, SkeletonData_BoneName(data_, SkeletonData_SlotBone(data_, i))},
         {"attachment", 0, attachment != nullptr ? attachment : "(none)"}});
    DsList_AddMap(list, map);
  }
}

// --- drawing -----------------------------------------------------------------------------

void CSkeletonSprite::DrawSkeleton(const Skeleton* skeleton, uint32_t colour, float alpha) {
  if (skeleton == nullptr) return;
  float sk[4];
  Skeleton_Colour(skeleton, sk);
  const float cr = static_cast<float>(colour & 0xFF) / 255.0f;
  const float cg = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
  const float cb = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
  const float z = Draw_GetVertexDepth();
  std::vector<float> world;
  for (int slot : Skeleton_DrawOrder(skeleton)) {
    const Attachment* a = Skeleton_SlotAttachment(skeleton, slot);
    if (a == nullptr) continue;
    const AttachmentKind kind = Attachment_Kind(a);
    if (kind != AttachmentKind::kRegion && kind != AttachmentKind::kMesh) continue;
    const int64_t texture = Attachment_Texture(a);
    if (texture < 0 || texture > 0x7FFFFFFF || !GR_Texture_Exists(static_cast<int>(texture))) continue;
    const int t = static_cast<int>(texture);
    DeviceTexture* device = GR_Texture_GetDeviceTexture(t);
    const float us = GR_Texture_GetUScale(t), vs = GR_Texture_GetVScale(t);
    float c[4];
    Skeleton_SlotColour(skeleton, slot, c);
    const uint32_t argb = Channel(c[3], sk[3], alpha) << 24 | Channel(c[0], sk[0], cr) << 16 |
                          Channel(c[1], sk[1], cg) << 8 | Channel(c[2], sk[2], cb);
    if (kind == AttachmentKind::kRegion) {
      float corners[8];
      RegionAttachment_WorldCorners(skeleton, slot, a, corners);
      const float* uv = RegionAttachment_UVs(a);
      auto* v = static_cast<TexturedVertex*>(GR_AllocVerts(kPrimTriangleList, device, 24, 6));
      if (v == nullptr) continue;
      static constexpr int kOrder[6] = {1, 2, 3, 3, 0, 1};  // the kit's corners 2, 3, 4, 4, 1, 2
      for (int k = 0; k < 6; ++k) {
        const int i = kOrder[k] * 2;
        v[k] = {corners[i], corners[i + 1], z, argb, uv[i] * us, uv[i + 1] * vs};
      }
      continue;
    }
    const int n = MeshAttachment_VertexCount(a);
    const std::vector<uint16_t>& tris = MeshAttachment_Triangles(a);
    if (n <= 0 || tris.empty()) continue;
    world.resize(static_cast<size_t>(n) * 2);
    MeshAttachment_WorldVertices(skeleton, slot, a, world.data());
    const float* uv = MeshAttachment_UVs(a);
    for (size_t start = 0; start < tris.size();) {
      const size_t count = std::min<size_t>(tris.size() - start, (GR_MaxBatchVertices() / 3) * 3);
      auto* v = static_cast<TexturedVertex*>(GR_AllocVerts(kPrimTriangleList, device, 24, static_cast<int>(count)));
      if (v == nullptr) break;
      for (size_t k = 0; k < count; ++k) {
        const size_t i = static_cast<size_t>(tris[start + k]) * 2;
        v[k] = {world[i], world[i + 1], z, argb, uv[i] * us, uv[i + 1] * vs};
      }
      start += count;
    }
  }
}

void CSkeletonSprite::DrawBounds(CSkeletonInstance& instance) {
  Bounds* b = instance.BoundsOf();
  if (b == nullptr) return;
  float x0, y0, x1, y1;
  Bounds_Box(b, &x0, &y0, &x1, &y1);
  Draw_Line(x0, y0, x1, y0);
  Draw_Line(x1, y0, x1, y1);
  Draw_Line(x1, y1, x0, y1);
  Draw_Line(x0, y1, x0, y0);
  for (int i = 0; i < Bounds_Count(b); ++i) {
    const std::vector<float>& p = Bounds_Polygon(b, i);
    for (size_t k = 0; k + 1 < p.size(); k += 2) {
      const size_t next = (k + 2) % p.size();
      Draw_Line(p[k], p[k + 1], p[next], p[next + 1]);
    }
  }
}

void CSkeletonSprite::Draw(const char* animation, const char* skin, int frame, float x, float y, float xscale,
                           float yscale, float angle, uint32_t colour, float alpha, CInstance* instance) {
  if (data_ == nullptr) return;
  PoseOwner owner;
  CSkeletonInstance* own = instance != nullptr ? instance->GetSkeletonAnimation() : nullptr;
  if (own != nullptr && own->Data() == data_) {
    owner.state = own;
  } else {
    owner.temporary = std::make_unique<CSkeletonInstance>(this);
    owner.state = owner.temporary.get();
  }
  CSkeletonInstance& s = *owner.state;
  ChooseAnimationAndSkin(s, animation, skin, true);
  s.UpdatePose(frame, x, y, xscale, yscale, angle, nullptr);
  DrawSkeleton(s.Skeleton(), colour, alpha);
}

void CSkeletonSprite::DrawTime(const char* animation, const char* skin, float time, float x, float y, float xscale,
                               float yscale, float angle, uint32_t colour, float alpha) {
  if (data_ == nullptr) return;
  CSkeletonInstance s(this);
  ChooseAnimationAndSkin(s, animation, skin, false);
  Skeleton_SetSlotsToSetupPose(s.Skeleton());
  const int a = SkeletonData_FindAnimation(data_, s.GetAnimationName(0).c_str());
  const float duration = SkeletonData_AnimationDuration(data_, a);
  const int frame = duration > 0 ? static_cast<int>(time / duration * static_cast<float>(s.GetFrameCount(0)) + 0.5f)
                                 : 0;
  s.UpdatePose(frame, x, y, xscale, yscale, angle, nullptr);
  DrawSkeleton(s.Skeleton(), colour, alpha);
}

void CSkeletonSprite::DrawInstance(const CSkeletonInstance& source, const char* animation, const char* skin,
                                   float frame, float x, float y, float xscale, float yscale, float angle,
                                   uint32_t colour, float alpha) {
  if (data_ == nullptr || source.Data() != data_) return;
  CSkeletonInstance copy(source);
  ChooseAnimationAndSkin(copy, animation, skin, false);
  Skeleton_SetSlotsToSetupPose(copy.Skeleton());
  copy.UpdatePose(static_cast<int>(frame), x, y, xscale, yscale, angle, nullptr);
  // The source's attachments (its own ones included) show through.
  for (int slot = 0; slot < SkeletonData_SlotCount(data_); ++slot) {
    const std::string slotName = SkeletonData_SlotName(data_, slot);
    const std::string name = source.GetAttachmentName(slotName.c_str());
    if (!name.empty()) copy.SetAttachment(slotName.c_str(), name.c_str(), false);
  }
  DrawSkeleton(copy.Skeleton(), colour, alpha);
}

void CSkeletonSprite::DrawCollision(const char* animation, int frame, float x, float y, float xscale, float yscale,
                                    float angle) {
  if (data_ == nullptr) return;
  CSkeletonInstance s(this);
  s.SetAnimation(animation);
  s.UpdatePose(frame, x, y, xscale, yscale, angle, nullptr);
  DrawBounds(s);
}

void CSkeletonSprite::DrawForSprite(int frame, float x, float y, float xscale, float yscale, float angle,
                                    uint32_t colour, float alpha) {
  CInstance* instance = SkeletonContextInstance();
  CSkeletonInstance* s = instance != nullptr ? instance->GetSkeletonAnimation() : nullptr;
  if (s != nullptr && s->Skeleton() != nullptr && s->Data() == data_) {
    s->UpdatePose(frame, x, y, xscale, yscale, angle, instance);
    DrawSkeleton(s->Skeleton(), colour, alpha);
    if (s->drawCollision) DrawBounds(*s);
    return;
  }
  Draw(nullptr, nullptr, frame, x, y, xscale, yscale, angle, colour, alpha, nullptr);
}

}  // namespace kv
