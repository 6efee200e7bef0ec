// Server sockets: a listening socket and the clients it accepts. One pass
// (ServerPoll, once per frame from the socket table) accepts at most one new
// connection, greets it (unless the server is raw), checks its answer,
// gathers the data of its clients and hands each packet to the game as a
// network data event, or to the remote debugger when the server is the
// debugger's. Connections and disconnections become network events; clients
// above the maximum are turned away with the bye text. Datagram servers
// receive on their one socket from any sender.
//
// Listening handles are dual-stack where the system has IPv6 (IPv4 peers
// keep their dotted texts). Caps: at most Network_Limits().maxPendingHandshakes
// clients may be waiting to answer the greeting, and a client that has not
// answered within the connect time-out is dropped.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/services/network/net_socket.h"

namespace kv {

class Buffer;

// What a debugger server hands to the remote debugger link. Unset entries
// are skipped.
struct NetworkDebuggerHooks {
  // A debugger packet ({0xbe11c0de, 44, size}) from a debugger client, with
  // the client's reply buffer sought to its start. False: the packet was
  // malformed and the client is dropped (as if its peer had closed).
  bool (*processPacket)(twSocket* client, Buffer* reply, const uint8_t* data, int size) = nullptr;
  // Anything else a connected debugger client sent (the client is dropped).
  void (*malformedData)(twSocket* client, int size) = nullptr;
  // A debugger client answered the greeting: the link is connected.
  void (*clientConnected)() = nullptr;
  // A debugger client's peer closed: breakpoints cleared, not paused, not
  // connected.
  void (*clientDisconnected)() = nullptr;
};
NetworkDebuggerHooks& Network_DebuggerHooks();

// The sockets a server watches, the listening socket among them: 1024
// slots (an empty slot holds none) and the handles in the order added.
class ServerClientSet {
 public:
  static constexpr int kCapacity = 1024;
  // Puts the socket into the first empty slot (not stored when all are
  // taken) and its handle into the handle list. Returns 0.
  int ClientSetAdd(twSocket* socket);
  // Empties the socket's slot and takes its handle out; false when absent.
  bool ClientSetRemove(twSocket* socket);
  bool Contains(const twSocket* socket) const;
  twSocket* Slot(int index) const { return sockets_[static_cast<size_t>(index)]; }
  const std::vector<int>& Handles() const { return handles_; }

 private:
  std::array<twSocket*, kCapacity> sockets_{};
  std::vector<int> handles_;
};

class twServer {
 public:
  explicit twServer(bool raw);
  ~twServer();
  twServer(const twServer&) = delete;
  twServer& operator=(const twServer&) = delete;

  // 0, -1, or the negative result of the failed bind or listen. Port 0
  // takes a port the system chooses (the port field then holds it). With
  // `loopbackOnly` set before, the server listens on the loopback address
  // alone.
  int ServerStart(int kind, int port, int maxClients, bool debugger);
  // One pass; never waits. A pass is not entered again while it runs.
  void ServerPoll();
  void ServerHandleClientData(twSocket* client, const uint8_t* data, int size);
  // Takes the socket out of the client set; the count drops when it was there.
  bool ServerRemoveClient(twSocket* socket);
  void ServerSetId(int id);
  // Releases the listening socket and the sets; the clients are left alone.
  void ServerClose();

  bool HasClient(const twSocket* socket) const { return clientSet && clientSet->Contains(socket); }
  bool closed() const { return closed_; }
  // Clients that have not yet answered the greeting.
  int PendingHandshakes() const;

  std::unique_ptr<twSocket> listening;
  std::unique_ptr<ServerClientSet> clientSet;
  std::vector<uint8_t> datagramBuffer;
  int replyBufferSize = 131072;
  int id = 0;
  bool raw;
  int kind = 0;
  int maxClients = 1014;
  int clientCount = 0;
  bool loopbackOnly = false;

 private:
  void ServerPollStream();
  void ServerPollDatagram();
  void AcceptOne();
  void Refuse(twSocket& client);
  void PeerClosed(twSocket* client);
  void ExpireHandshakes();
  // Drops a client that never connected (no event).
  void DropUnconnected(twSocket* client);
  void FlushClients();

  bool inPass_ = false;
  bool closed_ = false;
  // Clients of a debugger server: not in the socket table, owned here.
  std::vector<std::unique_ptr<twSocket>> debuggerClients_;
};

}  // namespace kv
