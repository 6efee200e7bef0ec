// The records of room layers: a layer (RoomLayer), the element head every
// element kind shares (LayerElement) and the kind records, and the room's
// layer list with its three id maps (RoomLayerList, a member of CRoom).
//
// A room keeps its layers in ascending depth (equal depths in insertion
// order); it is drawn from the back, so the deepest layer comes first. A
// layer's elements are linked front to back; new elements go to the front,
// except that elements of deactivated instances stay at the back.
// Records come from per-kind pools (layer_pools.h). Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/int_hash_map.h"

namespace kv {

class CInstance;
struct RoomLayer;

enum LayerElementKind : int32_t {
  kLayerElementBackground = 1,
  kLayerElementInstance = 2,
  kLayerElementLegacyTiles = 3,  // old-style tile sets: no builder here makes them
  kLayerElementSprite = 4,
  kLayerElementTilemap = 5,
  kLayerElementParticleSystem = 6,
  kLayerElementTile = 7,
};

// The data of a background element. Blend is in the game's colour order
// (red in the low byte) with the alpha byte kept apart in `alpha`.
struct LayerBackground {
  bool visible = true;
  bool foreground = false;
  int32_t sprite = -1;
  bool htiled = false, vtiled = false;
  float xscale = 1, yscale = 1;
  bool stretch = false;
  uint32_t blend = 0xFFFFFFFF;
  float alpha = 1;
  float imageIndex = 0, imageSpeed = 1;
  int32_t speedType = 0;  // 1: frames per game frame, else frames per second
};

// The head every element kind starts with.
struct LayerElement {
  explicit LayerElement(int32_t k) : kind(k) {}
  int32_t kind;
  int32_t id = -1;            // unique among all rooms; -1 while pooled
  bool runtimeReady = false;  // prepared for the room it is in
  std::string name;           // archive backgrounds and tile maps: the layer's name; archive sprites: their own
  RoomLayer* layer = nullptr;
  LayerElement* next = nullptr;
  LayerElement* prev = nullptr;
};

struct BackgroundElement : LayerElement {
  BackgroundElement() : LayerElement(kLayerElementBackground) {}
  LayerBackground data;
};

struct InstanceElement : LayerElement {
  InstanceElement() : LayerElement(kLayerElementInstance) {}
  int32_t instanceId = -1;
  CInstance* instance = nullptr;  // bound while the room runs
};

struct SpriteElement : LayerElement {
  SpriteElement() : LayerElement(kLayerElementSprite) {}
  int32_t sprite = -1;
  float imageIndex = 0, imageSpeed = 1;
  int32_t speedType = 0;  // 1: frames per game frame, else frames per second
  float xscale = 1, yscale = 1, angle = 0;
  uint32_t blend = 0xFFFFFFFF;  // game order, red in the low byte
  float alpha = 1;
  float x = 0, y = 0;
};

// Cell bits of a tile map.
constexpr uint32_t kTileIndexMask = 0x7FFFF;
constexpr uint32_t kTileMirror = 0x10000000;
constexpr uint32_t kTileFlip = 0x20000000;
constexpr uint32_t kTileRotate = 0x40000000;
constexpr uint32_t kTileDefaultMask = 0x7FFFFFFF;

struct TilemapElement : LayerElement {
  TilemapElement() : LayerElement(kLayerElementTilemap) {}
  int32_t tileSet = -1;  // a background with a tile set
  float x = 0, y = 0;
  int32_t width = 0, height = 0;  // in cells
  float frame = 0;                // animation position
  std::vector<uint32_t> cells;    // width x height, row by row; empty: none
  uint32_t mask = kTileDefaultMask;
  bool HasCells() const { return !cells.empty(); }
};

struct ParticleSystemElement : LayerElement {
  ParticleSystemElement() : LayerElement(kLayerElementParticleSystem) {}
  int32_t system = -1;
};

struct TileElement : LayerElement {
  TileElement() : LayerElement(kLayerElementTile) {}
  bool visible = false;
  int32_t sprite = -1;
  float x = 0, y = 0;
  int32_t width = 0, height = 0;
  float xscale = 1, yscale = 1, angle = 0;
  uint32_t blend = 0xFFFFFFFF;  // red in bits 16-23, the reverse of the game's order
  float alpha = 1;
  int32_t sourceLeft = 0, sourceTop = 0;
};

struct RoomLayer {
  int32_t id = -1;  // unique among all rooms; -1 while pooled
  int32_t depth = 0;
  float x = 0, y = 0;
  float hspeed = 0, vspeed = 0;
  bool visible = true;
  bool deleting = false;  // refuses re-entry while the layer is deleted
  bool dynamic = false;   // made by the engine for a depth
  bool named = false;     // a nameless layer never matches a name
  std::string name;
  int32_t beginScript = -1, endScript = -1;
  int32_t shader = -1;
  LayerElement* first = nullptr;
  LayerElement* last = nullptr;
  int32_t count = 0;
  RoomLayer* next = nullptr;
  RoomLayer* prev = nullptr;
};

// A room's layers in ascending depth, with the maps from layer id, element
// id and instance id, and the element last found by id.
struct RoomLayerList {
  static constexpr int kMapCapacityLog2 = 7;  // 128 slots
  RoomLayer* first = nullptr;
  RoomLayer* last = nullptr;
  int32_t count = 0;
  IntHashMap<RoomLayer*> byId{kMapCapacityLog2};
  IntHashMap<LayerElement*> elements{kMapCapacityLog2};
  IntHashMap<InstanceElement*> instanceElements{kMapCapacityLog2};
  LayerElement* lastFound = nullptr;
  bool Empty() const { return first == nullptr; }
};

}  // namespace kv
