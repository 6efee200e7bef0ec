#include "platform/net/socket_address.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstdio>
#include <cstring>

namespace kv::net {

namespace {

const sockaddr_in* AsV4(const sockaddr_storage& s) { return reinterpret_cast<const sockaddr_in*>(&s); }
const sockaddr_in6* AsV6(const sockaddr_storage& s) { return reinterpret_cast<const sockaddr_in6*>(&s); }

constexpr uint8_t kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};

}  // namespace

SocketAddress SocketAddress::FromIPv4(std::array<uint8_t, 4> bytes, uint16_t port) {
  SocketAddress a;
  auto* in = reinterpret_cast<sockaddr_in*>(&a.storage_);
  in->sin_family = AF_INET;
  in->sin_port = htons(port);
  std::memcpy(&in->sin_addr, bytes.data(), 4);
  a.length_ = sizeof(sockaddr_in);
  return a;
}

SocketAddress SocketAddress::FromIPv6(const std::array<uint8_t, 16>& bytes, uint16_t port) {
  SocketAddress a;
  auto* in = reinterpret_cast<sockaddr_in6*>(&a.storage_);
  in->sin6_family = AF_INET6;
  in->sin6_port = htons(port);
  std::memcpy(&in->sin6_addr, bytes.data(), 16);
  a.length_ = sizeof(sockaddr_in6);
  return a;
}

SocketAddress SocketAddress::AnyIPv4(uint16_t port) { return FromIPv4({0, 0, 0, 0}, port); }
SocketAddress SocketAddress::AnyIPv6(uint16_t port) { return FromIPv6({}, port); }
SocketAddress SocketAddress::LoopbackIPv4(uint16_t port) { return FromIPv4({127, 0, 0, 1}, port); }
SocketAddress SocketAddress::LoopbackIPv6(uint16_t port) {
  std::array<uint8_t, 16> b{};
  b[15] = 1;
  return FromIPv6(b, port);
}
SocketAddress SocketAddress::BroadcastIPv4(uint16_t port) { return FromIPv4({255, 255, 255, 255}, port); }

std::optional<SocketAddress> SocketAddress::FromNumericText(const std::string& text, uint16_t port) {
  std::string t = text;
  if (t.size() >= 2 && t.front() == '[' && t.back() == ']') t = t.substr(1, t.size() - 2);
  std::array<uint8_t, 4> v4{};
  if (inet_pton(AF_INET, t.c_str(), v4.data()) == 1) return FromIPv4(v4, port);
  std::array<uint8_t, 16> v6{};
  if (inet_pton(AF_INET6, t.c_str(), v6.data()) == 1) return FromIPv6(v6, port);
  return std::nullopt;
}

std::optional<SocketAddress> SocketAddress::FromSystem(const sockaddr* address, socklen_t length) {
  if (address == nullptr) return std::nullopt;
  SocketAddress a;
  if (address->sa_family == AF_INET && length >= static_cast<socklen_t>(sizeof(sockaddr_in))) {
    std::memcpy(&a.storage_, address, sizeof(sockaddr_in));
    a.length_ = sizeof(sockaddr_in);
    return a;
  }
  if (address->sa_family == AF_INET6 && length >= static_cast<socklen_t>(sizeof(sockaddr_in6))) {
    std::memcpy(&a.storage_, address, sizeof(sockaddr_in6));
    a.length_ = sizeof(sockaddr_in6);
    return a;
  }
  return std::nullopt;
}

AddressFamily SocketAddress::family() const {
  return storage_.ss_family == AF_INET6 ? AddressFamily::IPv6 : AddressFamily::IPv4;
}

uint16_t SocketAddress::port() const {
  if (!valid()) return 0;
  return ntohs(storage_.ss_family == AF_INET6 ? AsV6(storage_)->sin6_port : AsV4(storage_)->sin_port);
}

void SocketAddress::setPort(uint16_t port) {
  if (storage_.ss_family == AF_INET6) {
    reinterpret_cast<sockaddr_in6*>(&storage_)->sin6_port = htons(port);
  } else {
    reinterpret_cast<sockaddr_in*>(&storage_)->sin_port = htons(port);
  }
}

bool SocketAddress::HasIPv4() const {
  if (!valid()) return false;
  if (storage_.ss_family == AF_INET) return true;
  return std::memcmp(&AsV6(storage_)->sin6_addr, kMappedPrefix, sizeof kMappedPrefix) == 0;
}

std::array<uint8_t, 4> SocketAddress::IPv4Bytes() const {
  std::array<uint8_t, 4> b{};
  if (!HasIPv4()) return b;
  if (storage_.ss_family == AF_INET) {
    std::memcpy(b.data(), &AsV4(storage_)->sin_addr, 4);
  } else {
    std::memcpy(b.data(), reinterpret_cast<const uint8_t*>(&AsV6(storage_)->sin6_addr) + 12, 4);
  }
  return b;
}

std::string SocketAddress::Text() const {
  if (!valid()) return "";
  if (HasIPv4()) {
    const std::array<uint8_t, 4> b = IPv4Bytes();
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
    return text;
  }
  char text[INET6_ADDRSTRLEN] = {};
  if (inet_ntop(AF_INET6, &AsV6(storage_)->sin6_addr, text, sizeof text) == nullptr) return "";
  return text;
}

std::optional<SocketAddress> SocketAddress::ForFamily(AddressFamily wanted) const {
  if (!valid()) return std::nullopt;
  if (family() == wanted) return *this;
  if (!HasIPv4()) return std::nullopt;
  const std::array<uint8_t, 4> v4 = IPv4Bytes();
  if (wanted == AddressFamily::IPv4) return FromIPv4(v4, port());
  std::array<uint8_t, 16> v6{};
  std::memcpy(v6.data(), kMappedPrefix, sizeof kMappedPrefix);
  std::memcpy(v6.data() + 12, v4.data(), 4);
  return FromIPv6(v6, port());
}

bool SocketAddress::operator==(const SocketAddress& other) const {
  if (length_ != other.length_ || storage_.ss_family != other.storage_.ss_family) return false;
  if (!valid()) return true;
  if (storage_.ss_family == AF_INET) {
    return AsV4(storage_)->sin_port == AsV4(other.storage_)->sin_port &&
           std::memcmp(&AsV4(storage_)->sin_addr, &AsV4(other.storage_)->sin_addr, 4) == 0;
  }
  return AsV6(storage_)->sin6_port == AsV6(other.storage_)->sin6_port &&
         std::memcmp(&AsV6(storage_)->sin6_addr, &AsV6(other.storage_)->sin6_addr, 16) == 0;
}

std::optional<std::array<uint8_t, 4>> ParseIPv4Classic(const char* text) {
  if (text == nullptr) return std::nullopt;
  const in_addr_t a = inet_addr(text);
  if (a == INADDR_NONE) return std::nullopt;
  std::array<uint8_t, 4> b{};
  std::memcpy(b.data(), &a, 4);
  return b;
}

std::optional<SocketAddress> LookupHost(const char* host, uint16_t port, LookupFamily family) {
  if (host == nullptr || host[0] == '\0') return std::nullopt;
  addrinfo hints{};
  hints.ai_family = family == LookupFamily::IPv4Only ? AF_INET : AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* results = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &results) != 0 || results == nullptr) return std::nullopt;
  std::optional<SocketAddress> v4;
  std::optional<SocketAddress> v6;
  for (addrinfo* r = results; r != nullptr; r = r->ai_next) {
    std::optional<SocketAddress> a = SocketAddress::FromSystem(r->ai_addr, r->ai_addrlen);
    if (!a) continue;
    if (a->family() == AddressFamily::IPv4 && !v4) v4 = a;
    if (a->family() == AddressFamily::IPv6 && !v6) v6 = a;
  }
  freeaddrinfo(results);
  std::optional<SocketAddress> chosen = v4 ? v4 : (family == LookupFamily::IPv4ThenIPv6 ? v6 : std::nullopt);
  if (chosen) chosen->setPort(port);
  return chosen;
}

}  // namespace kv::net
