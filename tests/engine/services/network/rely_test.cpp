// Reliable datagrams: the wire form, the receive checks, acknowledgements,
// resends on the test clock, and an exchange through a relay on loopback
// that loses, reorders, duplicates and corrupts datagrams.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/data/buffer/digest.h"
#include "engine/services/network/network_protocol.h"
#include "tests/engine/services/network/network_test_support.h"

namespace kv::test {
namespace {

using netproto::ReadU32;
using netproto::WriteU32;

std::vector<uint8_t> RelyDatagram(uint8_t kind, uint32_t sequence, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> d(12, 0);
  d[4] = kind;
  WriteU32(d.data() + 8, sequence);
  d.insert(d.end(), body.begin(), body.end());
  WriteU32(d.data(), CRC32_Hash(d.data() + 4, d.size() - 4));
  return d;
}

std::vector<uint8_t> AckList(std::initializer_list<uint32_t> numbers) {
  std::vector<uint8_t> list;
  for (uint32_t n : numbers) {
    uint8_t w[4];
    WriteU32(w, n);
    list.insert(list.end(), w, w + 4);
  }
  return list;
}

bool Rely_IsPending(uint32_t sequence) {
  const std::vector<uint32_t> pending = Rely_PendingSequences();
  return std::find(pending.begin(), pending.end(), sequence) != pending.end();
}

class RelyTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    Network_SetClock(FakeClock);
  }

  int Receive(const std::vector<uint8_t>& d, const char* host = "10.0.0.1", int port = 5000, int socket = 3) {
    return RelyReceive(socket, d.data(), static_cast<int>(d.size()), host, port);
  }

  // A reliable UDP socket bound to a system-chosen port.
  int ReliableSocket() {
    const int id = static_cast<int>(CallReal("network_create_socket_ext", {1, 0}));
    CallReal("network_set_config", {2, id});
    return id;
  }
};

TEST_F(RelyTest, ReceiveChecksTheDatagramBeforeDeliveringIt) {
  const std::vector<uint8_t> payload = Pattern(9, 1);
  std::vector<uint8_t> unsequenced = RelyDatagram(0, 0, {});
  unsequenced.resize(8);
  unsequenced.insert(unsequenced.end(), payload.begin(), payload.end());
  WriteU32(unsequenced.data(), CRC32_Hash(unsequenced.data() + 4, unsequenced.size() - 4));
  std::vector<uint8_t> corrupt = RelyDatagram(1, 40, payload);
  corrupt[14] ^= 0x20;
  std::vector<uint8_t> unknown = RelyDatagram(7, 41, payload);
  std::vector<uint8_t> shortReliable(8, 0);
  shortReliable[4] = 1;
  WriteU32(shortReliable.data(), CRC32_Hash(shortReliable.data() + 4, 4));

  struct Case {
    const char* name;
    std::vector<uint8_t> datagram;
    int offset;
    const char* line;
  } cases[] = {
      {"unsequenced", unsequenced, 8, nullptr},
      {"reliable, new", RelyDatagram(1, 40, payload), 12, nullptr},
      {"reliable, again", RelyDatagram(1, 40, payload), -1, "Already received packet 40 from 10.0.0.1:5000\n"},
      {"one byte changed", corrupt, -1, "RELY: crc on incoming packet from 10.0.0.1:5000 does not match, discarding!\n"},
      {"unknown kind", unknown, -1, "RELY: malformed packet from 10.0.0.1:5000 (unknown type).  discarding!\n"},
      {"shorter than its header", shortReliable, -1, "RELY: malformed packet from 10.0.0.1:5000 (unknown type).  discarding!\n"},
      {"three bytes", {1, 2, 3}, -1, "RELY: malformed packet"},
  };
  for (const Case& c : cases) {
    log.clear();
    EXPECT_EQ(Receive(c.datagram), c.offset) << c.name;
    if (c.line != nullptr) {
      EXPECT_TRUE(LogHas(c.line)) << c.name << ": " << log;
    } else {
      EXPECT_EQ(log, "") << c.name;
    }
  }
  // Senders are told apart by host, port and socket.
  EXPECT_EQ(Receive(RelyDatagram(1, 40, payload), "10.0.0.1", 5001), 12);
  EXPECT_EQ(Receive(RelyDatagram(1, 40, payload), "10.0.0.2", 5000), 12);
  EXPECT_EQ(Receive(RelyDatagram(1, 40, payload), "10.0.0.1", 5000, 4), 12);
}

TEST_F(RelyTest, TheWireFormCarriesChecksumKindAndOneProgramWideSequence) {
  const int a = ReliableSocket();
  const int b = ReliableSocket();
  const int sink = static_cast<int>(CallReal("network_create_socket_ext", {1, 0}));  // not reliable: sees the wire
  const std::vector<uint8_t> payload = Pattern(20, 5);
  const int32_t buffer = MakeBuffer(payload);
  EXPECT_EQ(CallReal("network_send_udp", {a, "127.0.0.1", LocalPort(sink), buffer, 20}), 20);
  EXPECT_EQ(CallReal("network_send_udp", {b, "127.0.0.1", LocalPort(sink), buffer, 20}), 20);
  EXPECT_EQ(CallReal("network_send_udp", {a, "127.0.0.1", LocalPort(sink), buffer, 99}), 20);  // cut to the buffer
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkData) == 3; }));
  std::vector<uint32_t> sequences;
  for (const NetEvent& e : EventsOfType(kNetworkData)) {
    ASSERT_EQ(e.data.size(), 32u);
    EXPECT_EQ(ReadU32(e.data.data()), CRC32_Hash(e.data.data() + 4, 28));
    EXPECT_EQ(e.data[4], kRelyReliable);
    EXPECT_EQ(e.data[5] | e.data[6] | e.data[7], 0);
    sequences.push_back(ReadU32(e.data.data() + 8));
    EXPECT_EQ(std::vector<uint8_t>(e.data.begin() + 12, e.data.end()), payload);
  }
  std::sort(sequences.begin(), sequences.end());
  EXPECT_EQ(sequences, (std::vector<uint32_t>{1, 2, 3}));  // one counter for both sockets
  EXPECT_EQ(Rely_PendingCount(), 3);
  // Unreliable sends and raw sends stay outside the layer.
  CallReal("network_send_udp_raw", {a, "127.0.0.1", LocalPort(sink), buffer, 20});
  EXPECT_EQ(Rely_PendingCount(), 3);
}

TEST_F(RelyTest, AnAcknowledgementEndsTheResendsAndIsRecordedInTurn) {
  const int a = ReliableSocket();
  const int sink = static_cast<int>(CallReal("network_create_socket_ext", {1, 0}));
  const int32_t buffer = MakeBuffer(Pattern(4, 1));
  const uint32_t first = Rely_PeekNextSequence();
  CallReal("network_send_udp", {a, "127.0.0.1", LocalPort(sink), buffer, 4});
  CallReal("network_send_udp", {a, "127.0.0.1", LocalPort(sink), buffer, 4});
  ASSERT_TRUE(Rely_IsPending(first));
  ASSERT_TRUE(Rely_IsPending(first + 1));
  // An acknowledgement naming the first and a number never sent.
  EXPECT_EQ(Receive(RelyDatagram(2, 900, AckList({first, 777})), "127.0.0.1", LocalPort(sink), a), -1);
  EXPECT_FALSE(Rely_IsPending(first));
  EXPECT_TRUE(Rely_IsPending(first + 1));
  // The acknowledgement datagram itself is acknowledged a second later.
  EXPECT_EQ(Rely_PendingCount(), 1);
  FakeNow() += 1100000;
  RelyTick();
  EXPECT_EQ(Rely_PendingCount(), 2);  // our acknowledgement, kept until it is acknowledged
  // The same acknowledgement again changes nothing.
  EXPECT_EQ(Receive(RelyDatagram(2, 900, AckList({first + 1})), "127.0.0.1", LocalPort(sink), a), -1);
  EXPECT_TRUE(Rely_IsPending(first + 1));
  EXPECT_TRUE(LogHas("Already received packet 900 from 127.0.0.1:"));
}

TEST_F(RelyTest, AnUnacknowledgedDatagramIsResentEveryThreeSecondsOnePerFrame) {
  const int a = ReliableSocket();
  const int sink = static_cast<int>(CallReal("network_create_socket_ext", {1, 0}));
  const int32_t buffer = MakeBuffer(Pattern(4, 1));
  for (int i = 0; i < 3; ++i) CallReal("network_send_udp", {a, "127.0.0.1", LocalPort(sink), buffer, 4});
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkData) == 3; }));
  events.clear();
  using Order = std::vector<uint32_t>;
  FakeNow() += 3000000;  // not past three seconds yet
  RelyTick();
  EXPECT_EQ(Rely_PendingSequences(), (Order{1, 2, 3}));
  FakeNow() += 1;
  // Each frame resends the oldest overdue copy and moves it to the back.
  RelyTick();
  EXPECT_EQ(Rely_PendingSequences(), (Order{2, 3, 1}));
  RelyTick();
  EXPECT_EQ(Rely_PendingSequences(), (Order{3, 1, 2}));
  RelyTick();
  RelyTick();  // nothing overdue any more
  EXPECT_EQ(Rely_PendingSequences(), (Order{1, 2, 3}));
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkData) == 3; }));
  std::vector<uint32_t> resent;
  for (const NetEvent& e : events) resent.push_back(ReadU32(e.data.data() + 8));
  std::sort(resent.begin(), resent.end());
  EXPECT_EQ(resent, (Order{1, 2, 3}));
  // Three seconds later the same again; the resends never stop by themselves.
  FakeNow() += 3000001;
  RelyTick();
  EXPECT_EQ(Rely_PendingSequences(), (Order{2, 3, 1}));
  // A destroyed socket's copies go at their next resend.
  Call("network_destroy", {a});
  FakeNow() += 3000001;
  RelyTick();
  EXPECT_EQ(Rely_PendingCount(), 0);
}

TEST_F(RelyTest, AFullRingIsAcknowledgedAtOnce) {
  const int a = ReliableSocket();
  const int peer = static_cast<int>(CallReal("network_create_socket_ext", {1, 0}));
  for (uint32_t s = 1; s <= 253; ++s) Receive(RelyDatagram(1, 1000 + s, {}), "127.0.0.1", LocalPort(peer), a);
  EXPECT_EQ(Rely_PendingCount(), 0);
  Receive(RelyDatagram(1, 1254, {}), "127.0.0.1", LocalPort(peer), a);
  EXPECT_EQ(Rely_PendingCount(), 1);
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkData) == 1; }));
  const std::vector<uint8_t> ack = EventsOfType(kNetworkData)[0].data;
  ASSERT_EQ(ack.size(), 12u + 254 * 4);
  EXPECT_EQ(ack[4], kRelyAck);
  for (uint32_t i = 0; i < 254; ++i) EXPECT_EQ(ReadU32(ack.data() + 12 + 4 * i), 1001 + i);
}

TEST_F(RelyTest, TheCapsForgetTheOldestSenderAndCopy) {
  Network_Limits().maxRelyPeers = 3;
  Network_Limits().maxRelyPending = 2;
  for (int port = 1; port <= 5; ++port) Receive(RelyDatagram(1, 7, {}), "10.0.0.9", port);
  EXPECT_EQ(Rely_PeerCount(), 3);
  EXPECT_EQ(Receive(RelyDatagram(1, 7, {}), "10.0.0.9", 5), -1);  // still known
  EXPECT_EQ(Receive(RelyDatagram(1, 7, {}), "10.0.0.9", 1), 12);  // forgotten: taken as new
  const int a = ReliableSocket();
  const int32_t buffer = MakeBuffer(Pattern(4, 1));
  const uint32_t first = Rely_PeekNextSequence();
  for (int i = 0; i < 3; ++i) CallReal("network_send_udp", {a, "127.0.0.1", 9, buffer, 4});
  EXPECT_EQ(Rely_PendingCount(), 2);
  EXPECT_FALSE(Rely_IsPending(first));
}

// Two UDP sockets of the test between A and B. A sends to the relay's A
// side, which forwards to B from its B side; B's datagrams to the B side go
// back to A. `plan` decides per datagram from A: forward, drop, hold (sent
// after the next one), duplicate or corrupt.
class Relay {
 public:
  enum class Fate { Forward, Drop, Hold, Duplicate, Corrupt };

  Relay(int portA, int portB) : portA_(portA), portB_(portB) {
    for (net::SocketHandle* h : {&sideA_, &sideB_}) {
      *h = net::SocketHandle::Open(net::AddressFamily::IPv4, net::SocketType::Datagram);
      h->Bind(net::SocketAddress::LoopbackIPv4(0));
      h->SetNonBlocking(true);
    }
  }
  int SideAPort() const { return sideA_.LocalAddress()->port(); }

  std::function<Fate(int index, const std::vector<uint8_t>& datagram)> plan;

  // Forwards everything waiting, both ways.
  void Step() {
    uint8_t buf[65536];
    for (;;) {
      const ssize_t n = sideA_.Recv(buf, sizeof buf, 0);
      if (n < 0) break;
      std::vector<uint8_t> d(buf, buf + n);
      const Fate fate = plan ? plan(fromA_++, d) : Fate::Forward;
      if (fate == Fate::Drop) continue;
      if (fate == Fate::Hold) {
        held_.push_back(d);
        continue;
      }
      if (fate == Fate::Corrupt) d[d.size() - 1] ^= 0x5a;
      ToB(d);
      if (fate == Fate::Duplicate) ToB(d);
      for (const std::vector<uint8_t>& h : held_) ToB(h);
      held_.clear();
    }
    for (;;) {
      const ssize_t n = sideB_.Recv(buf, sizeof buf, 0);
      if (n < 0) break;
      sideA_.SendTo(buf, static_cast<size_t>(n), net::SocketAddress::LoopbackIPv4(static_cast<uint16_t>(portA_)));
    }
  }

 private:
  void ToB(const std::vector<uint8_t>& d) {
    sideB_.SendTo(d.data(), d.size(), net::SocketAddress::LoopbackIPv4(static_cast<uint16_t>(portB_)));
  }

  int portA_, portB_;
  net::SocketHandle sideA_, sideB_;
  std::vector<std::vector<uint8_t>> held_;
  int fromA_ = 0;
};

TEST_F(RelyTest, ThroughALossyRelayEveryDatagramArrivesExactlyOnce) {
  const int a = ReliableSocket();
  const int b = ReliableSocket();
  Relay relay(LocalPort(a), LocalPort(b));
  // Data datagrams by their index on the wire from A: the first copies of
  // #1 and #5 are lost, #2 is held back behind #3, #4 is duplicated, #6 is
  // corrupted, and every acknowledgement of A's is lost once.
  std::set<uint32_t> lostOnce;
  relay.plan = [&](int index, const std::vector<uint8_t>& d) {
    const uint32_t sequence = ReadU32(d.data() + 8);
    if (d[4] == kRelyAck) return lostOnce.insert(sequence).second ? Relay::Fate::Drop : Relay::Fate::Forward;
    switch (index) {
      case 1: case 5: return Relay::Fate::Drop;
      case 2: return Relay::Fate::Hold;
      case 4: return Relay::Fate::Duplicate;
      case 6: return Relay::Fate::Corrupt;
      default: return Relay::Fate::Forward;
    }
  };
  constexpr int kCount = 10;
  std::vector<uint32_t> sequences;
  for (int i = 0; i < kCount; ++i) {
    sequences.push_back(Rely_PeekNextSequence());
    const std::vector<uint8_t> payload = Pattern(50, static_cast<uint8_t>(i));
    EXPECT_EQ(CallReal("network_send_udp", {a, "127.0.0.1", relay.SideAPort(), MakeBuffer(payload), 50}), 50);
  }
  // Frames of 100 ms on the test clock until B holds every payload and A
  // holds no copy of them; bounded in frames, not in time.
  const auto delivered = [&] { return EventsOfType(kNetworkData); };
  int frames = 0;
  for (; frames < 2000; ++frames) {
    relay.Step();
    Network_Poll();
    const bool allCopiesAcknowledged =
        std::none_of(sequences.begin(), sequences.end(), [](uint32_t s) { return Rely_IsPending(s); });
    if (delivered().size() >= static_cast<size_t>(kCount) && allCopiesAcknowledged) break;
    FakeNow() += 100000;
  }
  ASSERT_LT(frames, 2000);
  // Each payload exactly once, all from A, none made up.
  std::map<std::vector<uint8_t>, int> seen;
  for (const NetEvent& e : delivered()) {
    EXPECT_EQ(e.Real("id"), b);
    ++seen[e.data];
  }
  ASSERT_EQ(seen.size(), static_cast<size_t>(kCount));
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(seen[Pattern(50, static_cast<uint8_t>(i))], 1) << i;
  EXPECT_TRUE(LogHas("RELY: crc on incoming packet from 127.0.0.1:"));
  EXPECT_TRUE(LogHas("Already received packet " + std::to_string(sequences[4]) + " from 127.0.0.1:"));
  // The losses cost resends of three seconds each, and no more.
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 200);
}

}  // namespace
}  // namespace kv::test
