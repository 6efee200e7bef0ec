// The chunk readers the dispatcher calls. Each takes the archive, the
// offset of the chunk's data and its length, fills the records of its
// kind, and throws ArchiveError (naming the chunk and the offset) when an
// offset or count points outside the archive. Fixed fields of a chunk must
// lie inside the chunk; records it points at may lie anywhere in the
// archive.
#pragma once
#include <cstdint>

#include "engine/runner/archive/archive_bytes.h"

namespace kv {

struct TexturePageEntry;

// The texture-page entry at an archive offset (null for 0), read once and
// shared by every reader that names it.
TexturePageEntry* Archive_PageEntry(const ArchiveBytes& a, uint32_t offset, const char* what);
// The code number of the first action of an action list {u32 n; offset
// action[n]} (the action's word at +32), -1 for an empty list.
int32_t Archive_FirstActionCode(const ArchiveBytes& a, uint64_t listOffset);

void Chunk_TPAG(const ArchiveBytes& a, uint32_t data, uint32_t length);
void Chunk_TXTR(const ArchiveBytes& a, uint32_t data, uint32_t length, bool majorVersion2);
void Chunk_SHDR(const ArchiveBytes& a, uint32_t data, uint32_t length);
bool Chunk_EMBI(const ArchiveBytes& a, uint32_t data, uint32_t length);

void Chunk_SOND(const ArchiveBytes& a, uint32_t data, uint32_t length, bool newAudio);
void Chunk_AGRP(const ArchiveBytes& a, uint32_t data, uint32_t length);
void Chunk_AUDO(const ArchiveBytes& a, uint32_t data, uint32_t length);

void Chunk_SPRT(const ArchiveBytes& a, uint32_t data, uint32_t length, bool layerEra);
void Chunk_BGND(const ArchiveBytes& a, uint32_t data, uint32_t length, bool layerEra);
void Chunk_FONT(const ArchiveBytes& a, uint32_t data, uint32_t length);
void Chunk_PATH(const ArchiveBytes& a, uint32_t data, uint32_t length);
void Chunk_SCPT(const ArchiveBytes& a, uint32_t data, uint32_t length, bool codeAvailable);
void Chunk_GLOB(const ArchiveBytes& a, uint32_t data, uint32_t length);
void Chunk_TMLN(const ArchiveBytes& a, uint32_t data, uint32_t length);

void Chunk_OBJT(const ArchiveBytes& a, uint32_t data, uint32_t length, uint8_t version);
void Chunk_ROOM(const ArchiveBytes& a, uint32_t data, uint32_t length, uint8_t version, bool codeAvailable);

// Object preparation: every object's events get their code objects, then
// the parents are linked. Logs "Preparing %d objects:\n" and one line per
// object.
bool Object_Prepare(bool codeAvailable);

}  // namespace kv
