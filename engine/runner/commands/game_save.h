// Saved games: the whole running game as one byte image, written into a
// buffer or a file and read back by a load queued for the start of the
// next step (so that no event runs while the world is replaced).
//
// The image, in typed buffer values (s32, f64 and NUL-terminated strings):
//   header   851, game id, current room, pending room code, transition
//            kind, score, show score, captions changed, score caption,
//            lives, show lives, lives caption, health (f64), show health,
//            health caption, cursor sprite, step counter, draw enabled
//   globals  Variable_SaveGlobals
//   cameras  count, then per camera a presence flag and its record
//            (GameSaveServices; 0 without a camera manager)
//   rooms    RoomTable_Save (slot count, last instance and tile ids, each
//            room's own record)
//   buttons  IO_SaveVirtualButtons (its own 851 marker)
// The image never depends on the alignment of the buffer it is kept in: it
// is built in a byte-aligned buffer and copied in as a block.
//
// A load is all or nothing: every block is read and checked (the rooms are
// built aside) before anything running is replaced, so a wrong marker, a
// cut-short or corrupt image, or one whose pending room or current room
// does not exist leaves the game exactly as it was ("WARNING: Game load
// failed, the data is not a saved game"). A global count that differs from
// the game's is the run-time error "Save game format has changed".
//
// Main thread only.
#pragma once
#include <cstdint>

namespace kv {

class Buffer;
class IBuffer;

constexpr int32_t kGameSaveMarker = 851;
// The first size of the buffer a save is built in (it grows).
constexpr int32_t kGameSaveInitialBytes = 131072;

// The camera manager's block. Null hooks: no cameras (the count 0 is
// written, and an image with cameras cannot be loaded).
struct GameSaveServices {
  // Writes the camera block: the count, then per camera 1 and its record or 0.
  void (*writeCameras)(IBuffer* buffer) = nullptr;
  // Reads the camera block. With `apply` false it only checks the block and
  // moves past it; with `apply` true it replaces the cameras. False for bad
  // data.
  bool (*readCameras)(IBuffer* buffer, bool apply) = nullptr;
};
GameSaveServices& GameSave_Services();

// The image at the buffer's cursor, through typed writes.
void GameSave_Write(IBuffer* buffer);
// Reads an image at the buffer's cursor and, when all of it is good,
// replaces the running game with it. True when the game was replaced.
bool GameSave_Apply(Buffer* buffer);

// The image written as the whole file at the name's save path (crash-safe:
// the old file stays until the new one is complete). False, with a
// "WARNING: Game save failed, ..." line, for a null name or a failed write.
bool GameSave_Save(const char* name);
// The image copied in at the cursor of buffer `index`. False for a missing
// buffer, and (writing nothing) for one that cannot take the whole image.
// In the layer era with the debug byte 0 the debugger tag "Save game".
bool GameSave_SaveBuffer(int index);

// Queues a load of the file (save area first, then beside the program).
// Lines: "WARNING: Game load failed, null filename passed", "WARNING: Game
// load failed, %s not found".
bool GameSave_Load(const char* name);
// Queues a load of a copy of buffer `index` from its cursor (the game may
// change or delete the buffer before the load runs). "WARNING: No buffer
// available for %d" for a missing buffer.
bool GameSave_LoadBuffer(int index);
// While a file load is queued both refuse another load: "WARNING: Load game
// being ignored due to load game already queued"; a queued buffer load is
// replaced by the newer one. A queued load adds the debugger tag "Load game"
// (layer era, debug byte 0).

bool GameSave_LoadPending();
// The frame loop's step start: applies the queued load (once). True when a
// load was applied completely.
bool GameSave_ApplyPendingLoad();
// Drops a queued load (game end, tests).
void GameSave_ClearPendingLoad();

}  // namespace kv
