// The engine's stream protocol on the wire: the connection handshake (greeting,
// answer, confirmation), the 12-byte packet header and the bye text a full
// server sends. Every peer of the system (the runner, its servers and the
// remote debugger's other end) shares these values. All integers are 32-bit
// unsigned, little-endian.
#pragma once
#include <cstdint>
#include <cstring>

namespace kv::netproto {

// Packet header: {kFrameMagic, 12, payload size}, then the payload.
constexpr uint32_t kFrameMagic = 0xdeadc0deu;
constexpr uint32_t kFrameHeaderSize = 12;
// The debugger's packets: {kDebugMagic, kDebugMarker, total size}.
constexpr uint32_t kDebugMagic = 0xbe11c0deu;
constexpr uint32_t kDebugMarker = 44;

// Greeting, server to client: the text and its terminating zero.
constexpr const char kGreeting[] = "KV:Tellar-Connect";
constexpr int kGreetingSize = 18;

// Answer, client to server: {kAnswerWord1, kAnswerWord2, 16, 0}.
constexpr uint32_t kAnswerWord1 = 0x4b564e41u;  // "ANVK"
constexpr uint32_t kAnswerWord2 = 0x13a7e501u;
constexpr int kAnswerSize = 16;

// Confirmation, server to client: {kConfirmWord1, kConfirmWord2, 12}.
constexpr uint32_t kConfirmWord1 = 0x4b564e43u;  // "CNVK"
constexpr uint32_t kConfirmWord2 = 0x7c0de5e1u;
constexpr int kConfirmSize = 12;

// Sent to a client the server turns away, without a terminating zero.
constexpr const char kBye[] = "KV:BYE";
constexpr int kByeSize = 6;

inline uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

inline void WriteU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

inline void WriteFrameHeader(uint8_t* p, uint32_t payloadSize) {
  WriteU32(p, kFrameMagic);
  WriteU32(p + 4, kFrameHeaderSize);
  WriteU32(p + 8, payloadSize);
}

inline void WriteAnswer(uint8_t (&p)[kAnswerSize]) {
  WriteU32(p, kAnswerWord1);
  WriteU32(p + 4, kAnswerWord2);
  WriteU32(p + 8, kAnswerSize);
  WriteU32(p + 12, 0);
}

inline void WriteConfirmation(uint8_t (&p)[kConfirmSize]) {
  WriteU32(p, kConfirmWord1);
  WriteU32(p + 4, kConfirmWord2);
  WriteU32(p + 8, kConfirmSize);
}

// The first three words of an answer (the fourth is not looked at).
inline bool IsAnswer(const uint8_t* p, int size) {
  return size >= 12 && ReadU32(p) == kAnswerWord1 && ReadU32(p + 4) == kAnswerWord2 &&
         ReadU32(p + 8) == static_cast<uint32_t>(kAnswerSize);
}

inline bool IsConfirmation(const uint8_t* p, int size) {
  return size >= 12 && ReadU32(p) == kConfirmWord1 && ReadU32(p + 4) == kConfirmWord2 &&
         ReadU32(p + 8) == static_cast<uint32_t>(kConfirmSize);
}

// The greeting read as a zero-terminated text within `size` bytes.
inline bool IsGreeting(const uint8_t* p, int size) {
  return size >= kGreetingSize && std::memcmp(p, kGreeting, kGreetingSize) == 0;
}

}  // namespace kv::netproto
