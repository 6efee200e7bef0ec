// The level's two in-memory snapshots, the checkpoint slot and the
// quicksave slot: which one a snapshot or restart call names, and the vine
// and ice tables each slot keeps on the global controller.
//
// Every value a snapshot keeps has a checkpoint copy (named with save_) and
// a quicksave copy (named with quicksave_). The vine and ice tables are
// two-dimensional arrays of the controller, one row per recorded instance:
// `vineArray` / `iceArray` for the checkpoint slot, `vineArray_quicksave` /
// `iceArray_quicksave` for the quicksave slot.
#pragma once
#include "game/core/api/api.h"

namespace kv::game::snapshot {

enum class SnapshotSlot { kCheckpoint, kQuicksave };

// The slot a call of the snapshot or restart scripts names: no argument, or
// a first argument that is a number equal to 1, is the checkpoint slot; any
// other first argument (the callers pass 0) the quicksave slot.
inline SnapshotSlot SnapshotSlotOf(const Args& args) {
  if (args.count() == 0 || args[0] == 1) return SnapshotSlot::kCheckpoint;
  return SnapshotSlot::kQuicksave;
}

// Vine rows: the instance id, x, y, checkpointed, quicksaved, sideVine,
// image_xscale, wasVine, originWasGrass, sprite_index, image_index.
inline constexpr int kVineColumns = 11;
inline constexpr int kVineScaleColumn = 6;
// Ice rows: the instance id, x, y, checkpointed, quicksaved, temperature,
// melt, naturallyMelt, drawX, drawY, transX, transY, scaleDir.
inline constexpr int kIceColumns = 13;

inline VarSlot VineTable(SnapshotSlot slot) {
  return slot == SnapshotSlot::kCheckpoint ? v::vineArray : v::vineArray_quicksave;
}
inline VarSlot IceTable(SnapshotSlot slot) {
  return slot == SnapshotSlot::kCheckpoint ? v::iceArray : v::iceArray_quicksave;
}

// The empty row, which stands for no instance (a restart skips it on its
// instance column): noone, then -1 in every column but the vine's x-scale,
// which is 0. Written column by column from the first.
inline void WriteEmptyVineRow(const Ref& table, int row) {
  table.at(row, 0) = k::noone;
  for (int column = 1; column < kVineColumns; ++column) table.at(row, column) = column == kVineScaleColumn ? 0 : -1;
}
inline void WriteEmptyIceRow(const Ref& table, int row) {
  table.at(row, 0) = k::noone;
  for (int column = 1; column < kIceColumns; ++column) table.at(row, column) = -1;
}

}  // namespace kv::game::snapshot
