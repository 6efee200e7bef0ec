// The packet reader on scripted byte streams: each "window" is what waits at
// one moment; a pass reads until nothing more waits.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/services/network/frame_reader.h"
#include "engine/services/network/network_protocol.h"
#include "engine/services/network/network_settings.h"
#include "engine/services/services_reset.h"

namespace kv {
namespace {

using Bytes = std::vector<uint8_t>;

// Bytes that arrive in windows: a window becomes readable once the reader
// has taken everything before it.
class ScriptedSource final : public ByteSource {
 public:
  void Arrive(const Bytes& window) { windows_.push_back(window); }
  int Waiting() override { return windows_.empty() ? 0 : static_cast<int>(windows_.front().size() - at_); }
  int Read(uint8_t* out, int max) override {
    if (windows_.empty()) return 0;
    const Bytes& w = windows_.front();
    const int n = std::min<int>(max, static_cast<int>(w.size() - at_));
    std::copy(w.begin() + static_cast<std::ptrdiff_t>(at_), w.begin() + static_cast<std::ptrdiff_t>(at_) + n, out);
    at_ += static_cast<size_t>(n);
    if (at_ == w.size()) {
      windows_.pop_front();
      at_ = 0;
    }
    return n;
  }
  bool Drained() const { return windows_.empty(); }

 private:
  std::deque<Bytes> windows_;
  size_t at_ = 0;
};

Bytes Framed(const Bytes& payload) {
  Bytes out(netproto::kFrameHeaderSize);
  netproto::WriteFrameHeader(out.data(), static_cast<uint32_t>(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

Bytes Pattern(size_t n, uint8_t seed) {
  Bytes v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 13 + (i >> 9));
  return v;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class FrameReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { Services_Reset(); }
  void TearDown() override { Services_Reset(); }

  // One pass; the units it handed on.
  std::vector<Bytes> Pass(FrameReader& reader, ScriptedSource& source) {
    std::vector<Bytes> units;
    reader.Receive(source, [&](const uint8_t* d, int n) {
      units.emplace_back(d, d + n);
      return true;
    });
    return units;
  }
};

TEST_F(FrameReaderTest, WindowsBecomeTheUnitsThePacketRulesGive) {
  const Bytes a = Pattern(100, 1);
  const Bytes b = Pattern(7, 2);
  const Bytes raw = Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!'};
  const Bytes big = Pattern(100000, 3);
  Bytes debugPacket = Pattern(40, 4);
  netproto::WriteU32(debugPacket.data(), netproto::kDebugMagic);
  netproto::WriteU32(debugPacket.data() + 4, netproto::kDebugMarker);
  netproto::WriteU32(debugPacket.data() + 8, 40);
  Bytes oversized = Framed(Pattern(20, 5));
  netproto::WriteU32(oversized.data() + 8, 0x7fffffff);  // announces far more than any packet may hold

  const Bytes framedA = Framed(a);
  const Bytes headerPiece(framedA.begin(), framedA.begin() + 5);
  struct Case {
    const char* name;
    int capacity;
    std::vector<Bytes> windows;
    std::vector<Bytes> units;
  } cases[] = {
      {"two packets in one window are two units, in order", 65536, {Concat({Framed(a), Framed(b)})},
       {Framed(a), Framed(b)}},
      {"a packet of no payload", 64, {Framed({})}, {Framed({})}},
      {"bytes without a header are one unit", 65536, {raw}, {raw}},
      {"a header in two pieces makes its first piece unframed", 65536, {headerPiece}, {headerPiece}},
      {"a packet larger than the buffer arrives whole", 4096, {Framed(big)}, {Framed(big)}},
      {"a debugger packet is gathered by its total size", 64, {debugPacket}, {debugPacket}},
      {"a header announcing too much is unframed data", 65536, {oversized}, {oversized}},
      {"unframed bytes after a packet are their own unit", 65536, {Concat({Framed(b), raw})}, {Framed(b), raw}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameReader reader;
    reader.Allocate(c.capacity);
    ScriptedSource source;
    for (const Bytes& w : c.windows) source.Arrive(w);
    EXPECT_EQ(Pass(reader, source), c.units);
    EXPECT_TRUE(source.Drained());
    EXPECT_EQ(reader.expected(), 0);
    EXPECT_EQ(reader.received(), 0);
  }
}

TEST_F(FrameReaderTest, APartialPacketWaitsAcrossPassesForItsRest) {
  const Bytes packet = Framed(Pattern(5000, 9));
  FrameReader reader;
  reader.Allocate(4096);
  ScriptedSource source;
  source.Arrive(Bytes(packet.begin(), packet.begin() + 3000));
  EXPECT_TRUE(Pass(reader, source).empty());
  EXPECT_EQ(reader.expected(), static_cast<int64_t>(packet.size()));
  EXPECT_EQ(reader.received(), 3000);
  source.Arrive(Bytes(packet.begin() + 3000, packet.end()));
  EXPECT_EQ(Pass(reader, source), std::vector<Bytes>{packet});
}

TEST_F(FrameReaderTest, TheBufferFollowsArrivingBytesNotAnnouncedSizes) {
  Bytes header(netproto::kFrameHeaderSize);
  netproto::WriteFrameHeader(header.data(), 15u << 20);  // 15 MiB announced, 10000 bytes sent
  FrameReader reader;
  reader.Allocate(4096);
  ScriptedSource source;
  source.Arrive(Concat({header, Pattern(10000, 1)}));
  EXPECT_TRUE(Pass(reader, source).empty());
  EXPECT_LT(reader.capacity(), 65536);
  EXPECT_EQ(reader.received(), 10012);
}

TEST_F(FrameReaderTest, UnframedBytesAreHandedOnInBoundedUnits) {
  Network_Limits().maxUnframedUnit = 1000;
  const Bytes raw = Pattern(2500, 77);
  FrameReader reader;
  reader.Allocate(256);
  ScriptedSource source;
  source.Arrive(raw);
  const std::vector<Bytes> units = Pass(reader, source);
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[0].size(), 1000u);
  EXPECT_EQ(units[1].size(), 1000u);
  EXPECT_EQ(units[2].size(), 500u);
  EXPECT_EQ(Concat({units[0], units[1], units[2]}), raw);
  EXPECT_LE(reader.capacity(), 1024);
}

TEST_F(FrameReaderTest, OnePassReadsABoundedAmountAndTheNextGoesOn) {
  Network_Limits().maxReadPerPass = 1000;
  std::vector<Bytes> packets;
  ScriptedSource source;
  Bytes all;
  for (int i = 0; i < 10; ++i) {
    packets.push_back(Framed(Pattern(288, static_cast<uint8_t>(i))));
    all = Concat({all, packets.back()});
  }
  source.Arrive(all);
  FrameReader reader;
  reader.Allocate(65536);
  std::vector<Bytes> got;
  int passes = 0;
  while (!source.Drained() && passes < 100) {
    const std::vector<Bytes> units = Pass(reader, source);
    EXPECT_LE(units.size(), 4u);
    got.insert(got.end(), units.begin(), units.end());
    ++passes;
  }
  EXPECT_GT(passes, 2);
  EXPECT_EQ(got, packets);
}

TEST_F(FrameReaderTest, ASinkThatStopsEndsThePassAtOnce) {
  FrameReader reader;
  reader.Allocate(65536);
  ScriptedSource source;
  source.Arrive(Concat({Framed(Pattern(10, 1)), Framed(Pattern(10, 2))}));
  int calls = 0;
  reader.Receive(source, [&](const uint8_t*, int) {
    ++calls;
    return false;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(source.Drained());
}

TEST_F(FrameReaderTest, PayloadDropsTheHeaderAndNeverReadsPastTheUnit) {
  const Bytes payload = Pattern(30, 5);
  const Bytes framed = Framed(payload);
  auto [p1, n1] = FramePayload(framed.data(), static_cast<int>(framed.size()));
  EXPECT_EQ(Bytes(p1, p1 + n1), payload);
  // A header stating more than follows: cut to what is there.
  Bytes cut = framed;
  netproto::WriteU32(cut.data() + 8, 1000);
  auto [p2, n2] = FramePayload(cut.data(), static_cast<int>(cut.size()));
  EXPECT_EQ(n2, 30);
  EXPECT_EQ(p2, cut.data() + 12);
  // Anything else is its own payload.
  auto [p3, n3] = FramePayload(payload.data(), static_cast<int>(payload.size()));
  EXPECT_EQ(p3, payload.data());
  EXPECT_EQ(n3, 30);
}

}  // namespace
}  // namespace kv
