// Graphic records read from the data archive: texture-page entries (TPAG),
// the archive's textures (TXTR) with the runtime texture id of each, shader
// entries (SHDR) and embedded images (EMBI). The loader fills them; the
// texture, drawing and shader code reads them. Records are native (real
// pointers); data that stays in the archive (PNG images, precompiled shader
// blobs) is referred to by pointer, and the archive outlives the records.
// Main thread only.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kv {

// A texture-page entry: where an image lies on a texture page.
struct TexturePageEntry {
  uint16_t sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
  uint16_t targetX = 0, targetY = 0, targetWidth = 0, targetHeight = 0;
  uint16_t boundingWidth = 0, boundingHeight = 0;
  // The archive's texture number until the textures load, then the low 16
  // bits of the runtime texture id of that texture.
  int16_t page = 0;
  int16_t archivePage = 0;     // the page number as stored in the archive
  uint32_t archiveOffset = 0;  // where the entry lies in the archive
};

// The entries of the archive, one per distinct archive offset. Readers of
// sprites, backgrounds, fonts and embedded images ask for the entry at an
// offset before or after the TPAG chunk is read; pointers stay valid until
// Clear.
class TexturePageTable {
 public:
  // The entry at that archive offset, or null when none was added.
  TexturePageEntry* Find(uint32_t archiveOffset) const;
  // Adds (or returns) the entry at that offset.
  TexturePageEntry* Add(uint32_t archiveOffset, const TexturePageEntry& entry);
  int Count() const { return static_cast<int>(entries_.size()); }
  TexturePageEntry* At(int i) const { return entries_[static_cast<size_t>(i)].get(); }
  void Clear();

 private:
  std::vector<std::unique_ptr<TexturePageEntry>> entries_;
  std::unordered_map<uint32_t, TexturePageEntry*> byOffset_;
};
TexturePageTable& TexturePages();

// A texture of the TXTR chunk.
struct ArchiveTexture {
  uint32_t flags = 0;             // bit 0 is passed to the texture creation
  uint32_t extra = 0;             // major version 2+: stored on the texture when non-zero
  const uint8_t* png = nullptr;   // the image file in the archive, null for a null offset
  size_t pngMaxSize = 0;          // bytes from the image to the end of the archive
  int textureId = -1;             // runtime texture id
};

// How the loader creates the textures. Installed by the graphics start-up;
// without a creator the runtime id of archive texture i is i itself.
struct ArchiveTextureHooks {
  int (*createFromPng)(const uint8_t* data, size_t maxSize, int flags) = nullptr;
  void (*setExtra)(int textureId, uint32_t extra) = nullptr;
};
void ArchiveTextures_SetHooks(const ArchiveTextureHooks& hooks);
const ArchiveTextureHooks& ArchiveTextures_Hooks();

std::vector<ArchiveTexture>& ArchiveTextures();
// Creates the runtime texture of every archive texture (through the hook)
// and rewrites the page of every page entry: a page p with 0 <= p < count
// becomes the low 16 bits of texture p's id; any other page writes
// "what!!!!\n" on the runtime console and stays. Returns the number of
// entries left unchanged.
int ArchiveTextures_Create(bool majorVersion2);

// A shader entry of SHDR.
struct ShaderRecord {
  std::string name;
  uint32_t type = 0;                 // the top bit marks the extended form
  bool extended = false;
  // Sources of four shading languages, vertex then fragment; empty and
  // `present` false for a null reference.
  std::array<std::string, 8> sources;
  std::array<bool, 8> present{};
  std::vector<std::string> attributes;
  uint32_t version = 0;              // extended form
  struct Blob {
    const uint8_t* data = nullptr;   // precompiled data in the archive, null when none
    uint32_t offset = 0;
    uint32_t size = 0;
  };
  std::vector<Blob> blobs;           // 4 pairs, 6 when the version is 2 or more
};
std::vector<ShaderRecord>& ArchiveShaders();

// An embedded image of EMBI.
struct EmbeddedImageRecord {
  std::string name;
  TexturePageEntry* page = nullptr;
};
std::vector<EmbeddedImageRecord>& ArchiveEmbeddedImages();

// The fourteen particle shapes, looked up by name among the embedded images
// ("pt_shape_pixel" ... "pt_shape_snow"); null where absent.
constexpr int kParticleShapeCount = 14;
const char* ParticleShapeName(int shape);
std::array<const EmbeddedImageRecord*, kParticleShapeCount>& ParticleShapeImages();
void ArchiveEmbeddedImages_LinkParticleShapes();

// Empties every table above (the texture hooks stay).
void ArchiveGraphics_Clear();

}  // namespace kv
