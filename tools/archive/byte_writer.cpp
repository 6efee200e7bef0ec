#include "tools/archive/byte_writer.h"

#include <cstring>

#include "tools/archive/archive_error.h"

namespace kv::archive {

void ByteWriter::U16(uint16_t v) {
  U8(static_cast<uint8_t>(v));
  U8(static_cast<uint8_t>(v >> 8));
}

void ByteWriter::U32(uint32_t v) {
  for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
}

void ByteWriter::U64(uint64_t v) {
  U32(static_cast<uint32_t>(v));
  U32(static_cast<uint32_t>(v >> 32));
}

void ByteWriter::F32(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  U32(bits);
}

void ByteWriter::Bytes(const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  data_.insert(data_.end(), b, b + n);
}

void ByteWriter::Tag(std::string_view four) {
  if (four.size() != 4) throw ArchiveBuildError("chunk tag must have four characters: " + std::string(four));
  Bytes(four.data(), 4);
}

void ByteWriter::Align(size_t n) {
  while (data_.size() % n != 0) data_.push_back(0);
}

void ByteWriter::PatchU32(size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) data_.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
}

Label ByteWriter::NewLabel() {
  labels_.push_back(kUnplaced);
  return static_cast<Label>(labels_.size() - 1);
}

void ByteWriter::PlaceAt(Label l, size_t at) { labels_.at(l) = at; }

void ByteWriter::Ref(Label l) {
  holes_.emplace_back(Pos(), l);
  U32(0);
}

bool ByteWriter::Placed(Label l) const { return labels_.at(l) != kUnplaced; }

uint32_t ByteWriter::OffsetOf(Label l) const {
  if (!Placed(l)) throw ArchiveBuildError("internal: label used before it was placed");
  return static_cast<uint32_t>(labels_[l]);
}

void ByteWriter::Resolve() {
  if (data_.size() > 0xFFFFFFFFu) throw ArchiveBuildError("archive larger than 4 GiB");
  for (const auto& [at, l] : holes_) PatchU32(at, OffsetOf(l));
  holes_.clear();
}

}  // namespace kv::archive
