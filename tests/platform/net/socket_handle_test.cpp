// The platform socket layer on loopback: addresses and their texts, stream
// and datagram handles of both families, dual-stack listeners and the error
// numbering.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/net/readiness.h"
#include "platform/net/socket_address.h"
#include "platform/net/socket_handle.h"

namespace kv::net {
namespace {

bool HasIPv6Loopback() {
  SocketHandle h = SocketHandle::Open(AddressFamily::IPv6, SocketType::Datagram);
  return h.valid() && h.Bind(SocketAddress::LoopbackIPv6(0)) == 0;
}

TEST(SocketAddressTest, NumericTextsReadAndPrintBack) {
  struct Case {
    const char* in;
    bool ok;
    const char* text;
    AddressFamily family;
  } cases[] = {
      {"127.0.0.1", true, "127.0.0.1", AddressFamily::IPv4},
      {"192.168.100.200", true, "192.168.100.200", AddressFamily::IPv4},
      {"::1", true, "::1", AddressFamily::IPv6},
      {"[fe80::1]", true, "fe80::1", AddressFamily::IPv6},
      {"::ffff:10.1.2.3", true, "10.1.2.3", AddressFamily::IPv6},  // a mapped IPv4 prints dotted
      {"1.2.3", false, "", AddressFamily::IPv4},
      {"localhost", false, "", AddressFamily::IPv4},
      {"", false, "", AddressFamily::IPv4},
  };
  for (const Case& c : cases) {
    std::optional<SocketAddress> a = SocketAddress::FromNumericText(c.in, 4242);
    ASSERT_EQ(a.has_value(), c.ok) << c.in;
    if (!a) continue;
    EXPECT_EQ(a->Text(), c.text) << c.in;
    EXPECT_EQ(a->family(), c.family) << c.in;
    EXPECT_EQ(a->port(), 4242) << c.in;
  }
}

TEST(SocketAddressTest, ClassicIPv4ReadingAndFamilyConversion) {
  EXPECT_EQ(ParseIPv4Classic("10.0.0.1"), (std::array<uint8_t, 4>{10, 0, 0, 1}));
  EXPECT_EQ(ParseIPv4Classic("127.1"), (std::array<uint8_t, 4>{127, 0, 0, 1}));  // the short form
  EXPECT_FALSE(ParseIPv4Classic("255.255.255.255"));  // reads as "none"
  EXPECT_FALSE(ParseIPv4Classic("not an address"));

  const SocketAddress v4 = SocketAddress::FromIPv4({10, 1, 2, 3}, 80);
  std::optional<SocketAddress> mapped = v4.ForFamily(AddressFamily::IPv6);
  ASSERT_TRUE(mapped);
  EXPECT_EQ(mapped->family(), AddressFamily::IPv6);
  EXPECT_EQ(mapped->Text(), "10.1.2.3");
  EXPECT_EQ(mapped->port(), 80);
  EXPECT_EQ(mapped->ForFamily(AddressFamily::IPv4), v4);
  EXPECT_FALSE(SocketAddress::LoopbackIPv6(1).ForFamily(AddressFamily::IPv4));
}

TEST(SocketAddressTest, LookUpAnswersByFamily) {
  std::optional<SocketAddress> v4 = LookupHost("127.0.0.1", 9, LookupFamily::IPv4Only);
  ASSERT_TRUE(v4);
  EXPECT_EQ(v4->Text(), "127.0.0.1");
  EXPECT_EQ(v4->port(), 9);
  EXPECT_FALSE(LookupHost("::1", 9, LookupFamily::IPv4Only));
  EXPECT_FALSE(LookupHost("", 9, LookupFamily::IPv4ThenIPv6));
  if (HasIPv6Loopback()) {
    std::optional<SocketAddress> v6 = LookupHost("::1", 9, LookupFamily::IPv4ThenIPv6);
    ASSERT_TRUE(v6);
    EXPECT_EQ(v6->Text(), "::1");
  }
}

// A connected stream pair on loopback through a listener of `family`.
struct StreamPair {
  SocketHandle listener;
  SocketHandle client;
  SocketHandle server;
  SocketAddress peerSeen;
};

StreamPair Connect(SocketHandle listener, const SocketAddress& bindTo, const SocketAddress& target) {
  StreamPair p;
  p.listener = std::move(listener);
  EXPECT_EQ(p.listener.Bind(bindTo), 0);
  EXPECT_EQ(p.listener.Listen(4), 0);
  SocketAddress to = target;
  to.setPort(p.listener.LocalAddress()->port());
  p.client = SocketHandle::Open(to.family(), SocketType::Stream);
  EXPECT_EQ(p.client.Connect(to), ConnectStart::Connected);
  EXPECT_TRUE(p.listener.Readable(20000));
  p.server = p.listener.Accept(&p.peerSeen);
  EXPECT_TRUE(p.server.valid());
  return p;
}

TEST(SocketHandleTest, StreamsCarryBytesBothWaysAndReportTheEnd) {
  StreamPair p = Connect(SocketHandle::Open(AddressFamily::IPv4, SocketType::Stream), SocketAddress::LoopbackIPv4(0),
                         SocketAddress::LoopbackIPv4(0));
  ASSERT_TRUE(p.server.valid());
  EXPECT_EQ(p.peerSeen.Text(), "127.0.0.1");
  EXPECT_EQ(p.peerSeen.port(), p.client.LocalAddress()->port());
  EXPECT_EQ(p.client.PeerAddress()->port(), p.listener.LocalAddress()->port());

  const char hello[] = "hello";
  EXPECT_EQ(p.client.Send(hello, 5, 0), 5);
  ASSERT_TRUE(p.server.Readable(20000));
  EXPECT_EQ(p.server.BytesWaiting(), 5);
  char got[8] = {};
  EXPECT_EQ(p.server.Recv(got, sizeof got, 0), 5);
  EXPECT_STREQ(got, "hello");
  EXPECT_EQ(p.server.BytesWaiting(), 0);

  // Accepted handles never wait: nothing to read is an error, not a stall.
  EXPECT_EQ(p.server.Recv(got, sizeof got, 0), -1);
  EXPECT_EQ(LastSocketError(), kSocketWouldBlock);

  p.client.Close();
  ASSERT_TRUE(p.server.Readable(20000));
  EXPECT_EQ(p.server.Recv(got, sizeof got, 0), 0);
  // Writing to a closed peer fails without a signal ending the process.
  for (int i = 0; i < 100 && p.server.Send(hello, 5, 0) >= 0; ++i) {
  }
  EXPECT_EQ(p.server.Send(hello, 5, 0), -1);
}

TEST(SocketHandleTest, ADualStackListenerTakesBothFamilies) {
  if (!HasIPv6Loopback()) GTEST_SKIP() << "no IPv6 loopback";
  SocketHandle l4 = SocketHandle::OpenDualStack(SocketType::Stream);
  ASSERT_EQ(l4.family(), AddressFamily::IPv6);
  StreamPair viaV4 = Connect(std::move(l4), SocketAddress::AnyIPv6(0), SocketAddress::LoopbackIPv4(0));
  EXPECT_EQ(viaV4.peerSeen.Text(), "127.0.0.1");
  EXPECT_TRUE(viaV4.peerSeen.HasIPv4());

  StreamPair viaV6 = Connect(SocketHandle::OpenDualStack(SocketType::Stream), SocketAddress::AnyIPv6(0),
                             SocketAddress::LoopbackIPv6(0));
  EXPECT_EQ(viaV6.peerSeen.Text(), "::1");
  EXPECT_FALSE(viaV6.peerSeen.HasIPv4());
}

TEST(SocketHandleTest, DatagramsNameTheirSenderAndCrossFamilies) {
  SocketHandle receiver = SocketHandle::OpenDualStack(SocketType::Datagram);
  ASSERT_TRUE(receiver.valid());
  const SocketAddress any =
      receiver.family() == AddressFamily::IPv6 ? SocketAddress::AnyIPv6(0) : SocketAddress::AnyIPv4(0);
  ASSERT_EQ(receiver.Bind(any), 0);
  const int port = receiver.LocalAddress()->port();

  SocketHandle sender = SocketHandle::Open(AddressFamily::IPv4, SocketType::Datagram);
  ASSERT_EQ(sender.Bind(SocketAddress::LoopbackIPv4(0)), 0);
  const uint8_t payload[3] = {1, 2, 3};
  EXPECT_EQ(sender.SendTo(payload, 3, SocketAddress::LoopbackIPv4(static_cast<uint16_t>(port))), 3);
  ASSERT_TRUE(receiver.Readable(20000));
  EXPECT_EQ(receiver.BytesWaiting(), 3);
  uint8_t got[16];
  SocketAddress from;
  EXPECT_EQ(receiver.RecvFrom(got, sizeof got, 0, &from), 3);
  EXPECT_EQ(from.Text(), "127.0.0.1");
  EXPECT_EQ(from.port(), sender.LocalAddress()->port());

  // An IPv4 destination reaches the IPv4 sender from the dual-stack handle.
  EXPECT_EQ(receiver.SendTo(payload, 2, from), 2);
  ASSERT_TRUE(sender.Readable(20000));
  EXPECT_EQ(sender.Recv(got, sizeof got, 0), 2);
  // An IPv6-only destination cannot leave an IPv4 handle.
  EXPECT_EQ(sender.SendTo(payload, 1, SocketAddress::LoopbackIPv6(static_cast<uint16_t>(port))), -1);
}

TEST(SocketHandleTest, ReadinessOfManyHandlesAtOnce) {
  SocketHandle a = SocketHandle::Open(AddressFamily::IPv4, SocketType::Datagram);
  SocketHandle b = SocketHandle::Open(AddressFamily::IPv4, SocketType::Datagram);
  ASSERT_EQ(a.Bind(SocketAddress::LoopbackIPv4(0)), 0);
  ASSERT_EQ(b.Bind(SocketAddress::LoopbackIPv4(0)), 0);
  std::vector<uint8_t> ready;
  EXPECT_EQ(PollReadable({a.fd(), b.fd()}, ready, 0), 0);
  const uint8_t x = 1;
  ASSERT_EQ(a.SendTo(&x, 1, *b.LocalAddress()), 1);
  EXPECT_EQ(PollReadable({a.fd(), b.fd()}, ready, 20000), 1);
  EXPECT_EQ(ready, (std::vector<uint8_t>{0, 1}));
}

TEST(SocketErrorTest, SystemErrorsTakeTheClassicNumbersAndTexts) {
  EXPECT_EQ(SocketErrorFromErrno(EAGAIN), kSocketWouldBlock);
  EXPECT_EQ(SocketErrorFromErrno(EWOULDBLOCK), kSocketWouldBlock);
  EXPECT_EQ(SocketErrorFromErrno(EINPROGRESS), kSocketInProgress);
  EXPECT_EQ(SocketErrorFromErrno(ECONNREFUSED), 10061);
  EXPECT_EQ(SocketErrorFromErrno(ETIMEDOUT), 10060);
  EXPECT_EQ(SocketErrorFromErrno(ENOENT), ENOENT);  // no classic number: kept
  EXPECT_STREQ(SocketErrorText(10061), "Error (WSAECONNREFUSED): Connection refused.\n");
  EXPECT_STREQ(SocketErrorText(10040), "Error (WSAEDESTADDRREQ): message too long\n");
  EXPECT_STREQ(SocketErrorText(10108), "Error (WSASERVICE_NOT_FOUND): (Winsock2)\n");
  EXPECT_EQ(SocketErrorText(ENOENT), nullptr);

  // A refused connect reports through the pending error.
  SocketHandle probe = SocketHandle::Open(AddressFamily::IPv4, SocketType::Stream);
  ASSERT_EQ(probe.Bind(SocketAddress::LoopbackIPv4(0)), 0);
  const int closedPort = probe.LocalAddress()->port();
  probe.Close();
  SocketHandle h = SocketHandle::Open(AddressFamily::IPv4, SocketType::Stream);
  ASSERT_EQ(h.SetNonBlocking(true), 0);
  const ConnectStart start = h.Connect(SocketAddress::LoopbackIPv4(static_cast<uint16_t>(closedPort)));
  if (start == ConnectStart::InProgress) {
    ASSERT_TRUE(h.Writable(20000));
    EXPECT_EQ(h.PendingError(), 10061);
  } else {
    EXPECT_EQ(start, ConnectStart::Failed);
    EXPECT_EQ(LastSocketError(), 10061);
  }
}

}  // namespace
}  // namespace kv::net
