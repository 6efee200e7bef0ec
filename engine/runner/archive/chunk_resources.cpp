// SPRT, BGND, FONT, PATH, SCPT, GLOB and TMLN readers.
#include <algorithm>
#include <climits>
#include <string>

#include "engine/graphics/archive_records.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/font_registry.h"
#include "engine/resources/sprite_registry.h"
#include "engine/resources/vector/vector_sprite.h"
#include "engine/runner/archive/chunk_readers.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/world/path_registry.h"
#include "engine/world/script_registry.h"
#include "engine/world/timeline_registry.h"

namespace kv {

namespace {

// A sprite side beyond what a texture-page entry's 16-bit fields can hold is
// no sprite of an archive (masks made later are sized from it).
constexpr uint32_t kMaxSpriteSide = 65536;

// Frame offsets, mask count and masks of the plain form, from `at`.
void ReadFramesAndMasks(const ArchiveBytes& a, CSprite& s, uint64_t at, uint32_t frameCount) {
  a.NeedArray(at, frameCount, 4, "sprite frame offsets");
  s.frameCount = static_cast<int32_t>(frameCount);
  s.frames.resize(frameCount);
  for (uint32_t f = 0; f < frameCount; ++f) {
    s.frames[f] = Archive_PageEntry(a, a.U32(at + 4ull * f, "sprite frame offset"), "sprite frame page entry");
  }
  at += 4ull * frameCount;
  s.maskCount = a.U32(at, "sprite mask count");
  at += 4;
  const uint64_t maskBytes = static_cast<uint64_t>(s.MaskRowBytes()) * s.height;
  if (s.maskCount > 0 && maskBytes > 0) {
    if (maskBytes > a.size() || s.maskCount > a.size() / maskBytes) {
      a.Fail(at, "sprite masks (" + std::to_string(s.maskCount) + " of " + std::to_string(maskBytes) +
                     " bytes) do not fit in the archive");
    }
    s.masks = a.Span(at, maskBytes * s.maskCount, "sprite masks");
  } else {
    s.masks = s.maskCount > 0 ? a.base() + at : nullptr;  // zero-sized masks
  }
}

void ReadSprite(const ArchiveBytes& a, uint64_t chunkEnd, CSprite& s, uint32_t at, bool layerEra) {
  a.Need(at, 60, "sprite record");
  s.Reset();
  s.width = a.U32Within(at + 4ull, 0, kMaxSpriteSide, "sprite width");
  s.height = a.U32Within(at + 8ull, 0, kMaxSpriteSide, "sprite height");
  s.bboxLeft = a.I32(at + 12ull, "sprite bbox");
  s.bboxRight = a.I32(at + 16ull, "sprite bbox");
  s.bboxBottom = a.I32(at + 20ull, "sprite bbox");
  s.bboxTop = a.I32(at + 24ull, "sprite bbox");
  s.transparent = a.U32(at + 28ull, "sprite flag") != 0;
  s.smooth = a.U32(at + 32ull, "sprite flag") != 0;
  s.preload = a.U32(at + 36ull, "sprite flag") != 0;
  s.bboxMode = a.U32(at + 40ull, "sprite bbox mode");
  s.precise = a.U32(at + 44ull, "sprite collision kind") == 1;
  s.xOrigin = a.I32(at + 48ull, "sprite origin");
  s.yOrigin = a.I32(at + 52ull, "sprite origin");
  const int32_t n = a.I32(at + 56ull, "sprite frame count");
  if (n >= 0) {
    ReadFramesAndMasks(a, s, at + 60ull, static_cast<uint32_t>(n));
    s.ComputeBoundingRadius();
    return;
  }
  if (n != -1) a.Fail(at + 56ull, "sprite frame count " + std::to_string(n) + " is negative");
  uint64_t p = at + 64ull;
  s.spriteType = static_cast<int>(a.U32(p, "sprite type"));
  p += 4;
  if (layerEra) {
    s.playbackSpeed = a.F32(p, "sprite playback speed");
    s.playbackSpeedType = a.U32(p + 4, "sprite playback speed type");
    p += 8;
  }
  switch (s.spriteType) {
    case kSpriteBitmap:
      if (layerEra) {
        ReadFramesAndMasks(a, s, p + 4, a.U32(p, "sprite frame count"));
        s.ComputeBoundingRadius();
      } else {
        s.frameCount = 0;
      }
      break;
    case kSpriteVector: {
      s.vectorVersion = a.U32(p, "vector sprite version");
      p += 4;
      if (s.vectorVersion > 7) {
        const uint32_t k = a.U32(p, "vector frame count");
        a.NeedArray(p + 4, k, 4, "vector frame offsets");
        s.frames.resize(k);
        for (uint32_t f = 0; f < k; ++f) {
          s.frames[f] = Archive_PageEntry(a, a.U32(p + 4 + 4ull * f, "vector frame offset"), "vector frame page entry");
        }
        s.frameCount = static_cast<int32_t>(k & 0x7FFFFFFF);
        p += 4 + 4ull * k;
      }
      if (p > chunkEnd) a.Fail(p, "vector sprite data starts past the end of the chunk");
      s.vectorData = a.base() + p;
      s.vectorDataSize = static_cast<size_t>(chunkEnd - p);
      std::string error;
      if (!Sprite_LoadVectorData(&s, s.vectorData, s.vectorDataSize, s.xOrigin, s.yOrigin, false, &error))
        a.Fail(p, error);
      break;
    }
    case kSpriteSkeleton: {
      const uint32_t descLength = a.U32(p + 4, "skeleton description length");
      const uint32_t atlasLength = a.U32(p + 8, "skeleton atlas length");
      const uint32_t imageLength = a.U32(p + 12, "skeleton image length");
      s.skeletonTextureWidth = a.U32(p + 16, "skeleton texture width");
      s.skeletonTextureHeight = a.U32(p + 20, "skeleton texture height");
      uint64_t q = p + 24;
      a.Charge((static_cast<uint64_t>(descLength) + atlasLength) / 8, q, "skeleton texts");
      const uint8_t* desc = a.Span(q, descLength, "skeleton description");
      s.skeletonDescription.assign(reinterpret_cast<const char*>(desc), descLength);
      q += descLength;
      const uint8_t* atlas = a.Span(q, atlasLength, "skeleton atlas");
      s.skeletonAtlas.assign(reinterpret_cast<const char*>(atlas), atlasLength);
      q += atlasLength;
      s.skeletonImage = a.Span(q, imageLength, "skeleton image");
      s.skeletonImageSize = imageLength;
      Skeleton_Descramble(reinterpret_cast<uint8_t*>(s.skeletonDescription.data()), s.skeletonDescription.size());
      Skeleton_Descramble(reinterpret_cast<uint8_t*>(s.skeletonAtlas.data()), s.skeletonAtlas.size());
      s.frameCount = INT_MAX;
      break;
    }
    default:
      a.Fail(at + 64ull, "unknown sprite type " + std::to_string(s.spriteType));
  }
}

}  // namespace

void Chunk_SPRT(const ArchiveBytes& a, uint32_t data, uint32_t length, bool layerEra) {
  const ArchiveBytes chunk(a.base(), static_cast<size_t>(data) + length);
  const uint32_t n = chunk.ListCount(data, "sprite list");
  Sprite_ResetSlots(static_cast<int>(n));
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = chunk.ListElement(data, i, "sprite offset");
    if (at == 0) continue;
    const char* name = a.Str(at, "sprite name");
    CSprite* s = Sprite_SetSlot(static_cast<int>(i), name);
    ReadSprite(a, static_cast<uint64_t>(data) + length, *s, at, layerEra);
  }
}

void Chunk_BGND(const ArchiveBytes& a, uint32_t data, uint32_t length, bool layerEra) {
  const ArchiveBytes chunk(a.base(), static_cast<size_t>(data) + length);
  const uint32_t n = chunk.ListCount(data, "background list");
  Background_ResetSlots(static_cast<int>(n));
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = chunk.ListElement(data, i, "background offset");
    if (at == 0) continue;
    a.Need(at, 20, "background record");
    CBackground* b = Background_SetSlot(static_cast<int>(i), a.Str(at, "background name"));
    b->transparent = a.U32(at + 4ull, "background flag") != 0;
    b->smooth = a.U32(at + 8ull, "background flag") != 0;
    b->preload = a.U32(at + 12ull, "background flag") != 0;
    b->page = Archive_PageEntry(a, a.U32(at + 16ull, "background page offset"), "background page entry");
    if (b->page != nullptr) {
      b->width = static_cast<int16_t>(b->page->boundingWidth);
      b->height = static_cast<int16_t>(b->page->boundingHeight);
    }
    if (!layerEra) continue;
    b->tileSetVersion = a.U32(at + 20ull, "background tile-set version");
    if (b->tileSetVersion < 2) continue;
    b->hasTileSet = true;
    b->tileWidth = a.U32(at + 24ull, "tile width");
    b->tileHeight = a.U32(at + 28ull, "tile height");
    b->borderX = a.U32(at + 32ull, "tile border");
    b->borderY = a.U32(at + 36ull, "tile border");
    b->columns = a.U32(at + 40ull, "tile columns");
    b->framesPerTile = a.U32(at + 44ull, "frames per tile");
    b->tileCount = a.U32(at + 48ull, "tile count");
    b->frameDuration = a.U64(at + 56ull, "tile frame duration");
    const uint64_t frames = static_cast<uint64_t>(b->tileCount) * b->framesPerTile;
    a.NeedArray(at + 64ull, frames, 4, "tile frame table");
    b->frameTable = reinterpret_cast<const uint32_t*>(a.base() + at + 64);
  }
}

void Chunk_FONT(const ArchiveBytes& a, uint32_t data, uint32_t length) {
  const ArchiveBytes chunk(a.base(), static_cast<size_t>(data) + length);
  const uint32_t n = chunk.ListCount(data, "font list");
  Font_ResetSlots(static_cast<int>(n));
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = chunk.ListElement(data, i, "font offset");
    if (at == 0) continue;
    a.Need(at, 44, "font record");
    CFontKV* f = Font_SetSlot(static_cast<int>(i), a.Str(at, "font name"));
    f->face = a.StrOrEmpty(at + 4ull, "font face");
    f->size = a.U32(at + 8ull, "font size");
    f->bold = a.U32(at + 12ull, "font bold") != 0;
    f->italic = a.U32(at + 16ull, "font italic") != 0;
    const uint32_t packed = a.U32(at + 20ull, "font character range");
    f->first = packed & 0xFFFF;
    if (((packed >> 16) & 0xFF) != 0) f->charset = (packed >> 16) & 0xFF;
    if ((packed >> 24) != 0) f->antialias = static_cast<int>(packed >> 24) - 1;
    f->last = a.U32(at + 24ull, "font last character");
    f->page = Archive_PageEntry(a, a.U32(at + 28ull, "font page offset"), "font page entry");
    if (f->page != nullptr) {
      f->textureWidth = f->page->sourceWidth;
      f->textureHeight = f->page->sourceHeight;
    }
    f->xscale = a.F32(at + 32ull, "font x scale");
    f->yscale = a.F32(at + 36ull, "font y scale");
    const uint32_t g = a.U32(at + 40ull, "font glyph count");
    a.NeedArray(at + 44ull, g, 4, "font glyph offsets");
    f->glyphs.resize(g);
    for (uint32_t k = 0; k < g; ++k) {
      const uint32_t ga = a.U32(at + 44ull + 4ull * k, "glyph offset");
      a.Need(ga, 16, "glyph record");
      FontGlyph& glyph = f->glyphs[k];
      glyph.character = a.U16(ga, "glyph");
      glyph.x = a.U16(ga + 2ull, "glyph");
      glyph.y = a.U16(ga + 4ull, "glyph");
      glyph.width = a.U16(ga + 6ull, "glyph");
      glyph.height = a.U16(ga + 8ull, "glyph");
      glyph.shift = a.I16(ga + 10ull, "glyph");
      glyph.offset = a.I16(ga + 12ull, "glyph");
      const uint16_t pairs = a.U16(ga + 14ull, "glyph kerning count");
      a.NeedArray(ga + 16ull, pairs, 4, "glyph kerning pairs");
      glyph.kerning.resize(pairs);
      for (uint16_t p = 0; p < pairs; ++p) {
        glyph.kerning[p] = {a.I16(ga + 16ull + 4ull * p, "kerning"), a.I16(ga + 18ull + 4ull * p, "kerning")};
      }
      if (glyph.height > f->height) f->height = glyph.height;
    }
  }
}

void Chunk_PATH(const ArchiveBytes& a, uint32_t data, uint32_t length) {
  const ArchiveBytes chunk(a.base(), static_cast<size_t>(data) + length);
  const uint32_t n = chunk.ListCount(data, "path list");
  Path_ResetSlots(static_cast<int>(n));
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = chunk.ListElement(data, i, "path offset");
    if (at == 0) continue;
    a.Need(at, 20, "path record");
    CPath* path = Path_SetSlot(static_cast<int>(i), a.Str(at, "path name"));
    const uint32_t p = a.U32(at + 16ull, "path point count");
    a.NeedArray(at + 20ull, p, 12, "path points");
    const uint32_t kind = a.U32(at + 4ull, "path kind");
    const uint32_t precision = a.U32(at + 12ull, "path precision");
    if (kind == 1) a.Charge(static_cast<uint64_t>(p) << std::clamp(precision, 1u, 8u), at + 16ull, "smooth path curve");
    std::vector<PathControlPoint> points(p);
    for (uint32_t k = 0; k < p; ++k) {
      const uint64_t pa = at + 20ull + 12ull * k;
      points[k] = {a.F32(pa, "path point"), a.F32(pa + 4, "path point"), a.F32(pa + 8, "path point")};
    }
    path->SetPoints(static_cast<int>(kind), a.U32(at + 8ull, "path closed") != 0, static_cast<int>(precision),
                    std::move(points));
  }
}

void Chunk_SCPT(const ArchiveBytes& a, uint32_t data, uint32_t length, bool codeAvailable) {
  const ArchiveBytes chunk(a.base(), static_cast<size_t>(data) + length);
  const uint32_t n = chunk.ListCount(data, "script list");
  Script_ResetSlots(static_cast<int>(n));
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = chunk.ListElement(data, i, "script offset");
    if (at == 0) continue;
    CScript* s = Script_SetSlot(static_cast<int>(i), a.Str(at, "script name"));
    if (codeAvailable) {
      s->codeIndex = a.I32(at + 4ull, "script code number");
    } else {
      s->source = a.StrOrEmpty(at + 4ull, "script source");
    }
  }
}

void Chunk_GLOB(const ArchiveBytes& a, uint32_t data, uint32_t length) {
  const ArchiveBytes chunk(a.base(), static_cast<size_t>(data) + length);
  const uint32_t n = chunk.U32(data, "global code count");
  chunk.NeedArray(data + 4ull, n, 4, "global code numbers");
  LoaderState& L = Loader();
  L.globCount = n;
  L.globOffset = data + 4;
  std::vector<int> codes(n);
  for (uint32_t i = 0; i < n; ++i) codes[i] = chunk.I32(data + 4ull + 4ull * i, "global code number");
  Script_SetGlobalInitCodes(std::move(codes));
}

void Chunk_TMLN(const ArchiveBytes& a, uint32_t data, uint32_t length) {
  const ArchiveBytes chunk(a.base(), static_cast<size_t>(data) + length);
  const uint32_t n = chunk.ListCount(data, "time-line list");
  TimeLine_ResetSlots(static_cast<int>(n));
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = chunk.ListElement(data, i, "time-line offset");
    if (at == 0) continue;
    CTimeLine* t = TimeLine_SetSlot(static_cast<int>(i), a.Str(at, "time-line name"));
    const uint32_t k = a.U32(at + 4ull, "moment count");
    a.NeedArray(at + 8ull, k, 8, "moments");
    t->moments.reserve(k);
    for (uint32_t m = 0; m < k; ++m) {
      const uint64_t ma = at + 8ull + 8ull * m;
      const int step = a.I32(ma, "moment step");
      const uint32_t event = a.U32(ma + 4, "moment event offset");
      t->AddEventMoment(step, event != 0 ? Archive_FirstActionCode(a, event) : -1);
    }
  }
}

}  // namespace kv
