// Legacy tiles of a live room: rectangles cut from a background, each at a
// position and a depth, kept in one array that the drawing merges with the
// instances by depth. Tile ids come from the game-wide last tile id (the
// room registry's counter); tiles made from definition records keep their
// record's id. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

struct RoomTileRecord;

struct RoomTile {
  float x = 0, y = 0;
  int32_t background = -1;
  int32_t left = 0, top = 0, width = 0, height = 0;
  float depth = 0;
  int32_t id = 0;
  float xscale = 1, yscale = 1;
  uint32_t blend = 0xFFFFFF;  // 0xBBGGRR
  float alpha = 1;
  bool visible = true;
};

// The half-open rectangle a tile covers, from min(x, x + width * xscale)
// (included) to max(...) (excluded), likewise vertically; negative scales
// flip it.
bool Tile_Contains(const RoomTile& tile, float px, float py);
// A live tile from a definition record: blend the colour's low 24 bits,
// alpha its high byte / 255, visible.
RoomTile Tile_FromRecord(const RoomTileRecord& record);

// A tile "of a depth" matches that depth exactly (single precision).
class RoomTileArray {
 public:
  int Count() const { return static_cast<int>(tiles_.size()); }
  int Capacity() const { return capacity_; }
  RoomTile* At(int index) { return InRange(index) ? &tiles_[static_cast<size_t>(index)] : nullptr; }
  const RoomTile* At(int index) const { return InRange(index) ? &tiles_[static_cast<size_t>(index)] : nullptr; }
  int LastTileIndex() const { return lastIndex_; }

  // The index of the tile with that id, or -1: the last found index first,
  // else a search from the start (a hit becomes the last index).
  int FindTileIndex(int32_t id);
  // Appends a copy with id = last tile id + 1 (which becomes the last tile
  // id); a full array grows to count + 10. Returns the new index (also the
  // last index).
  int AppendTile(const RoomTile& tile);
  // Appends a copy keeping its id (tiles from definitions and saves).
  int AppendTileKeepingId(const RoomTile& tile);
  // Later tiles move down; out-of-range indexes are ignored; the array is
  // freed (capacity 0) when the last tile goes.
  void DeleteTileAt(int index);
  void DeleteTileLayer(float depth);
  void DeleteTileLayerAt(float depth, float x, float y);
  // Among the tiles of the depth containing the point, the one whose centre
  // is nearest (squared distance in single precision; the earlier on a
  // tie); -1 when none.
  int FindTileAt(float depth, float x, float y) const;
  void HideTileLayer(float depth);
  void ShowTileLayer(float depth);
  void ShiftTileLayer(float depth, float dx, float dy);
  // New depth for every tile of the depth; the order is left as it is.
  void SetTileLayerDepth(float depth, float newDepth);
  // Greatest depth first, equal depths in their present order; nothing is
  // moved when the array is already in that order.
  void SortTilesByDepth();
  // Replaces the array by exactly these tiles (capacity = count).
  void Assign(std::vector<RoomTile> tiles);
  // Frees the array; the last index becomes -1.
  void Reset();

 private:
  bool InRange(int index) const { return index >= 0 && index < Count(); }
  template <typename Pred>
  void RemoveIf(Pred pred);
  std::vector<RoomTile> tiles_;
  int capacity_ = 0;
  int lastIndex_ = -1;
};

}  // namespace kv
