#include "engine/services/network/net_resolve.h"

#include <cstring>

namespace kv {

namespace {

std::optional<net::SocketAddress> Resolve(const char* host, int port, bool allowIPv6) {
  if (host == nullptr) return std::nullopt;
  const uint16_t p = static_cast<uint16_t>(port);
  if (std::strcmp(host, "localhost") == 0) host = "127.0.0.1";
  if (std::optional<std::array<uint8_t, 4>> v4 = net::ParseIPv4Classic(host)) {
    return net::SocketAddress::FromIPv4(*v4, p);
  }
  if (allowIPv6 && std::strchr(host, ':') != nullptr) {
    if (std::optional<net::SocketAddress> v6 = net::SocketAddress::FromNumericText(host, p)) return v6;
  }
  return net::LookupHost(host, p, allowIPv6 ? net::LookupFamily::IPv4ThenIPv6 : net::LookupFamily::IPv4Only);
}

}  // namespace

std::optional<net::SocketAddress> Network_ResolveAddress(const char* host, int port) {
  return Resolve(host, port, true);
}

std::optional<std::string> Network_ResolveAddressText(const char* host) {
  std::optional<net::SocketAddress> a = Resolve(host, 0, false);
  if (!a || !a->HasIPv4()) return std::nullopt;
  return a->Text();
}

}  // namespace kv
