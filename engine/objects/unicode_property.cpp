#include "engine/objects/unicode_property.h"

#include <utf8proc.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace kv {

namespace {

struct CodePointData {
  UnicodeProperty record;
  std::vector<int32_t> decomposition;
  std::vector<int32_t> caseFold;
};

const UnicodeProperty kUnassigned = {0, 0, 0, 0, nullptr, nullptr, -1, -1, -1, -1, -1, 0};

// The code points `options` map cp to, ended by -1; empty when cp maps to itself.
std::vector<int32_t> Mapping(int32_t cp, utf8proc_option_t options) {
  utf8proc_int32_t buf[32];
  int boundclass = 0;
  utf8proc_ssize_t n = utf8proc_decompose_char(cp, buf, 32, options, &boundclass);
  if (n <= 0 || n > 32 || (n == 1 && buf[0] == cp)) return {};
  std::vector<int32_t> out(buf, buf + n);
  out.push_back(-1);
  return out;
}

int32_t CaseOf(int32_t mapped, int32_t cp) { return mapped == cp ? -1 : mapped; }

std::unique_ptr<CodePointData> Build(int32_t cp) {
  const utf8proc_property_t* p = utf8proc_get_property(cp);
  auto e = std::make_unique<CodePointData>();
  UnicodeProperty& r = e->record;
  r = kUnassigned;
  r.category = static_cast<int16_t>(p->category);
  r.combiningClass = static_cast<int16_t>(p->combining_class);
  r.bidiClass = static_cast<int16_t>(p->bidi_class);
  r.decompositionType = static_cast<int16_t>(p->decomp_type);
  e->decomposition = Mapping(cp, p->decomp_type != 0 ? static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_COMPAT)
                                                      : UTF8PROC_DECOMPOSE);
  e->caseFold = Mapping(cp, UTF8PROC_CASEFOLD);
  r.decomposition = e->decomposition.empty() ? nullptr : e->decomposition.data();
  r.caseFold = e->caseFold.empty() ? nullptr : e->caseFold.data();
  r.upper = CaseOf(utf8proc_toupper(cp), cp);
  r.lower = CaseOf(utf8proc_tolower(cp), cp);
  r.title = CaseOf(utf8proc_totitle(cp), cp);
  const uint32_t grapheme = p->boundclass <= 12 ? p->boundclass : 1u;  // newer classes read as "other"
  r.flags = (p->bidi_mirrored ? 1u : 0u) | (p->comp_exclusion ? 2u : 0u) | (p->ignorable ? 4u : 0u) |
            (p->control_boundary ? 8u : 0u) | (grapheme << 4) | (static_cast<uint32_t>(p->charwidth) << 8);
  return e;
}

}  // namespace

const UnicodeProperty* UnicodeProperty_Get(int codePoint) {
  const uint32_t cp = static_cast<uint32_t>(codePoint);
  if (cp > 0x10FFFF) return &kUnassigned;
  if (utf8proc_category(static_cast<utf8proc_int32_t>(cp)) == UTF8PROC_CATEGORY_CN) return &kUnassigned;
  static std::unordered_map<uint32_t, std::unique_ptr<CodePointData>> cache;
  auto it = cache.find(cp);
  if (it == cache.end()) it = cache.emplace(cp, Build(static_cast<int32_t>(cp))).first;
  return &it->second->record;
}

}  // namespace kv
