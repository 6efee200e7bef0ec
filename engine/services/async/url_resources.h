// Sprites and backgrounds loaded from a URL at run time: the slot is made at
// once (its number is valid and the slot holds an empty record), the image
// comes over HTTP, and when the request completes the image-loaded event
// (60) is raised with "filename" (the URL), "id" (the number),
// "http_status" and "status" (-1 when no data arrived, else 0). A 200
// answer with data is decoded into the slot when the slot still holds a
// record.
//
// The registries and the decoders belong to the resource layer, which
// installs UrlResourceHooks; this side owns the requests and the events.
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kv {

enum class ImageKind { Unknown, Jpeg, Gif, Png };

// The kind a block of image data starts as: JPEG FF D8 FF, GIF "GIF8",
// PNG 89 'P' 'N' 'G'.
ImageKind Image_DetectKind(const uint8_t* data, size_t size);

enum SpriteDownloadFlags : uint32_t {
  kSpriteDownloadPrecise = 1,
  kSpriteDownloadRemoveBackground = 2,
  kSpriteDownloadSmooth = 4,
  kSpriteDownloadPreload = 8,
};
struct SpriteDownload {
  int32_t sprite = -1;
  int32_t imageCount = 1;
  int32_t xOrigin = 0;
  int32_t yOrigin = 0;
  uint32_t flags = 0;
};

enum BackgroundDownloadFlags : uint32_t {
  kBackgroundDownloadRemoveBackground = 1,
  kBackgroundDownloadSmooth = 2,
  kBackgroundDownloadPreload = 4,
};
struct BackgroundDownload {
  int32_t background = -1;
  uint32_t flags = 0;
};

struct UrlResourceHooks {
  // Appends an empty sprite slot (named "__newsprite%d", entered in the name
  // map) and returns its number, or -1.
  int32_t (*spriteAppend)() = nullptr;
  // Puts an empty sprite into the slot when it is empty; false when the
  // number lies outside the table.
  bool (*spriteEnsure)(int32_t sprite) = nullptr;
  // True when the slot holds a sprite.
  bool (*spriteExists)(int32_t sprite) = nullptr;
  // Decodes the data into the sprite (keep alpha = not remove background);
  // true on success.
  bool (*spriteDecode)(const SpriteDownload& request, ImageKind kind, const uint8_t* data, size_t size) = nullptr;
  // Sets the sprite's number and name and marks the instances showing it for
  // a bounding-box update.
  void (*spriteFinish)(int32_t sprite) = nullptr;

  int32_t (*backgroundAppend)() = nullptr;
  bool (*backgroundEnsure)(int32_t background) = nullptr;
  bool (*backgroundExists)(int32_t background) = nullptr;
  bool (*backgroundDecode)(const BackgroundDownload& request, ImageKind kind, const uint8_t* data,
                           size_t size) = nullptr;
};
UrlResourceHooks& GetUrlResourceHooks();

// sprite_add / background_add of a URL: a new slot, then the download. The
// new number, or -1 when no slot could be made.
int32_t UrlSprite_Add(const char* url, int32_t imageCount, bool precise, bool removeBackground, bool smooth,
                      bool preload, int32_t xOrigin, int32_t yOrigin);
int32_t UrlBackground_Add(const char* url, bool removeBackground, bool smooth, bool preload);

// sprite_replace / background_replace of a URL: false at once (the image
// arrives later); the download starts when the number lies in the table.
bool UrlSprite_Replace(int32_t sprite, const char* url, int32_t imageCount, bool precise, bool removeBackground,
                       bool smooth, bool preload, int32_t xOrigin, int32_t yOrigin);
bool UrlBackground_Replace(int32_t background, const char* url, bool removeBackground, bool smooth, bool preload);

// The downloads themselves (the id of the request, or -1).
int32_t UrlSprite_StartDownload(const char* url, const SpriteDownload& request);
int32_t UrlBackground_StartDownload(const char* url, const BackgroundDownload& request);

}  // namespace kv
