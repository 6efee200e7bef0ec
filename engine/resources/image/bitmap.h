// System-memory images: TBitmap, a typed pixel block laid out like a bitmap
// file in memory (the exchange format between decoders, screen grabs, the
// PNG writer and CBitmap32), and BitmapLoader, the holder of one decoded
// 32-bit image that hands out TBitmap copies of it.
//
// Block layout (a bitmap file without its "BM"): file size, reserved, data
// offset (52 in blocks made here), header size 40, width, height, planes,
// bits per pixel, compression, 20 bytes of header rest, then the pixel rows
// top to bottom without padding.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

constexpr int kBitmapDataOffset = 52;

// Pixel formats: 1 (1 bit), 2 (4 bits), 3 (8 bits), 4 (15 bits), 5 (16 bits),
// 6 (24 bits: blue, green, red), 7 (32 bits; also any other bit count).
int Bitmap_RowLength(int width, int format);
int Bitmap_FormatFromBits(int bitsPerPixel);
int Bitmap_BitsOfFormat(int format);

class IBitmap {
 public:
  virtual ~IBitmap() = default;
  // Reading bitmap files is not provided: always false.
  virtual bool LoadFromStream(const uint8_t* data, size_t size) = 0;
  virtual void SetWidth(int width) = 0;
  virtual int GetWidth() const = 0;
  virtual void SetHeight(int height) = 0;
  virtual int GetHeight() const = 0;
  virtual void SetFormat(int format) = 0;
  virtual int GetFormat() const = 0;
  // The first pixel row; allocates a zero-filled block when there is none
  // (or when the one held is too small for the current size and format).
  // `rowPointer` receives row `row` (null for a row outside the image),
  // `rowLength` the bytes per row; either may be null.
  virtual uint8_t* Lock(int row, uint8_t** rowPointer, int* rowLength) = 0;
  virtual void Unlock(void* pointer) = 0;
  virtual void CopyFrom(const IBitmap& other) = 0;
  virtual void FreeData() = 0;
  virtual uint32_t GetFlags() const = 0;
  // Takes a block made in memory; false (and nothing taken) when its header
  // does not describe pixels inside it.
  virtual bool Attach(std::vector<uint8_t> block) = 0;
  virtual const std::vector<uint8_t>& Block() const = 0;
};

class TBitmap final : public IBitmap {
 public:
  TBitmap() = default;
  bool LoadFromStream(const uint8_t* data, size_t size) override;
  void SetWidth(int width) override;
  int GetWidth() const override { return width_; }
  void SetHeight(int height) override;
  int GetHeight() const override { return height_; }
  void SetFormat(int format) override;
  int GetFormat() const override { return format_; }
  uint8_t* Lock(int row, uint8_t** rowPointer, int* rowLength) override;
  void Unlock(void*) override {}
  void CopyFrom(const IBitmap& other) override;
  void FreeData() override;
  uint32_t GetFlags() const override { return 0; }
  bool Attach(std::vector<uint8_t> block) override;
  const std::vector<uint8_t>& Block() const override { return block_; }

  int RowLength() const { return rowLength_; }
  int ChangeCount() const { return changeCount_; }
  bool HasBlock() const { return !block_.empty(); }

 private:
  // Reads data pointer, size, format and row length from the block header;
  // false when they do not fit the block.
  bool TakeHeader();

  std::vector<uint8_t> block_;
  size_t dataOffset_ = 0;
  int format_ = 7;
  int width_ = 0, height_ = 0;
  int rowLength_ = 0;
  int changeCount_ = -1;
};

std::unique_ptr<TBitmap> TBitmap_New();
// A block made in memory: 32 bits per pixel, header filled, the pixel words
// copied (width x height of them).
std::vector<uint8_t> Bitmap_MakeBlock32(const uint32_t* pixels, int width, int height);

class IBitmapLoader {
 public:
  virtual ~IBitmapLoader() = default;
  virtual bool IsMultiFrame() const = 0;
  virtual int GetFrameCount() const = 0;
  // A new bitmap (owned by the caller) holding a copy of frame `index`.
  virtual std::unique_ptr<TBitmap> CreateBitmap(int index) const = 0;
};

class BitmapLoader final : public IBitmapLoader {
 public:
  BitmapLoader(const uint32_t* pixels, int width, int height);
  bool IsMultiFrame() const override { return false; }
  int GetFrameCount() const override { return count_; }
  std::unique_ptr<TBitmap> CreateBitmap(int index) const override;

 private:
  std::vector<uint8_t> block_;
  int count_ = 1;
};

}  // namespace kv
