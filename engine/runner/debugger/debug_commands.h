// The debugger's command packets and their replies.
//
// Request: {u32 0xbe11c0de, u32 44, u32 total length, u32 command, the
// command's arguments}. Reply: {u32 0xbe11c0de, u32 total length, u32
// command, the command's data}, little-endian throughout. Queries (1, 7, 8,
// 10, 11, 12, 13, 16, 17, 18 and the batch 19) are answered with one reply;
// 2 and 21 send the structure and debug-information packets
// (debug_structure.h); 3, 4, 6, 9, 14 and 20 change the link's state and
// send nothing; 15 answers the picked instance.
//
// Requests are read with DebugRequestReader: a request whose counts, texts
// or expressions do not fit its bytes is malformed; ProcessDebugPacket then
// sends nothing more, prints "Debugger: malformed packet (command %d): %s"
// on the runner console and returns false (the link drops the client). An
// unknown command is only reported. Object and array references and code
// addresses sent by the debugger are checked against the live objects,
// arrays and loaded code before they are used; anything else answers as
// missing.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/value.h"

namespace kv {

class Buffer;
class DebugRequestReader;
class twSocket;

enum DebugCommand : int {
  kDebugFrameData = 1,
  kDebugGameStructure = 2,
  kDebugPause = 3,
  kDebugResume = 4,
  kDebugStep = 6,
  kDebugInstances = 7,
  kDebugObjects = 8,
  kDebugBreakpoints = 9,
  kDebugWatches = 10,
  kDebugState = 11,
  kDebugArrays = 12,
  kDebugDataStructures = 13,
  kDebugRestart = 14,
  kDebugPickedInstance = 15,
  kDebugBuffers = 16,
  kDebugSetDataStructureValue = 17,
  kDebugImages = 18,
  kDebugBatch = 19,
  kDebugQuit = 20,
  kDebugInformation = 21,
};

constexpr uint32_t kDebugPacketMagic = 0xbe11c0deu;
constexpr uint32_t kDebugRequestMarker = 44;
constexpr int kDebugRequestHeader = 16;
// Paging of the queries: rows of an array and bytes of an engine buffer
// per request item.
constexpr int kDebugArrayRows = 10;
constexpr int kDebugBufferBlock = 1024;
// The most pixel bytes one images reply carries; later images answer as
// missing.
constexpr int64_t kDebugImageBytesLimit = 64 << 20;

// One request packet from a debugger client. `reply` is the client's reply
// buffer; replies go to `connection` (none: built but not sent). False when
// the packet was malformed.
bool ProcessDebugPacket(twSocket* connection, Buffer* reply, const uint8_t* packet, int length);

// One query's data for a single query or a batch entry (the reader stands at
// its arguments).
void Debug_ReadCommand(int command, Buffer* reply, DebugRequestReader& reader);

// Watches and breakpoint conditions. Debug_EvaluateCondition reads {request
// string name, expression program} and evaluates it with the interrupted
// frame as context; false when the bytes are malformed or the evaluation
// raised an error.
bool Debug_EvaluateCondition(const uint8_t* bytes, size_t size, RValue* result);

// The surface section of the state: without the flag u32 0; otherwise the
// number of texture slots and, when there are any, the application
// surface's id and every surface id.
void Debug_WriteSurfaces(Buffer* b, bool withSurfaces);

}  // namespace kv
