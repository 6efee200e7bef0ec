// The layer records of a ROOM record as the archive reader hands them to
// Room_BuildLayersFromArchive: values as stored (colours 0xAARRGGBB,
// positions as integers where the archive has them), read and
// range-checked by the reader.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

struct LayerBackgroundRecord {
  bool visible = false, foreground = false;
  int32_t sprite = -1;
  bool htiled = false, vtiled = false, stretch = false;
  uint32_t colour = 0xFFFFFFFF;  // 0xAARRGGBB
  float imageIndex = 0, imageSpeed = 0;
  int32_t speedType = 0;
};

struct LayerTileRecord {
  int32_t x = 0, y = 0;
  int32_t sprite = -1;
  int32_t sourceLeft = 0, sourceTop = 0, width = 0, height = 0;
  float xscale = 1, yscale = 1;
  uint32_t colour = 0xFFFFFFFF;  // low 24 bits the blend (red in bits 16-23), top byte the alpha
};

struct LayerSpriteRecord {
  std::string name;
  int32_t sprite = -1;
  int32_t x = 0, y = 0;
  float xscale = 1, yscale = 1;
  uint32_t colour = 0xFFFFFFFF;  // low 24 bits the blend, top byte the alpha
  float imageSpeed = 0;
  int32_t speedType = 0;
  float imageIndex = 0, angle = 0;
};

struct RoomLayerRecord {
  enum Kind : int32_t { kBackground = 1, kInstances = 2, kAssets = 3, kTilemap = 4 };
  std::string name;
  bool named = false;  // the record's name offset is not 0
  int32_t id = 0;
  int32_t kind = 0;    // any other value: a layer with no elements
  int32_t depth = 0;
  float x = 0, y = 0, hspeed = 0, vspeed = 0;
  bool visible = true;
  LayerBackgroundRecord background;         // kind 1
  std::vector<int32_t> instanceIds;         // kind 2
  std::vector<LayerTileRecord> tiles;       // kind 3
  std::vector<LayerSpriteRecord> sprites;   // kind 3
  int32_t tileSet = -1;                     // kind 4
  uint32_t width = 0, height = 0;           // kind 4, in cells
  std::vector<uint32_t> cells;              // kind 4: width x height, row by row
};

}  // namespace kv
