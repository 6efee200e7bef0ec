// Checksums and digests of byte ranges: the engine's CRC-32 variant and
// SHA-1 (RFC 3174). MD5 is the runner's Md5 (engine/base/os/md5.h).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kv {

// CRC-32 with the reflected polynomial 0xEDB88320 (the table of zlib's CRC).
// Update runs the register over the bytes with no inversion at either end.
uint32_t CRC32_Update(const void* data, size_t length, uint32_t crc);
// The register started at 0xFFFFFFFF and not inverted at the end: the
// complement of the standard CRC-32 ("abc" gives 0xCADBBE3D, no bytes
// 0xFFFFFFFF).
uint32_t CRC32_Hash(const void* data, size_t length);
// CRC32_Hash of a text up to its NUL; null gives 0xFFFFFFFF.
uint32_t CRC32_HashText(const char* text);
// Builds the table ahead of the first use (start-up); safe to call again.
void CRC32_InitTable();

// SHA-1 context.
struct SHA1Context {
  uint32_t intermediate[5];
  uint32_t lengthLow;   // message length in bits, low word
  uint32_t lengthHigh;  // and high word
  int32_t blockIndex;
  uint8_t block[64];
  bool computed;
  bool corrupted;
};

void SHA1_Reset(SHA1Context* context);
// Adds bytes. Input after SHA1_Result, or a message longer than 2^64 - 1
// bits, marks the context corrupted.
void SHA1_Input(SHA1Context* context, const void* bytes, size_t length);
// Pads and finishes; the digest is context->intermediate (H0..H4). Returns
// 1, or 0 when the context is corrupted (the digest is then not valid).
int SHA1_Result(SHA1Context* context);
// Forty lower-case hex digits of a finished context ("%08x" per word).
std::string SHA1_Hex(const SHA1Context* context);

}  // namespace kv
