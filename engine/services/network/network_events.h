// The network events: the "other" event 68 of every instance whose object
// has it, run at once from the pass that received the data, with async_load
// naming one map shared by all network events (made on the first event,
// cleared before each later one).
//
// Map keys by "type", in the order added:
//   1 connect, 2 disconnect: "type", "id" (server), "socket" (client),
//     "port" (listening port), "other_port" (client's port), "ip"
//   3 data: "type", "id" (socket), "buffer", "size", "ip", "port"
//   4 connect result: "type", "socket", "id" (both the socket), "succeeded",
//     "ip", "port"
// All values are numbers but "ip", the peer's address text.
#pragma once
#include <cstdint>

namespace kv {

class twSocket;

enum NetworkEventType : int {
  kNetworkConnect = 1,
  kNetworkDisconnect = 2,
  kNetworkData = 3,
  kNetworkConnectResult = 4,
};

// The world model runs the event on its instances; unset, events go nowhere
// (the map is still filled).
struct NetworkEventHooks {
  void (*runEvent)() = nullptr;
};
NetworkEventHooks& Network_EventHooks();

void NetworkEvent_Connection(int serverId, int socketId, int port, int otherPort, const char* ip, bool connected);
void NetworkEvent_Data(const twSocket& socket, int32_t bufferIndex, int size);
// With the IP text and port of the id's socket (or its server's listening
// socket).
void NetworkEvent_ConnectResult(int socketId, bool succeeded);

// Creates the shared map or clears it; returns its id.
int32_t NetworkEvent_PrepareMap();

}  // namespace kv
