#include "engine/services/network/socket_table.h"

#include <array>
#include <vector>

#include "engine/services/network/network_settings.h"
#include "engine/services/network/rely.h"

namespace kv {

namespace {

std::array<SocketSlot, kSocketTableSize>& Slots() {
  static std::array<SocketSlot, kSocketTableSize> slots;
  return slots;
}

int g_passDepth = 0;
std::vector<std::unique_ptr<twSocket>> g_retiredSockets;
std::vector<std::unique_ptr<twServer>> g_retiredServers;

void DeleteRetired() {
  // Deleting may close more (a server's debugger clients): repeat until empty.
  while (!g_retiredSockets.empty() || !g_retiredServers.empty()) {
    std::vector<std::unique_ptr<twServer>> servers;
    servers.swap(g_retiredServers);
    std::vector<std::unique_ptr<twSocket>> sockets;
    sockets.swap(g_retiredSockets);
  }
}

}  // namespace

NetworkPassScope::NetworkPassScope() { ++g_passDepth; }

NetworkPassScope::~NetworkPassScope() {
  if (--g_passDepth == 0) DeleteRetired();
}

void Network_Retire(std::unique_ptr<twSocket> socket) {
  if (!socket) return;
  socket->SocketClose();
  if (g_passDepth > 0) {
    g_retiredSockets.push_back(std::move(socket));
  }
}

void Network_Retire(std::unique_ptr<twServer> server) {
  if (!server) return;
  server->ServerClose();
  if (g_passDepth > 0) {
    g_retiredServers.push_back(std::move(server));
  }
}

SocketSlot* SocketTable_Slot(int index) {
  if (index < 0 || index >= kSocketTableSize) return nullptr;
  return &Slots()[static_cast<size_t>(index)];
}

twSocket* SocketTable_SocketOf(int index) {
  SocketSlot* slot = SocketTable_Slot(index);
  if (slot == nullptr || !slot->inUse) return nullptr;
  if (slot->socket) return slot->socket.get();
  if (slot->server) return slot->server->listening.get();
  return nullptr;
}

bool SocketTable_NamesSocket(int index) {
  SocketSlot* slot = SocketTable_Slot(index);
  return slot != nullptr && slot->inUse && slot->socket != nullptr;
}

int SocketTable_Alloc() {
  for (int i = 0; i < kSocketTableSize; ++i) {
    SocketSlot& slot = Slots()[static_cast<size_t>(i)];
    if (slot.inUse) continue;
    slot.inUse = true;
    slot.accepted = false;
    slot.socket.reset();
    slot.server.reset();
    return i;
  }
  return -1;
}

void SocketTable_SetAccepted(int index, std::unique_ptr<twSocket> client) {
  SocketSlot* slot = SocketTable_Slot(index);
  if (slot == nullptr) return;
  slot->inUse = true;
  slot->accepted = true;
  slot->socket = std::move(client);
}

int SocketTable_ReleaseSocket(twSocket* socket) {
  if (socket == nullptr) return -1;
  for (int i = 0; i < kSocketTableSize; ++i) {
    SocketSlot& slot = Slots()[static_cast<size_t>(i)];
    if (!slot.inUse || slot.socket.get() != socket) continue;
    slot.inUse = false;
    slot.accepted = false;
    Network_Retire(std::move(slot.socket));
    Network_Retire(std::move(slot.server));
    return i;
  }
  return -1;
}

void SocketTable_Destroy(int index) {
  SocketSlot* slot = SocketTable_Slot(index);
  if (slot == nullptr || !slot->inUse) return;
  slot->inUse = false;
  slot->accepted = false;
  if (slot->server) {
    for (SocketSlot& other : Slots()) {
      if (other.inUse && other.accepted && slot->server->ServerRemoveClient(other.socket.get())) {
        other.accepted = false;
      }
    }
    Network_Retire(std::move(slot->server));
  }
  if (slot->socket) {
    twSocket* socket = slot->socket.get();
    for (SocketSlot& other : Slots()) {
      if (other.inUse && other.server) other.server->ServerRemoveClient(socket);
    }
    socket->SocketClose();
    socket->clientState = kClientClosed;
    Network_Retire(std::move(slot->socket));
  }
}

void SocketTable_DestroyAll() {
  for (int i = 0; i < kSocketTableSize; ++i) SocketTable_Destroy(i);
}

void SocketTable_PollServers() {
  NetworkPassScope scope;
  for (SocketSlot& slot : Slots()) {
    if (slot.inUse && slot.server) slot.server->ServerPoll();
  }
}

void Network_Poll() {
  NetworkPassScope scope;
  for (SocketSlot& slot : Slots()) {
    if (!slot.inUse) continue;
    twSocket* socket = slot.socket.get();
    if (socket != nullptr) {
      if (socket->QueuedSendBytes() > 0) socket->SocketFlushSendQueue();
      socket->SocketPollConnection();
    }
    if (slot.inUse && slot.server) slot.server->ServerPoll();
    // A handler may have emptied or refilled the slot meanwhile.
    if (!slot.inUse || slot.server || socket == nullptr || slot.socket.get() != socket) continue;
    if (!socket->reader.allocated() || slot.accepted || socket->connecting || socket->handshaking) continue;
    switch (socket->kind) {
      case kSocketStream:
      case kSocketStreamUnbound:
        socket->SocketReceiveFramed(nullptr);
        break;
      case kSocketDatagram:
      case kSocketStreamDatagrams:
        socket->SocketReceiveDatagrams();
        break;
      default:
        break;
    }
  }
  RelyTick();
}

void Network_Shutdown() {
  SocketTable_DestroyAll();
  Rely_Reset();
  if (g_passDepth == 0) DeleteRetired();
}

}  // namespace kv
