// Module state of the scripts' network layer: the settings network_set_config
// changes, the packet trace of "-networkdebug", the caps that keep outside
// input bounded, the clock every time-out reads and the console the layer
// prints its lines on.
//
// Main thread only.
#pragma once
#include <cstdint>
#include <functional>

namespace kv {

struct NetworkSettings {
  int connectTimeoutMs = 50000;     // connect, and each step of the client handshake
  bool nonBlockingConnect = false;  // network_connect returns at once; an event tells the outcome
  bool trace = false;               // "-networkdebug": dump every packet sent and delivered
};
NetworkSettings& Network_Settings();

// Caps on what peers can make this side hold or do. A peer that exceeds
// one never makes the runner crash, wait or grow without bound.
struct NetworkLimits {
  // A packet header announcing more payload than this is not taken as a
  // header: its bytes are handed on as unframed data.
  int64_t maxFramePayload = int64_t{16} << 20;
  // Unframed bytes are handed on in units of at most this many bytes.
  int32_t maxUnframedUnit = 1 << 20;
  // Bytes one stream socket reads in one pass (the rest waits for the next).
  int64_t maxReadPerPass = int64_t{32} << 20;
  // Datagrams one datagram socket reads in one pass.
  int32_t maxDatagramsPerPass = 1024;
  // Per server: accepted clients that have not yet answered the greeting.
  // Further connections are turned away with the bye text.
  int32_t maxPendingHandshakes = 16;
  // Bytes queued on a stream socket whose peer does not read; a send that
  // would queue more fails.
  int64_t maxQueuedSendBytes = int64_t{64} << 20;
  // Reliable datagrams: senders remembered and datagrams awaiting their
  // acknowledgement. At the cap the oldest is forgotten.
  int32_t maxRelyPeers = 1024;
  int32_t maxRelyPending = 8192;
};
NetworkLimits& Network_Limits();

// Microseconds of the clock the layer's time-outs read (monotonic by
// default). Tests install their own.
using NetworkClock = int64_t (*)();
int64_t Network_Now();
NetworkClock Network_SetClock(NetworkClock clock);  // null restores the default; returns the previous

// Where the layer's lines go (the debug console by default). Tests install
// a recorder; an empty function restores the default.
using NetworkLogSink = std::function<void(const char* text)>;
NetworkLogSink Network_SetLogSink(NetworkLogSink sink);
[[gnu::format(printf, 1, 2)]] void Network_Log(const char* format, ...);

// Lines of 16 bytes: "%08x :: ", " %02x" per byte, a tab, " %c" per byte
// (letters and digits as they are, anything else '.') and a line end.
void Network_HexDump(const uint8_t* data, int64_t length);

// Settings, limits and clock back to their defaults (tests, game start).
void Network_ResetSettings();

}  // namespace kv
