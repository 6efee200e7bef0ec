// Digests of texts and files as the hashing built-ins write them: MD5 as 32
// and SHA-1 as 40 lower-case hexadecimal digits. The "unicode" forms digest
// the text's 16-bit units (little-endian, no terminator), decoded from UTF-8
// one character at a time by its lead byte.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

enum class DigestKind { Md5, Sha1 };

std::string Digest_Hex(DigestKind kind, std::string_view bytes);
// The 16-bit units of a UTF-8 text (null: none), two bytes each.
std::vector<uint8_t> Digest_Utf16Units(const char* text);
// A script file name: the save area first (read in pieces of at most 2,048
// bytes), then the program folder (read whole); "" when it is in neither
// place or cannot be read.
std::string Digest_FileHex(DigestKind kind, const char* name);

}  // namespace kv
