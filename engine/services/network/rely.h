// Reliable datagrams (RELY). A datagram socket with its reliable flag set
// sends every datagram with a header {checksum, kind, sequence} and keeps a
// copy until the receiver acknowledges it, resending the oldest overdue copy
// (one per frame) every 3 seconds. The receiver drops corrupted datagrams
// and duplicates, and acknowledges what it got once a second (at once when
// 254 numbers are waiting) in acknowledgement datagrams that are themselves
// sent reliably. Order is not restored: a new datagram is delivered when it
// arrives.
//
// Wire form (little-endian): 0 checksum of bytes 4..end (CRC32_Hash: the
// complement of the standard CRC-32); 4 kind (0 unsequenced, 1 reliable,
// 2 acknowledgement); 5..7 zero; 8 sequence (kinds 1 and 2; kind 0's payload
// starts here); 12 the payload, or 4-byte acknowledged numbers.
//
// Sequence numbers come from one counter for the whole program, starting at
// 1. Caps (Network_Limits): senders remembered and copies kept; at either
// cap the oldest is forgotten. Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

constexpr uint8_t kRelyUnsequenced = 0;
constexpr uint8_t kRelyReliable = 1;
constexpr uint8_t kRelyAck = 2;
constexpr int kRelyRingSize = 255;
constexpr int64_t kRelyAckIntervalMicros = 1000000;
constexpr int64_t kRelyResendIntervalMicros = 3000000;

// Sends `size` bytes of the buffer reliably from the socket: the payload
// count sent, the negative send result, or -4 when no more than the header
// went out. The buffer must exist (-1 otherwise).
int RelySendReliable(int socketId, const char* host, int port, int32_t bufferIndex, int size);
// The same for bytes in memory.
int RelySendReliableBytes(int socketId, const char* host, int port, const uint8_t* data, int size);

// The payload's offset within the datagram, or -1 when nothing is to be
// delivered (corrupt, malformed, duplicate or an acknowledgement).
int RelyReceive(int socketId, const uint8_t* datagram, int size, const char* host, int port);

// Acknowledgements due, then at most one overdue resend.
void RelyTick();

// Forgets peers and waiting copies; the counter restarts at 1.
void Rely_Reset();

// For tests and the debug overlay.
int Rely_PendingCount();
int Rely_PeerCount();
uint32_t Rely_PeekNextSequence();
// Sequences of the copies awaiting acknowledgement, in resend order.
std::vector<uint32_t> Rely_PendingSequences();

}  // namespace kv
