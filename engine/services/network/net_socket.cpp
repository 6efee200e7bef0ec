#include "engine/services/network/net_socket.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/data/buffer/buffer.h"
#include "engine/services/network/net_resolve.h"
#include "engine/services/network/network_events.h"
#include "engine/services/network/network_settings.h"

namespace kv {

twSocket::twSocket(int socketKind) : kind(socketKind) {}

twSocket::twSocket(net::SocketHandle accepted, int socketKind, bool withBuffer) : kind(socketKind) {
  handle = std::move(accepted);
  if (withBuffer) SocketAllocReceiveBuffer(kClientReceiveCapacity);
}

twSocket::~twSocket() { SocketRelease(); }

void twSocket::SocketAllocReceiveBuffer(int size) { reader.Allocate(size); }

void twSocket::SocketFreeBuffers() {
  reader.Free();
  std::vector<uint8_t>().swap(sendBuffer);
  replyBuffer.reset();
}

void twSocket::SocketRelease() {
  SocketFreeBuffers();
  handle.Close();
  broadcastHandle.Close();
  std::vector<uint8_t>().swap(sendQueue_);
  sendQueueHead_ = 0;
}

bool twSocket::IsStream() const { return handle.valid() && handle.type() == net::SocketType::Stream; }

void twSocket::SetIpText(const std::string& text) {
  std::snprintf(ipText, sizeof ipText, "%s", text.c_str());
}

// --- handles and options -------------------------------------------------------

bool twSocket::SocketCreateHandle() {
  handle = net::SocketHandle::OpenDualStack(kind == kSocketDatagram ? net::SocketType::Datagram
                                                                    : net::SocketType::Stream);
  if (handle.valid()) handle.SetNonBlocking(true);
  return handle.valid();
}

int twSocket::SocketOpen() {
  if (kind != kSocketStream && kind != kSocketDatagram) return -1;
  if (!handle.valid() && !SocketCreateHandle()) {
    Network_Log("Error: Can't create socket\n");
    return -1;
  }
  if (handle.type() == net::SocketType::Stream) {
    if (handle.SetNoDelay(true) != 0) {
      Network_Log("Error (0x%8x): Could not set socket option\n", net::LastSocketError());
      return -1;
    }
    if (handle.SetLinger(debugger, 0) != 0) {
      Network_Log("Error (0x%08x): Could not set socket option\n", net::LastSocketError());
      return -1;
    }
  }
  if (handle.SetNonBlocking(true) != 0) Network_Log("Error: Can't put socket into ASYNC mode\n");
  return SocketSetTimeouts(receiveTimeoutMs, sendTimeoutMs);
}

int twSocket::SocketBind(const net::SocketAddress& address) {
  if (handle.Bind(address) == 0) return 0;
  Network_Log("Error (0x%8x): Can't bind port\n", net::LastSocketError());
  Network_Log("Setting SO_REUSEADDR and retrying...");
  handle.SetReuseAddress(true);
  if (handle.Bind(address) == 0) return 0;
  Network_Log("Error (0x%8x): Can't bind port even with SO_REUSEADDR\n", net::LastSocketError());
  return -1;
}

int twSocket::SocketBindAny(int bindPort) {
  const uint16_t p = static_cast<uint16_t>(bindPort);
  return SocketBind(handle.family() == net::AddressFamily::IPv6 ? net::SocketAddress::AnyIPv6(p)
                                                                : net::SocketAddress::AnyIPv4(p));
}

int twSocket::SocketBindLoopback(int bindPort) {
  const uint16_t p = static_cast<uint16_t>(bindPort);
  std::optional<net::SocketAddress> address = net::SocketAddress::LoopbackIPv4(p).ForFamily(handle.family());
  if (!address) return -1;
  return SocketBind(*address);
}

int twSocket::SocketListen(int backlog) {
  const int r = handle.Listen(backlog);
  if (r != 0) Network_Log("Error: Can't listen to socket\n");
  return r;
}

net::SocketHandle twSocket::SocketAccept() {
  net::SocketHandle accepted = handle.Accept(&peerAddress);
  if (!accepted.valid()) {
    if (const char* text = net::SocketErrorText(net::LastSocketError())) Network_Log("%s", text);
  }
  return accepted;
}

int twSocket::SocketSetTimeouts(int readMs, int writeMs) {
  receiveTimeoutMs = readMs;
  sendTimeoutMs = writeMs;
  if (!handle.valid()) return -1;
  const int r = handle.SetReceiveTimeout(readMs);
  if (r != 0) return r;
  return handle.SetSendTimeout(writeMs);
}

int twSocket::SocketSetHardClose() {
  const int r = handle.valid() ? handle.SetLinger(true, 0) : -1;
  if (r != 0) Network_Log("Error (0x%08x): Could not set socket option\n", net::LastSocketError());
  return r;
}

void twSocket::SocketClose() {
  if (!handle.valid()) return;
  // Best effort: what is still queued goes out if the system takes it now.
  if (QueuedSendBytes() > 0) SocketFlushSendQueue();
  handle.Close();
  std::vector<uint8_t>().swap(sendQueue_);
  sendQueueHead_ = 0;
}

// --- transfer ------------------------------------------------------------------

int twSocket::SocketRecv(uint8_t* data, int size, int flags) {
  if (!handle.valid() || size < 0) return -1;
  return static_cast<int>(handle.Recv(data, static_cast<size_t>(size), flags | messageFlags));
}

int twSocket::SocketRecvFrom(uint8_t* data, int size, int flags, char (*ip)[64], int* fromPort) {
  if (!handle.valid() || size < 0) return -1;
  net::SocketAddress from;
  const ssize_t n = handle.RecvFrom(data, static_cast<size_t>(size), flags | messageFlags, &from);
  if (n >= 0) {
    if (ip != nullptr) std::snprintf(*ip, sizeof *ip, "%s", from.Text().c_str());
    if (fromPort != nullptr) *fromPort = from.port();
  }
  return static_cast<int>(n);
}

int twSocket::SocketBytesWaiting() { return handle.BytesWaiting(); }

bool twSocket::QueueSend(const uint8_t* data, int64_t length) {
  if (QueuedSendBytes() + length > Network_Limits().maxQueuedSendBytes) return false;
  if (sendQueueHead_ > 0 && sendQueueHead_ == sendQueue_.size()) {
    sendQueue_.clear();
    sendQueueHead_ = 0;
  }
  sendQueue_.insert(sendQueue_.end(), data, data + length);
  return true;
}

bool twSocket::SocketFlushSendQueue() {
  while (sendQueueHead_ < sendQueue_.size()) {
    if (!handle.valid()) break;
    const ssize_t n = handle.Send(sendQueue_.data() + sendQueueHead_, sendQueue_.size() - sendQueueHead_, messageFlags);
    if (n < 0) {
      if (net::LastSocketError() == net::kSocketWouldBlock) return true;
      break;
    }
    if (n == 0) return true;
    sendQueueHead_ += static_cast<size_t>(n);
  }
  const bool ok = sendQueueHead_ >= sendQueue_.size();
  sendQueue_.clear();
  sendQueueHead_ = 0;
  return ok;
}

int twSocket::SocketSend(const uint8_t* data, int length) {
  if (!handle.valid() || length < 0 || (data == nullptr && length > 0)) return -1;
  if (!IsStream()) {
    return static_cast<int>(handle.Send(data, static_cast<size_t>(length), messageFlags));
  }
  if (QueuedSendBytes() > 0) {
    if (!QueueSend(data, length)) return -1;
    return SocketFlushSendQueue() ? length : -1;
  }
  ssize_t n = handle.Send(data, static_cast<size_t>(length), messageFlags);
  if (n < 0) {
    if (net::LastSocketError() != net::kSocketWouldBlock) return -1;
    n = 0;
  }
  if (n < length && !QueueSend(data + n, length - n)) return static_cast<int>(n);
  return length;
}

int twSocket::SocketSendToHost(const char* host, int toPort, const uint8_t* data, int length) {
  std::optional<net::SocketAddress> to = Network_ResolveAddress(host, toPort);
  if (!to) return -1;
  if (!handle.valid() || length < 0) return -2;
  const ssize_t n = handle.SendTo(data, static_cast<size_t>(length), *to);
  if (n < 0) return -2;
  return n < length ? -3 : 0;
}

int twSocket::SocketBroadcast(int toPort, const uint8_t* data, int length) {
  if (!broadcastHandle.valid()) {
    broadcastHandle = net::SocketHandle::Open(net::AddressFamily::IPv4, net::SocketType::Datagram);
    if (!broadcastHandle.valid()) return -1;
    broadcastHandle.SetNonBlocking(true);
    broadcastHandle.SetBroadcast(true);
  }
  if (length < 0) return -2;
  const ssize_t n = broadcastHandle.SendTo(data, static_cast<size_t>(length),
                                           net::SocketAddress::BroadcastIPv4(static_cast<uint16_t>(toPort)));
  if (n < 0) return -2;
  return n < length ? -3 : 0;
}

// --- connection -------------------------------------------------------------------

int twSocket::SocketConnect(const char* host, int toPort) {
  std::optional<net::SocketAddress> to = Network_ResolveAddress(host, toPort);
  if (!to) return -1;
  SetIpText(to->Text());
  port = toPort;
  handshakeAfterConnect = false;
  if (!handle.valid()) {
    handle = net::SocketHandle::Open(to->family(), net::SocketType::Stream);
    if (!handle.valid()) {
      Network_Log("Error: Can't create socket\n");
      return -1;
    }
  }
  handle.SetNoDelay(true);
  if (handle.SetNonBlocking(true) != 0) Network_Log("ioctlsocket failed with error: %ld\n", -1L);
  const net::ConnectStart start = handle.Connect(*to);
  if (start == net::ConnectStart::Failed) {
    Network_Log("Error (0x%8x): Could not set socket option\n", net::LastSocketError());
    handle.Close();
    return -1;
  }
  if (Network_Settings().nonBlockingConnect) {
    connecting = true;
    connectStartTime = Network_Now();
    return 0;
  }
  if (start == net::ConnectStart::Connected) return 0;
  // The blocking form waits, at most the connect time-out. The handle stays
  // non-blocking: later sends queue instead of stalling the frame.
  if (handle.Writable(Network_Settings().connectTimeoutMs) && handle.PendingError() == 0) return 0;
  Network_Log("Socket timeout connecting\n");
  handle.Close();
  return -1;
}

void twSocket::SocketPeerAddress() {
  std::optional<net::SocketAddress> peer = handle.valid() ? handle.PeerAddress() : std::nullopt;
  if (!peer) return;
  SetIpText(peer->Text());
  otherPort = peer->port();
}

void twSocket::SocketPollConnection() {
  if (connecting) {
    const bool writable = handle.valid() && handle.Writable(0);
    const bool failed = writable && handle.PendingError() != 0;
    const bool expired =
        Network_Now() - connectStartTime > int64_t{Network_Settings().connectTimeoutMs} * 1000;
    if (writable && !failed) {
      connecting = false;
      connectStartTime = 0;
      if (handshakeAfterConnect) {
        handshakeState = 0;
        handshaking = true;
      } else {
        NetworkEvent_ConnectResult(id, true);
        return;
      }
    } else if (failed || !handle.valid() || expired) {
      connecting = false;
      connectStartTime = 0;
      handle.Close();
      NetworkEvent_ConnectResult(id, false);
      return;
    }
  }
  if (handshaking) {
    const int status = SocketHandshakeStep();
    if (status == kHandshakeFailed) {
      connecting = false;
      handle.Close();
      handshaking = false;
      NetworkEvent_ConnectResult(id, false);
    } else if (status == kHandshakeConnected) {
      handshaking = false;
      NetworkEvent_ConnectResult(id, true);
    }
  }
}

}  // namespace kv
