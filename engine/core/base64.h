// The engine's one base64 codec (RFC 4648 alphabet A-Z a-z 0-9 + /, "="
// padding, no line breaks). Used by base64_encode/base64_decode, buffers,
// secure map files and the usage report.
//
// Decoding is lenient and never fails: it stops at the first "=" and at the
// first character outside the alphabet (so white space and line breaks end
// it); each group of four characters gives three bytes, a final group of two
// or three characters gives one or two, a single leftover character none.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Characters Base64_Encode writes for `length` bytes, without the NUL:
// 4 * ceil(length / 3).
constexpr size_t Base64_EncodedLength(size_t length) { return (length + 2) / 3 * 4; }

// Output size callers give Base64_Decode for a text of `textLength` chars:
// textLength * 3 / 4 + 4 (room for every byte plus a NUL).
constexpr size_t Base64_DecodeCapacity(size_t textLength) { return textLength * 3 / 4 + 4; }

// Writes the base64 text of bytes[0, length) and a NUL into `out`, which has
// room for Base64_EncodedLength(length) + 1 chars. length 0 gives "".
// Returns the number of characters written (without the NUL).
size_t Base64_Encode(const void* bytes, size_t length, char* out);

// Decodes `text` (NUL-terminated; null counts as empty) into `out` of
// `outSize` bytes. At most outSize - 1 bytes are written, the rest dropped;
// with `terminate` a NUL follows the bytes written (there is always room for
// it when outSize >= 1). Returns the number of decoded bytes written.
size_t Base64_Decode(const char* text, size_t outSize, void* out, bool terminate);

// Convenience forms over std types.
std::string Base64_EncodeToString(const void* bytes, size_t length);
inline std::string Base64_EncodeToString(std::string_view bytes) {
  return Base64_EncodeToString(bytes.data(), bytes.size());
}
// Every byte the text decodes to (same stopping rules; nothing dropped).
std::vector<uint8_t> Base64_DecodeToBytes(std::string_view text);

}  // namespace kv
