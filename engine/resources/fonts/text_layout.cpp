// Line breaking and measuring.
#include "engine/resources/fonts/text_layout.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/utf8.h"
#include "engine/world/game_builtins.h"

namespace kv {

namespace {
constexpr char16_t kCR = 13, kLF = 10, kSpace = 32;

std::u16string DecodeText(std::string_view text) {
  std::string copy(text);
  int n = Dialog_ConvertHashNewlines(&copy);
  std::u16string units;
  units.reserve(n > 0 ? n : 0);
  const char* p = copy.c_str();
  const char* end = p + copy.size();
  for (int i = 0; i < n && p < end; ++i) units.push_back(Utf8_DecodeChar(&p));
  return units;
}

void BreakUnwrapped(const std::u16string& u, TextLines& lines) {
  size_t n = u.size(), start = 0, i = 0;
  while (i < n) {
    if (u[i] == kCR || u[i] == kLF) {
      lines.emplace_back(u.substr(start, i - start));
      if (i + 1 < n && (u[i + 1] == kCR || u[i + 1] == kLF) && u[i + 1] != u[i]) ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < n) lines.emplace_back(u.substr(start));
}

void BreakWrapped(const CFontKV& font, const std::u16string& u, int w, TextLines& lines) {
  long n = static_cast<long>(u.size());
  long start = 0;
  while (start < n) {
    long i = start;
    while (i < n && u[i] == kSpace) ++i;
    long sum = 0;
    while (i < n && sum < w && u[i] != kCR) {
      sum += font.GetShift(u[i]);
      ++i;
    }
    if (sum > w) --i;
    if (i < n && u[i] == kCR) {
      lines.emplace_back(u.substr(start, i - start));
      start = i + 1;
      continue;
    }
    if (i <= start) return;  // the first unit alone is wider than the width
    long k;
    if (i >= n || u[i] == kSpace) {
      k = i;
    } else {
      k = i - 1;
      while (k > start && u[k] != kSpace) --k;
      if (u[k] != kSpace) {
        // A word longer than the width makes a line of its own.
        long j = start;
        while (j < n && u[j] != kSpace) ++j;
        k = j;
      }
    }
    while (k > start && k - 1 < n && u[k - 1] == kSpace) --k;
    if (k == start) {
      start = k + 1;
      continue;
    }
    lines.emplace_back(u.substr(start, k - start));
    start = k + 1;
  }
}
}  // namespace

void Text_BreakUnits(const CFontKV& font, std::u16string units, int wrapWidth, TextLines& lines) {
  lines.clear();
  if (wrapWidth < 0) wrapWidth = kTextNoWrap;
  if (wrapWidth == kTextNoWrap) {
    BreakUnwrapped(units, lines);
  } else {
    BreakWrapped(font, units, wrapWidth, lines);
  }
}

void Text_BreakLines(const CFontKV& font, std::string_view text, int wrapWidth, TextLines& lines) {
  Text_BreakUnits(font, DecodeText(text), wrapWidth, lines);
}

namespace {
struct CacheKey {
  const CFontKV* font;
  int wrap;
  std::string text;
  bool operator==(const CacheKey& o) const { return font == o.font && wrap == o.wrap && text == o.text; }
};
struct CacheHash {
  size_t operator()(const CacheKey& k) const {
    return std::hash<std::string>()(k.text) ^ (std::hash<const void*>()(k.font) * 31u) ^ static_cast<size_t>(k.wrap);
  }
};
struct LayoutCache {
  std::unordered_map<CacheKey, TextLines, CacheHash> map;
};
LayoutCache& Cache() {
  static LayoutCache cache;
  return cache;
}
constexpr size_t kCacheLimit = 512;
}  // namespace

const TextLines& Text_LinesCached(const CFontKV& font, std::string_view text, int wrapWidth) {
  if (wrapWidth < 0) wrapWidth = kTextNoWrap;
  LayoutCache& c = Cache();
  CacheKey key{&font, wrapWidth, std::string(text)};
  auto it = c.map.find(key);
  if (it != c.map.end()) return it->second;
  if (c.map.size() >= kCacheLimit) c.map.clear();
  TextLines lines;
  Text_BreakLines(font, text, wrapWidth, lines);
  return c.map.emplace(std::move(key), std::move(lines)).first->second;
}

void Text_ClearLayoutCache() { Cache().map.clear(); }

int Text_Width(const CFontKV& font, std::string_view text, int wrapWidth) {
  TextLines lines;
  Text_BreakLines(font, text, wrapWidth, lines);
  int widest = 0;
  for (const std::u16string& line : lines) widest = std::max(widest, font.TextWidth(line));
  return widest;
}

int Text_Height(const CFontKV& font, std::string_view text, int separation, int wrapWidth) {
  TextLines lines;
  Text_BreakLines(font, text, wrapWidth, lines);
  if (lines.empty()) return 0;
  if (separation < 0) separation = font.GetLineHeight();
  return font.GetLineHeight() + separation * (static_cast<int>(lines.size()) - 1);
}

}  // namespace kv
