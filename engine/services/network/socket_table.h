// The socket table: 1024 slots addressed by the scripts' socket ids, each
// holding a socket (made by a creating built-in or accepted by a server) or
// a server, never both. Once per frame Network_Poll walks it: connects and
// handshakes advance, servers accept and receive, plain sockets receive,
// queued sends go out and the reliable-datagram timers run.
//
// Network events run game code in the middle of these passes, and that code
// may destroy any socket or server, the one being read among them. Objects
// taken out of the table are therefore closed at once but deleted only when
// no pass runs (NetworkPassScope, Network_Retire).
//
// Main thread only.
#pragma once
#include <memory>

#include "engine/services/network/net_server.h"
#include "engine/services/network/net_socket.h"

namespace kv {

constexpr int kSocketTableSize = 1024;

struct SocketSlot {
  bool inUse = false;
  bool accepted = false;  // a server's client: the server reads it, Network_Poll does not
  std::unique_ptr<twSocket> socket;
  std::unique_ptr<twServer> server;
};

// The slot of an id, or null outside 0..1023.
SocketSlot* SocketTable_Slot(int index);
// The socket an id names: the slot's socket, or its server's listening
// socket; null for a free slot or an id outside the table.
twSocket* SocketTable_SocketOf(int index);
// True when the id's slot is in use and holds a socket.
bool SocketTable_NamesSocket(int index);

// The lowest free index, its slot set in use with nothing in it; -1 when all
// 1024 are taken.
int SocketTable_Alloc();
// Puts a server's new client into a slot taken with SocketTable_Alloc.
void SocketTable_SetAccepted(int index, std::unique_ptr<twSocket> client);
// Clears the slot holding the socket and deletes its objects; the index, or -1.
int SocketTable_ReleaseSocket(twSocket* socket);
// Frees a slot: a server leaves its accepted clients in the table as plain
// sockets; a socket leaves every server, is closed and deleted.
void SocketTable_Destroy(int index);
void SocketTable_DestroyAll();
// One pass of every server in the table (servers already in a pass skip).
void SocketTable_PollServers();

// The per-frame pass.
void Network_Poll();

// Marks a network pass (or event) as running for its lifetime; when the
// outermost one ends, retired objects are deleted.
class NetworkPassScope {
 public:
  NetworkPassScope();
  ~NetworkPassScope();
  NetworkPassScope(const NetworkPassScope&) = delete;
  NetworkPassScope& operator=(const NetworkPassScope&) = delete;
};
// Closes the object now and deletes it once no pass runs.
void Network_Retire(std::unique_ptr<twSocket> socket);
void Network_Retire(std::unique_ptr<twServer> server);

// Game end and tests: every slot destroyed, the reliable-datagram state
// forgotten.
void Network_Shutdown();

}  // namespace kv
