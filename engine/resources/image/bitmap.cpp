#include "engine/resources/image/bitmap.h"

#include <algorithm>
#include <cstring>

namespace kv {
namespace {

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void WriteHeader(std::vector<uint8_t>& b, int width, int height, int bits) {
  Put32(b, 8, kBitmapDataOffset);
  Put32(b, 12, 40);
  Put32(b, 16, static_cast<uint32_t>(width));
  Put32(b, 20, static_cast<uint32_t>(height));
  Put16(b, 24, 1);
  Put16(b, 26, static_cast<uint16_t>(bits));
}

}  // namespace

int Bitmap_RowLength(int width, int format) {
  switch (format) {
    case 1: return width / 8;
    case 2: return width / 2;
    case 3: return width;
    case 4:
    case 5: return width * 2;
    case 6: return width * 3;
    default: return width * 4;
  }
}

int Bitmap_FormatFromBits(int bits) {
  switch (bits) {
    case 1: return 1;
    case 4: return 2;
    case 8: return 3;
    case 15: return 4;
    case 16: return 5;
    case 24: return 6;
    default: return 7;
  }
}

int Bitmap_BitsOfFormat(int format) {
  static const int kBits[8] = {32, 1, 4, 8, 15, 16, 24, 32};
  return format >= 1 && format <= 7 ? kBits[format] : 32;
}

bool TBitmap::LoadFromStream(const uint8_t*, size_t) { return false; }

void TBitmap::SetWidth(int width) {
  width_ = width;
  ++changeCount_;
  rowLength_ = Bitmap_RowLength(width_, format_);
}

void TBitmap::SetHeight(int height) {
  height_ = height;
  ++changeCount_;
  rowLength_ = Bitmap_RowLength(width_, format_);
}

void TBitmap::SetFormat(int format) {
  format_ = format;
  ++changeCount_;
  rowLength_ = Bitmap_RowLength(width_, format_);
}

uint8_t* TBitmap::Lock(int row, uint8_t** rowPointer, int* rowLength) {
  const size_t need = static_cast<size_t>(std::max(0, rowLength_)) * static_cast<size_t>(std::max(0, height_));
  if (block_.empty() || block_.size() - dataOffset_ < need) {
    block_.assign(kBitmapDataOffset + need, 0);
    WriteHeader(block_, width_, height_, Bitmap_BitsOfFormat(format_));
    dataOffset_ = kBitmapDataOffset;
  }
  uint8_t* data = block_.data() + dataOffset_;
  if (rowPointer) *rowPointer = row >= 0 && row < height_ ? data + static_cast<size_t>(row) * rowLength_ : nullptr;
  if (rowLength) *rowLength = rowLength_;
  return data;
}

bool TBitmap::TakeHeader() {
  if (block_.size() < kBitmapDataOffset) return false;
  const size_t offset = Get32(block_, 8);
  const int32_t w = static_cast<int32_t>(Get32(block_, 16)), h = static_cast<int32_t>(Get32(block_, 20));
  const int bits = block_[26] | (block_[27] << 8);
  if (w < 0 || h < 0 || offset < kBitmapDataOffset || offset > block_.size()) return false;
  const int format = Bitmap_FormatFromBits(bits);
  const int64_t rowLength = Bitmap_RowLength(w, format);
  if (static_cast<uint64_t>(rowLength) * static_cast<uint64_t>(h) > block_.size() - offset) return false;
  dataOffset_ = offset;
  width_ = w;
  height_ = h;
  format_ = format;
  rowLength_ = static_cast<int>(rowLength);
  return true;
}

void TBitmap::CopyFrom(const IBitmap& other) {
  block_.clear();
  dataOffset_ = 0;
  width_ = other.GetWidth();
  height_ = other.GetHeight();
  if (!other.Block().empty()) {
    block_ = other.Block();
    if (!TakeHeader()) {
      block_.clear();
      dataOffset_ = 0;
    }
  }
  ++changeCount_;
}

void TBitmap::FreeData() {
  block_.clear();
  block_.shrink_to_fit();
  dataOffset_ = 0;
  ++changeCount_;
}

bool TBitmap::Attach(std::vector<uint8_t> block) {
  std::vector<uint8_t> previous = std::move(block_);
  block_ = std::move(block);
  if (!TakeHeader() || format_ != 7) {
    block_ = std::move(previous);
    return false;
  }
  return true;
}

std::unique_ptr<TBitmap> TBitmap_New() { return std::make_unique<TBitmap>(); }

std::vector<uint8_t> Bitmap_MakeBlock32(const uint32_t* pixels, int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  const size_t bytes = static_cast<size_t>(width) * height * 4;
  std::vector<uint8_t> block(kBitmapDataOffset + bytes, 0);
  WriteHeader(block, width, height, 32);
  if (pixels && bytes) std::memcpy(block.data() + kBitmapDataOffset, pixels, bytes);
  return block;
}

BitmapLoader::BitmapLoader(const uint32_t* pixels, int width, int height)
    : block_(Bitmap_MakeBlock32(pixels, width, height)) {}

std::unique_ptr<TBitmap> BitmapLoader::CreateBitmap(int index) const {
  if (index < 0 || index >= count_) return nullptr;
  auto bitmap = TBitmap_New();
  if (!bitmap->Attach(block_)) return nullptr;
  return bitmap;
}

}  // namespace kv
