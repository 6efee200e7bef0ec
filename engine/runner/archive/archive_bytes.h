// Range-checked little-endian access to the bytes of a data archive.
//
// Every read names what it reads; a read outside the archive throws
// ArchiveError with the current chunk's tag, the archive offset and that
// name, so a truncated or corrupt archive fails with a clear message and
// never reads out of bounds. Offsets are counted from the first byte of the
// "FORM" tag; offset 0 means "none".
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace kv {

class ArchiveError : public std::runtime_error {
 public:
  explicit ArchiveError(const std::string& what) : std::runtime_error(what) {}
};

// The chunk being read, named in error messages ("" outside any chunk).
// Set for the duration of a chunk reader by ArchiveChunkScope.
const char* Archive_CurrentChunk();

class ArchiveChunkScope {
 public:
  explicit ArchiveChunkScope(const char* tag);
  ~ArchiveChunkScope();
  ArchiveChunkScope(const ArchiveChunkScope&) = delete;
  ArchiveChunkScope& operator=(const ArchiveChunkScope&) = delete;

 private:
  char saved_[8];
};

// The element budget of one walk over an archive. Lists and arrays are
// charged their element counts before anything is sized from them, so an
// archive whose records share offsets cannot make the loader build far more
// records than its size allows (a small file would otherwise expand
// quadratically). Without a scope there is no limit.
class ArchiveBudgetScope {
 public:
  explicit ArchiveBudgetScope(uint64_t elements);
  ~ArchiveBudgetScope();
  ArchiveBudgetScope(const ArchiveBudgetScope&) = delete;
  ArchiveBudgetScope& operator=(const ArchiveBudgetScope&) = delete;

 private:
  uint64_t saved_;
  bool savedActive_;
};
// The budget of a walk over an archive of `size` bytes.
uint64_t Archive_BudgetFor(size_t size);

class ArchiveBytes {
 public:
  ArchiveBytes() = default;
  ArchiveBytes(const uint8_t* base, size_t size) : base_(base), size_(size) {}

  const uint8_t* base() const { return base_; }
  size_t size() const { return size_; }
  bool empty() const { return base_ == nullptr || size_ == 0; }

  bool Has(uint64_t offset, uint64_t length) const { return offset <= size_ && length <= size_ - offset; }
  // Throws unless [offset, offset + length) lies inside the archive.
  void Need(uint64_t offset, uint64_t length, const char* what) const {
    if (!Has(offset, length)) FailRange(offset, length, what);
  }
  // Throws unless count elements of elementSize bytes fit at offset.
  void NeedArray(uint64_t offset, uint64_t count, uint64_t elementSize, const char* what) const;

  uint8_t U8(uint64_t offset, const char* what) const {
    Need(offset, 1, what);
    return base_[offset];
  }
  uint16_t U16(uint64_t offset, const char* what) const {
    Need(offset, 2, what);
    return static_cast<uint16_t>(base_[offset] | (base_[offset + 1] << 8));
  }
  int16_t I16(uint64_t offset, const char* what) const { return static_cast<int16_t>(U16(offset, what)); }
  uint32_t U32(uint64_t offset, const char* what) const {
    Need(offset, 4, what);
    return Load32(base_ + offset);
  }
  int32_t I32(uint64_t offset, const char* what) const { return static_cast<int32_t>(U32(offset, what)); }
  uint64_t U64(uint64_t offset, const char* what) const {
    return U32(offset, what) | (static_cast<uint64_t>(U32(offset + 4, what)) << 32);
  }
  float F32(uint64_t offset, const char* what) const {
    const uint32_t bits = U32(offset, what);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  // A field that sizes something: outside [low, high] it throws with the
  // value and the range ("room width 4294967295 is outside 0 to 16777216").
  uint32_t U32Within(uint64_t offset, uint32_t low, uint32_t high, const char* what) const {
    const uint32_t v = U32(offset, what);
    if (v < low || v > high) FailOutside(offset, v, low, high, what);
    return v;
  }
  int32_t I32Within(uint64_t offset, int32_t low, int32_t high, const char* what) const {
    const int32_t v = I32(offset, what);
    if (v < low || v > high) FailOutside(offset, v, low, high, what);
    return v;
  }
  const uint8_t* Span(uint64_t offset, uint64_t length, const char* what) const {
    Need(offset, length, what);
    return base_ + offset;
  }

  // The text of a string reference (the u32 at `fieldOffset`): null for a
  // reference of 0; otherwise the reference must point at the text of a
  // string entry {u32 length; bytes; NUL} that lies inside the archive.
  const char* Str(uint64_t fieldOffset, const char* what) const { return StrAt(U32(fieldOffset, what), what); }
  const char* StrAt(uint32_t reference, const char* what) const;
  // As Str, with "" for a null reference.
  const char* StrOrEmpty(uint64_t fieldOffset, const char* what) const {
    const char* s = Str(fieldOffset, what);
    return s != nullptr ? s : "";
  }

  // A list {u32 n; offset[n]} at `offset`: checks that the offsets fit and
  // returns n. Element i is U32(offset + 4 + 4 i).
  uint32_t ListCount(uint64_t offset, const char* what) const {
    const uint32_t n = U32(offset, what);
    NeedArray(offset + 4, n, 4, what);
    return n;
  }
  uint32_t ListElement(uint64_t listOffset, uint32_t i, const char* what) const {
    return U32(listOffset + 4 + 4ull * i, what);
  }

  [[noreturn]] void Fail(uint64_t offset, const std::string& what) const;
  // Takes n elements from the walk's budget; throws when it is spent.
  void Charge(uint64_t n, uint64_t offset, const char* what) const;

  static uint32_t Load32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
  }

 private:
  [[noreturn]] void FailRange(uint64_t offset, uint64_t length, const char* what) const;
  [[noreturn]] void FailOutside(uint64_t offset, int64_t value, int64_t low, int64_t high, const char* what) const;

  const uint8_t* base_ = nullptr;
  size_t size_ = 0;
};

// Formats the error text for a fault at `offset` in the current chunk.
std::string Archive_FormatError(uint64_t offset, const std::string& what);

}  // namespace kv
