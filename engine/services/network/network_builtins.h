// The network_* built-in family: sockets and servers by socket id, framed
// and raw sends, datagrams (optionally reliable), name resolution and the
// layer's settings. Errors of arguments are shown as non-fatal run-time
// errors; every other failure is a result of -1 (or another negative
// value).
#pragma once

namespace kv {

// The parameters of network_set_config.
enum NetworkConfigParameter : int {
  kNetConfigConnectTimeout = 0,      // milliseconds
  kNetConfigNonBlockingConnect = 1,  // bool
  kNetConfigReliableOn = 2,          // socket id
  kNetConfigReliableOff = 3,         // socket id
  kNetConfigHardClose = 4,           // socket id: closing resets the connection
};

// network_set_config: 0, the hard-close option's result, or -1 (with the
// unknown-parameter error) for a parameter outside 0..4.
int Network_SetConfig(int parameter, int value);

// Clears the socket table and registers the fifteen built-ins.
void Network_RegisterBuiltins();

}  // namespace kv
