// Legacy tile arrays.
#include "engine/world/room_tiles.h"

#include <algorithm>

#include "engine/world/room_record.h"

namespace kv {

bool Tile_Contains(const RoomTile& t, float px, float py) {
  const float x2 = t.x + static_cast<float>(t.width) * t.xscale;
  const float y2 = t.y + static_cast<float>(t.height) * t.yscale;
  const float left = std::min(t.x, x2), right = std::max(t.x, x2);
  const float top = std::min(t.y, y2), bottom = std::max(t.y, y2);
  return px >= left && px < right && py >= top && py < bottom;
}

RoomTile Tile_FromRecord(const RoomTileRecord& r) {
  RoomTile t;
  t.x = static_cast<float>(r.x);
  t.y = static_cast<float>(r.y);
  t.background = r.background;
  t.left = r.sourceX;
  t.top = r.sourceY;
  t.width = r.width;
  t.height = r.height;
  t.depth = static_cast<float>(r.depth);
  t.id = static_cast<int32_t>(r.id);
  t.xscale = r.xscale;
  t.yscale = r.yscale;
  t.blend = r.colour & 0xFFFFFFu;
  t.alpha = static_cast<float>(r.colour >> 24) / 255.0f;
  t.visible = true;
  return t;
}

int RoomTileArray::FindTileIndex(int32_t id) {
  if (InRange(lastIndex_) && tiles_[static_cast<size_t>(lastIndex_)].id == id) return lastIndex_;
  for (int i = 0; i < Count(); ++i) {
    if (tiles_[static_cast<size_t>(i)].id == id) {
      lastIndex_ = i;
      return i;
    }
  }
  return -1;
}

int RoomTileArray::AppendTileKeepingId(const RoomTile& tile) {
  if (Count() >= capacity_) {
    capacity_ = Count() + 10;
    tiles_.reserve(static_cast<size_t>(capacity_));
  }
  tiles_.push_back(tile);
  lastIndex_ = Count() - 1;
  return lastIndex_;
}

int RoomTileArray::AppendTile(const RoomTile& tile) {
  RoomTile copy = tile;
  const uint32_t id = Room_LastTileId() + 1;
  Room_SetLastTileId(id);
  copy.id = static_cast<int32_t>(id);
  return AppendTileKeepingId(copy);
}

void RoomTileArray::DeleteTileAt(int index) {
  if (!InRange(index)) return;
  tiles_.erase(tiles_.begin() + index);
  if (tiles_.empty()) Reset();
}

template <typename Pred>
void RoomTileArray::RemoveIf(Pred pred) {
  tiles_.erase(std::remove_if(tiles_.begin(), tiles_.end(), pred), tiles_.end());
  if (tiles_.empty()) Reset();
}

void RoomTileArray::DeleteTileLayer(float depth) {
  RemoveIf([depth](const RoomTile& t) { return t.depth == depth; });
}

void RoomTileArray::DeleteTileLayerAt(float depth, float x, float y) {
  RemoveIf([=](const RoomTile& t) { return t.depth == depth && Tile_Contains(t, x, y); });
}

int RoomTileArray::FindTileAt(float depth, float x, float y) const {
  int best = -1;
  float bestDistance = 0;
  for (int i = 0; i < Count(); ++i) {
    const RoomTile& t = tiles_[static_cast<size_t>(i)];
    if (t.depth != depth || !Tile_Contains(t, x, y)) continue;
    const float cx = t.x + static_cast<float>(t.width) * t.xscale * 0.5f;
    const float cy = t.y + static_cast<float>(t.height) * t.yscale * 0.5f;
    const float d = (cx - x) * (cx - x) + (cy - y) * (cy - y);
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

void RoomTileArray::HideTileLayer(float depth) {
  for (RoomTile& t : tiles_)
    if (t.depth == depth) t.visible = false;
}

void RoomTileArray::ShowTileLayer(float depth) {
  for (RoomTile& t : tiles_)
    if (t.depth == depth) t.visible = true;
}

void RoomTileArray::ShiftTileLayer(float depth, float dx, float dy) {
  for (RoomTile& t : tiles_) {
    if (t.depth != depth) continue;
    t.x += dx;
    t.y += dy;
  }
}

void RoomTileArray::SetTileLayerDepth(float depth, float newDepth) {
  for (RoomTile& t : tiles_)
    if (t.depth == depth) t.depth = newDepth;
}

void RoomTileArray::SortTilesByDepth() {
  bool ordered = true;
  for (size_t i = 1; i < tiles_.size() && ordered; ++i) ordered = !(tiles_[i].depth > tiles_[i - 1].depth);
  if (ordered) return;
  for (size_t i = 1; i < tiles_.size(); ++i) {
    const RoomTile moving = tiles_[i];
    size_t j = i;
    for (; j > 0 && moving.depth > tiles_[j - 1].depth; --j) tiles_[j] = tiles_[j - 1];
    tiles_[j] = moving;
  }
}

void RoomTileArray::Assign(std::vector<RoomTile> tiles) {
  tiles_ = std::move(tiles);
  if (tiles_.empty()) {
    Reset();
    return;
  }
  tiles_.shrink_to_fit();
  capacity_ = Count();
}

void RoomTileArray::Reset() {
  std::vector<RoomTile>().swap(tiles_);
  capacity_ = 0;
  lastIndex_ = -1;
}

}  // namespace kv
