#include "engine/services/async/url_resources.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/console.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/services/async/http_request.h"

namespace kv {

namespace {

// The data of a finished download: the bytes that arrived.
const uint8_t* DataOf(const AsyncRequest* r, size_t* size) {
  *size = std::min(static_cast<size_t>(std::max<int64_t>(r->Received(), 0)), r->buffer.size());
  return r->buffer.data();
}

int32_t ImageLoadedMap(const AsyncRequest* r, int32_t number, size_t size) {
  return DsMap_CreateFromPairs({
      {"filename", 0.0, r->Name() != nullptr ? r->Name() : ""},
      {"id", static_cast<double>(number), nullptr},
      {"http_status", static_cast<double>(r->status.load()), nullptr},
      {"status", size == 0 ? -1.0 : 0.0, nullptr},
  });
}

int SpriteDownloadDone(AsyncRequest* r, void* userData, int32_t* mapOut) {
  const auto& request = *static_cast<const SpriteDownload*>(userData);
  size_t size = 0;
  const uint8_t* data = DataOf(r, &size);
  *mapOut = ImageLoadedMap(r, request.sprite, size);
  const UrlResourceHooks& hooks = GetUrlResourceHooks();
  if (r->status.load() != 200 || size == 0) return kAsyncImageLoaded;
  if (hooks.spriteExists == nullptr || !hooks.spriteExists(request.sprite)) return kAsyncImageLoaded;
  const ImageKind kind = Image_DetectKind(data, size);
  const bool decoded = kind != ImageKind::Unknown && hooks.spriteDecode != nullptr &&
                       hooks.spriteDecode(request, kind, data, size);
  if (!decoded) RuntimeConsole().Output("Failed to decode data in Sprite_Add %s\n", r->Name() ? r->Name() : "");
  if (hooks.spriteFinish != nullptr) hooks.spriteFinish(request.sprite);
  return kAsyncImageLoaded;
}

int BackgroundDownloadDone(AsyncRequest* r, void* userData, int32_t* mapOut) {
  const auto& request = *static_cast<const BackgroundDownload*>(userData);
  size_t size = 0;
  const uint8_t* data = DataOf(r, &size);
  *mapOut = ImageLoadedMap(r, request.background, size);
  const UrlResourceHooks& hooks = GetUrlResourceHooks();
  if (r->status.load() != 200 || size == 0) return kAsyncImageLoaded;
  if (hooks.backgroundExists == nullptr || !hooks.backgroundExists(request.background)) {
    return kAsyncImageLoaded;
  }
  const ImageKind kind = Image_DetectKind(data, size);
  const bool decoded = kind != ImageKind::Unknown && hooks.backgroundDecode != nullptr &&
                       hooks.backgroundDecode(request, kind, data, size);
  if (!decoded) RuntimeConsole().Output("Failed to decode background data in %s\n", r->Name() ? r->Name() : "");
  return kAsyncImageLoaded;
}

void FreeSpriteRecord(AsyncRequest* r) {
  delete static_cast<SpriteDownload*>(r->userData);
  r->userData = nullptr;
}

void FreeBackgroundRecord(AsyncRequest* r) {
  delete static_cast<BackgroundDownload*>(r->userData);
  r->userData = nullptr;
}

SpriteDownload MakeSpriteRecord(int32_t sprite, int32_t imageCount, bool precise, bool removeBackground, bool smooth,
                                bool preload, int32_t xOrigin, int32_t yOrigin) {
  SpriteDownload d;
  d.sprite = sprite;
  d.imageCount = imageCount;
  d.xOrigin = xOrigin;
  d.yOrigin = yOrigin;
  d.flags = (precise ? kSpriteDownloadPrecise : 0u) | (removeBackground ? kSpriteDownloadRemoveBackground : 0u) |
            (smooth ? kSpriteDownloadSmooth : 0u) | (preload ? kSpriteDownloadPreload : 0u);
  return d;
}

BackgroundDownload MakeBackgroundRecord(int32_t background, bool removeBackground, bool smooth, bool preload) {
  BackgroundDownload d;
  d.background = background;
  d.flags = (removeBackground ? kBackgroundDownloadRemoveBackground : 0u) |
            (smooth ? kBackgroundDownloadSmooth : 0u) | (preload ? kBackgroundDownloadPreload : 0u);
  return d;
}

}  // namespace

ImageKind Image_DetectKind(const uint8_t* d, size_t n) {
  if (d == nullptr) return ImageKind::Unknown;
  if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return ImageKind::Jpeg;
  if (n >= 4 && std::memcmp(d, "GIF8", 4) == 0) return ImageKind::Gif;
  if (n >= 4 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G') return ImageKind::Png;
  return ImageKind::Unknown;
}

UrlResourceHooks& GetUrlResourceHooks() {
  static UrlResourceHooks hooks;
  return hooks;
}

int32_t UrlSprite_StartDownload(const char* url, const SpriteDownload& request) {
  HttpUsedFlag() = true;
  auto* record = new SpriteDownload(request);
  const int32_t id = HttpRequest_Start(url, &SpriteDownloadDone, &FreeSpriteRecord, record);
  if (id < 0) delete record;
  return id;
}

int32_t UrlBackground_StartDownload(const char* url, const BackgroundDownload& request) {
  HttpUsedFlag() = true;
  auto* record = new BackgroundDownload(request);
  const int32_t id = HttpRequest_Start(url, &BackgroundDownloadDone, &FreeBackgroundRecord, record);
  if (id < 0) delete record;
  return id;
}

int32_t UrlSprite_Add(const char* url, int32_t imageCount, bool precise, bool removeBackground, bool smooth,
                      bool preload, int32_t xOrigin, int32_t yOrigin) {
  const UrlResourceHooks& hooks = GetUrlResourceHooks();
  if (url == nullptr || hooks.spriteAppend == nullptr) return -1;
  const int32_t sprite = hooks.spriteAppend();
  if (sprite < 0) return -1;
  UrlSprite_StartDownload(
      url, MakeSpriteRecord(sprite, imageCount, precise, removeBackground, smooth, preload, xOrigin, yOrigin));
  return sprite;
}

bool UrlSprite_Replace(int32_t sprite, const char* url, int32_t imageCount, bool precise, bool removeBackground,
                       bool smooth, bool preload, int32_t xOrigin, int32_t yOrigin) {
  const UrlResourceHooks& hooks = GetUrlResourceHooks();
  if (url == nullptr || hooks.spriteEnsure == nullptr || !hooks.spriteEnsure(sprite)) return false;
  UrlSprite_StartDownload(
      url, MakeSpriteRecord(sprite, imageCount, precise, removeBackground, smooth, preload, xOrigin, yOrigin));
  return false;
}

int32_t UrlBackground_Add(const char* url, bool removeBackground, bool smooth, bool preload) {
  const UrlResourceHooks& hooks = GetUrlResourceHooks();
  if (url == nullptr || hooks.backgroundAppend == nullptr) return -1;
  const int32_t background = hooks.backgroundAppend();
  if (background < 0) return -1;
  UrlBackground_StartDownload(url, MakeBackgroundRecord(background, removeBackground, smooth, preload));
  return background;
}

bool UrlBackground_Replace(int32_t background, const char* url, bool removeBackground, bool smooth, bool preload) {
  const UrlResourceHooks& hooks = GetUrlResourceHooks();
  if (url == nullptr || hooks.backgroundEnsure == nullptr || !hooks.backgroundEnsure(background)) return false;
  UrlBackground_StartDownload(url, MakeBackgroundRecord(background, removeBackground, smooth, preload));
  return false;
}

}  // namespace kv
