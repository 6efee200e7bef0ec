// Fonts and their registry.
#include "engine/resources/font_registry.h"

#include "engine/resources/fonts/font_file.h"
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

void Font_ResetSlots(int count) {
  S().table.Reset(count);
  S().capacity = count;
}

CFontKV* Font_SetSlot(int index, const char* name) { return S().table.Set(index, std::make_unique<CFontKV>(), name); }

int Font_Add() {
  FontState& s = S();
  if (s.table.Count() >= s.capacity) s.capacity += 5;
  return s.table.Append(std::make_unique<CFontKV>(), "__newfont%d");
}

bool Font_Delete(int index) { return S().table.Delete(index); }
void Font_FreeAll() { Font_ResetSlots(0); }

}  // namespace kv
