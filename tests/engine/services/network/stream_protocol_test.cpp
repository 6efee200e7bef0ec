// Servers and clients of the engine's stream protocol on loopback, in one
// process: the handshake, framed packets both ways, raw sockets, refused
// handshakes, full servers and floods of clients that never answer.
#include <gtest/gtest.h>

#include <atomic>

#include "engine/services/network/network_protocol.h"
#include "platform/net/readiness.h"
#include "tests/engine/services/network/network_test_support.h"

namespace kv::test {
namespace {

using netproto::kGreetingSize;

class StreamProtocolTest : public NetworkTest {
 protected:
  // A server and a client connected through the blocking handshake.
  void ConnectPair(int maxClients = 4) {
    server = static_cast<int>(CallReal("network_create_server", {0, 0, maxClients}));
    ASSERT_GE(server, 0);
    port = ServerPort(server);
    ASSERT_GT(port, 0);
    client = static_cast<int>(CallReal("network_create_socket", {0}));
    ASSERT_GE(client, 0);
    ASSERT_EQ(CallReal("network_connect", {client, "127.0.0.1", port}), 0);
    ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkConnect) == 1; }));
    accepted = static_cast<int>(EventsOfType(kNetworkConnect)[0].Real("socket"));
  }

  std::function<void()> Pump() {
    return [] { Network_Poll(); };
  }

  int server = -1;
  int port = -1;
  int client = -1;
  int accepted = -1;
};

TEST_F(StreamProtocolTest, ClientAndServerExchangeFramedPacketsBothWays) {
  ConnectPair();
  const NetEvent connect = EventsOfType(kNetworkConnect)[0];
  EXPECT_EQ(connect.Real("id"), server);
  EXPECT_NE(connect.Real("socket"), server);
  EXPECT_EQ(connect.Real("port"), port);
  EXPECT_EQ(connect.Real("other_port"), LocalPort(client));
  EXPECT_EQ(connect.Text("ip"), "127.0.0.1");
  EXPECT_TRUE(LogHas("Socket Connected.\n"));
  EXPECT_TRUE(LogHas("Client(" + std::to_string(accepted) + ") Connected: 127.0.0.1\n"));

  // Client to server: two packets of different sizes, one large.
  const std::vector<uint8_t> small = Pattern(33, 1);
  const std::vector<uint8_t> large = Pattern(300000, 2);
  EXPECT_EQ(CallReal("network_send_packet", {client, MakeBuffer(small), 33}), 33 + 12);
  EXPECT_EQ(CallReal("network_send_packet", {client, MakeBuffer(large), 300000}), 300000 + 12);
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkData) == 2; }));
  std::vector<NetEvent> data = EventsOfType(kNetworkData);
  EXPECT_EQ(data[0].Real("id"), accepted);
  EXPECT_EQ(data[0].Real("size"), 33);
  EXPECT_EQ(data[0].data, small);
  EXPECT_EQ(data[1].data, large);
  EXPECT_EQ(data[1].Text("ip"), "127.0.0.1");
  EXPECT_EQ(data[1].Real("port"), port);

  // Server to client, through the accepted client's id.
  const std::vector<uint8_t> reply = Pattern(1000, 3);
  EXPECT_EQ(CallReal("network_send_packet", {accepted, MakeBuffer(reply), 1000}), 1012);
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkData) == 3; }));
  const NetEvent back = EventsOfType(kNetworkData)[2];
  EXPECT_EQ(back.Real("id"), client);
  EXPECT_EQ(back.data, reply);
  EXPECT_EQ(back.Real("port"), port);

  // The client goes: exactly one disconnect, with the connect's keys.
  Call("network_destroy", {client});
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkDisconnect) == 1; }));
  const NetEvent gone = EventsOfType(kNetworkDisconnect)[0];
  EXPECT_EQ(gone.Keys(), connect.Keys());
  EXPECT_EQ(gone.Real("socket"), accepted);
  EXPECT_EQ(gone.Real("other_port"), connect.Real("other_port"));
  EXPECT_FALSE(SocketTable_Slot(accepted)->inUse);
  EXPECT_EQ(ServerOf(server)->clientCount, 0);
}

TEST_F(StreamProtocolTest, NonBlockingConnectReportsThroughTheConnectResultEvent) {
  CallReal("network_set_config", {1, 1});
  server = static_cast<int>(CallReal("network_create_server", {0, 0, 4}));
  port = ServerPort(server);
  client = static_cast<int>(CallReal("network_create_socket", {0}));
  EXPECT_EQ(CallReal("network_connect", {client, "127.0.0.1", port}), 0);
  EXPECT_TRUE(events.empty());
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkConnectResult) == 1 && CountOfType(kNetworkConnect) == 1; }));
  const NetEvent result = EventsOfType(kNetworkConnectResult)[0];
  EXPECT_EQ(result.Real("succeeded"), 1);
  EXPECT_EQ(result.Real("socket"), client);
  EXPECT_EQ(result.Real("id"), client);
  EXPECT_EQ(result.Text("ip"), "127.0.0.1");
  EXPECT_EQ(result.Real("port"), port);
  EXPECT_TRUE(LogHas("handshake start"));

  // After the handshake the connection carries packets.
  const std::vector<uint8_t> payload = Pattern(64, 9);
  CallReal("network_send_packet", {client, MakeBuffer(payload), 64});
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkData) == 1; }));
  EXPECT_EQ(EventsOfType(kNetworkData)[0].data, payload);

  // A port where nothing listens: one failed result.
  const int closedPort = port;
  Call("network_destroy", {server});
  const int other = static_cast<int>(CallReal("network_create_socket", {0}));
  // The refusal comes at once (-1, no event) or as exactly one failed result.
  const double started = CallReal("network_connect_raw", {other, "127.0.0.1", closedPort});
  if (started == 0) {
    ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkConnectResult) == 2; }));
    EXPECT_EQ(EventsOfType(kNetworkConnectResult)[1].Real("succeeded"), 0);
    EXPECT_EQ(EventsOfType(kNetworkConnectResult)[1].Real("socket"), other);
  } else {
    EXPECT_EQ(started, -1);
  }
  for (int i = 0; i < 20; ++i) Network_Poll();
  EXPECT_EQ(CountOfType(kNetworkConnectResult), started == 0 ? 2u : 1u);
}

TEST_F(StreamProtocolTest, ServerFirstPacketRightAfterTheConfirmationDoesNotStallTheHandshake) {
  CallReal("network_set_config", {1, 1});
  server = static_cast<int>(CallReal("network_create_server", {0, 0, 4}));
  port = ServerPort(server);
  const std::vector<uint8_t> welcome = Pattern(20, 4);
  onEvent = [&](const NetEvent& e) {
    if (e.Type() == kNetworkConnect) CallReal("network_send_packet", {e.Real("socket"), MakeBuffer(welcome), 20});
  };
  client = static_cast<int>(CallReal("network_create_socket", {0}));
  EXPECT_EQ(CallReal("network_connect", {client, "127.0.0.1", port}), 0);
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkData) == 1; }));
  ASSERT_EQ(CountOfType(kNetworkConnectResult), 1u);
  EXPECT_EQ(EventsOfType(kNetworkConnectResult)[0].Real("succeeded"), 1);
  EXPECT_EQ(EventsOfType(kNetworkData)[0].Real("id"), client);
  EXPECT_EQ(EventsOfType(kNetworkData)[0].data, welcome);
}

TEST_F(StreamProtocolTest, RawSocketsPassBytesUntouched) {
  server = static_cast<int>(CallReal("network_create_server_raw", {0, 0, 4}));
  port = ServerPort(server);
  client = static_cast<int>(CallReal("network_create_socket", {0}));
  EXPECT_EQ(CallReal("network_connect_raw", {client, "127.0.0.1", port}), 0);
  // A raw server reports the client at accept, without a greeting.
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkConnect) == 1; }));
  accepted = static_cast<int>(EventsOfType(kNetworkConnect)[0].Real("socket"));

  std::vector<uint8_t> bytes = Pattern(5000, 11);
  bytes[0] = 'G';  // not a packet header
  EXPECT_EQ(CallReal("network_send_raw", {client, MakeBuffer(bytes), 5000}), 5000);
  std::vector<uint8_t> got;
  ASSERT_TRUE(PumpUntil([&] {
    got.clear();
    for (const NetEvent& e : EventsOfType(kNetworkData)) got.insert(got.end(), e.data.begin(), e.data.end());
    return got.size() >= bytes.size();
  }));
  EXPECT_EQ(got, bytes);
  for (const NetEvent& e : EventsOfType(kNetworkData)) EXPECT_EQ(e.Real("id"), accepted);

  // Raw from the server side reaches a raw peer byte for byte.
  RawPeer peer;
  ASSERT_TRUE(peer.Connect(port));
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkConnect) == 2; }));
  const int second = static_cast<int>(EventsOfType(kNetworkConnect)[1].Real("socket"));
  const std::vector<uint8_t> out = Pattern(700, 12);
  EXPECT_EQ(CallReal("network_send_raw", {second, MakeBuffer(out), 700}), 700);
  EXPECT_EQ(peer.Read(700, Pump()), out);
  // No greeting came before them: the first bytes were ours.
  EXPECT_NE(std::string(out.begin(), out.begin() + 3), "KV:");
}

TEST_F(StreamProtocolTest, ARawPeerSendingAPacketHeaderIsReadAsFramed) {
  server = static_cast<int>(CallReal("network_create_server_raw", {0, 0, 4}));
  port = ServerPort(server);
  RawPeer peer;
  ASSERT_TRUE(peer.Connect(port));
  std::vector<uint8_t> packet(12);
  netproto::WriteFrameHeader(packet.data(), 5);
  for (uint8_t b : {'a', 'b', 'c', 'd', 'e'}) packet.push_back(b);
  peer.Send(packet);
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkData) == 1; }));
  EXPECT_EQ(EventsOfType(kNetworkData)[0].data, Bytes("abcde", 5));
}

TEST_F(StreamProtocolTest, AWrongAnswerIsRefusedWithoutAnEvent) {
  server = static_cast<int>(CallReal("network_create_server", {0, 0, 4}));
  port = ServerPort(server);
  struct Case {
    const char* name;
    uint32_t word1, word2, size;
  } cases[] = {
      {"first word", netproto::kAnswerWord1 ^ 1, netproto::kAnswerWord2, 16},
      {"second word", netproto::kAnswerWord1, 0xdeadbeef, 16},
      {"size word", netproto::kAnswerWord1, netproto::kAnswerWord2, 15},
      {"a packet instead", netproto::kFrameMagic, 12, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(port));
    const std::vector<uint8_t> greeting = peer.Read(kGreetingSize, Pump());
    ASSERT_EQ(greeting, Bytes("KV:Tellar-Connect\0", 18));
    std::vector<uint8_t> answer(16);
    netproto::WriteU32(answer.data(), c.word1);
    netproto::WriteU32(answer.data() + 4, c.word2);
    netproto::WriteU32(answer.data() + 8, c.size);
    peer.Send(answer);
    EXPECT_TRUE(peer.ClosedByPeer(Pump()));
    EXPECT_TRUE(LogHas("ERROR: login failed\n"));
    EXPECT_EQ(ServerOf(server)->clientCount, 0);
  }
  EXPECT_TRUE(events.empty());
  // Only the server's own slot is taken.
  for (int i = 0; i < kSocketTableSize; ++i) EXPECT_EQ(SocketTable_Slot(i)->inUse, i == server) << i;
}

// A listening socket of the test that greets as a server would, with
// whatever greeting and confirmation the case gives.
class FakeServer {
 public:
  bool Start() {
    listen_ = net::SocketHandle::Open(net::AddressFamily::IPv4, net::SocketType::Stream);
    if (!listen_.valid() || listen_.Bind(net::SocketAddress::LoopbackIPv4(0)) != 0 || listen_.Listen(4) != 0) return false;
    listen_.SetNonBlocking(true);
    return true;
  }
  int Port() const { return listen_.LocalAddress()->port(); }
  // One step: accepts, greets, confirms whatever answer arrives.
  void Step(const std::vector<uint8_t>& greeting, const std::vector<uint8_t>& confirmation) {
    if (!peer_.valid()) {
      peer_ = listen_.Accept(nullptr);
      if (peer_.valid()) peer_.Send(greeting.data(), greeting.size(), 0);
      return;
    }
    if (!confirmed_ && peer_.BytesWaiting() >= 16) {
      uint8_t answer[16];
      peer_.Recv(answer, 16, 0);
      answered = netproto::IsAnswer(answer, 16);
      peer_.Send(confirmation.data(), confirmation.size(), 0);
      confirmed_ = true;
    }
  }
  bool answered = false;

 private:
  net::SocketHandle listen_;
  net::SocketHandle peer_;
  bool confirmed_ = false;
};

std::vector<uint8_t> Confirmation(uint32_t w1, uint32_t w2, uint32_t size) {
  std::vector<uint8_t> c(12);
  netproto::WriteU32(c.data(), w1);
  netproto::WriteU32(c.data() + 4, w2);
  netproto::WriteU32(c.data() + 8, size);
  return c;
}

TEST_F(StreamProtocolTest, AClientRefusesAServerWithTheWrongGreetingOrConfirmation) {
  const std::vector<uint8_t> goodGreeting = Bytes("KV:Tellar-Connect\0", 18);
  const std::vector<uint8_t> goodConfirm =
      Confirmation(netproto::kConfirmWord1, netproto::kConfirmWord2, netproto::kConfirmSize);
  struct Case {
    const char* name;
    std::vector<uint8_t> greeting;
    std::vector<uint8_t> confirmation;
    bool succeeds;
  } cases[] = {
      {"both right", goodGreeting, goodConfirm, true},
      {"another greeting text", Bytes("KV:Tellar-Connecx\0", 18), goodConfirm, false},
      {"greeting without its zero", Bytes("KV:Tellar-Connectt", 18), goodConfirm, false},
      {"wrong confirmation word", goodGreeting, Confirmation(netproto::kConfirmWord1, 7, 12), false},
      {"wrong confirmation size", goodGreeting, Confirmation(netproto::kConfirmWord1, netproto::kConfirmWord2, 16), false},
  };
  CallReal("network_set_config", {1, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    FakeServer fake;
    ASSERT_TRUE(fake.Start());
    const int s = static_cast<int>(CallReal("network_create_socket", {0}));
    ASSERT_EQ(CallReal("network_connect", {s, "127.0.0.1", fake.Port()}), 0);
    ASSERT_TRUE(PumpUntil([&] {
      fake.Step(c.greeting, c.confirmation);
      return CountOfType(kNetworkConnectResult) == 1;
    }));
    EXPECT_EQ(EventsOfType(kNetworkConnectResult)[0].Real("succeeded"), c.succeeds ? 1 : 0);
    if (c.succeeds) {
      EXPECT_TRUE(fake.answered);
    }
    Call("network_destroy", {s});
  }
}

TEST_F(StreamProtocolTest, TheBlockingConnectFailsOnAWrongGreeting) {
  FakeServer fake;
  ASSERT_TRUE(fake.Start());
  // The fake server greets from a thread of its own so the blocking wait sees it.
  std::atomic<bool> stop{false};
  std::thread greeter([&] {
    while (!stop) {
      fake.Step(Bytes("NOT:The-Greeting!\0", 18), {});
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  const int s = static_cast<int>(CallReal("network_create_socket", {0}));
  EXPECT_EQ(CallReal("network_connect", {s, "127.0.0.1", fake.Port()}), -1);
  stop = true;
  greeter.join();
  EXPECT_FALSE(SocketTable_SocketOf(s)->handle.valid());
}

TEST_F(StreamProtocolTest, AFloodOfClientsThatNeverAnswerStopsAtTheLimit) {
  Network_SetClock(FakeClock);
  Network_Limits().maxPendingHandshakes = 4;
  CallReal("network_set_config", {0, 2000});  // the answer must come within 2 s
  server = static_cast<int>(CallReal("network_create_server", {0, 0, 100}));
  port = ServerPort(server);
  std::vector<RawPeer> flood(12);
  for (RawPeer& p : flood) ASSERT_TRUE(p.StartConnect(port));
  // Every connection is taken (one per pass) and either greeted or told bye.
  std::vector<std::vector<uint8_t>> first(flood.size());
  ASSERT_TRUE(PumpUntil([&] {
    bool all = true;
    for (size_t i = 0; i < flood.size(); ++i) {
      if (first[i].size() < 6 && flood[i].handle().Readable(0)) {
        uint8_t b[6];
        const ssize_t n = flood[i].handle().Recv(b, 6 - first[i].size(), 0);
        if (n > 0) first[i].insert(first[i].end(), b, b + n);
      }
      all = all && first[i].size() == 6;
    }
    return all;
  }));
  int greeted = 0;
  int refused = 0;
  for (size_t i = 0; i < flood.size(); ++i) {
    if (first[i] == Bytes("KV:Tel", 6)) ++greeted;
    if (first[i] == Bytes("KV:BYE", 6)) {
      ++refused;
      EXPECT_TRUE(flood[i].ClosedByPeer(Pump()));
    }
  }
  EXPECT_EQ(greeted, 4);
  EXPECT_EQ(refused, 8);
  EXPECT_EQ(ServerOf(server)->PendingHandshakes(), 4);
  EXPECT_EQ(ServerOf(server)->clientCount, 4);
  EXPECT_TRUE(LogHas("Client Refused: 127.0.0.1\n"));

  // They stall past the time-out: dropped, without events, slots given back.
  FakeNow() += 2100000;
  Network_Poll();
  EXPECT_EQ(ServerOf(server)->PendingHandshakes(), 0);
  EXPECT_EQ(ServerOf(server)->clientCount, 0);
  for (int i = 0; i < kSocketTableSize; ++i) EXPECT_EQ(SocketTable_Slot(i)->inUse, i == server) << i;
  for (RawPeer& p : flood) EXPECT_TRUE(p.ClosedByPeer(Pump()));
  EXPECT_TRUE(events.empty());

  // A well-behaved client gets in afterwards.
  Network_SetClock(nullptr);
  client = static_cast<int>(CallReal("network_create_socket", {0}));
  EXPECT_EQ(CallReal("network_connect", {client, "127.0.0.1", port}), 0);
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkConnect) == 1; }));
}

TEST_F(StreamProtocolTest, AFullServerSaysByeAndKeepsItsCount) {
  ConnectPair(1);
  RawPeer second;
  ASSERT_TRUE(second.Connect(port));
  EXPECT_EQ(second.Read(6, Pump()), Bytes("KV:BYE", 6));
  EXPECT_TRUE(second.ClosedByPeer(Pump()));
  EXPECT_EQ(ServerOf(server)->clientCount, 1);
  EXPECT_TRUE(LogHas("Client Refused: 127.0.0.1\n"));
}

TEST_F(StreamProtocolTest, AClientLeavingBeforeItsAnswerRaisesNoEvent) {
  server = static_cast<int>(CallReal("network_create_server", {0, 0, 4}));
  port = ServerPort(server);
  {
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(port));
    ASSERT_EQ(peer.Read(kGreetingSize, Pump()).size(), static_cast<size_t>(kGreetingSize));
  }
  ASSERT_TRUE(PumpUntil([&] { return LogHas(") Disconnected: 127.0.0.1\n"); }));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(ServerOf(server)->clientCount, 0);
}

TEST_F(StreamProtocolTest, ClientsConnectingTogetherAreAcceptedOnePerPass) {
  server = static_cast<int>(CallReal("network_create_server_raw", {0, 0, 10}));
  port = ServerPort(server);
  std::vector<RawPeer> peers(3);
  for (RawPeer& p : peers) ASSERT_TRUE(p.Connect(port));
  // Wait until all three wait on the listening handle, then count per pass.
  std::vector<uint8_t> ready;
  const int fd = ServerOf(server)->listening->handle.fd();
  ASSERT_GT(net::PollReadable({fd}, ready, 20000), 0);
  int passes = 0;
  while (CountOfType(kNetworkConnect) < 3 && passes < 10000) {
    const size_t before = CountOfType(kNetworkConnect);
    Network_Poll();
    EXPECT_LE(CountOfType(kNetworkConnect), before + 1);
    ++passes;
  }
  EXPECT_EQ(CountOfType(kNetworkConnect), 3u);
}

TEST_F(StreamProtocolTest, AReaderThatLagsGetsEverySentByteInOrder) {
  ConnectPair();
  // Far more than the system buffers hold while the server does not read.
  std::vector<std::vector<uint8_t>> sent;
  for (int i = 0; i < 6; ++i) {
    sent.push_back(Pattern(3 << 20, static_cast<uint8_t>(i)));
    EXPECT_EQ(CallReal("network_send_packet", {client, MakeBuffer(sent.back()), 3 << 20}), (3 << 20) + 12);
  }
  EXPECT_GT(SocketTable_SocketOf(client)->QueuedSendBytes(), 0);
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkData) == sent.size(); }, 60));
  for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(EventsOfType(kNetworkData)[i].data, sent[i]) << i;
}

TEST_F(StreamProtocolTest, HandlersMayDestroyWhatTheyAreCalledFor) {
  ConnectPair();
  // The server side destroys its client in that client's first data event;
  // the second packet, already waiting, is never delivered.
  onEvent = [&](const NetEvent& e) {
    if (e.Type() == kNetworkData) Call("network_destroy", {e.Real("id")});
  };
  const std::vector<uint8_t> one = Pattern(10, 1);
  CallReal("network_send_packet", {client, MakeBuffer(one), 10});
  CallReal("network_send_packet", {client, MakeBuffer(one), 10});
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkData) == 1; }));
  for (int i = 0; i < 50; ++i) Network_Poll();
  EXPECT_EQ(CountOfType(kNetworkData), 1u);
  EXPECT_FALSE(SocketTable_Slot(accepted)->inUse);

  // A server destroyed from its own connect event.
  events.clear();
  onEvent = [&](const NetEvent& e) {
    if (e.Type() == kNetworkConnect) Call("network_destroy", {e.Real("id")});
  };
  const int raw = static_cast<int>(CallReal("network_create_server_raw", {0, 0, 4}));
  RawPeer peer;
  ASSERT_TRUE(peer.Connect(ServerPort(raw)));
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkConnect) == 1; }));
  EXPECT_FALSE(SocketTable_Slot(raw)->inUse);
}

TEST_F(StreamProtocolTest, DestroyingAServerLeavesItsClientsConnectedAsPlainSockets) {
  ConnectPair();
  Call("network_destroy", {server});
  EXPECT_TRUE(SocketTable_Slot(accepted)->inUse);
  EXPECT_FALSE(SocketTable_Slot(accepted)->accepted);
  const std::vector<uint8_t> payload = Pattern(50, 8);
  CallReal("network_send_packet", {client, MakeBuffer(payload), 50});
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkData) == 1; }));
  EXPECT_EQ(EventsOfType(kNetworkData)[0].Real("id"), accepted);
  EXPECT_EQ(EventsOfType(kNetworkData)[0].data, payload);
}

TEST_F(StreamProtocolTest, IPv6ClientsReachADualStackServer) {
  net::SocketHandle probe = net::SocketHandle::Open(net::AddressFamily::IPv6, net::SocketType::Stream);
  if (!probe.valid() || probe.Bind(net::SocketAddress::LoopbackIPv6(0)) != 0) GTEST_SKIP() << "no IPv6 loopback";
  server = static_cast<int>(CallReal("network_create_server", {0, 0, 4}));
  port = ServerPort(server);
  client = static_cast<int>(CallReal("network_create_socket", {0}));
  ASSERT_EQ(CallReal("network_connect", {client, "::1", port}), 0);
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkConnect) == 1; }));
  EXPECT_EQ(EventsOfType(kNetworkConnect)[0].Text("ip"), "::1");
  const std::vector<uint8_t> payload = Pattern(40, 2);
  CallReal("network_send_packet", {client, MakeBuffer(payload), 40});
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkData) == 1; }));
  EXPECT_EQ(EventsOfType(kNetworkData)[0].data, payload);
}

}  // namespace
}  // namespace kv::test
