// The game-structure packet (command 2) and the debug-information packet
// (command 21) of the remote debugger.
//
// Structure: {u32 0xbe11c0de, u32 total length, u32 2} and seven sections,
// each a u32 tag whose bytes spell its name from the most significant end
// (on the wire, little-endian, the bytes come reversed): "VER_" (version 9
// and the platform), "CODE" (every code object with its bytecode), "OBJ_"
// (objects with their flags, sprite, mask, depth, parent, name and event
// handlers), "SCRT" (scripts), "FUNC" (built-in function names, variable
// names, script locals; older archives also the built-in variables and the
// string table), "CCOD" (room and instance creation codes) and "TMLN"
// (timelines). Code references are the addresses of the code buffers'
// first bytes (0 for code without bytecode); a breakpoint names a code
// reference plus a byte offset.
//
// Debug information: {u32 0xbe11c0de, u32 total length} and the ".twdebug"
// file as loaded, or u32 0 without one.
#pragma once
#include <cstdint>

namespace kv {

class Buffer;
class CCode;
class twSocket;

constexpr uint32_t kDebugStructureVersion = 9;
constexpr uint32_t kDebugTagVersion = 0x5645525Fu;   // VER_
constexpr uint32_t kDebugTagCode = 0x434F4445u;      // CODE
constexpr uint32_t kDebugTagObjects = 0x4F424A5Fu;   // OBJ_
constexpr uint32_t kDebugTagScripts = 0x53435254u;   // SCRT
constexpr uint32_t kDebugTagNames = 0x46554E43u;     // FUNC
constexpr uint32_t kDebugTagRoomCode = 0x43434F44u;  // CCOD
constexpr uint32_t kDebugTagTimelines = 0x544D4C4Eu; // TMLN

// Writes the packet into `reply` from offset 0 and sends it (none: only
// written).
void Debug_SendGameStructure(twSocket* connection, Buffer* reply);
void Debug_SendTWDebug(twSocket* connection, Buffer* reply);

// The sections, each after its tag.
void DebugStructure_WriteCode(Buffer* b);
void DebugStructure_WriteObjects(Buffer* b);
void DebugStructure_WriteScripts(Buffer* b);
void DebugStructure_WriteNames(Buffer* b);
void DebugStructure_WriteRoomCode(Buffer* b);
void DebugStructure_WriteTimelines(Buffer* b);

// A byte block: u32 length, the bytes, zero bytes up to a multiple of 4.
void DebugBuffer_WriteBytes(Buffer* b, const uint8_t* data, uint32_t length);
// The reference of a code object's bytecode (0 without bytecode).
uint64_t Debug_CodeReference(const CCode* code);

}  // namespace kv
