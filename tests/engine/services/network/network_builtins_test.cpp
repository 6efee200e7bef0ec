// The network_* built-ins: arguments, results, error texts, the socket
// table's limits, the event maps and datagrams.
#include <gtest/gtest.h>

#include "engine/services/network/network_protocol.h"
#include "tests/engine/services/network/network_test_support.h"

namespace kv::test {
namespace {

class NetworkBuiltinsTest : public NetworkTest {};

TEST_F(NetworkBuiltinsTest, FifteenBuiltinsWithTheirArgumentCounts) {
  const std::pair<const char*, int> rows[] = {
      {"network_create_socket", 1}, {"network_create_socket_ext", 2}, {"network_create_server", 3},
      {"network_create_server_raw", 3}, {"network_connect", 3},      {"network_connect_raw", 3},
      {"network_send_packet", 3},   {"network_send_raw", 3},         {"network_send_broadcast", 4},
      {"network_send_udp", 5},      {"network_send_udp_raw", 5},     {"network_resolve", 1},
      {"network_destroy", 1},       {"network_set_timeout", 3},      {"network_set_config", 2},
  };
  for (const auto& [name, argc] : rows) {
    const int id = Builtin_FindIndex(name);
    ASSERT_GE(id, 0) << name;
    int declared = -2;
    Builtin_GetInfo(id, nullptr, nullptr, &declared, nullptr);
    EXPECT_EQ(declared, argc) << name;
  }
}

TEST_F(NetworkBuiltinsTest, TheTableHolds1024AndReusesTheLowestFreeIndex) {
  for (int i = 0; i < kSocketTableSize; ++i) ASSERT_EQ(CallReal("network_create_socket", {0}), i);
  EXPECT_TRUE(NothingReported());
  EXPECT_EQ(CallReal("network_create_socket", {0}), -1);
  EXPECT_TRUE(Reported("Cannot allocate any more sockets"));
  EXPECT_EQ(CallReal("network_create_server", {0, 0, 1}), -1);
  EXPECT_TRUE(Reported("Cannot allocate anymore sockets"));
  Call("network_destroy", {700});
  Call("network_destroy", {300});
  EXPECT_EQ(CallReal("network_create_socket", {1}), 300);
  EXPECT_EQ(CallReal("network_create_socket", {1}), 700);
}

TEST_F(NetworkBuiltinsTest, ServerArgumentsAreCheckedBeforeASlotIsTaken) {
  struct Case {
    int kind, maxClients;
    const char* error;  // null: no error shown
    bool created;
  } cases[] = {
      {0, 1015, "Maximum number of clients for server must be less than 1015 on this platform", false},
      {0, 0, "Maximum number of clients for server cannot be less than 1", false},
      {0, -3, "Maximum number of clients for server cannot be less than 1", false},
      {0, 1014, nullptr, true},
      {1, 1, nullptr, true},
      {2, 4, "Error: Bluetooth not yet implemented", false},
      {3, 4, nullptr, false},
      {4, 4, nullptr, false},
      {9, 4, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " max " << c.maxClients);
    const int id = static_cast<int>(CallReal("network_create_server", {c.kind, 0, c.maxClients}));
    if (c.error != nullptr) {
      EXPECT_TRUE(Reported(c.error));
    } else {
      EXPECT_TRUE(NothingReported());
    }
    EXPECT_EQ(id >= 0, c.created);
    if (id >= 0) {
      EXPECT_GT(ServerPort(id), 0);
      Call("network_destroy", {id});
    }
    // A refused server leaves no slot behind.
    for (int i = 0; i < kSocketTableSize; ++i) ASSERT_FALSE(SocketTable_Slot(i)->inUse) << i;
  }
  EXPECT_TRUE(LogHas("Error: Can't open main server socket\n"));
}

TEST_F(NetworkBuiltinsTest, SocketKindsGetTheirHandlesAndBindings) {
  // Kind 2 shows its text and goes on.
  const int bluetooth = static_cast<int>(CallReal("network_create_socket", {2}));
  EXPECT_TRUE(Reported("Error: Bluetooth not yet implemented"));
  EXPECT_GE(bluetooth, 0);
  struct Case {
    int kind;
    bool handle;
  } plain[] = {{0, false}, {1, true}, {3, false}, {4, true}};
  for (const Case& c : plain) {
    const int id = static_cast<int>(CallReal("network_create_socket", {c.kind}));
    ASSERT_GE(id, 0);
    EXPECT_EQ(SocketTable_SocketOf(id)->handle.valid(), c.handle) << c.kind;
    EXPECT_EQ(SocketTable_SocketOf(id)->reader.capacity(), kSocketReceiveCapacity);
  }
  // _ext: every kind gets a handle; all but 3 are bound to the port.
  const int udp = static_cast<int>(CallReal("network_create_socket_ext", {1, 0}));
  ASSERT_GE(udp, 0);
  const int udpPort = LocalPort(udp);
  EXPECT_GT(udpPort, 0);
  const int unbound = static_cast<int>(CallReal("network_create_socket_ext", {3, 0}));
  ASSERT_GE(unbound, 0);
  EXPECT_TRUE(SocketTable_SocketOf(unbound)->handle.valid());
  EXPECT_EQ(LocalPort(unbound), 0);
  // A port already taken: both binds fail, the slot goes back.
  log.clear();
  const int next = static_cast<int>(CallReal("network_create_socket", {0}));
  Call("network_destroy", {next});
  EXPECT_EQ(CallReal("network_create_socket_ext", {1, udpPort}), -1);
  EXPECT_TRUE(LogHas("Can't bind port\n"));
  EXPECT_TRUE(LogHas("Setting SO_REUSEADDR and retrying..."));
  EXPECT_TRUE(LogHas("Can't bind port even with SO_REUSEADDR\n"));
  EXPECT_FALSE(SocketTable_Slot(next)->inUse);
}

TEST_F(NetworkBuiltinsTest, ConnectNamesASocketAndTakesThreeArguments) {
  const int server = static_cast<int>(CallReal("network_create_server", {0, 0, 1}));
  Val result;
  test_support::CallBuiltinInto(&result.v, "network_connect", std::initializer_list<Val>{0, "127.0.0.1"});
  EXPECT_TRUE(Reported("Illegal argument count"));
  EXPECT_EQ(result.real(), -1);
  for (int bad : {-1, 1024, 55, server}) {
    EXPECT_EQ(CallReal("network_connect", {bad, "127.0.0.1", 1}), -1) << bad;
    EXPECT_TRUE(Reported("Illegal socket index")) << bad;
    EXPECT_EQ(CallReal("network_connect_raw", {bad, "127.0.0.1", 1}), -1) << bad;
    EXPECT_TRUE(Reported("Illegal socket index")) << bad;
  }
  // A host that names nothing.
  const int sock = static_cast<int>(CallReal("network_create_socket", {0}));
  EXPECT_EQ(CallReal("network_connect_raw", {sock, "", 1}), -1);
  EXPECT_TRUE(NothingReported());
}

TEST_F(NetworkBuiltinsTest, SendsCheckTheirSocketAndBufferAndKeepToTheBuffer) {
  const int server = static_cast<int>(CallReal("network_create_server_raw", {0, 0, 2}));
  const int client = static_cast<int>(CallReal("network_create_socket", {0}));
  ASSERT_EQ(CallReal("network_connect_raw", {client, "127.0.0.1", ServerPort(server)}), 0);
  const int32_t ten = MakeBuffer(Pattern(10, 1));
  struct Case {
    const char* name;
    std::initializer_list<Val> args;
    double result;
  } cases[] = {
      {"network_send_raw", {client, ten, 100}, 10},  // cut to the buffer's size
      {"network_send_raw", {client, ten, 4}, 4},
      {"network_send_raw", {client, ten, -1}, -1},
      {"network_send_raw", {client, 9999, 4}, -1},   // no such buffer
      {"network_send_raw", {1024, ten, 4}, -1},      // outside the table
      {"network_send_raw", {200, ten, 4}, -1},       // a free slot
      {"network_send_packet", {client, ten, 10}, 22},
      {"network_send_packet", {-5, ten, 10}, -1},
      {"network_send_packet", {client, 9999, 10}, -1},
      {"network_send_udp", {200, "127.0.0.1", 1, ten, 10}, -1},
      {"network_send_udp_raw", {client, "127.0.0.1", 1, 9999, 10}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(CallReal(c.name, c.args), c.result) << c.name;
  EXPECT_TRUE(NothingReported());
  // The server's slot names its listening socket.
  const int32_t payload = MakeBuffer(Pattern(8, 2));
  EXPECT_EQ(CallReal("network_send_raw", {server, payload, 8}), -1);  // a listening handle cannot send
  ASSERT_TRUE(PumpUntil([&] {
    size_t bytes = 0;
    for (const NetEvent& e : EventsOfType(kNetworkData)) bytes += e.data.size();
    return bytes >= 10 + 4 + 10;
  }));
}

TEST_F(NetworkBuiltinsTest, BroadcastNeedsABufferAndReusesItsHandle) {
  const int udp = static_cast<int>(CallReal("network_create_socket", {1}));
  EXPECT_EQ(CallReal("network_send_broadcast", {udp, 40000, 9999, 4}), -1);
  EXPECT_TRUE(Reported("Illegal Buffer ID"));
  const int32_t b = MakeBuffer(Pattern(4, 1));
  EXPECT_EQ(CallReal("network_send_broadcast", {300, 40000, b, 4}), -1);
  EXPECT_TRUE(NothingReported());
  // Whether this machine routes broadcasts or not, the result is the size or
  // a send failure, and the second broadcast goes through the first's handle.
  const double first = CallReal("network_send_broadcast", {udp, 40000, b, 4});
  EXPECT_TRUE(first == 4 || first == -2) << first;
  const int fd = SocketTable_SocketOf(udp)->broadcastHandle.fd();
  ASSERT_GE(fd, 0);
  CallReal("network_send_broadcast", {udp, 40000, b, 4});
  EXPECT_EQ(SocketTable_SocketOf(udp)->broadcastHandle.fd(), fd);
}

TEST_F(NetworkBuiltinsTest, ResolveGivesDottedIPv4TextOrNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"localhost", "127.0.0.1"}, {"127.0.0.1", "127.0.0.1"}, {"10.20.30.40", "10.20.30.40"},
      {"127.1", "127.0.0.1"},     {"", ""},                   {"::1", ""},
  };
  for (const auto& [host, text] : cases) {
    Val r = Call("network_resolve", {host});
    EXPECT_EQ(r.kind(), KIND_STRING) << host;
    EXPECT_EQ(r.str(), text) << host;
  }
}

TEST_F(NetworkBuiltinsTest, DestroyTimeoutAndConfig) {
  // Destroy of a free slot or an id outside the table does nothing.
  for (int id : {-1, 5, 1024, 99999}) {
    Val r = Call("network_destroy", {id});
    EXPECT_TRUE(r.undefined());
  }
  const int udp = static_cast<int>(CallReal("network_create_socket", {1}));
  EXPECT_EQ(CallReal("network_set_timeout", {udp, 250, 500}), 0);
  EXPECT_EQ(SocketTable_SocketOf(udp)->receiveTimeoutMs, 250);
  EXPECT_EQ(SocketTable_SocketOf(udp)->sendTimeoutMs, 500);
  EXPECT_EQ(CallReal("network_set_timeout", {77, 1, 1}), 0);

  EXPECT_EQ(CallReal("network_set_config", {0, 1234}), 0);
  EXPECT_EQ(Network_Settings().connectTimeoutMs, 1234);
  EXPECT_EQ(CallReal("network_set_config", {1, 1}), 0);
  EXPECT_TRUE(Network_Settings().nonBlockingConnect);
  EXPECT_EQ(CallReal("network_set_config", {2, udp}), 0);
  EXPECT_TRUE(SocketTable_SocketOf(udp)->reliable);
  EXPECT_EQ(CallReal("network_set_config", {3, udp}), 0);
  EXPECT_FALSE(SocketTable_SocketOf(udp)->reliable);
  EXPECT_EQ(CallReal("network_set_config", {2, 600}), 0);  // a free slot: nothing
  const int server = static_cast<int>(CallReal("network_create_server", {1, 0, 1}));
  EXPECT_EQ(CallReal("network_set_config", {2, server}), 0);  // a server's slot has no socket
  EXPECT_FALSE(ServerOf(server)->listening->reliable);
  const int tcp = static_cast<int>(CallReal("network_create_socket_ext", {0, 0}));
  EXPECT_EQ(CallReal("network_set_config", {4, tcp}), 0);
  const int noHandle = static_cast<int>(CallReal("network_create_socket", {0}));
  EXPECT_EQ(CallReal("network_set_config", {4, noHandle}), -1);
  EXPECT_TRUE(LogHas("Could not set socket option\n"));
  EXPECT_TRUE(NothingReported());
  EXPECT_EQ(CallReal("network_set_config", {5, 0}), -1);
  EXPECT_TRUE(Reported("network_set_config : unknown parameter"));
}

TEST_F(NetworkBuiltinsTest, EventMapsCarryTheirKeysAndTheBufferLivesOnlyDuringTheEvent) {
  CallReal("network_set_config", {1, 1});
  const int server = static_cast<int>(CallReal("network_create_server", {0, 0, 2}));
  const int client = static_cast<int>(CallReal("network_create_socket", {0}));
  int32_t bufferSeen = -1;
  std::vector<int32_t> maps;
  onEvent = [&](const NetEvent& e) {
    maps.push_back(AsyncLoadMapHandle());
    if (e.Type() == kNetworkData) bufferSeen = static_cast<int32_t>(e.Real("buffer"));
  };
  CallReal("network_connect", {client, "127.0.0.1", ServerPort(server)});
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkConnect) == 1 && CountOfType(kNetworkConnectResult) == 1; }));
  CallReal("network_send_packet", {client, MakeBuffer(Pattern(5, 1)), 5});
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkData) == 1; }));
  Call("network_destroy", {client});
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkDisconnect) == 1; }));

  using Keys = std::vector<std::string>;
  const Keys connection = {"id", "ip", "other_port", "port", "socket", "type"};
  EXPECT_EQ(EventsOfType(kNetworkConnect)[0].Keys(), connection);
  EXPECT_EQ(EventsOfType(kNetworkDisconnect)[0].Keys(), connection);
  EXPECT_EQ(EventsOfType(kNetworkData)[0].Keys(), (Keys{"buffer", "id", "ip", "port", "size", "type"}));
  EXPECT_EQ(EventsOfType(kNetworkConnectResult)[0].Keys(), (Keys{"id", "ip", "port", "socket", "succeeded", "type"}));

  const NetEvent data = EventsOfType(kNetworkData)[0];
  EXPECT_TRUE(data.bufferLive);
  EXPECT_EQ(data.Real("size"), 5);
  EXPECT_EQ(Buffer_Get(bufferSeen), nullptr);
  // One map serves every event; outside events async_load names none.
  for (int32_t m : maps) EXPECT_EQ(m, maps[0]);
  EXPECT_EQ(AsyncLoadMapHandle(), -1);
}

TEST_F(NetworkBuiltinsTest, AHandlerThatDestroysTheMapOrKeepsTheBufferIsHarmless) {
  const int a = static_cast<int>(CallReal("network_create_socket_ext", {1, 0}));
  const int b = static_cast<int>(CallReal("network_create_socket_ext", {1, 0}));
  int32_t kept = -1;
  int32_t mine = -1;
  onEvent = [&](const NetEvent& e) {
    Call("ds_map_destroy", {AsyncLoadMapHandle()});
    // The script deletes the event's buffer and makes its own, which may
    // take the same index; that one must survive the event.
    kept = static_cast<int32_t>(e.Real("buffer"));
    Call("buffer_delete", {kept});
    mine = Buffer_Create(3, 0, 1);
  };
  const int32_t payload = MakeBuffer(Pattern(6, 3));
  for (int i = 0; i < 3; ++i) CallReal("network_send_udp_raw", {a, "127.0.0.1", LocalPort(b), payload, 6});
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkData) == 3; }));
  EXPECT_NE(Buffer_Get(mine), nullptr);
  for (const NetEvent& e : events) EXPECT_EQ(e.Real("size"), 6);
}

TEST_F(NetworkBuiltinsTest, DatagramsAreFramedOrRawAndNameTheirSender) {
  const int a = static_cast<int>(CallReal("network_create_socket_ext", {1, 0}));
  const int b = static_cast<int>(CallReal("network_create_socket_ext", {1, 0}));
  const std::vector<uint8_t> payload = Pattern(100, 4);
  const int32_t buffer = MakeBuffer(payload);
  EXPECT_EQ(CallReal("network_send_udp", {a, "127.0.0.1", LocalPort(b), buffer, 100}), 112);
  EXPECT_EQ(CallReal("network_send_udp_raw", {a, "localhost", LocalPort(b), buffer, 100}), 100);
  EXPECT_EQ(CallReal("network_send_udp_raw", {a, "", LocalPort(b), buffer, 100}), -1);
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkData) == 2; }));
  for (const NetEvent& e : EventsOfType(kNetworkData)) {
    EXPECT_EQ(e.Real("id"), b);
    EXPECT_EQ(e.data, payload);  // the framed one without its header
    EXPECT_EQ(e.Text("ip"), "127.0.0.1");
    EXPECT_EQ(e.Real("port"), LocalPort(a));
  }

  // A datagram server delivers with its own id.
  const int server = static_cast<int>(CallReal("network_create_server", {1, 0, 1}));
  CallReal("network_send_udp", {a, "127.0.0.1", ServerPort(server), buffer, 100});
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkData) == 3; }));
  const NetEvent e = EventsOfType(kNetworkData)[2];
  EXPECT_EQ(e.Real("id"), server);
  EXPECT_EQ(e.data, payload);
  EXPECT_EQ(e.Real("port"), LocalPort(a));
}

TEST_F(NetworkBuiltinsTest, TheTraceDumpsPacketsInLinesOfSixteen) {
  Network_Settings().trace = true;
  const int server = static_cast<int>(CallReal("network_create_server_raw", {0, 0, 2}));
  const int client = static_cast<int>(CallReal("network_create_socket", {0}));
  ASSERT_EQ(CallReal("network_connect_raw", {client, "127.0.0.1", ServerPort(server)}), 0);
  std::vector<uint8_t> bytes(20);
  for (int i = 0; i < 20; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>('a' + i);
  bytes[3] = '-';
  log.clear();
  CallReal("network_send_packet", {client, MakeBuffer(bytes), 20});
  EXPECT_EQ(log,
            "WRI : "
            "00000000 ::  61 62 63 2d 65 66 67 68 69 6a 6b 6c 6d 6e 6f 70\t a b c . e f g h i j k l m n o p\n"
            "00000010 ::  71 72 73 74\t q r s t\n");
  ASSERT_TRUE(PumpUntil([&] { return CountOfType(kNetworkData) == 1; }));
  EXPECT_TRUE(LogHas("RCV : 00000000 ::  de c0 ad de 0c 00 00 00 14 00 00 00 61 62 63 2d\t . . . . . . . . . . . . a b c .\n"));
}

}  // namespace
}  // namespace kv::test
