#include "engine/graphics/gr_texture_page.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_texture_table.h"

namespace kv {
namespace {

struct RuntimeHandles {
  std::vector<const TexturePageEntry*> entries;  // null where forgotten
  std::unordered_map<const TexturePageEntry*, int64_t> byEntry;
};
RuntimeHandles& Runtime() {
  static RuntimeHandles handles;
  return handles;
}

// The place of an archive entry in the page table, or -1. The table is
// small enough for a scan, and a cache keeps repeated look-ups cheap.
int ArchiveSlot(const TexturePageEntry* entry) {
  static std::unordered_map<const TexturePageEntry*, int> cache;
  TexturePageTable& pages = TexturePages();
  auto it = cache.find(entry);
  if (it != cache.end() && it->second < pages.Count() && pages.At(it->second) == entry) return it->second;
  if (pages.Find(entry->archiveOffset) != entry) return -1;
  for (int i = 0; i < pages.Count(); ++i)
    if (pages.At(i) == entry) {
      cache[entry] = i;
      return i;
    }
  return -1;
}

}  // namespace

int64_t GR_PageEntry_Handle(const TexturePageEntry* entry) {
  if (!entry) return -1;
  const int slot = ArchiveSlot(entry);
  if (slot >= 0) return kArchivePageHandleBase + slot;
  RuntimeHandles& r = Runtime();
  auto it = r.byEntry.find(entry);
  if (it != r.byEntry.end()) return it->second;
  const int64_t handle = kRuntimePageHandleBase + static_cast<int64_t>(r.entries.size());
  r.entries.push_back(entry);
  r.byEntry.emplace(entry, handle);
  return handle;
}

TexturePageEntry* GR_PageEntry_FromHandle(int64_t handle) {
  if (handle >= kRuntimePageHandleBase) {
    const RuntimeHandles& r = Runtime();
    const int64_t i = handle - kRuntimePageHandleBase;
    if (i >= static_cast<int64_t>(r.entries.size())) return nullptr;
    return const_cast<TexturePageEntry*>(r.entries[static_cast<size_t>(i)]);
  }
  if (handle >= kArchivePageHandleBase) {
    const int64_t i = handle - kArchivePageHandleBase;
    TexturePageTable& pages = TexturePages();
    return i < pages.Count() ? pages.At(static_cast<int>(i)) : nullptr;
  }
  return nullptr;
}

void GR_PageEntry_Forget(const TexturePageEntry* entry) {
  RuntimeHandles& r = Runtime();
  auto it = r.byEntry.find(entry);
  if (it == r.byEntry.end()) return;
  r.entries[static_cast<size_t>(it->second - kRuntimePageHandleBase)] = nullptr;
  r.byEntry.erase(it);
}

void GR_PageEntry_ClearHandles() { Runtime() = RuntimeHandles{}; }

TextureArg GR_ResolveTextureArg(int64_t value) {
  TextureArg arg;
  if (value >= 0 && value <= INT32_MAX && GR_Texture_Exists(static_cast<int>(value))) {
    arg.kind = TextureArgKind::Index;
    arg.index = static_cast<int>(value);
    return arg;
  }
  if (value == -1) return arg;
  if (static_cast<uint32_t>(value) <= static_cast<uint32_t>(kPageHandleMin)) {
    arg.kind = TextureArgKind::Illegal;
    return arg;
  }
  arg.entry = GR_PageEntry_FromHandle(value);
  if (!arg.entry) {
    arg.kind = TextureArgKind::Illegal;
    return arg;
  }
  arg.kind = TextureArgKind::Entry;
  arg.index = GR_PageEntry_Texture(arg.entry);
  return arg;
}

int GR_PageEntry_Texture(const TexturePageEntry* entry) { return entry ? entry->page : -1; }

bool GR_PageEntry_Uvs(const TexturePageEntry* entry, double uv[8]) {
  const TextureSlot* page = entry ? GR_Texture_GetSlot(GR_PageEntry_Texture(entry)) : nullptr;
  if (!page) {
    const double whole[8] = {0, 0, 1, 1, 0, 0, 1, 1};
    std::memcpy(uv, whole, sizeof(whole));
    return false;
  }
  const TexturePageEntry& e = *entry;
  const float iw = page->invWidth, ih = page->invHeight;
  uv[0] = e.sourceX * iw;
  uv[1] = e.sourceY * ih;
  uv[2] = (e.sourceX + e.targetWidth) * iw;
  uv[3] = (e.sourceY + e.targetHeight) * ih;
  uv[4] = e.targetX;
  uv[5] = e.targetY;
  uv[6] = e.boundingWidth ? static_cast<double>(e.sourceWidth) / e.boundingWidth : 0.0;
  uv[7] = e.boundingHeight ? static_cast<double>(e.sourceHeight) / e.boundingHeight : 0.0;
  return true;
}

TexturePageEntry* GR_EmbeddedImage_Find(const char* name, bool partial) {
  if (!name) return nullptr;
  for (const EmbeddedImageRecord& image : ArchiveEmbeddedImages()) {
    const bool match = partial ? image.name.find(name) != std::string::npos : image.name == name;
    if (match) return image.page;
  }
  return nullptr;
}

}  // namespace kv
