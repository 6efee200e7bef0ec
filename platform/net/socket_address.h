// Socket addresses (IPv4 and IPv6) and host-name look-ups over the POSIX
// resolver. No engine dependency: the engine's socket objects and any other
// user of raw sockets (the remote-debugger link) build on this.
#pragma once
#include <sys/socket.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kv::net {

enum class AddressFamily { IPv4, IPv6 };

// Which answers a name look-up may give.
enum class LookupFamily {
  IPv4Only,      // only IPv4 addresses
  IPv4ThenIPv6,  // the first IPv4 answer, else the first IPv6 answer
};

class SocketAddress {
 public:
  SocketAddress() = default;

  // An IPv4 address from its four bytes in network order (a.b.c.d).
  static SocketAddress FromIPv4(std::array<uint8_t, 4> bytes, uint16_t port);
  static SocketAddress FromIPv6(const std::array<uint8_t, 16>& bytes, uint16_t port);
  static SocketAddress AnyIPv4(uint16_t port);  // 0.0.0.0
  static SocketAddress AnyIPv6(uint16_t port);  // ::
  static SocketAddress LoopbackIPv4(uint16_t port);
  static SocketAddress LoopbackIPv6(uint16_t port);
  static SocketAddress BroadcastIPv4(uint16_t port);  // 255.255.255.255

  // A numeric text: dotted IPv4 (exactly four decimal parts) or an IPv6
  // literal (optionally in brackets). No name look-up.
  static std::optional<SocketAddress> FromNumericText(const std::string& text, uint16_t port);

  // Takes a system address of `length` bytes (IPv4 or IPv6 only).
  static std::optional<SocketAddress> FromSystem(const sockaddr* address, socklen_t length);

  bool valid() const { return length_ != 0; }
  AddressFamily family() const;
  uint16_t port() const;
  void setPort(uint16_t port);

  // True for IPv4, and for an IPv6 address that carries an IPv4 one
  // (::ffff:a.b.c.d, as a dual-stack listener reports IPv4 peers).
  bool HasIPv4() const;
  // The four IPv4 bytes (network order) when HasIPv4().
  std::array<uint8_t, 4> IPv4Bytes() const;
  // "a.b.c.d" when HasIPv4(), else the IPv6 text ("::1").
  std::string Text() const;

  const sockaddr* raw() const { return reinterpret_cast<const sockaddr*>(&storage_); }
  sockaddr* raw() { return reinterpret_cast<sockaddr*>(&storage_); }
  socklen_t length() const { return length_; }
  // For calls that fill the address: the room, then the length they wrote.
  static constexpr socklen_t capacity() { return sizeof(sockaddr_storage); }
  void setLength(socklen_t length) { length_ = length; }

  // The same address for a handle of `family`: IPv4 becomes ::ffff:a.b.c.d
  // for IPv6 and such an address becomes plain IPv4 again; nothing when an
  // IPv6 address has no IPv4 form.
  std::optional<SocketAddress> ForFamily(AddressFamily family) const;

  bool operator==(const SocketAddress& other) const;

 private:
  sockaddr_storage storage_{};
  socklen_t length_ = 0;
};

// The classic IPv4 text reading (inet_addr): "a.b.c.d" and its shorter and
// hexadecimal forms. 255.255.255.255 and anything unreadable give nothing.
std::optional<std::array<uint8_t, 4>> ParseIPv4Classic(const char* text);

// Looks a host name up with the system resolver (blocking). Nothing when the
// name has no answer of the asked family.
std::optional<SocketAddress> LookupHost(const char* host, uint16_t port, LookupFamily family);

}  // namespace kv::net
