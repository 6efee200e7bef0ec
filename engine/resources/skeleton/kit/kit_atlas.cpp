// Atlas text: pages, each a file name line followed by "key: value" lines,
// and regions, each a name line followed by indented "key: value" lines
// (xy, size, orig, offset, rotate, index). A blank line ends a page's
// regions; the next non-blank line names a new page.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/resources/skeleton/kit/kit_types.h"

namespace kv::skelkit {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Up to four comma-separated integers; false when a part is not a number.
bool Ints(std::string_view value, int* out, int want) {
  int n = 0;
  while (n < want) {
    const size_t comma = value.find(',');
    std::string part(Trim(value.substr(0, comma)));
    if (part.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(part.c_str(), &end, 10);
    if (*end != '\0' || v < -1000000 || v > 1000000) return false;
    out[n++] = static_cast<int>(v);
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return n == want;
}

struct Parser {
  std::string_view text;
  size_t at = 0;
  int lineNumber = 0;
  std::string* error;

  bool Next(std::string_view* line) {
    if (at >= text.size()) return false;
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    *line = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    return true;
  }
  bool Fail(const std::string& what) {
    *error = "Invalid atlas, line " + std::to_string(lineNumber) + ": " + what;
    return false;
  }
};

bool SplitPair(std::string_view line, std::string* key, std::string_view* value) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  *key = std::string(Trim(line.substr(0, colon)));
  *value = Trim(line.substr(colon + 1));
  return true;
}

bool RegionField(Parser& p, AtlasRegion& r, const std::string& key, std::string_view value, bool* hasXY,
                 bool* hasSize, bool* hasOrig) {
  int v[4];
  if (key == "rotate") {
    r.rotate = value == "true" || value == "90";
  } else if (key == "xy") {
    if (!Ints(value, v, 2)) return p.Fail("bad xy");
    r.x = v[0];
    r.y = v[1];
    *hasXY = true;
  } else if (key == "size") {
    if (!Ints(value, v, 2) || v[0] < 0 || v[1] < 0) return p.Fail("bad size");
    r.width = v[0];
    r.height = v[1];
    *hasSize = true;
  } else if (key == "orig") {
    if (!Ints(value, v, 2) || v[0] < 0 || v[1] < 0) return p.Fail("bad orig");
    r.originalWidth = v[0];
    r.originalHeight = v[1];
    *hasOrig = true;
  } else if (key == "offset") {
    if (!Ints(value, v, 2)) return p.Fail("bad offset");
    r.offsetX = static_cast<float>(v[0]);
    r.offsetY = static_cast<float>(v[1]);
  }
  return true;  // index, split, pad and unknown keys are not used
}

bool FinishRegion(Parser& p, Atlas& atlas, AtlasRegion& r, bool hasXY, bool hasSize, bool hasOrig) {
  if (!hasXY || !hasSize) return p.Fail("region '" + r.name + "' lacks xy or size");
  if (!hasOrig) {
    r.originalWidth = r.width;
    r.originalHeight = r.height;
  }
  const AtlasPage& page = atlas.pages[static_cast<size_t>(r.page)];
  const float pw = static_cast<float>(page.width), ph = static_cast<float>(page.height);
  r.u = static_cast<float>(r.x) / pw;
  r.v = static_cast<float>(r.y) / ph;
  r.u2 = static_cast<float>(r.x + (r.rotate ? r.height : r.width)) / pw;
  r.v2 = static_cast<float>(r.y + (r.rotate ? r.width : r.height)) / ph;
  atlas.regions.push_back(std::move(r));
  return true;
}

bool Parse(Parser& p, Atlas& atlas, const std::string& folder) {
  std::string_view line;
  bool inPage = false;       // a page line was read; its fields may follow
  bool pageFields = false;   // still reading the page's own fields
  AtlasRegion region;
  bool inRegion = false, hasXY = false, hasSize = false, hasOrig = false;
  auto endRegion = [&]() {
    if (!inRegion) return true;
    inRegion = false;
    return FinishRegion(p, atlas, region, hasXY, hasSize, hasOrig);
  };
  auto endPage = [&]() -> bool {
    if (!inPage || atlas.pages.empty()) return true;
    AtlasPage& page = atlas.pages.back();
    if (page.width <= 0 || page.height <= 0) return p.Fail("page '" + page.name + "' has no size");
    return true;
  };
  while (p.Next(&line)) {
    const std::string_view t = Trim(line);
    if (t.empty()) {
      if (!endRegion()) return false;
      inPage = false;
      pageFields = false;
      continue;
    }
    std::string key;
    std::string_view value;
    const bool pair = SplitPair(t, &key, &value);
    if (!inPage) {
      if (pair) return p.Fail("expected a page name");
      AtlasPage page;
      page.name = std::string(t);
      if (atlas.hooks.create != nullptr) {
        int w = 0, h = 0;
        const std::string path = folder + page.name;
        page.texture = atlas.hooks.create(atlas.hooks.user, path.c_str(), &w, &h);
        if (page.texture >= 0) {
          page.ownsTexture = true;
          page.width = w;
          page.height = h;
        }
      }
      atlas.pages.push_back(std::move(page));
      inPage = true;
      pageFields = true;
      continue;
    }
    if (pair) {
      if (pageFields) {
        if (key == "size") {
          int v[2];
          if (!Ints(value, v, 2) || v[0] <= 0 || v[1] <= 0) return p.Fail("bad page size");
          atlas.pages.back().width = v[0];
          atlas.pages.back().height = v[1];
        }
        continue;  // format, filter, repeat, pma and the rest
      }
      if (!inRegion) return p.Fail("a field outside any region");
      if (!RegionField(p, region, key, value, &hasXY, &hasSize, &hasOrig)) return false;
      continue;
    }
    // A region name.
    if (pageFields) {
      pageFields = false;
      if (!endPage()) return false;
    }
    if (!endRegion()) return false;
    region = AtlasRegion{};
    region.name = std::string(t);
    region.page = static_cast<int>(atlas.pages.size()) - 1;
    inRegion = true;
    hasXY = hasSize = hasOrig = false;
  }
  if (!endRegion()) return false;
  if (pageFields && !endPage()) return false;
  if (atlas.pages.empty()) return p.Fail("no page");
  return true;
}

}  // namespace

const AtlasRegion* Atlas::Find(const std::string& name) const {
  for (const AtlasRegion& r : regions)
    if (r.name == name) return &r;
  return nullptr;
}

Atlas* Atlas_Create(const char* text, size_t length, const char* folder, const TextureHooks& hooks,
                    std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  auto atlas = std::make_unique<Atlas>();
  atlas->hooks = hooks;
  Parser p{std::string_view(text != nullptr ? text : "", text != nullptr ? length : 0), 0, 0, error};
  if (!Parse(p, *atlas, folder != nullptr ? folder : "")) {
    Kit_Report(*error);
    Atlas_Destroy(atlas.release());
    return nullptr;
  }
  return atlas.release();
}

Atlas* Atlas_CreateSingle(const char* regionName, int64_t texture, int pageWidth, int pageHeight, float u, float v,
                          float u2, float v2, int regionWidth, int regionHeight) {
  auto* atlas = new Atlas();
  AtlasPage page;
  page.name = regionName != nullptr ? regionName : "";
  page.width = pageWidth;
  page.height = pageHeight;
  page.texture = texture;
  atlas->pages.push_back(std::move(page));
  AtlasRegion r;
  r.name = regionName != nullptr ? regionName : "";
  r.u = u;
  r.v = v;
  r.u2 = u2;
  r.v2 = v2;
  r.width = r.originalWidth = regionWidth;
  r.height = r.originalHeight = regionHeight;
  atlas->regions.push_back(std::move(r));
  return atlas;
}

void Atlas_Destroy(Atlas* atlas) {
  if (atlas == nullptr) return;
  for (const AtlasPage& page : atlas->pages)
    if (page.ownsTexture && atlas->hooks.release != nullptr) atlas->hooks.release(atlas->hooks.user, page.texture);
  delete atlas;
}

AtlasSummary Atlas_First(const Atlas* atlas) {
  AtlasSummary s;
  if (atlas == nullptr) return s;
  if (!atlas->pages.empty()) {
    s.hasPage = true;
    s.pageName = atlas->pages[0].name;
    s.pageWidth = atlas->pages[0].width;
    s.pageHeight = atlas->pages[0].height;
  }
  if (!atlas->regions.empty()) {
    s.hasRegion = true;
    s.regionName = atlas->regions[0].name;
    s.regionX = atlas->regions[0].x;
    s.regionY = atlas->regions[0].y;
  }
  return s;
}

}  // namespace kv::skelkit
