// libFuzzer target: random bytes, cut into random arrival windows (some led
// by a well-formed packet header so the framed paths are reached), read by
// the stream packet reader under random caps; and the same bytes as a
// reliable datagram and as handshake messages. Besides the sanitizers'
// checks it holds these invariants:
//   - every unit handed on is non-empty and within the caps;
//   - a unit's payload lies inside the unit;
//   - no byte is lost or made up: the units plus what the reader still
//     holds are exactly the bytes read, in order;
//   - every pass ends, and the stream is drained in a bounded number of them.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/services/network/frame_reader.h"
#include "engine/services/network/network_protocol.h"
#include "engine/services/network/network_settings.h"
#include "engine/services/network/rely.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

class WindowSource final : public kv::ByteSource {
 public:
  std::deque<std::vector<uint8_t>> windows;
  std::vector<uint8_t> consumed;
  size_t at = 0;

  int Waiting() override { return windows.empty() ? 0 : static_cast<int>(windows.front().size() - at); }
  int Read(uint8_t* out, int max) override {
    if (windows.empty() || max <= 0) return 0;
    const std::vector<uint8_t>& w = windows.front();
    const size_t n = std::min(static_cast<size_t>(max), w.size() - at);
    std::copy(w.begin() + static_cast<std::ptrdiff_t>(at), w.begin() + static_cast<std::ptrdiff_t>(at + n), out);
    consumed.insert(consumed.end(), w.begin() + static_cast<std::ptrdiff_t>(at),
                    w.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    if (at == w.size()) {
      windows.pop_front();
      at = 0;
    }
    return static_cast<int>(n);
  }
};

void FuzzReader(FuzzedDataProvider& in) {
  kv::NetworkLimits& limits = kv::Network_Limits();
  limits.maxFramePayload = in.ConsumeIntegralInRange<int64_t>(0, 1 << 18);
  limits.maxUnframedUnit = in.ConsumeIntegralInRange<int32_t>(1, 1 << 16);
  limits.maxReadPerPass = in.ConsumeIntegralInRange<int64_t>(1, 1 << 18);
  const int32_t capacity = in.ConsumeIntegralInRange<int32_t>(0, 1 << 13);

  WindowSource source;
  size_t total = 0;
  while (in.remaining_bytes() > 0 && source.windows.size() < 256) {
    std::vector<uint8_t> window;
    if (in.ConsumeBool()) {
      const uint32_t stated = in.ConsumeIntegralInRange<uint32_t>(0, 1 << 12);
      window.resize(kv::netproto::kFrameHeaderSize);
      kv::netproto::WriteFrameHeader(window.data(), stated);
    }
    const std::vector<uint8_t> body = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 4096));
    window.insert(window.end(), body.begin(), body.end());
    if (window.empty()) continue;
    total += window.size();
    source.windows.push_back(std::move(window));
  }

  const int64_t largestUnit = std::max<int64_t>({limits.maxFramePayload + kv::netproto::kFrameHeaderSize,
                                                 limits.maxUnframedUnit, kv::netproto::kFrameHeaderSize});
  std::vector<uint8_t> delivered;
  const kv::UnitSink sink = [&](const uint8_t* data, int size) {
    Check(size > 0 && size <= largestUnit);
    const auto [payload, payloadSize] = kv::FramePayload(data, size);
    Check(payload >= data && payloadSize >= 0 && payload + payloadSize <= data + size);
    delivered.insert(delivered.end(), data, data + size);
    return true;
  };
  kv::FrameReader reader;
  reader.Allocate(capacity);
  size_t passes = 0;
  while (!source.windows.empty()) {
    reader.Receive(source, sink);
    Check(++passes <= total + 2);
  }
  // What is still held is the start of an unfinished packet.
  Check(reader.received() >= 0 && reader.received() <= reader.capacity());
  delivered.insert(delivered.end(), reader.data(), reader.data() + reader.received());
  Check(delivered == source.consumed);
  Check(source.consumed.size() == total);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    kv::Network_SetLogSink([](const char*) {});
    return true;
  }();
  (void)quiet;
  kv::Network_ResetSettings();

  // The whole input as a reliable datagram and as handshake messages.
  const int offset = kv::RelyReceive(-1, data, static_cast<int>(size), "fuzz", 1);
  Check(offset < 0 || (offset >= 8 && static_cast<size_t>(offset) <= size));
  kv::netproto::IsAnswer(data, static_cast<int>(size));
  kv::netproto::IsConfirmation(data, static_cast<int>(size));
  if (size >= static_cast<size_t>(kv::netproto::kGreetingSize)) kv::netproto::IsGreeting(data, static_cast<int>(size));

  FuzzedDataProvider in(data, size);
  FuzzReader(in);
  kv::Network_ResetSettings();
  return 0;
}
