// Font files through FreeType: glyph records at load, images on demand.
#include "engine/resources/fonts/font_file.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "engine/base/file_io.h"
#include "engine/core/console.h"
#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/font_registry.h"

namespace kv {

FontOwnTexture::~FontOwnTexture() {
  if (texture >= 0 && GR_Texture_Exists(texture)) GR_Texture_Free(texture);
  GR_PageEntry_Forget(entry);  // a script may still hold its handle
  delete entry;
}

FontFileFace::~FontFileFace() {
  cache.Clear();
  if (face != nullptr) FT_Done_Face(face);
}

namespace {

// Larger point sizes are refused: their glyph bitmaps would run to
// gigabytes and the metrics overflow the 16-bit glyph fields.
constexpr int kMaxPointSize = 4096;

int64_t (*g_frameCounter)() = nullptr;

// Regular files only: a FIFO named as a font would block the read forever.
bool ReadPath(const char* name, std::vector<uint8_t>* out) {
  std::optional<FileBytes> bytes = LoadSave_ReadFile(name != nullptr ? name : "");
  if (!bytes) return false;
  *out = std::move(*bytes);
  return true;
}
FontFileReader g_reader = ReadPath;

// The FreeType library, shared by every face made with it.
std::shared_ptr<void> Library() {
  static std::shared_ptr<void> library = [] {
    FT_Library lib = nullptr;
    const FT_Error e = FT_Init_FreeType(&lib);
    if (e != 0) {
      DebugConsole().Output("Error while initialising FreeType %d\n", static_cast<int>(e));
      return std::shared_ptr<void>();
    }
    return std::shared_ptr<void>(lib, [](void* p) { FT_Done_FreeType(static_cast<FT_Library>(p)); });
  }();
  return library;
}

template <typename T>
T Clamp16(long v) {
  return static_cast<T>(std::clamp<long>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

struct Record {
  FontGlyph glyph;
  uint32_t ftIndex = 0;
};

// Glyph records of every character of the face's Unicode map, after the
// space record; sorted by character.
std::vector<Record> MakeRecords(FT_Face face) {
  size_t count = 0;
  FT_UInt index = 0;
  for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0; c = FT_Get_Next_Char(face, c, &index)) ++count;
  std::vector<Record> records;
  records.reserve(count + 1);

  Record space;
  space.glyph.character = ' ';
  space.ftIndex = FT_Get_Char_Index(face, ' ');
  if (FT_Load_Char(face, ' ', FT_LOAD_DEFAULT) == 0)
    space.glyph.shift = Clamp16<int16_t>(FixedToPixels(face->glyph->advance.x));
  records.push_back(space);

  const long ascender = face->size->metrics.ascender;
  for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0; c = FT_Get_Next_Char(face, c, &index)) {
    Record r;
    r.glyph.character = static_cast<uint16_t>(c & 0xFFFF);
    r.glyph.x = r.glyph.y = -1;
    r.ftIndex = index;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) {
      const FT_Glyph_Metrics& m = face->glyph->metrics;
      r.glyph.width = Clamp16<uint16_t>(FixedToPixels(m.width));
      r.glyph.height = Clamp16<uint16_t>(FixedToPixels(m.height + ascender - m.horiBearingY));
      r.glyph.shift = Clamp16<int16_t>(FixedToPixels(m.horiAdvance));
      r.glyph.offset = Clamp16<int16_t>(FixedToPixels(m.horiBearingX));
    }
    records.push_back(std::move(r));
  }
  std::stable_sort(records.begin(), records.end(),
                   [](const Record& a, const Record& b) { return a.glyph.character < b.glyph.character; });
  return records;
}

void LoadFreeType(CFontKV& font, int textureSize) {
  auto ff = std::make_shared<FontFileFace>();
  ff->library = Library();
  if (!ff->library) return;
  const char* name = font.face.c_str();
  if (!g_reader(name, &ff->data)) {
    DebugConsole().Output("FreeType :: unable to find font file %s\n", name);
    return;
  }
  FT_Error e = FT_New_Memory_Face(static_cast<FT_Library>(ff->library.get()), ff->data.data(),
                                  static_cast<FT_Long>(ff->data.size()), 0, &ff->face);
  if (e != 0) {
    ff->face = nullptr;
    DebugConsole().Output("FreeType :: error = %08x(%d) :: Unable to open font file %s\n", static_cast<unsigned>(e),
                          static_cast<int>(e), name);
    return;
  }
  FT_Face face = ff->face;
  const int size = static_cast<int>(font.size);
  e = size > kMaxPointSize || size < 0
          ? FT_Err_Invalid_Pixel_Size
          : FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size) * 64, 96, 96);
  if (e != 0) {
    DebugConsole().Output("FreeType :: error = %08x(%d) :: Unable to set font pixel size\n",
                          static_cast<unsigned>(e), static_cast<int>(e));
    return;
  }
  e = FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  if (e != 0) {
    DebugConsole().Output("FreeType :: error = %08x(%d) :: Unable to select unicode font character map\n",
                          static_cast<unsigned>(e), static_cast<int>(e));
    return;
  }

  std::vector<Record> records = MakeRecords(face);
  font.glyphs.clear();
  font.glyphs.reserve(records.size());
  ff->ftIndex.reserve(records.size());
  for (Record& r : records) {
    font.glyphs.push_back(std::move(r.glyph));
    ff->ftIndex.push_back(r.ftIndex);
  }
  const int glyphCount = static_cast<int>(font.glyphs.size());
  font.height = FixedToPixels(face->size->metrics.height);

  const int cellWidth = FixedToPixels(face->size->metrics.max_advance) + 4;
  const int cellHeight = FixedToPixels(face->size->metrics.height) + 4;
  const int wanted = Font_SlotsWanted(glyphCount, static_cast<int>(font.first), static_cast<int>(font.last));
  const int start = std::min(textureSize, GR_D3D_MaxTextureSize());
  const int side = GlyphCache_TextureSide(start, cellWidth, cellHeight, wanted);
  ff->cache.Init(side, side, 16, face, wanted);
  ff->slotOf.assign(static_cast<size_t>(glyphCount), -1);
  font.inset = 0;
  if (ff->cache.Texture() >= 0) {
    auto own = std::make_shared<FontOwnTexture>();
    own->texture = ff->cache.Texture();
    own->entry = new TexturePageEntry();
    own->entry->sourceWidth = own->entry->targetWidth = own->entry->boundingWidth = static_cast<uint16_t>(side);
    own->entry->sourceHeight = own->entry->targetHeight = own->entry->boundingHeight = static_cast<uint16_t>(side);
    own->entry->page = static_cast<int16_t>(own->texture);
    font.page = own->entry;
    font.own = std::move(own);
  }
  font.file = std::move(ff);
}

}  // namespace

int Font_SlotsWanted(int glyphCount, int first, int last) {
  if (static_cast<int64_t>(last) - first > 0) return static_cast<int>(std::min<int64_t>(glyphCount, int64_t{last} - first + 1));
  return glyphCount;
}

void Font_MakeFromFile(CFontKV& font, const std::string& name, int size, bool bold, bool italic, int first,
                       int last, bool antialias, int textureSize) {
  font = CFontKV{};
  font.face = name;
  font.size = static_cast<uint32_t>(size);
  font.bold = bold;
  font.italic = italic;
  font.first = static_cast<uint32_t>(std::max(first, 0));
  font.last = static_cast<uint32_t>(std::min(last, 255));
  font.charset = 0;
  font.antialias = antialias ? 3 : 0;
  LoadFreeType(font, textureSize);
}

void Font_CacheGlyph(const CFontKV& font, const FontGlyph* glyph) {
  FontFileFace* ff = font.file.get();
  if (ff == nullptr || font.glyphs.empty()) return;
  const ptrdiff_t i = glyph - font.glyphs.data();
  if (i < 0 || i >= static_cast<ptrdiff_t>(font.glyphs.size()) || ff->slotOf.size() != font.glyphs.size()) return;
  // The glyph's place in the cache is cache state, not part of the font's value.
  auto& glyphs = const_cast<std::vector<FontGlyph>&>(font.glyphs);
  const int index = static_cast<int>(i);
  const int64_t frame = Font_FrameNumber();
  if (glyph->x == -1 && glyph->y == -1) {
    const int slot = ff->cache.RenderGlyph(glyphs, index, ff->ftIndex[static_cast<size_t>(i)], frame,
                                           font.antialias != 0);
    if (slot >= 0) ff->slotOf[static_cast<size_t>(i)] = slot;
  }
  GlyphCacheSlot* s = ff->cache.Slot(ff->slotOf[static_cast<size_t>(i)]);
  if (s != nullptr && s->glyph == index) s->stamp = frame;
}

void Font_SetFrameCounter(int64_t (*counter)()) { g_frameCounter = counter; }
int64_t Font_FrameNumber() { return g_frameCounter != nullptr ? g_frameCounter() : 0; }

void Font_SetFileReader(FontFileReader reader) { g_reader = reader != nullptr ? reader : ReadPath; }

void Font_FreeOwnTextures() {
  for (int i = 0; i < Font_Count(); ++i) {
    CFontKV* f = Font_Exists(i) ? Font_Get(i) : nullptr;
    if (!f || !f->own) continue;
    if (f->own->texture >= 0 && GR_Texture_Exists(f->own->texture)) GR_Texture_Free(f->own->texture);
    f->own->texture = -1;
    f->page = nullptr;
    if (f->file) f->file->cache.ForgetTexture();
  }
}

}  // namespace kv
