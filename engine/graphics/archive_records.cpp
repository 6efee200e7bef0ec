// Graphic records from the archive: page entries, textures, shaders and
// embedded images.
#include "engine/graphics/archive_records.h"

#include <cstring>

#include "engine/core/console.h"

namespace kv {

TexturePageEntry* TexturePageTable::Find(uint32_t archiveOffset) const {
  auto it = byOffset_.find(archiveOffset);
  return it == byOffset_.end() ? nullptr : it->second;
}

TexturePageEntry* TexturePageTable::Add(uint32_t archiveOffset, const TexturePageEntry& entry) {
  if (TexturePageEntry* found = Find(archiveOffset)) return found;
  entries_.push_back(std::make_unique<TexturePageEntry>(entry));
  TexturePageEntry* e = entries_.back().get();
  e->archiveOffset = archiveOffset;
  byOffset_.emplace(archiveOffset, e);
  return e;
}

void TexturePageTable::Clear() {
  entries_.clear();
  byOffset_.clear();
}

TexturePageTable& TexturePages() {
  static TexturePageTable table;
  return table;
}

namespace {
ArchiveTextureHooks g_hooks;
}

void ArchiveTextures_SetHooks(const ArchiveTextureHooks& hooks) { g_hooks = hooks; }
const ArchiveTextureHooks& ArchiveTextures_Hooks() { return g_hooks; }

std::vector<ArchiveTexture>& ArchiveTextures() {
  static std::vector<ArchiveTexture> textures;
  return textures;
}

int ArchiveTextures_Create(bool majorVersion2) {
  std::vector<ArchiveTexture>& textures = ArchiveTextures();
  const int n = static_cast<int>(textures.size());
  for (int i = 0; i < n; ++i) {
    ArchiveTexture& t = textures[static_cast<size_t>(i)];
    if (g_hooks.createFromPng != nullptr) {
      t.textureId = g_hooks.createFromPng(t.png, t.pngMaxSize, static_cast<int>(t.flags & 1));
      if (majorVersion2 && t.extra != 0 && g_hooks.setExtra != nullptr) g_hooks.setExtra(t.textureId, t.extra);
    } else {
      t.textureId = i;
    }
  }
  int unchanged = 0;
  TexturePageTable& pages = TexturePages();
  for (int i = 0; i < pages.Count(); ++i) {
    TexturePageEntry* e = pages.At(i);
    const int p = e->archivePage;
    if (p >= 0 && p < n) {
      e->page = static_cast<int16_t>(textures[static_cast<size_t>(p)].textureId & 0xFFFF);
    } else {
      RuntimeConsole().Output("what!!!!\n");
      ++unchanged;
    }
  }
  return unchanged;
}

std::vector<ShaderRecord>& ArchiveShaders() {
  static std::vector<ShaderRecord> shaders;
  return shaders;
}

std::vector<EmbeddedImageRecord>& ArchiveEmbeddedImages() {
  static std::vector<EmbeddedImageRecord> images;
  return images;
}

namespace {
const char* const kShapeNames[kParticleShapeCount] = {
    "pt_shape_pixel", "pt_shape_disk",  "pt_shape_square", "pt_shape_line",      "pt_shape_star",
    "pt_shape_circle", "pt_shape_ring", "pt_shape_sphere", "pt_shape_flare",     "pt_shape_spark",
    "pt_shape_explosion", "pt_shape_cloud", "pt_shape_smoke", "pt_shape_snow"};
}

const char* ParticleShapeName(int shape) {
  return shape >= 0 && shape < kParticleShapeCount ? kShapeNames[shape] : nullptr;
}

std::array<const EmbeddedImageRecord*, kParticleShapeCount>& ParticleShapeImages() {
  static std::array<const EmbeddedImageRecord*, kParticleShapeCount> shapes{};
  return shapes;
}

void ArchiveEmbeddedImages_LinkParticleShapes() {
  auto& shapes = ParticleShapeImages();
  for (int s = 0; s < kParticleShapeCount; ++s) {
    shapes[static_cast<size_t>(s)] = nullptr;
    for (const EmbeddedImageRecord& img : ArchiveEmbeddedImages()) {
      if (img.name == kShapeNames[s]) {
        shapes[static_cast<size_t>(s)] = &img;
        break;
      }
    }
  }
}

void ArchiveGraphics_Clear() {
  TexturePages().Clear();
  ArchiveTextures().clear();
  ArchiveShaders().clear();
  ArchiveEmbeddedImages().clear();
  ParticleShapeImages().fill(nullptr);
}

}  // namespace kv
