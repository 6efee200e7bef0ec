#include "engine/services/network/network_events.h"

#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_map.h"
#include "engine/services/network/net_socket.h"
#include "engine/services/network/socket_table.h"

namespace kv {

namespace {

// The map object the shared id held when this layer made it: a handler may
// destroy the map, and another map may then take its id.
const CDS_Map* g_mapObject = nullptr;
constexpr int32_t kEventMapBuckets = 8;

const CDS_Map* MapObject(int32_t id) {
  DsMutexLock lock;
  return id >= 0 ? DsMapTable().Get(id) : nullptr;
}

void Raise(int32_t map) {
  NetworkPassScope scope;
  int32_t& asyncLoad = AsyncLoadMapHandle();
  const int32_t saved = asyncLoad;
  asyncLoad = map;
  if (Network_EventHooks().runEvent != nullptr) Network_EventHooks().runEvent();
  asyncLoad = saved;
}

void AddReal(int32_t map, const char* key, double value) { DsMap_AddRealLocked(map, key, value); }

}  // namespace

NetworkEventHooks& Network_EventHooks() {
  static NetworkEventHooks hooks;
  return hooks;
}

int32_t NetworkEvent_PrepareMap() {
  int32_t& id = NetworkEventMapHandle();
  const CDS_Map* current = MapObject(id);
  if (id >= 0 && current != nullptr && current == g_mapObject) {
    DsMap_Clear(id);
  } else {
    // A small map: an event has six keys.
    id = DsMap_Register(CDS_Map::CDS_Map_Sized(kEventMapBuckets));
    g_mapObject = MapObject(id);
  }
  return id;
}

void NetworkEvent_Connection(int serverId, int socketId, int port, int otherPort, const char* ip, bool connected) {
  const int32_t map = NetworkEvent_PrepareMap();
  AddReal(map, "type", connected ? kNetworkConnect : kNetworkDisconnect);
  AddReal(map, "id", serverId);
  AddReal(map, "socket", socketId);
  AddReal(map, "port", port);
  AddReal(map, "other_port", otherPort);
  DsMap_AddStringLocked(map, "ip", ip != nullptr ? ip : "");
  Raise(map);
}

void NetworkEvent_Data(const twSocket& socket, int32_t bufferIndex, int size) {
  const int32_t map = NetworkEvent_PrepareMap();
  AddReal(map, "type", kNetworkData);
  AddReal(map, "id", socket.id);
  AddReal(map, "buffer", bufferIndex);
  AddReal(map, "size", size);
  DsMap_AddStringLocked(map, "ip", socket.ipText);
  AddReal(map, "port", socket.port);
  Raise(map);
}

void NetworkEvent_ConnectResult(int socketId, bool succeeded) {
  const twSocket* socket = SocketTable_SocketOf(socketId);
  const int32_t map = NetworkEvent_PrepareMap();
  AddReal(map, "type", kNetworkConnectResult);
  AddReal(map, "socket", socketId);
  AddReal(map, "id", socketId);
  AddReal(map, "succeeded", succeeded ? 1 : 0);
  DsMap_AddStringLocked(map, "ip", socket != nullptr ? socket->ipText : "");
  AddReal(map, "port", socket != nullptr ? socket->port : 0);
  Raise(map);
}

}  // namespace kv
