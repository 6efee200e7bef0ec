// The socket object of the scripts' network layer and of the remote
// debugger link: one handle (stream or datagram) with the buffers and the
// small state machine of the engine's stream protocol (connect, client
// handshake, framed packets, datagrams).
//
// Every handle is non-blocking: a read is made only for bytes already
// waiting, and what a stream send cannot hand to the system at once is
// queued on the socket and sent by later passes (SocketFlushSendQueue), so a
// frame never waits on a peer. The only waits are the blocking connect and
// the blocking handshake, each bounded in time.
//
// Lines go to the layer's console (Network_Log); none reaches the game as a
// run-time error. Main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/network/frame_reader.h"
#include "platform/net/socket_handle.h"

namespace kv {

class Buffer;
class twServer;

// Socket kinds: the first argument of the creating built-ins.
enum NetworkSocketKind : int {
  kSocketStream = 0,
  kSocketDatagram = 1,
  kSocketBluetooth = 2,
  kSocketStreamUnbound = 3,      // a stream handle never bound to a port
  kSocketStreamDatagrams = 4,    // a stream handle read datagram by datagram
};

// Client states a server gives the sockets it accepts.
enum NetworkClientState : int {
  kClientNone = 0,
  kClientAwaitingAnswer = 1,
  kClientConnected = 2,
  kClientClosed = 3,
};

// Results of one handshake step.
enum HandshakeStatus : int { kHandshakeFailed = 0, kHandshakeRunning = 1, kHandshakeConnected = 2 };

class twSocket {
 public:
  explicit twSocket(int kind);
  // An accepted handle; with `withBuffer` a 4096-byte receive buffer.
  twSocket(net::SocketHandle handle, int kind, bool withBuffer);
  ~twSocket();
  twSocket(const twSocket&) = delete;
  twSocket& operator=(const twSocket&) = delete;

  // --- buffers ---------------------------------------------------------------
  void SocketAllocReceiveBuffer(int size);
  void SocketFreeBuffers();
  // Frees the buffers and closes both handles.
  void SocketRelease();

  // --- handles and options -----------------------------------------------------
  // The main handle: datagram for kind 1, stream for every other kind.
  bool SocketCreateHandle();
  // Prepares a server's listening handle (kinds 0 and 1 only).
  int SocketOpen();
  // Binds; on failure retries once with address reuse.
  int SocketBind(const net::SocketAddress& address);
  // Binds the main handle to any local address at the port.
  int SocketBindAny(int port);
  // Binds the main handle to the loopback address (127.0.0.1) at the port.
  int SocketBindLoopback(int port);
  int SocketListen(int backlog);
  net::SocketHandle SocketAccept();
  int SocketSetTimeouts(int readMs, int writeMs);
  int SocketSetHardClose();
  void SocketClose();

  // --- transfer ----------------------------------------------------------------
  int SocketRecv(uint8_t* data, int size, int flags);
  // The sender's address text goes to *ip (at most 63 characters), its port
  // to *port.
  int SocketRecvFrom(uint8_t* data, int size, int flags, char (*ip)[64], int* port);
  int SocketBytesWaiting();
  // Stream: the whole length is taken (what the system does not take now is
  // queued), or -1 when the handle failed or the queue is full. Datagram:
  // one send, the count sent or -1.
  int SocketSend(const uint8_t* data, int length);
  // 0 sent whole, -1 host not resolved, -2 send error, -3 sent in part.
  int SocketSendToHost(const char* host, int port, const uint8_t* data, int length);
  int SocketBroadcast(int port, const uint8_t* data, int length);
  // Sends what is queued; false when the handle failed (the queue is dropped).
  bool SocketFlushSendQueue();
  int64_t QueuedSendBytes() const { return static_cast<int64_t>(sendQueue_.size() - sendQueueHead_); }

  // --- connection ---------------------------------------------------------------
  int SocketConnect(const char* host, int port);
  void SocketPeerAddress();
  // The per-frame step of a socket that connects without blocking.
  void SocketPollConnection();

  // --- handshake and framing (socket_framing.cpp) ------------------------------
  int SocketConnectHandshake(const char* host, int port);
  int SocketHandshakeStep();
  int SocketWaitRead(int timeoutMs, int wanted);
  int SocketReadAvailable(int wanted);
  int SocketSendPacket(const uint8_t* data, int length);
  int SocketSendDatagram(const char* host, int port, const uint8_t* data, int length, bool framed);
  bool SocketReadPacketHeader();
  bool SocketReceiveFramed(twServer* server);
  void SocketFlushReceived(twServer* server);
  void SocketDeliverPacket(int size, const uint8_t* data);
  void SocketReceiveDatagrams();

  // The connected peer's or last sender's address as text.
  void SetIpText(const std::string& text);

  // --- fields -----------------------------------------------------------------
  net::SocketHandle handle;
  net::SocketHandle broadcastHandle;  // made by the first broadcast
  int kind;
  int messageFlags = 0;  // combined into receives and stream sends
  net::SocketAddress peerAddress;  // written by an accept
  int clientState = kClientNone;
  bool debugger = false;
  bool connecting = false;
  bool handshakeAfterConnect = false;
  bool handshaking = false;
  bool reliable = false;
  int handshakeState = 0;
  int64_t handshakeStateTime = 0;  // microseconds (Network_Now)
  int64_t connectStartTime = 0;
  int64_t acceptTime = 0;  // when a server accepted this client
  std::unique_ptr<Buffer> replyBuffer;  // a debugger client's replies
  FrameReader reader;  // the receive buffer and the packet in progress
  std::vector<uint8_t> sendBuffer;  // framed packets are built here
  int id = 0;
  char ipText[64] = {};
  int port = 0;
  int otherPort = 0;
  int receiveTimeoutMs = 120;
  int sendTimeoutMs = 120;

 private:
  bool IsStream() const;
  bool QueueSend(const uint8_t* data, int64_t length);

  std::vector<uint8_t> sendQueue_;
  size_t sendQueueHead_ = 0;
};

// Default receive capacities: a created socket and an accepted client.
constexpr int kSocketReceiveCapacity = 65536;
constexpr int kClientReceiveCapacity = 4096;

}  // namespace kv
