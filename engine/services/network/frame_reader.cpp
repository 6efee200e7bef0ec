#include "engine/services/network/frame_reader.h"

#include <algorithm>

#include "engine/services/network/network_protocol.h"
#include "engine/services/network/network_settings.h"

namespace kv {

using namespace netproto;

void FrameReader::Allocate(int32_t capacity) {
  buffer_.assign(static_cast<size_t>(std::max<int32_t>(capacity, kFrameHeaderSize)), 0);
  expected_ = 0;
  received_ = 0;
}

void FrameReader::Free() {
  std::vector<uint8_t>().swap(buffer_);
  expected_ = 0;
  received_ = 0;
}

void FrameReader::Grow(int64_t capacity) {
  if (capacity > static_cast<int64_t>(buffer_.size())) buffer_.resize(static_cast<size_t>(capacity), 0);
}

bool FrameReader::ReadHeader(ByteSource& source) {
  if (buffer_.empty()) return false;
  const int n = source.Read(buffer_.data(), static_cast<int>(kFrameHeaderSize));
  if (n <= 0) return false;
  received_ = n;
  if (n < static_cast<int>(kFrameHeaderSize)) {
    expected_ = -1;
    return true;
  }
  const uint32_t w0 = ReadU32(buffer_.data());
  const uint32_t w1 = ReadU32(buffer_.data() + 4);
  const uint32_t w2 = ReadU32(buffer_.data() + 8);
  const int64_t maxPayload = Network_Limits().maxFramePayload;
  if (w0 == kFrameMagic && w1 == kFrameHeaderSize && static_cast<int64_t>(w2) <= maxPayload) {
    expected_ = static_cast<int64_t>(w2) + kFrameHeaderSize;
  } else if (w0 == kDebugMagic && w1 == kDebugMarker && w2 >= kFrameHeaderSize &&
             static_cast<int64_t>(w2) <= maxPayload + kFrameHeaderSize) {
    expected_ = w2;
  } else {
    expected_ = -1;
  }
  return true;
}

bool FrameReader::Receive(ByteSource& source, const UnitSink& sink) {
  if (buffer_.empty()) return false;
  const NetworkLimits& limits = Network_Limits();
  const int32_t unframedUnit = std::max<int32_t>(limits.maxUnframedUnit, kFrameHeaderSize);
  bool any = false;
  int64_t readThisPass = 0;
  // Hands the unit in progress on and starts a new packet; false: stop.
  const auto handOn = [&] {
    const int32_t size = received_;
    expected_ = 0;
    received_ = 0;
    return sink(buffer_.data(), size);
  };
  for (;;) {
    if (expected_ == 0) {
      if (readThisPass >= limits.maxReadPerPass || !ReadHeader(source)) break;
      any = true;
      readThisPass += received_;
    }
    const bool whole = expected_ > 0 && received_ >= expected_;
    const bool unitFull = expected_ < 0 && received_ >= unframedUnit;
    if (whole || unitFull) {
      if (!handOn()) return any;
      continue;
    }
    if (readThisPass >= limits.maxReadPerPass) break;
    // A full buffer doubles: toward the packet's size, or up to an unframed
    // unit. It never grows to what a header merely announces.
    if (received_ >= capacity()) {
      Grow(std::min<int64_t>(int64_t{capacity()} * 2, expected_ > 0 ? expected_ : unframedUnit));
    }
    const int64_t end = expected_ > 0 ? expected_ : std::min<int64_t>(capacity(), unframedUnit);
    const int64_t room = std::min<int64_t>(end, capacity()) - received_;
    const int n = source.Read(buffer_.data() + received_, static_cast<int>(room));
    if (n <= 0) break;
    received_ += n;
    readThisPass += n;
    any = true;
  }
  if (expected_ < 0) Flush(sink);
  return any;
}

void FrameReader::Flush(const UnitSink& sink) {
  const int32_t size = received_;
  expected_ = 0;
  received_ = 0;
  if (size > 0) sink(buffer_.data(), size);
}

int FrameReader::ReadAvailable(ByteSource& source, int wanted) {
  if (buffer_.empty()) return 0;
  const int limit = std::min(wanted, capacity());
  int count = 0;
  while (count < limit && source.Waiting() > 0) {
    const int n = source.Read(buffer_.data() + count, limit - count);
    if (n <= 0) break;
    count += n;
  }
  return count;
}

std::pair<const uint8_t*, int> FramePayload(const uint8_t* data, int size) {
  if (size >= static_cast<int>(kFrameHeaderSize) && ReadU32(data) == kFrameMagic &&
      ReadU32(data + 4) == kFrameHeaderSize) {
    const int64_t stated = ReadU32(data + 8);
    const int64_t payload = std::min<int64_t>(stated, size - static_cast<int64_t>(kFrameHeaderSize));
    return {data + kFrameHeaderSize, static_cast<int>(payload)};
  }
  return {data, size};
}

}  // namespace kv
