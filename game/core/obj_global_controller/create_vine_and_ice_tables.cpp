// The vine and ice tables of both snapshot slots, each seeded with one
// empty row, so that every table is a two-dimensional array before the
// first snapshot fills it.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/create_stages.h"
#include "game/core/snapshot/snapshot_slot.h"

namespace kv::game::controller {

using snapshot::SnapshotSlot;

Flow StageVineAndIceTables(Ctx& c, CreateLocals&) {
  snapshot::WriteEmptyIceRow(c[snapshot::IceTable(SnapshotSlot::kCheckpoint)], 0);
  snapshot::WriteEmptyIceRow(c[snapshot::IceTable(SnapshotSlot::kQuicksave)], 0);
  snapshot::WriteEmptyVineRow(c[snapshot::VineTable(SnapshotSlot::kCheckpoint)], 0);
  snapshot::WriteEmptyVineRow(c[snapshot::VineTable(SnapshotSlot::kQuicksave)], 0);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
