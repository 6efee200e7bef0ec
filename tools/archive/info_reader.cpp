#include "tools/archive/info_reader.h"

#include <cstdio>

namespace kv::archive {

std::string Hex(uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%08llX", static_cast<unsigned long long>(v));
  return buf;
}

void InfoReader::Fail(uint64_t at, const std::string& message) const {
  throw InfoFault{chunk_, static_cast<uint32_t>(at > 0xFFFFFFFFu ? 0xFFFFFFFFu : at), message};
}

void InfoReader::Need(uint64_t at, uint64_t n, const Span& s, const std::string& what) const {
  if (!s.Holds(at, n)) {
    Fail(at, what + ": " + std::to_string(n) + " bytes at " + Hex(at) + " run outside " + chunk_ + " (" +
                 Hex(s.begin) + ".." + Hex(s.end) + ")");
  }
}

uint8_t InfoReader::U8(uint64_t at, const Span& s) const {
  Need(at, 1, s, "read");
  return data_[at];
}

uint16_t InfoReader::U16(uint64_t at, const Span& s) const {
  Need(at, 2, s, "read");
  return static_cast<uint16_t>(data_[at] | (data_[at + 1] << 8));
}

uint32_t InfoReader::U32(uint64_t at, const Span& s) const {
  Need(at, 4, s, "read");
  return uint32_t{data_[at]} | (uint32_t{data_[at + 1]} << 8) | (uint32_t{data_[at + 2]} << 16) |
         (uint32_t{data_[at + 3]} << 24);
}

uint32_t InfoReader::U32BE(uint64_t at, const Span& s) const {
  Need(at, 4, s, "read");
  return (uint32_t{data_[at]} << 24) | (uint32_t{data_[at + 1]} << 16) | (uint32_t{data_[at + 2]} << 8) |
         uint32_t{data_[at + 3]};
}

void InfoReader::Count(uint64_t at, uint64_t n, uint64_t each, const Span& s, const std::string& what,
                       uint64_t field) const {
  const uint64_t room = s.Holds(at, 0) ? s.end - at : 0;
  if (each != 0 && n > room / each) {
    Fail(field != UINT64_MAX ? field : at, what + ": count " + std::to_string(n) + " does not fit (room for " + std::to_string(room / each) + ")");
  }
}

std::vector<uint32_t> InfoReader::List(uint64_t at, const Span& s, uint32_t min_record, bool allow_null,
                                       const std::string& what) const {
  const uint32_t n = U32(at, s);
  Count(at + 4, n, 4, s, what + " list", at);
  std::vector<uint32_t> out(n);
  for (uint32_t i = 0; i < n; ++i) {
    const uint64_t field = at + 4 + 4ull * i;
    const uint32_t off = U32(field, s);
    if (off == 0) {
      if (!allow_null) Fail(field, what + " " + std::to_string(i) + " has offset 0");
    } else {
      Target(field, off, min_record, s, what + " " + std::to_string(i));
    }
    out[i] = off;
  }
  return out;
}

void InfoReader::Target(uint64_t field, uint32_t offset, uint64_t n, const Span& s, const std::string& what) const {
  if (!s.Holds(offset, n)) {
    Fail(field, what + ": offset " + Hex(offset) + " (+" + std::to_string(n) + " bytes) lies outside " + chunk_ +
                    " (" + Hex(s.begin) + ".." + Hex(s.end) + ")");
  }
}

std::string InfoReader::Str(uint64_t field, const Span& s, const std::string& what, bool allow_null) const {
  const uint32_t ref = U32(field, s);
  if (ref == 0) {
    if (!allow_null) Fail(field, what + ": null string reference");
    return {};
  }
  if (!have_strings_) Fail(field, what + ": string reference " + Hex(ref) + " but the archive has no STRG chunk");
  auto it = strings_.find(ref);
  if (it == strings_.end()) Fail(field, what + ": string reference " + Hex(ref) + " is not the text of a STRG entry");
  return it->second;
}

bool InfoReader::StrPresent(uint64_t field, const Span& s, const std::string& what) const {
  if (U32(field, s) == 0) return false;
  Str(field, s, what);
  return true;
}

}  // namespace kv::archive
