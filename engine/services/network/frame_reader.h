// How incoming stream bytes become packets. A reader gathers the bytes of a
// socket: at the start of a packet it reads up to 12 bytes; a packet header
// ({0xdeadc0de, 12, payload size}) or a debugger header ({0xbe11c0de, 44,
// total size}) makes it gather the whole packet, anything else (and a short
// read at the packet start) makes it gather unframed bytes until nothing more
// waits. Each complete unit is handed to a sink.
//
// Caps (Network_Limits): a header that announces more than the largest
// packet is not a header; unframed bytes are handed on in bounded units;
// one pass reads a bounded number of bytes; the buffer grows only as bytes
// actually arrive, never to what a header merely announces.
//
// The reader reads through a ByteSource, so the same code reads a socket
// and, in the fuzz target and tests, a scripted byte stream.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace kv {

class ByteSource {
 public:
  // Bytes that can be read now without waiting.
  virtual int Waiting() = 0;
  // Reads at most `max` bytes without waiting: the count, 0 at the end,
  // -1 on error or when nothing waits.
  virtual int Read(uint8_t* out, int max) = 0;

 protected:
  ~ByteSource() = default;
};

// Receives one unit (a whole packet with its header, or unframed bytes).
// Returning false stops the reader at once (its socket went away).
using UnitSink = std::function<bool(const uint8_t* data, int size)>;

class FrameReader {
 public:
  // 0 at the start of a packet, -1 while gathering unframed bytes, above 0
  // the total size (header included) of the packet in progress.
  int64_t expected() const { return expected_; }
  // Bytes of the unit in progress, from the start of the buffer.
  int32_t received() const { return received_; }
  int32_t capacity() const { return static_cast<int32_t>(buffer_.size()); }
  const uint8_t* data() const { return buffer_.data(); }
  uint8_t* data() { return buffer_.data(); }
  bool allocated() const { return !buffer_.empty(); }
  // Grows the buffer (content kept) to at least `capacity` bytes.
  void EnsureCapacity(int32_t capacity) { Grow(capacity); }

  // A zero-filled buffer of `capacity` bytes (at least a header's room).
  void Allocate(int32_t capacity);
  void Free();

  // Reads the start of a packet: false when nothing was read, true when
  // bytes were read (and the expected size set).
  bool ReadHeader(ByteSource& source);
  // Gathers what waits and hands each complete unit on; after the loop
  // unframed bytes are handed on as one unit. True when anything was read.
  bool Receive(ByteSource& source, const UnitSink& sink);
  // Hands the bytes gathered so far on as one unit (when there are any) and
  // starts a new packet.
  void Flush(const UnitSink& sink);
  // The handshake's read: up to `wanted` bytes into the start of the buffer
  // (the packet state is left alone). Returns the count read.
  int ReadAvailable(ByteSource& source, int wanted);

 private:
  void Grow(int64_t capacity);

  std::vector<uint8_t> buffer_;
  int64_t expected_ = 0;
  int32_t received_ = 0;
};

// The payload of a unit: what follows a packet header (at most the size it
// states), or the whole unit when it does not start with one.
std::pair<const uint8_t*, int> FramePayload(const uint8_t* data, int size);

}  // namespace kv
