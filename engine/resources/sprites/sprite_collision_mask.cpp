// Collision masks a script asks for: precise (alpha over a tolerance),
// rectangle, ellipse or diamond, per frame or shared, with the box by mode.
#include <algorithm>
#include <cmath>

#include "engine/graphics/archive_records.h"
#include "engine/resources/sprite_record.h"

namespace kv {
namespace {

bool Counts(uint32_t pixel, int32_t tolerance) { return (pixel & 0xFF000000u) > static_cast<uint32_t>(tolerance); }

void BuildMask(const uint8_t* previous, std::vector<uint8_t>& target, const CBitmap32& bmp, const CSprite& s,
               int kind, int32_t tolerance) {
  const int w = static_cast<int>(s.width), h = static_cast<int>(s.height);
  std::fill(target.begin(), target.end(), 0);
  if (kind == 0) {
    for (int y = 0; y < std::min(h, bmp.GetHeight()); ++y)
      for (int x = 0; x < std::min(w, bmp.GetWidth()); ++x)
        target[static_cast<size_t>(y) * w + x] = Counts(bmp.Pixel(x, y), tolerance) ? 1 : 0;
  } else {
    const int left = s.bboxLeft, top = s.bboxTop, right = s.bboxRight, bottom = s.bboxBottom;
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    const float rx = static_cast<float>(cx - left) + 0.5f, ry = static_cast<float>(cy - top) + 0.5f;
    for (int y = std::max(top, 0); y <= std::min(bottom, h - 1); ++y) {
      for (int x = std::max(left, 0); x <= std::min(right, w - 1); ++x) {
        bool set = kind == 1;
        if (kind == 2 || kind == 3) {
          const float qx = (static_cast<float>(x - cx)) / rx, qy = (static_cast<float>(y - cy)) / ry;
          if (rx > 0 && ry > 0) set = kind == 2 ? qx * qx + qy * qy < 1 : std::fabs(qx) + std::fabs(qy) < 1;
        }
        if (set) target[static_cast<size_t>(y) * w + x] = 1;
      }
    }
  }
  if (previous != nullptr) {
    for (size_t i = 0; i < target.size(); ++i) target[i] |= previous[i];
  }
}

}  // namespace

void CSprite::CreateCollisionMask(bool separate, int mode, int left, int top, int right, int bottom, int kind,
                                  int32_t tolerance) {
  if (spriteType == kSpriteVector) return;
  FreeMasks();
  if (DrawsFromArchive() || frameCount <= 0) return;
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  if (mode == 0) {
    int l = w, t = h, r = -1, b = -1;
    for (size_t f = 0; f < frameBitmaps.size(); ++f) {
      const CBitmap32& bmp = frameBitmaps[f];
      int fl = w, ft = h, fr = -1, fb = -1;
      for (int y = 0; y < std::min(h, bmp.GetHeight()); ++y) {
        for (int x = 0; x < std::min(w, bmp.GetWidth()); ++x) {
          const uint32_t p = bmp.Pixel(x, y);
          if (Counts(p, tolerance)) l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
          if ((p >> 24) != 0) fl = std::min(fl, x), ft = std::min(ft, y), fr = std::max(fr, x), fb = std::max(fb, y);
        }
      }
      // Trimming: the frame's own entry draws only its opaque part.
      if (own != nullptr && f < frames.size() && frames[f] != nullptr) {
        TexturePageEntry& e = *frames[f];
        if (fr < 0) {
          e.targetX = e.targetY = 0, e.targetWidth = e.targetHeight = 1;
        } else {
          e.sourceX = e.targetX = static_cast<uint16_t>(fl);
          e.sourceY = e.targetY = static_cast<uint16_t>(ft);
          e.sourceWidth = e.targetWidth = static_cast<uint16_t>(fr - fl + 1);
          e.sourceHeight = e.targetHeight = static_cast<uint16_t>(fb - ft + 1);
        }
      }
    }
    if (r < 0) l = t = r = b = 0;
    bboxLeft = l, bboxTop = t, bboxRight = r, bboxBottom = b;
  } else if (mode == 1) {
    bboxLeft = 0, bboxTop = 0, bboxRight = w - 1, bboxBottom = h - 1;
  } else if (mode == 2) {
    bboxLeft = std::clamp(left, 0, w - 1), bboxRight = std::clamp(right, 0, w - 1);
    bboxTop = std::clamp(top, 0, h - 1), bboxBottom = std::clamp(bottom, 0, h - 1);
  }
  byteMasks.assign(static_cast<size_t>(frameCount), std::vector<uint8_t>(static_cast<size_t>(w) * h));
  const CBitmap32 none;
  for (size_t f = 0; f < byteMasks.size(); ++f) {
    const CBitmap32& bmp = f < frameBitmaps.size() ? frameBitmaps[f] : none;
    const uint8_t* previous = (!separate && f > 0) ? byteMasks[0].data() : nullptr;
    BuildMask(previous, byteMasks[f], bmp, *this, kind, tolerance);
  }
  separateMasks = true;
  masksReady = true;
}

}  // namespace kv
