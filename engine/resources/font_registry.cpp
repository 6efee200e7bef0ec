// Fonts and their registry.
#include "engine/resources/font_registry.h"

#include "engine/graphics/gr_texture_page.h"
#include "engine/resources/fonts/font_file.h"
#include "engine/resources/fonts/text_layout.h"
#include "engine/world/resource_table.h"

namespace kv {

namespace {
constexpr uint32_t kBoxGlyph = 0x25AF;
const FontGlyph* Search(const std::vector<FontGlyph>& glyphs, uint32_t c) {
  long low = 0, high = static_cast<long>(glyphs.size()) - 1;
  while (low <= high) {
    long mid = low + (high - low) / 2;
    uint32_t g = glyphs[mid].character;
    if (g == c) return &glyphs[mid];
    if (g < c) low = mid + 1; else high = mid - 1;
  }
  return nullptr;
}
}  // namespace

const FontGlyph* CFontKV::FindGlyph(uint32_t character) const {
  const FontGlyph* g = Search(glyphs, character);
  if (!g && character != kBoxGlyph) g = Search(glyphs, kBoxGlyph);
  if (g && file) Font_CacheGlyph(*this, g);
  return g;
}

int CFontKV::GetShift(uint32_t character) const {
  const FontGlyph* g = FindGlyph(character);
  return g ? g->shift : 0;
}

int CFontKV::TextWidth(std::u16string_view units) const {
  int sum = 0;
  for (char16_t u : units) sum += GetShift(u);
  return sum;
}

int64_t CFontKV::GetTextureEntry() const {
  if (own && own->texture >= 0) return own->texture;
  return page != nullptr ? GR_PageEntry_Handle(page) : -1;
}

namespace {
struct FontState {
  ResourceTable<CFontKV> table;
  int capacity = 0;
};
FontState& S() {
  static FontState state;
  return state;
}
}  // namespace

int Font_Count() { return S().table.Count(); }
int Font_Capacity() { return S().capacity; }
CFontKV* Font_Get(int index) { return S().table.Get(index); }
bool Font_Exists(int index) { return S().table.Exists(index); }
const char* Font_GetName(int index) { return S().table.GetName(index); }
int Font_Find(const char* name) { return S().table.FindAscending(name); }

// Cached line layouts are keyed by font address: any change to the table
// may put a different font at an address, so they are dropped.
void Font_ResetSlots(int count) {
  Text_ClearLayoutCache();
  S().table.Reset(count);
  S().capacity = count;
}

CFontKV* Font_SetSlot(int index, const char* name) {
  Text_ClearLayoutCache();
  return S().table.Set(index, std::make_unique<CFontKV>(), name);
}

int Font_Add() {
  Text_ClearLayoutCache();
  FontState& s = S();
  if (s.table.Count() >= s.capacity) s.capacity += 5;
  return s.table.Append(std::make_unique<CFontKV>(), "__newfont%d");
}

bool Font_Delete(int index) {
  Text_ClearLayoutCache();
  return S().table.Delete(index);
}
void Font_FreeAll() { Font_ResetSlots(0); }

}  // namespace kv
