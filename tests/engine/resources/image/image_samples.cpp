#include "tests/engine/resources/image/image_samples.h"

#include <gif_lib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace kv::test {
namespace {

void PngToVector(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}
void PngFlush(png_structp) {}

int GifToVector(GifFileType* gif, const GifByteType* data, int n) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + n);
  return n;
}

ColorMapObject* MakeMap(const std::vector<uint8_t>& rgb) {
  if (rgb.empty()) return nullptr;
  const int count = static_cast<int>(rgb.size() / 3);
  std::vector<GifColorType> colours(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) colours[i] = {rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]};
  return GifMakeMapObject(count, colours.data());
}

}  // namespace

std::vector<uint8_t> MakePng(const PngRecipe& s) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, PngToVector, PngFlush);
  png_set_IHDR(png, info, s.width, s.height, s.bitDepth, s.colourType,
               s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  for (size_t i = 0; i + 2 < s.palette.size(); i += 3) palette.push_back({s.palette[i], s.palette[i + 1], s.palette[i + 2]});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_color_16 trans{};
  if (!s.paletteAlpha.empty()) {
    png_set_tRNS(png, info, s.paletteAlpha.data(), static_cast<int>(s.paletteAlpha.size()), nullptr);
  } else if (s.transparentGrey >= 0) {
    trans.gray = static_cast<png_uint_16>(s.transparentGrey);
    png_set_tRNS(png, info, nullptr, 0, &trans);
  } else if (s.transparentRgb[0] >= 0) {
    trans.red = static_cast<png_uint_16>(s.transparentRgb[0]);
    trans.green = static_cast<png_uint_16>(s.transparentRgb[1]);
    trans.blue = static_cast<png_uint_16>(s.transparentRgb[2]);
    png_set_tRNS(png, info, nullptr, 0, &trans);
  }
  png_write_info(png, info);
  const size_t rowBytes = s.rows.size() / static_cast<size_t>(s.height);
  std::vector<png_bytep> rows(static_cast<size_t>(s.height));
  for (int y = 0; y < s.height; ++y) rows[y] = const_cast<png_bytep>(s.rows.data() + rowBytes * y);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::vector<uint8_t> MakeGreyJpeg(int width, int height, uint8_t value) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = static_cast<JDIMENSION>(width);
  c.image_height = static_cast<JDIMENSION>(height);
  c.input_components = 1;
  c.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(width), value);
  while (c.next_scanline < c.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::vector<uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

std::vector<uint8_t> MakeGif(const GifRecipe& s) {
  std::vector<uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, GifToVector, &error);
  if (!gif) return out;
  ColorMapObject* screen = MakeMap(s.screenColours);
  ColorMapObject* frame = MakeMap(s.frameColours);
  const int fw = s.frameWidth ? s.frameWidth : s.width, fh = s.frameHeight ? s.frameHeight : s.height;
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, s.width, s.height, screen ? screen->BitsPerPixel : 8, 0, screen);
  if (s.transparent >= 0) {
    const GifByteType gce[4] = {1, 0, 0, static_cast<GifByteType>(s.transparent)};
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, gce);
  }
  EGifPutImageDesc(gif, s.frameLeft, s.frameTop, fw, fh, s.interlaced, frame);
  std::vector<GifPixelType> line(static_cast<size_t>(fw));
  if (s.interlaced) {
    static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = kStart[pass]; y < fh; y += kStep[pass]) {
        std::memcpy(line.data(), s.indices.data() + static_cast<size_t>(y) * fw, static_cast<size_t>(fw));
        EGifPutLine(gif, line.data(), fw);
      }
  } else {
    for (int y = 0; y < fh; ++y) {
      std::memcpy(line.data(), s.indices.data() + static_cast<size_t>(y) * fw, static_cast<size_t>(fw));
      EGifPutLine(gif, line.data(), fw);
    }
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(screen);
  GifFreeMapObject(frame);
  return out;
}

}  // namespace kv::test
