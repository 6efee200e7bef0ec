// Helpers shared by the saved-game files (not for other modules).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class Buffer;

// The debugger's frame tag (layer era with the archive's debug byte 0).
void GameSave_DebuggerTag(const char* text);

// A byte-aligned fixed buffer holding a copy of the bytes, cursor at 0.
std::unique_ptr<Buffer> GameSave_ImageBuffer(const uint8_t* bytes, size_t size);

}  // namespace kv
