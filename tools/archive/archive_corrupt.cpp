#include "tools/archive/archive_corrupt.h"

#include <cstdlib>
#include <set>
#include <sstream>

#include "tools/archive/archive_error.h"

namespace kv::archive {
namespace {

uint32_t Get32(const std::vector<uint8_t>& d, size_t at) {
  if (at + 4 > d.size()) throw ArchiveBuildError("corruption: offset " + std::to_string(at) + " is past the end");
  return uint32_t{d[at]} | (uint32_t{d[at + 1]} << 8) | (uint32_t{d[at + 2]} << 16) | (uint32_t{d[at + 3]} << 24);
}

void Set32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
  Get32(d, at);
  for (int i = 0; i < 4; ++i) d[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Offset of the tag of the first chunk named `tag`.
size_t FindChunk(const std::vector<uint8_t>& d, const std::string& tag) {
  size_t at = 8;
  while (at + 8 <= d.size()) {
    if (std::string(reinterpret_cast<const char*>(&d[at]), 4) == tag) return at;
    at += 8 + size_t{Get32(d, at + 4)};
  }
  throw ArchiveBuildError("corruption: the archive has no chunk " + tag);
}

bool IsList(const std::string& tag) {
  static const std::set<std::string> lists = {"EXTN", "SOND", "AGRP", "SPRT", "BGND", "PATH", "SCPT", "SHDR", "FONT",
                                              "TMLN", "OBJT", "ROOM", "TPAG", "CODE", "STRG", "TXTR", "AUDO"};
  return lists.count(tag) != 0;
}

uint32_t Number(const std::string& s, const std::string& text) {
  char* end = nullptr;
  unsigned long long v = std::strtoull(s.c_str(), &end, 0);
  if (s.empty() || *end != 0 || v > 0xFFFFFFFFull) throw ArchiveBuildError("corruption \"" + text + "\": bad number " + s);
  return static_cast<uint32_t>(v);
}

}  // namespace

Corruption ParseCorruption(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream ss(text);
  for (std::string p; std::getline(ss, p, ':');) parts.push_back(p);
  if (parts.empty()) throw ArchiveBuildError("empty corruption");
  Corruption c;
  const std::string& k = parts[0];
  auto need = [&](size_t min, size_t max) {
    if (parts.size() < min || parts.size() > max) throw ArchiveBuildError("corruption \"" + text + "\": wrong number of fields");
  };
  auto chunk = [&]() {
    if (parts[1].size() != 4) throw ArchiveBuildError("corruption \"" + text + "\": chunk tags have four letters");
    c.chunk = parts[1];
  };
  if (k == "truncate") {
    need(2, 2);
    c.kind = Corruption::Kind::Truncate;
    c.index = Number(parts[1], text);
  } else if (k == "form-length") {
    need(1, 2);
    c.kind = Corruption::Kind::FormLength;
    if (parts.size() == 2) c.value = Number(parts[1], text);
  } else if (k == "unknown-tag") {
    need(2, 3);
    c.kind = Corruption::Kind::UnknownTag;
    chunk();
    if (parts.size() == 3) {
      if (parts[2].size() != 4) throw ArchiveBuildError("corruption \"" + text + "\": the new tag needs four letters");
      c.tag = parts[2];
    }
  } else if (k == "chunk-length") {
    need(2, 3);
    c.kind = Corruption::Kind::ChunkLength;
    chunk();
    if (parts.size() == 3) c.value = Number(parts[2], text);
  } else if (k == "bad-offset") {
    need(2, 4);
    c.kind = Corruption::Kind::BadOffset;
    chunk();
    if (parts.size() >= 3) c.index = Number(parts[2], text);
    if (parts.size() == 4) c.value = Number(parts[3], text);
  } else if (k == "bad-count") {
    need(2, 3);
    c.kind = Corruption::Kind::BadCount;
    chunk();
    if (parts.size() == 3) c.value = Number(parts[2], text);
  } else if (k == "patch") {
    need(4, 4);
    c.kind = Corruption::Kind::Patch;
    chunk();
    c.index = Number(parts[2], text);
    c.value = Number(parts[3], text);
  } else {
    throw ArchiveBuildError("unknown corruption \"" + k + "\"");
  }
  return c;
}

uint32_t ApplyCorruption(std::vector<uint8_t>& d, const Corruption& c) {
  using K = Corruption::Kind;
  const uint32_t size = static_cast<uint32_t>(d.size());
  switch (c.kind) {
    case K::Truncate:
      if (c.index > d.size()) throw ArchiveBuildError("corruption: cannot truncate past the end");
      d.resize(c.index);
      return c.index;
    case K::FormLength:
      Set32(d, 4, c.value.value_or(Get32(d, 4) + 1));
      return 4;
    default: break;
  }
  const size_t at = FindChunk(d, c.chunk);
  const size_t data = at + 8;
  const uint32_t len = Get32(d, at + 4);
  switch (c.kind) {
    case K::UnknownTag:
      for (int i = 0; i < 4; ++i) d[at + i] = static_cast<uint8_t>(c.tag[i]);
      return static_cast<uint32_t>(at);
    case K::ChunkLength:
      Set32(d, at + 4, c.value.value_or(static_cast<uint32_t>(d.size() - data + 4)));
      return static_cast<uint32_t>(at + 4);
    case K::BadOffset: {
      size_t field = data + c.index;
      if (IsList(c.chunk)) {
        if (c.index >= Get32(d, data)) throw ArchiveBuildError("corruption: chunk " + c.chunk + " has no element " + std::to_string(c.index));
        field = data + 4 + 4 * size_t{c.index};
      }
      if (field + 4 > data + len) throw ArchiveBuildError("corruption: field outside chunk " + c.chunk);
      Set32(d, field, c.value.value_or(size + 0x100));
      return static_cast<uint32_t>(field);
    }
    case K::BadCount:
      if (len < 4) throw ArchiveBuildError("corruption: chunk " + c.chunk + " is empty");
      Set32(d, data, c.value.value_or(0x7FFFFFFFu));
      return static_cast<uint32_t>(data);
    case K::Patch:
      if (size_t{c.index} + 4 > len) throw ArchiveBuildError("corruption: byte " + std::to_string(c.index) + " is outside chunk " + c.chunk);
      Set32(d, data + c.index, *c.value);
      return static_cast<uint32_t>(data + c.index);
    default: break;
  }
  throw ArchiveBuildError("corruption: unknown kind");
}

}  // namespace kv::archive
