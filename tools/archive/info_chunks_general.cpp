// Info readers of the header, options, language, extension, code and
// string chunks.
#include "tools/archive/info_chunks.h"

namespace kv::archive {

void InfoContext::CheckCode(uint64_t field, int64_t code, const std::string& what) const {
  if (code == -1 || !have_code) return;
  if (code < 0 || code >= code_count) {
    r.Fail(field, what + ": code number " + std::to_string(code) + " has no CODE entry (" +
                      std::to_string(code_count) + " entries)");
  }
}

uint32_t InfoContext::CheckPage(uint64_t field, const std::string& what) const {
  const uint32_t off = r.U32(field, r.Whole());
  auto it = page_index.find(off);
  if (it == page_index.end()) {
    r.Fail(field, what + ": offset " + Hex(off) + " is not a texture-page entry of TPAG");
  }
  return it->second;
}

InfoResourceList& InfoContext::Names(const std::string& tag) {
  info.resources.push_back({tag, {}});
  return info.resources.back();
}

void ParseGEN8(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  const uint64_t b = s.begin;
  c.version = r.U8(b + 1, s);
  c.info.version = c.version;
  c.info.has_header = true;
  const uint8_t v = c.version;
  if (v >= 8) {
    r.Str(b + 4, s, "file name", true);
    c.info.config = r.Str(b + 8, s, "configuration name", true);
    c.info.game_name = r.Str(b + 40, s, "game name");
    c.major = r.U32(b + 44, s);
    c.info.major = c.major;
    c.info.window_width = r.U32(b + 60, s);
    c.info.window_height = r.U32(b + 64, s);
    if (v >= 10) c.info.display_name = r.Str(b + 100, s, "display name", true);
  }
  const uint64_t rc = v < 8 ? 36 : v <= 9 ? 100 : v == 10 ? 104 : v == 11 ? 112 : v == 12 ? 120 : v == 13 ? 124 : 128;
  const uint32_t n = r.U32(b + rc, s);
  r.Count(b + rc + 4, n, 4, s, "room order", b + rc);
  for (uint32_t i = 0; i < n; ++i) c.info.room_order.push_back(r.U32(b + rc + 4 + 4ull * i, s));
  if (v >= 14 && c.major >= 2) r.Need(b + rc + 4 + 4ull * n, 40 + 4 + 4 + 16, s, "identity data and game speed");
}

void ParseOPTN(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  const uint64_t b = s.begin;
  uint64_t pairs_at;
  if (r.I32(b, s) < 0) {
    const uint32_t format = r.U32(b + 4, s);
    if (format != 2) r.Fail(b + 4, "options format " + std::to_string(format) + " is not 2: the options are not read");
    pairs_at = b + 60;
  } else {
    pairs_at = b + 140;
  }
  const uint32_t n = r.U32(pairs_at, s);
  r.Count(pairs_at + 4, n, 8, s, "named options", pairs_at);
  for (uint32_t i = 0; i < n; ++i) {
    r.Str(pairs_at + 4 + 8ull * i, s, "option " + std::to_string(i) + " name");
    r.Str(pairs_at + 8 + 8ull * i, s, "option " + std::to_string(i) + " value", true);
  }
}

void ParseLANG(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  const uint64_t b = s.begin;
  const int32_t langs = r.I32(b + 4, s), entries = r.I32(b + 8, s);
  if (langs <= 0 || entries <= 0) return;
  const uint64_t words = uint64_t(entries) + uint64_t(langs) * (2 + uint64_t(entries));
  r.Count(b + 12, words, 4, s, "language texts");
  for (uint64_t i = 0; i < words; ++i) r.Str(b + 12 + 4 * i, s, "language text", true);
}

void ParseEXTN(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  InfoResourceList& names = c.Names("EXTN");
  const auto packages = r.List(s.begin, s, 16, true, "extension package");
  for (size_t p = 0; p < packages.size(); ++p) {
    const uint32_t at = packages[p];
    if (at == 0) {
      names.names.emplace_back();
      continue;
    }
    const std::string pw = "extension package " + std::to_string(p);
    names.names.push_back(r.Str(at, s, pw + " name", true));
    r.Str(at + 4, s, pw + " package name", true);
    r.Str(at + 8, s, pw + " third name", true);
    const uint32_t files = r.U32(at + 12, s);
    r.Count(at + 16, files, 4, s, pw + " files", at + 12);
    for (uint32_t f = 0; f < files; ++f) {
      const uint64_t ff = at + 16 + 4ull * f;
      const uint32_t fo = r.U32(ff, s);
      const std::string fw = pw + " file " + std::to_string(f);
      r.Target(ff, fo, 20, s, fw);
      r.Str(fo, s, fw + " name", true);
      r.Str(fo + 4, s, fw + " finalisation name", true);
      r.Str(fo + 8, s, fw + " initialisation name", true);
      const uint32_t fns = r.U32(fo + 16, s);
      r.Count(fo + 20, fns, 4, s, fw + " functions", fo + 16);
      for (uint32_t k = 0; k < fns; ++k) {
        const uint64_t kf = fo + 20 + 4ull * k;
        const uint32_t ko = r.U32(kf, s);
        const std::string kw = fw + " function " + std::to_string(k);
        r.Target(kf, ko, 24, s, kw);
        r.Str(ko, s, kw + " name");
        r.Str(ko + 16, s, kw + " external name", true);
        r.Count(ko + 24, r.U32(ko + 20, s), 4, s, kw + " argument types", ko + 20);
      }
    }
  }
}

void ParseGLOB(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  const uint32_t n = r.U32(s.begin, s);
  r.Count(s.begin + 4, n, 4, s, "global code numbers", s.begin);
  for (uint32_t i = 0; i < n; ++i) {
    const uint64_t f = s.begin + 4 + 4ull * i;
    c.CheckCode(f, r.U32(f, s), "global code " + std::to_string(i));
  }
}

void ParseCODE(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  const bool v15 = c.version >= 15;
  const auto entries = r.List(s.begin, s, v15 ? 20 : 8, true, "code entry");
  c.have_code = true;
  c.code_count = static_cast<uint32_t>(entries.size());
  InfoResourceList& names = c.Names("CODE");
  for (size_t i = 0; i < entries.size(); ++i) {
    const uint32_t at = entries[i];
    if (at == 0) {
      names.names.emplace_back();
      c.info.code_names.emplace_back();
      continue;
    }
    const std::string w = "code entry " + std::to_string(i);
    std::string name = r.Str(at, s, w + " name");
    const uint32_t len = r.U32(at + 4, s);
    if (v15) {
      const uint64_t field = at + 12;
      const int64_t start = int64_t(field) + r.I32(field, s);
      if (start < 0 || !r.Whole().Holds(uint64_t(start), len)) {
        r.Fail(field, w + ": instructions at " + Hex(uint64_t(start)) + " (" + std::to_string(len) +
                          " bytes) lie outside the archive");
      }
    } else {
      r.Need(at + 8, len, s, w + " instructions");
    }
    names.names.push_back(name);
    c.info.code_names.push_back(std::move(name));
  }
}

void ParseSTRG(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  const auto entries = r.List(s.begin, s, 5, false, "string entry");
  std::unordered_map<uint32_t, std::string> table;
  table.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const uint32_t at = entries[i];
    const uint32_t len = r.U32(at, s);
    if (!s.Holds(at + 4, uint64_t{len} + 1)) {
      r.Fail(at, "string entry " + std::to_string(i) + " of length " + std::to_string(len) + " runs outside STRG");
    }
    if (r.Bytes(at + 4)[len] != 0) r.Fail(at, "string entry " + std::to_string(i) + " is not NUL-terminated");
    std::string text(reinterpret_cast<const char*>(r.Bytes(at + 4)), len);
    c.info.strings.emplace_back(at + 4, text);
    table.emplace(at + 4, std::move(text));
  }
  c.r.SetStrings(std::move(table));
}

void ParseEMBI(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  const uint32_t version = r.U32(s.begin, s);
  if (version != 1) r.Fail(s.begin, "embedded-image version " + std::to_string(version) + " is not 1");
  const uint32_t n = r.U32(s.begin + 4, s);
  r.Count(s.begin + 8, n, 8, s, "embedded images", s.begin + 4);
  for (uint32_t i = 0; i < n; ++i) {
    const uint64_t at = s.begin + 8 + 8ull * i;
    r.Str(at, s, "embedded image " + std::to_string(i) + " name");
    c.CheckPage(at + 4, "embedded image " + std::to_string(i));
  }
}

}  // namespace kv::archive
