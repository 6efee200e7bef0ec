// Packs the images of sprites, backgrounds and fonts onto square texture
// pages (rows of images, left to right, top to bottom) and keeps one texture-
// page entry per image. An image larger than a page gets a page of its own,
// exactly its size. A page is stored only as large as its images need
// (width and height rounded up to powers of two, at most the page size).
#pragma once
#include <cstdint>
#include <vector>

#include "tools/archive/archive_desc.h"
#include "tools/archive/byte_writer.h"
#include "tools/archive/png_codec.h"

namespace kv::archive {

struct PageEntry {
  uint16_t src_x = 0, src_y = 0, src_w = 0, src_h = 0;
  uint16_t dst_x = 0, dst_y = 0, dst_w = 0, dst_h = 0;
  uint16_t bound_w = 0, bound_h = 0;
  int16_t page = 0;
  Label label = 0;  // where the entry is written in TPAG
};

class TextureAtlas {
 public:
  TextureAtlas(ByteWriter& w, const TexturePageOptions& options) : w_(w), options_(options) {}

  // Copies the image onto a page and returns the label of its entry.
  Label Add(const RgbaImage& image);

  const std::vector<PageEntry>& Entries() const { return entries_; }
  size_t PageCount() const { return pages_.size(); }
  // The pages as stored: cropped to the used area (see above).
  std::vector<RgbaImage> FinishedPages() const;

 private:
  ByteWriter& w_;
  TexturePageOptions options_;
  std::vector<PageEntry> entries_;
  std::vector<RgbaImage> pages_;
  std::vector<std::pair<uint32_t, uint32_t>> used_;  // right and bottom edge of the images on each page
  int current_ = -1;  // page being filled row by row
  uint32_t x_ = 0, y_ = 0, row_h_ = 0;
};

}  // namespace kv::archive
