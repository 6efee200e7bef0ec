// Compares a drawn frame with its golden PNG kept beside the test. With
// KV_UPDATE_GOLDEN=1 in the environment the frame is written as the new
// golden instead. A frame that differs (any channel of any pixel by more
// than the tolerance) is written as <name>_actual.png in the working
// directory for a look.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/graphics/gr_image_decode.h"

namespace kv::test {

// `relative`: the golden's path from the source root.
inline ::testing::AssertionResult FrameMatchesGolden(const std::vector<uint32_t>& px, int width, int height,
                                                     const std::string& relative, int tolerance) {
  const char* root = std::getenv("KV_SOURCE_DIR");
  if (root == nullptr) return ::testing::AssertionFailure() << "KV_SOURCE_DIR is not set";
  const std::string path = std::string(root) + "/" + relative;
  const char* update = std::getenv("KV_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    if (!GR_WritePngFile(path.c_str(), px.data(), width, height, 9)) {
      return ::testing::AssertionFailure() << "cannot write " << path;
    }
    return ::testing::AssertionSuccess() << "golden written";
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  DecodedImage golden;
  if (bytes.empty() || !GR_DecodePng(bytes.data(), bytes.size(), false, &golden)) {
    return ::testing::AssertionFailure() << "no golden at " << path;
  }
  if (golden.width != width || golden.height != height || px.size() != golden.pixels.size()) {
    return ::testing::AssertionFailure() << "golden is " << golden.width << "x" << golden.height;
  }
  int bad = 0, firstX = -1, firstY = -1;
  for (size_t i = 0; i < px.size(); ++i) {
    for (int s = 0; s < 32; s += 8) {
      const int a = static_cast<int>((px[i] >> s) & 255), b = static_cast<int>((golden.pixels[i] >> s) & 255);
      if (a - b > tolerance || b - a > tolerance) {
        if (bad++ == 0) firstX = static_cast<int>(i % static_cast<size_t>(width)), firstY = static_cast<int>(i / static_cast<size_t>(width));
        break;
      }
    }
  }
  if (bad == 0) return ::testing::AssertionSuccess();
  const std::string name = relative.substr(relative.find_last_of('/') + 1);
  const std::string actual = name.substr(0, name.size() - 4) + "_actual.png";
  GR_WritePngFile(actual.c_str(), px.data(), width, height, 1);
  return ::testing::AssertionFailure() << bad << " pixels differ from " << relative << ", the first at (" << firstX
                                       << ", " << firstY << "); the frame is in " << actual;
}

}  // namespace kv::test
