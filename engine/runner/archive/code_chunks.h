// The code chunks: CODE (code entries, kept with their names), VARI and
// FUNC (bytecode games: variable and function references patched into the
// instructions) and the conversion of older instruction numbering.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/runner/archive/archive_bytes.h"
#include "engine/runner/archive/loader_state.h"

namespace kv {

// Converts one older-format instruction word to the current numbering.
uint32_t ConvertOldInstruction(uint32_t word);
// Operand bytes after a word whose bit 30 is set: 8 for types 0 and 3, 4 for
// types 1, 2, 4, 5, 6, else 0 (type = bits 16-19).
uint32_t InstructionOperandSize(uint32_t word);
// Converts a run of older-format instructions (operands copied unchanged).
// Throws ArchiveError when an operand runs past the end.
std::vector<uint32_t> ConvertOldInstructions(const ArchiveBytes& archive, uint32_t at, uint32_t length);

// CODE: fills Loader().codeEntries (names kept) and sets the code count.
void Chunk_CODE(const ArchiveBytes& archive, uint32_t data, uint32_t length, bool version15);

// VARI and FUNC: false only for a VARI chunk shorter than 32 bytes. A name
// that does not resolve throws ArchiveError with "Error on load\nUnable to
// find variable %s\n" (or "... function %s\n"). `writable` is the
// archive's own memory, where the references are patched; with null (an
// archive that is not the loader's copy) a chunk with references throws
// ArchiveError instead.
bool Chunk_VARI(const ArchiveBytes& archive, uint8_t* writable, uint32_t data, uint32_t length, bool version15);
void Chunk_FUNC(const ArchiveBytes& archive, uint8_t* writable, uint32_t data, uint32_t length, bool version15);

}  // namespace kv
