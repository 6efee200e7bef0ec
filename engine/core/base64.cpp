#include "engine/core/base64.h"

namespace kv {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of an alphabet character, or -1 for anything else ("=" included).
inline int DigitOf(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Calls sink(byte) for each decoded byte of the text, in order, honouring the
// stopping rules. The text ends at its NUL or after `limit` chars.
template <typename Sink>
void DecodeInto(const char* text, size_t limit, Sink&& sink) {
  if (text == nullptr) return;
  uint32_t acc = 0;
  int have = 0;  // characters in the current group
  for (size_t i = 0; i < limit; ++i) {
    int d = DigitOf(static_cast<unsigned char>(text[i]));
    if (d < 0) break;  // NUL, "=", white space or any other stranger
    acc = (acc << 6) | static_cast<uint32_t>(d);
    if (++have == 4) {
      sink(static_cast<uint8_t>(acc >> 16));
      sink(static_cast<uint8_t>(acc >> 8));
      sink(static_cast<uint8_t>(acc));
      acc = 0;
      have = 0;
    }
  }
  // A final group of 2 or 3 characters carries 1 or 2 bytes; 1 carries none.
  if (have == 2) {
    sink(static_cast<uint8_t>(acc >> 4));
  } else if (have == 3) {
    sink(static_cast<uint8_t>(acc >> 10));
    sink(static_cast<uint8_t>(acc >> 2));
  }
}

}  // namespace

size_t Base64_Encode(const void* bytes, size_t length, char* out) {
  const uint8_t* in = static_cast<const uint8_t*>(bytes);
  char* o = out;
  size_t i = 0;
  for (; i + 3 <= length; i += 3) {
    uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
    *o++ = kAlphabet[(v >> 18) & 63];
    *o++ = kAlphabet[(v >> 12) & 63];
    *o++ = kAlphabet[(v >> 6) & 63];
    *o++ = kAlphabet[v & 63];
  }
  size_t rest = length - i;
  if (rest == 1) {
    uint32_t v = uint32_t{in[i]} << 16;
    *o++ = kAlphabet[(v >> 18) & 63];
    *o++ = kAlphabet[(v >> 12) & 63];
    *o++ = '=';
    *o++ = '=';
  } else if (rest == 2) {
    uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8);
    *o++ = kAlphabet[(v >> 18) & 63];
    *o++ = kAlphabet[(v >> 12) & 63];
    *o++ = kAlphabet[(v >> 6) & 63];
    *o++ = '=';
  }
  *o = '\0';
  return static_cast<size_t>(o - out);
}

size_t Base64_Decode(const char* text, size_t outSize, void* out, bool terminate) {
  uint8_t* o = static_cast<uint8_t*>(out);
  if (o == nullptr || outSize == 0) return 0;
  size_t written = 0;
  const size_t room = outSize - 1;
  DecodeInto(text, SIZE_MAX, [&](uint8_t b) {
    if (written < room) o[written++] = b;
  });
  if (terminate) o[written] = 0;  // written <= outSize - 1
  return written;
}

std::string Base64_EncodeToString(const void* bytes, size_t length) {
  std::string s(Base64_EncodedLength(length) + 1, '\0');
  size_t n = Base64_Encode(bytes, length, s.data());
  s.resize(n);
  return s;
}

std::vector<uint8_t> Base64_DecodeToBytes(std::string_view text) {
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() * 3 / 4 + 2);
  DecodeInto(text.data(), text.size(), [&](uint8_t b) { bytes.push_back(b); });
  return bytes;
}

}  // namespace kv
