// Little-endian byte writer for the archive. Positions are offsets from the
// first byte of the buffer, which is the "FORM" tag, so a position is also
// the archive offset that other records store.
//
// Offsets to things written later go through labels: Ref(label) leaves a
// 4-byte hole, Place(label) fixes the label's offset, and Resolve() fills
// every hole at the end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::archive {

using Label = uint32_t;

class ByteWriter {
 public:
  size_t Pos() const { return data_.size(); }
  const std::vector<uint8_t>& Data() const { return data_; }
  std::vector<uint8_t> Take() { return std::move(data_); }

  void U8(uint8_t v) { data_.push_back(v); }
  void U16(uint16_t v);
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void U32(uint32_t v);
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void U64(uint64_t v);
  void F32(float v);
  void Bytes(const void* p, size_t n);
  void Bytes(const std::vector<uint8_t>& v) { Bytes(v.data(), v.size()); }
  void Tag(std::string_view four);  // exactly four ASCII characters
  void Zeros(size_t n) { data_.insert(data_.end(), n, 0); }
  void Align(size_t n);             // zero bytes up to a multiple of n

  void PatchU32(size_t at, uint32_t v);

  Label NewLabel();
  void Place(Label l) { PlaceAt(l, Pos()); }
  void PlaceAt(Label l, size_t at);
  void Ref(Label l);                // hole patched with the label's offset
  bool Placed(Label l) const;
  uint32_t OffsetOf(Label l) const; // only after Place
  void Resolve();                   // throws ArchiveBuildError on an unplaced label

 private:
  static constexpr uint64_t kUnplaced = ~uint64_t{0};
  std::vector<uint8_t> data_;
  std::vector<uint64_t> labels_;
  std::vector<std::pair<size_t, Label>> holes_;
};

}  // namespace kv::archive
