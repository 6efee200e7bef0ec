#include "tools/archive/texture_atlas.h"

#include <algorithm>
#include <cstring>

#include "tools/archive/archive_error.h"

namespace kv::archive {
namespace {

RgbaImage BlankPage(uint32_t w, uint32_t h) {
  RgbaImage page;
  page.width = w;
  page.height = h;
  page.rgba.assign(size_t{w} * h * 4, 0);
  return page;
}

}  // namespace

Label TextureAtlas::Add(const RgbaImage& image) {
  const uint32_t size = options_.size, pad = options_.padding;
  if (size == 0 || size > 16384) throw ArchiveBuildError("texture page size must be between 1 and 16384");
  if (image.width == 0 || image.height == 0 || image.width > 0xFFFF || image.height > 0xFFFF) {
    throw ArchiveBuildError("image of size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                            " cannot be put on a texture page");
  }
  int page_index;
  uint32_t px, py;
  if (image.width > size || image.height > size) {
    pages_.push_back(BlankPage(image.width, image.height));
    used_.emplace_back(0, 0);
    page_index = static_cast<int>(pages_.size() - 1);
    px = py = 0;
  } else {
    if (current_ >= 0 && x_ + image.width > size) {  // next row
      y_ += row_h_ + pad;
      x_ = 0;
      row_h_ = 0;
    }
    if (current_ < 0 || y_ + image.height > size) {  // next page
      pages_.push_back(BlankPage(size, size));
      used_.emplace_back(0, 0);
      current_ = static_cast<int>(pages_.size() - 1);
      x_ = y_ = row_h_ = 0;
    }
    page_index = current_;
    px = x_;
    py = y_;
    x_ += image.width + pad;
    row_h_ = std::max(row_h_, image.height);
  }
  if (page_index > 0x7FFF) throw ArchiveBuildError("too many texture pages");
  RgbaImage& page = pages_[page_index];
  used_[page_index].first = std::max(used_[page_index].first, px + image.width);
  used_[page_index].second = std::max(used_[page_index].second, py + image.height);
  for (uint32_t y = 0; y < image.height; ++y) {
    std::memcpy(page.At(px, py + y), image.At(0, y), size_t{image.width} * 4);
  }
  PageEntry e;
  e.src_x = static_cast<uint16_t>(px);
  e.src_y = static_cast<uint16_t>(py);
  e.src_w = e.dst_w = e.bound_w = static_cast<uint16_t>(image.width);
  e.src_h = e.dst_h = e.bound_h = static_cast<uint16_t>(image.height);
  e.page = static_cast<int16_t>(page_index);
  e.label = w_.NewLabel();
  entries_.push_back(e);
  return e.label;
}

std::vector<RgbaImage> TextureAtlas::FinishedPages() const {
  auto fit = [](uint32_t used, uint32_t full) {
    uint32_t n = 1;
    while (n < used) n *= 2;
    return std::min(n, full);
  };
  std::vector<RgbaImage> out;
  for (size_t i = 0; i < pages_.size(); ++i) {
    const RgbaImage& p = pages_[i];
    const uint32_t w = fit(used_[i].first, p.width), h = fit(used_[i].second, p.height);
    RgbaImage c = BlankPage(w, h);
    for (uint32_t y = 0; y < h; ++y) std::memcpy(c.At(0, y), p.At(0, y), size_t{w} * 4);
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace kv::archive
