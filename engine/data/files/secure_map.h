// Machine-bound map files: a map's JSON text, base64-encoded and preceded by
// an 80-character tag derived from this machine's identifier (machine_id.h),
// so that only the machine that wrote a file reads it back.
//
// Secure text (file and buffer form alike; no terminator, no line breaks):
//   bytes 0..79  the tag (lower-case hexadecimal)
//   bytes 80..   base64 (standard alphabet, '=' padding) of the JSON text of
//                the map (json.h) followed by one zero byte
//
// Tag: from the identifier s of n bytes, p = s[k mod n] (a signed byte)
// reduced into 0..n-1; d = s[p] (signed) XOR one of two fixed bytes (by the
// parity of p), written "%03d"; marked = s[0,p) + d + s[p,n). The tag is
// SHA-1(marked + NUL) and SHA-1(d + NUL) interleaved word by word as "%08x":
// A0 B0 A1 B1 ... A4 B4. It depends only on the machine.
//
// Reading accepts a text only when the tag matches, the rest is well-formed
// base64 whose bytes end with the single zero byte, and the JSON parses;
// anything else (another machine, an altered tag, a truncated or damaged
// body) gives nothing.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

constexpr size_t kSecureTagLength = 80;

// The tag of an identifier.
std::string DsMap_SecureTag(std::string_view machineId);

// The secure text of the map named by a handle ("{ }" when it names none),
// bound to this machine.
std::string DsMap_SecureText(int32_t mapHandle);

// A new map from a secure text bound to this machine, or -1. With
// `trailingAllowed` the base64 part ends at the first character outside its
// alphabet (a buffer holds more than the text); otherwise the whole rest must
// be base64. `used` (when given) receives the bytes the secure text took.
int32_t DsMap_SecureDecode(std::string_view text, bool trailingAllowed = false, size_t* used = nullptr);

// The file forms: the text written whole with the save layer's crash-safe
// write (false when that failed), and read from the save area.
bool DsMap_SecureSave(int32_t mapHandle, const char* name);
int32_t DsMap_SecureLoad(const char* name);

}  // namespace kv
