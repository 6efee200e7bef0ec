// The debugger's value writers: what the remote debugger link sends about
// the running game, written into the link's packet buffer, and the setters
// it uses to change values inside data structures.
//
// Numbers go through the buffer's typed writes (u32 5, s32 6, f32 8, f64 9,
// u64 12), little-endian without padding. A text is a u32 length counting
// the terminating zero, the bytes and the zero; a missing text is "<null>".
// Counts known only at the end are written as 0 and patched afterwards.
//
//   Buffer packet(...);
//   Debug_WriteFrameState(&packet, kDebugWithGlobals | kDebugWithLocals);
//
// Main thread only (the map writer and setter hold the data-structure lock).
#pragma once
#include <cstdint>

#include "engine/core/value.h"

namespace kv {

class Buffer;
class CInstance;
class TWObjectBase;

// Data-structure codes of the link's requests.
enum DebugStructure : int { DEBUG_DS_LIST = 0, DEBUG_DS_MAP = 1, DEBUG_DS_STACK = 2, DEBUG_DS_QUEUE = 3,
                            DEBUG_DS_PRIORITY = 4, DEBUG_DS_GRID = 5 };

// Flag bits of the per-frame state.
enum DebugFrameFlags : int {
  kDebugWithInstanceList = 1 << 0,
  kDebugWithRenderState = 1 << 1,
  kDebugWithSurfaces = 1 << 2,
  kDebugWithGlobals = 1 << 3,
  kDebugWithLocals = 1 << 4,
  kDebugWithSelfInstance = 1 << 5,
  kDebugWithScriptFrames = 1 << 6,
};

constexpr int kDebugRangeItems = 50;   // items per structure and request
constexpr int kDebugGridCells = 400;   // cells when every column is asked for
constexpr int kDebugCallLevels = 100;  // call levels per frame
constexpr uint32_t kDebugNone = 0xFFFFFFFFu;

// Scalars and texts.
void Debug_WriteU32(Buffer* b, uint32_t v);
void Debug_WriteS32(Buffer* b, int32_t v);
void Debug_WriteF32(Buffer* b, float v);
void Debug_WriteF64(Buffer* b, double v);
void Debug_WriteU64(Buffer* b, uint64_t v);
void Debug_WriteText(Buffer* b, const char* text);

// One value: u32 kind word, then by kind: number and bool f64; string its
// text; array, pointer and object u64; int32 s32; int64 u64; other kinds
// nothing.
void Debug_WriteValue(const RValue* v, Buffer* b);
// u32 total, u32 count; returns count. start < 0: from 0, everything when
// total <= 50, else nothing; start >= 0: total - start, at most 50 (a start
// past the end gives a negative count and no items).
int Debug_WriteRange(Buffer* b, int total, int start);

// Structure contents; an unknown or freed id writes only 0xFFFFFFFF.
void Debug_WriteList(Buffer* b, int id, int start);
void Debug_WriteStack(Buffer* b, int id, int start);     // from the top down
void Debug_WriteQueue(Buffer* b, int id, int start);     // from the head
void Debug_WritePriority(Buffer* b, int id, int start);  // value, then f64 priority
void Debug_WriteMap(Buffer* b, int id, int start);       // key value pairs, the map's order
void Debug_WriteGrid(Buffer* b, int id, int startColumn);

// Setters: false (nothing changed) for a bad id or position.
bool Debug_SetListValue(int id, int position, const RValue* value);
bool Debug_SetStackValue(int id, int position, const RValue* value);  // position below the top
bool Debug_SetQueueValue(int id, int position, const RValue* value);  // from the head
bool Debug_SetPriorityValue(int id, int position, const RValue* value);
bool Debug_SetMapValue(int id, int position, const RValue* value);
bool Debug_SetGridValue(int id, int column, int row, const RValue* value);

// Objects and the world.
void Debug_WriteObjectMembers(Buffer* b, TWObjectBase* object, bool withMembers);
void Debug_WriteGlobalVariables(Buffer* b, bool withValues);
void Debug_WriteInstanceIdList(Buffer* b, bool withList);
void Debug_WriteDsCounts(Buffer* b);
void Debug_WriteInstance(Buffer* b, CInstance* instance);
// u32 count, then per variable s32 key (+ keyOffset) and value; unset
// variables are skipped by the "From" form. Without values, or for a null
// object, only the count 0.
void Debug_WriteLocals(Buffer* b, TWObjectBase* object, bool withValues);
void Debug_WriteLocalsFrom(Buffer* b, TWObjectBase* object, bool withValues, int keyOffset);

// The interpreter's frames: the running call level's arguments, then one
// entry per enclosing frame and open call level.
void Debug_WriteScriptFrames(Buffer* b, bool withFrames);
// The per-frame state packet body.
void Debug_WriteFrameState(Buffer* b, int flags);
// The state of a running game: the globals (flag bit 3), the data-structure
// counts and the instance list (flag bit 0).
void Debug_WriteGlobalsAndInstances(Buffer* b, int flags);

// What the drawing and the link add to the frame state (null: empty
// sections): the render-state words, the draw colour, alpha and pass state;
// the surfaces section; the script's output since the last packet; the
// link's pending message.
struct DebugWriterHooks {
  void (*renderState)(Buffer* b) = nullptr;  // writes u32 38 and the 38 words
  void (*surfaces)(Buffer* b) = nullptr;
  const char* (*scriptOutput)() = nullptr;
  const char* (*pendingMessage)() = nullptr;
  // In the layer era: true when the name of global slot `slot` has not yet
  // gone to the debugger (the link marks it as sent). Null: never.
  bool (*globalNameWanted)(int slot) = nullptr;
  bool scriptObjectMode = false;
};
void Debug_SetWriterHooks(const DebugWriterHooks& hooks);
const DebugWriterHooks& Debug_WriterHooks();
void Debug_WriteRenderState(Buffer* b, bool withState);

}  // namespace kv
