// Host texts to socket addresses for the scripts' sockets.
#pragma once
#include <optional>
#include <string>

#include "platform/net/socket_address.h"

namespace kv {

// "localhost" is 127.0.0.1 without a look-up; a dotted IPv4 text (also the
// classic short and hexadecimal forms) and an IPv6 literal are taken as
// they are; any other text is looked up, IPv4 answers first, else IPv6.
// 255.255.255.255 goes through the look-up, which gives it back. Nothing
// when the host does not resolve.
std::optional<net::SocketAddress> Network_ResolveAddress(const char* host, int port);

// The host's IPv4 address as "%d.%d.%d.%d" (the same rules, IPv4 only), or
// nothing.
std::optional<std::string> Network_ResolveAddressText(const char* host);

}  // namespace kv
