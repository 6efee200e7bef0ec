// TPAG, TXTR, SHDR and EMBI readers.
#include "engine/graphics/archive_records.h"
#include "engine/graphics/shader.h"
#include "engine/runner/archive/chunk_readers.h"

namespace kv {

TexturePageEntry* Archive_PageEntry(const ArchiveBytes& a, uint32_t offset, const char* what) {
  if (offset == 0) return nullptr;
  if (TexturePageEntry* found = TexturePages().Find(offset)) return found;
  a.Need(offset, 22, what);
  TexturePageEntry e;
  e.sourceX = a.U16(offset + 0ull, what);
  e.sourceY = a.U16(offset + 2ull, what);
  e.sourceWidth = a.U16(offset + 4ull, what);
  e.sourceHeight = a.U16(offset + 6ull, what);
  e.targetX = a.U16(offset + 8ull, what);
  e.targetY = a.U16(offset + 10ull, what);
  e.targetWidth = a.U16(offset + 12ull, what);
  e.targetHeight = a.U16(offset + 14ull, what);
  e.boundingWidth = a.U16(offset + 16ull, what);
  e.boundingHeight = a.U16(offset + 18ull, what);
  e.archivePage = a.I16(offset + 20ull, what);
  e.page = e.archivePage;
  return TexturePages().Add(offset, e);
}

int32_t Archive_FirstActionCode(const ArchiveBytes& a, uint64_t listOffset) {
  const uint32_t n = a.ListCount(listOffset, "action list");
  if (n == 0) return -1;
  const uint32_t action = a.ListElement(listOffset, 0, "action offset");
  if (action == 0) return -1;
  a.Need(action, 56, "action record");
  return a.I32(action + 32ull, "action code number");
}

void Chunk_TPAG(const ArchiveBytes& a, uint32_t data, uint32_t length) {
  const ArchiveBytes chunk(a.base(), static_cast<size_t>(data) + length);
  const uint32_t n = chunk.ListCount(data, "texture-page list");
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = chunk.ListElement(data, i, "texture-page offset");
    if (at == 0) chunk.Fail(data + 4ull + 4ull * i, "texture-page entry " + std::to_string(i) + " has offset 0");
    Archive_PageEntry(a, at, "texture-page entry");
  }
}

void Chunk_TXTR(const ArchiveBytes& a, uint32_t data, uint32_t length, bool majorVersion2) {
  const ArchiveBytes chunk(a.base(), static_cast<size_t>(data) + length);
  std::vector<ArchiveTexture>& textures = ArchiveTextures();
  textures.clear();
  const uint32_t n = chunk.ListCount(data, "texture list");
  textures.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = chunk.ListElement(data, i, "texture entry offset");
    if (at == 0) chunk.Fail(data + 4ull + 4ull * i, "texture entry " + std::to_string(i) + " has offset 0");
    ArchiveTexture& t = textures[i];
    t.flags = a.U32(at, "texture flags");
    uint64_t pngField = at + 4ull;
    if (majorVersion2) {
      t.extra = a.U32(at + 4ull, "texture extra word");
      pngField += 4;
    }
    const uint32_t png = a.U32(pngField, "texture image offset");
    if (png != 0) {
      a.Need(png, 1, "texture image");
      t.png = a.base() + png;
      t.pngMaxSize = a.size() - png;
    }
  }
  ArchiveTextures_Create(majorVersion2);
}

void Chunk_SHDR(const ArchiveBytes& a, uint32_t data, uint32_t length) {
  const ArchiveBytes chunk(a.base(), static_cast<size_t>(data) + length);
  std::vector<ShaderRecord>& shaders = ArchiveShaders();
  shaders.clear();
  const uint32_t n = chunk.ListCount(data, "shader list");
  shaders.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = chunk.ListElement(data, i, "shader offset");
    if (at == 0) continue;
    ShaderRecord& s = shaders[i];
    s.name = a.StrOrEmpty(at, "shader name");
    s.type = a.U32(at + 4ull, "shader type");
    s.extended = (s.type & 0x80000000u) != 0;
    for (int k = 0; k < 8; ++k) {
      const char* src = a.Str(at + 8ull + 4ull * k, "shader source");
      s.present[static_cast<size_t>(k)] = src != nullptr;
      s.sources[static_cast<size_t>(k)] = src != nullptr ? src : "";
    }
    const uint32_t attributes = a.U32(at + 40ull, "shader attribute count");
    a.NeedArray(at + 44ull, attributes, 4, "shader attributes");
    for (uint32_t k = 0; k < attributes; ++k) s.attributes.emplace_back(a.StrOrEmpty(at + 44ull + 4ull * k, "shader attribute"));
    if (!s.extended) continue;
    const uint64_t ext = at + 44ull + 4ull * attributes;
    s.version = a.U32(ext, "shader version");
    const int pairs = s.version >= 2 ? 6 : 4;
    for (int k = 0; k < pairs; ++k) {
      ShaderRecord::Blob b;
      b.offset = a.U32(ext + 4 + 8ull * k, "shader blob offset");
      b.size = a.U32(ext + 8 + 8ull * k, "shader blob size");
      if (b.offset != 0 && b.size != 0) b.data = a.Span(b.offset, b.size, "shader blob");
      s.blobs.push_back(b);
    }
  }
  Shader_LoadArchive();  // the shader table compiles the records on the device
}

bool Chunk_EMBI(const ArchiveBytes& a, uint32_t data, uint32_t length) {
  const ArchiveBytes chunk(a.base(), static_cast<size_t>(data) + length);
  std::vector<EmbeddedImageRecord>& images = ArchiveEmbeddedImages();
  images.clear();
  if (chunk.U32(data, "embedded image version") != 1) return false;
  const uint32_t n = chunk.U32(data + 4ull, "embedded image count");
  chunk.NeedArray(data + 8ull, n, 8, "embedded images");
  images.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    images[i].name = a.StrOrEmpty(data + 8ull + 8ull * i, "embedded image name");
    images[i].page = Archive_PageEntry(a, chunk.U32(data + 12ull + 8ull * i, "embedded image page"), "embedded image page");
  }
  ArchiveEmbeddedImages_LinkParticleShapes();
  return true;
}

}  // namespace kv
