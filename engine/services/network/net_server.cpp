#include "engine/services/network/net_server.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

#include "engine/data/buffer/buffer.h"
#include "engine/services/network/network_events.h"
#include "engine/services/network/network_protocol.h"
#include "engine/services/network/network_settings.h"
#include "engine/services/network/socket_table.h"
#include "platform/net/readiness.h"

namespace kv {

using namespace netproto;

NetworkDebuggerHooks& Network_DebuggerHooks() {
  static NetworkDebuggerHooks hooks;
  return hooks;
}

// --- client set ---------------------------------------------------------------------

int ServerClientSet::ClientSetAdd(twSocket* socket) {
  for (twSocket*& slot : sockets_) {
    if (slot == nullptr) {
      slot = socket;
      break;
    }
  }
  const int fd = socket->handle.fd();
  if (fd >= 0 && handles_.size() < static_cast<size_t>(kCapacity) &&
      std::find(handles_.begin(), handles_.end(), fd) == handles_.end()) {
    handles_.push_back(fd);
  }
  return 0;
}

bool ServerClientSet::ClientSetRemove(twSocket* socket) {
  auto slot = std::find(sockets_.begin(), sockets_.end(), socket);
  if (socket == nullptr || slot == sockets_.end()) return false;
  *slot = nullptr;
  const int fd = socket->handle.fd();
  auto h = std::find(handles_.begin(), handles_.end(), fd);
  if (fd >= 0 && h != handles_.end()) handles_.erase(h);
  return true;
}

bool ServerClientSet::Contains(const twSocket* socket) const {
  return socket != nullptr && std::find(sockets_.begin(), sockets_.end(), socket) != sockets_.end();
}

// --- server ---------------------------------------------------------------------------

twServer::twServer(bool isRaw) : datagramBuffer(65536), raw(isRaw) {}

twServer::~twServer() { ServerClose(); }

int twServer::ServerStart(int serverKind, int port, int maximum, bool debugger) {
  maxClients = maximum;
  kind = serverKind;
  if (kind != kSocketStream && kind != kSocketDatagram && kind != kSocketStreamUnbound &&
      kind != kSocketStreamDatagrams) {
    return -1;
  }
  auto socket = std::make_unique<twSocket>(kind);
  socket->debugger = debugger;
  socket->SocketOpen();
  if (!socket->handle.valid()) {
    Network_Log("Error: Can't open main server socket\n");
    return -1;
  }
  const int bound = loopbackOnly ? socket->SocketBindLoopback(port) : socket->SocketBindAny(port);
  if (bound != 0) {
    Network_Log("cannot bind port ");
    return bound;
  }
  if (kind == kSocketStream || kind == kSocketStreamUnbound) {
    const int r = socket->SocketListen(5);
    if (r != 0) {
      Network_Log("cannot listen on selected port");
      return r;
    }
  } else if (debugger) {
    socket->replyBuffer = std::make_unique<Buffer_Standard>(replyBufferSize, 1, 1);
  }
  socket->port = port;
  if (port == 0) {
    if (std::optional<net::SocketAddress> local = socket->handle.LocalAddress()) socket->port = local->port();
  }
  listening = std::move(socket);
  clientSet = std::make_unique<ServerClientSet>();
  clientSet->ClientSetAdd(listening.get());
  return 0;
}

void twServer::ServerSetId(int serverId) {
  id = serverId;
  if (listening) listening->id = serverId;
}

void twServer::ServerClose() {
  closed_ = true;
  if (listening) listening->SocketRelease();
  for (std::unique_ptr<twSocket>& c : debuggerClients_) c->SocketClose();
  // A pass that is running still reads the sets: they go when it has ended
  // (a server closed from a handler is deleted only after every pass).
  if (inPass_) return;
  listening.reset();
  clientSet.reset();
  std::vector<uint8_t>().swap(datagramBuffer);
  debuggerClients_.clear();
}

bool twServer::ServerRemoveClient(twSocket* socket) {
  if (!clientSet || !clientSet->ClientSetRemove(socket)) return false;
  --clientCount;
  return true;
}

int twServer::PendingHandshakes() const {
  if (!clientSet) return 0;
  int n = 0;
  for (int i = 0; i < ServerClientSet::kCapacity; ++i) {
    const twSocket* s = clientSet->Slot(i);
    if (s != nullptr && s != listening.get() && s->clientState == kClientAwaitingAnswer) ++n;
  }
  return n;
}

void twServer::ServerPoll() {
  if (!listening || inPass_ || closed_) return;
  NetworkPassScope scope;
  inPass_ = true;
  if (kind == kSocketStream || kind == kSocketStreamUnbound) {
    ServerPollStream();
  } else {
    ServerPollDatagram();
  }
  inPass_ = false;
}

void twServer::FlushClients() {
  for (int i = 0; i < ServerClientSet::kCapacity && clientSet; ++i) {
    twSocket* s = clientSet->Slot(i);
    if (s != nullptr && s != listening.get() && s->QueuedSendBytes() > 0) s->SocketFlushSendQueue();
  }
}

void twServer::DropUnconnected(twSocket* client) {
  ServerRemoveClient(client);
  client->SocketClose();
  client->clientState = kClientClosed;
  if (client->debugger) {
    auto it = std::find_if(debuggerClients_.begin(), debuggerClients_.end(),
                           [client](const std::unique_ptr<twSocket>& c) { return c.get() == client; });
    if (it != debuggerClients_.end()) {
      Network_Retire(std::move(*it));
      debuggerClients_.erase(it);
    }
  } else {
    SocketTable_ReleaseSocket(client);
  }
}

void twServer::ExpireHandshakes() {
  const int64_t limit = int64_t{Network_Settings().connectTimeoutMs} * 1000;
  const int64_t now = Network_Now();
  for (int i = 0; i < ServerClientSet::kCapacity && clientSet; ++i) {
    twSocket* s = clientSet->Slot(i);
    if (s == nullptr || s == listening.get() || s->clientState != kClientAwaitingAnswer) continue;
    if (now - s->acceptTime <= limit) continue;
    Network_Log("Client(%d) Disconnected: %s\n", s->id, s->ipText);
    DropUnconnected(s);
  }
}

void twServer::ServerPollStream() {
  FlushClients();
  ExpireHandshakes();
  const ServerClientSet scratch = *clientSet;
  std::vector<uint8_t> ready;
  const int count = net::PollReadable(scratch.Handles(), ready, 0);
  if (count == 0) return;
  if (count < 0) {
    if (const char* text = net::SocketErrorText(net::LastSocketError())) Network_Log("%s", text);
    return;
  }
  std::unordered_set<int> readyHandles;
  for (size_t i = 0; i < ready.size(); ++i) {
    if (ready[i]) readyHandles.insert(scratch.Handles()[i]);
  }
  for (int i = 0; i < ServerClientSet::kCapacity; ++i) {
    if (closed_) return;
    twSocket* s = scratch.Slot(i);
    // Skip sockets a handler took out of the set during this pass.
    if (s == nullptr || !clientSet->Contains(s) || readyHandles.count(s->handle.fd()) == 0) continue;
    if (s == listening.get()) {
      AcceptOne();
      continue;
    }
    if (!s->SocketReceiveFramed(this) && !closed_ && clientSet->Contains(s)) PeerClosed(s);
  }
}

void twServer::Refuse(twSocket& client) {
  client.SocketPeerAddress();
  Network_Log("Client Refused: %s\n", client.ipText);
  if (client.SocketSend(reinterpret_cast<const uint8_t*>(kBye), kByeSize) < kByeSize) Network_Log("send error");
  client.SocketClose();
}

void twServer::AcceptOne() {
  net::SocketHandle accepted = listening->SocketAccept();
  if (!accepted.valid()) return;
  auto client = std::make_unique<twSocket>(std::move(accepted), kind, true);
  client->peerAddress = listening->peerAddress;
  if (clientCount >= maxClients || (!raw && PendingHandshakes() >= Network_Limits().maxPendingHandshakes)) {
    Refuse(*client);
    return;
  }
  int index = -1;
  if (listening->debugger) {
    client->debugger = true;
  } else {
    index = SocketTable_Alloc();
    if (index < 0) {
      Refuse(*client);
      return;
    }
  }
  ++clientCount;
  twSocket* c = client.get();
  if (index >= 0) {
    SocketTable_SetAccepted(index, std::move(client));
  } else {
    debuggerClients_.push_back(std::move(client));
  }
  clientSet->ClientSetAdd(c);
  c->SocketPeerAddress();
  Network_Log("Client(%d) Connected: %s\n", index, c->ipText);
  c->port = listening->port;
  c->acceptTime = Network_Now();
  c->id = index;
  if (c->debugger) c->replyBuffer = std::make_unique<Buffer_Standard>(replyBufferSize, 1, 1);
  if (!raw) {
    c->clientState = kClientAwaitingAnswer;
    if (c->SocketSend(reinterpret_cast<const uint8_t*>(kGreeting), kGreetingSize) < kGreetingSize) {
      Network_Log("send error");
      DropUnconnected(c);
    }
    return;
  }
  c->clientState = kClientConnected;
  NetworkEvent_Connection(id, index, c->port, c->otherPort, c->ipText, true);
}

void twServer::PeerClosed(twSocket* client) {
  Network_Log("Client(%d) Disconnected: %s\n", client->id, client->ipText);
  const int keptPort = client->port;
  const int keptOtherPort = client->otherPort;
  const std::string keptIp = client->ipText;
  const int keptState = client->clientState;
  if (client->debugger) {
    if (Network_DebuggerHooks().clientDisconnected != nullptr) Network_DebuggerHooks().clientDisconnected();
    DropUnconnected(client);
    return;
  }
  ServerRemoveClient(client);
  client->SocketClose();
  client->clientState = kClientClosed;
  const int index = SocketTable_ReleaseSocket(client);
  if (keptState == kClientConnected) {
    NetworkEvent_Connection(id, index, keptPort, keptOtherPort, keptIp.c_str(), false);
  }
}

void twServer::ServerHandleClientData(twSocket* client, const uint8_t* data, int size) {
  if (client->clientState == kClientAwaitingAnswer) {
    if (IsAnswer(data, size)) {
      uint8_t confirmation[kConfirmSize];
      WriteConfirmation(confirmation);
      client->SocketSend(confirmation, kConfirmSize);
      client->clientState = kClientConnected;
      if (client->debugger) {
        if (Network_DebuggerHooks().clientConnected != nullptr) Network_DebuggerHooks().clientConnected();
      } else {
        NetworkEvent_Connection(id, client->id, client->port, client->otherPort, client->ipText, true);
      }
      return;
    }
    Network_Log("ERROR: login failed\n");
    DropUnconnected(client);
    return;
  }
  if (client->clientState == kClientConnected || kind == kSocketDatagram || kind == kSocketStreamDatagrams) {
    if (client->debugger) {
      // A debugger client speaks only in debugger packets; anything else,
      // or a packet the link cannot read, ends its connection.
      const NetworkDebuggerHooks& hooks = Network_DebuggerHooks();
      bool ok = false;
      if (size >= 8 && ReadU32(data) == kDebugMagic && ReadU32(data + 4) == kDebugMarker) {
        Buffer* reply = client->replyBuffer.get();
        if (reply != nullptr) reply->Seek(0, 0);
        ok = hooks.processPacket == nullptr || hooks.processPacket(client, reply, data, size);
      } else if (hooks.malformedData != nullptr) {
        hooks.malformedData(client, size);
      }
      if (!ok && !closed_ && clientSet && clientSet->Contains(client)) PeerClosed(client);
      return;
    }
    client->SocketDeliverPacket(size, data);
  }
}

void twServer::ServerPollDatagram() {
  twSocket* s = listening.get();
  for (int i = 0; i < Network_Limits().maxDatagramsPerPass; ++i) {
    if (closed_ || !s->handle.valid() || !s->handle.Readable(0)) return;
    const int waiting = s->SocketBytesWaiting();
    if (waiting > static_cast<int>(datagramBuffer.size())) {
      datagramBuffer.resize(std::min<size_t>(static_cast<size_t>(waiting) + 32768, 1 << 20));
    }
    char from[64] = {};
    int fromPort = 0;
    const int n =
        s->SocketRecvFrom(datagramBuffer.data(), static_cast<int>(datagramBuffer.size()), 0, &from, &fromPort);
    if (n <= 0) return;
    std::memcpy(s->ipText, from, sizeof s->ipText);
    s->port = fromPort;
    s->otherPort = fromPort;
    ServerHandleClientData(s, datagramBuffer.data(), n);
  }
}

}  // namespace kv
