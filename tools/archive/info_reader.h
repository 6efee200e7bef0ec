// Bounds-checked reading of an untrusted archive. Every read names a span
// (usually the data of the chunk being read); a read outside it, or an
// offset that points outside where it must, throws InfoFault with the chunk
// tag and the file offset of the bad field.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/archive/archive_info.h"

namespace kv::archive {

struct InfoFault {
  std::string chunk;
  uint32_t offset;
  std::string message;
};

struct Span {
  uint64_t begin = 0, end = 0;
  bool Holds(uint64_t at, uint64_t n) const { return at >= begin && at <= end && n <= end - at; }
};

std::string Hex(uint64_t v);

class InfoReader {
 public:
  InfoReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t Size() const { return size_; }
  Span Whole() const { return {0, size_}; }
  void SetChunk(std::string tag) { chunk_ = std::move(tag); }
  const std::string& Chunk() const { return chunk_; }

  [[noreturn]] void Fail(uint64_t at, const std::string& message) const;

  void Need(uint64_t at, uint64_t n, const Span& s, const std::string& what) const;
  uint8_t U8(uint64_t at, const Span& s) const;
  uint16_t U16(uint64_t at, const Span& s) const;
  int16_t I16(uint64_t at, const Span& s) const { return static_cast<int16_t>(U16(at, s)); }
  uint32_t U32(uint64_t at, const Span& s) const;
  int32_t I32(uint64_t at, const Span& s) const { return static_cast<int32_t>(U32(at, s)); }
  uint32_t U32BE(uint64_t at, const Span& s) const;
  const uint8_t* Bytes(uint64_t at) const { return data_ + at; }

  // A list {u32 n; offset[n]} at `at`: n must fit in s, and every non-zero
  // offset must leave `min_record` bytes inside s. Zero offsets are kept
  // when `allow_null`, otherwise they are a fault.
  std::vector<uint32_t> List(uint64_t at, const Span& s, uint32_t min_record, bool allow_null,
                             const std::string& what) const;
  // An offset read from the field at `field` that must leave `n` bytes inside s.
  void Target(uint64_t field, uint32_t offset, uint64_t n, const Span& s, const std::string& what) const;
  // n elements of `each` bytes starting at `at` must fit inside s; a fault
  // is reported at `field` (the count's own field) when given, else at `at`.
  void Count(uint64_t at, uint64_t n, uint64_t each, const Span& s, const std::string& what,
             uint64_t field = UINT64_MAX) const;

  // String references: resolved through the STRG table once it is read.
  void SetStrings(std::unordered_map<uint32_t, std::string> table) {
    strings_ = std::move(table);
    have_strings_ = true;
  }
  std::string Str(uint64_t field, const Span& s, const std::string& what, bool allow_null = false) const;
  bool StrPresent(uint64_t field, const Span& s, const std::string& what) const;  // false for null

 private:
  const uint8_t* data_;
  size_t size_;
  std::string chunk_ = "FORM";
  std::unordered_map<uint32_t, std::string> strings_;
  bool have_strings_ = false;
};

}  // namespace kv::archive
