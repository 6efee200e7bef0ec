// The client handshake, framed sends and the receive paths of twSocket.
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

#include "engine/data/buffer/buffer_table.h"
#include "engine/services/network/net_server.h"
#include "engine/services/network/net_socket.h"
#include "engine/services/network/network_events.h"
#include "engine/services/network/network_protocol.h"
#include "engine/services/network/network_settings.h"
#include "engine/services/network/rely.h"
#include "engine/services/network/socket_table.h"

namespace kv {

using namespace netproto;

namespace {

// The socket's handle as the reader's byte source.
class HandleSource final : public ByteSource {
 public:
  explicit HandleSource(twSocket& socket) : socket_(socket) {}
  int Waiting() override { return socket_.SocketBytesWaiting(); }
  int Read(uint8_t* out, int max) override { return socket_.SocketRecv(out, max, MSG_DONTWAIT); }

 private:
  twSocket& socket_;
};

constexpr int kBlockingHandshakeWaitMs = 5000;

int64_t TimeoutMicros() { return int64_t{Network_Settings().connectTimeoutMs} * 1000; }

}  // namespace

int twSocket::SocketConnectHandshake(const char* host, int toPort) {
  const int r = SocketConnect(host, toPort);
  if (r != 0) return r;
  if (Network_Settings().nonBlockingConnect) {
    handshakeAfterConnect = true;
    return 0;
  }
  if (!reader.allocated()) SocketAllocReceiveBuffer(kSocketReceiveCapacity);
  if (SocketWaitRead(kBlockingHandshakeWaitMs, kGreetingSize) != kGreetingSize ||
      !IsGreeting(reader.data(), kGreetingSize)) {
    SocketClose();
    return -1;
  }
  uint8_t answer[kAnswerSize];
  WriteAnswer(answer);
  SocketSend(answer, kAnswerSize);
  SocketWaitRead(kBlockingHandshakeWaitMs, kConfirmSize);
  if (!IsConfirmation(reader.data(), kConfirmSize)) {
    SocketClose();
    return -1;
  }
  Network_Log("Socket Connected.\n");
  return 0;
}

int twSocket::SocketWaitRead(int timeoutMs, int wanted) {
  const int64_t start = Network_Now();
  for (;;) {
    const int n = SocketReadAvailable(wanted);
    if (n > 0) return n;
    // A server of this program may be the one that has to answer.
    SocketTable_PollServers();
    if (Network_Now() - start > int64_t{timeoutMs} * 1000 || !handle.valid()) return 0;
    handle.Readable(1);
  }
}

int twSocket::SocketReadAvailable(int wanted) {
  HandleSource source(*this);
  return reader.ReadAvailable(source, wanted);
}

int twSocket::SocketHandshakeStep() {
  if (!reader.allocated()) SocketAllocReceiveBuffer(kSocketReceiveCapacity);
  const int64_t now = Network_Now();
  const bool expired = now - handshakeStateTime > TimeoutMicros();
  switch (handshakeState) {
    case 0:
      handshakeStateTime = now;
      Network_Log("handshake start %lld\n", static_cast<long long>(now));
      handshakeState = 1;
      return kHandshakeRunning;
    case 1: {
      const int waiting = SocketBytesWaiting();
      Network_Log("handshake wait1 peek %d\n", waiting);
      if (expired && waiting == 0) {
        Network_Log("handshake wait1 time_expired %lld %lld\n", static_cast<long long>(handshakeStateTime),
                    static_cast<long long>(now));
        SocketClose();
        return kHandshakeFailed;
      }
      if (!expired && waiting < kGreetingSize) {
        Network_Log("handshake wait1 %d < %d\n", waiting, kGreetingSize);
        return kHandshakeRunning;
      }
      if (waiting != kGreetingSize) {
        SocketClose();
        return kHandshakeFailed;
      }
      const int n = SocketReadAvailable(kGreetingSize);
      Network_Log("handshake wait1 read %d\n", n);
      if (n < kGreetingSize || !IsGreeting(reader.data(), kGreetingSize)) {
        SocketClose();
        return kHandshakeFailed;
      }
      uint8_t answer[kAnswerSize];
      WriteAnswer(answer);
      SocketSend(answer, kAnswerSize);
      handshakeStateTime = now;
      handshakeState = 3;
      return kHandshakeRunning;
    }
    case 3: {
      const int waiting = SocketBytesWaiting();
      Network_Log("handshake wait2 peek %d\n", waiting);
      // The confirmation may be followed at once by the server's first
      // packet: only its 12 bytes are read, the rest waits for the packet
      // reader. Fewer bytes wait until the time-out.
      if (waiting < kConfirmSize) {
        if (!expired) return kHandshakeRunning;
        SocketClose();
        return kHandshakeFailed;
      }
      const int n = SocketReadAvailable(kConfirmSize);
      if (n < kConfirmSize || !IsConfirmation(reader.data(), kConfirmSize)) {
        SocketClose();
        return kHandshakeFailed;
      }
      Network_Log("Socket Connected.\n");
      return kHandshakeConnected;
    }
    default:
      return kHandshakeRunning;
  }
}

int twSocket::SocketSendPacket(const uint8_t* data, int length) {
  if (length < 0 || length > INT32_MAX - static_cast<int>(kFrameHeaderSize) || (data == nullptr && length > 0)) {
    return -1;
  }
  if (Network_Settings().trace) {
    Network_Log("WRI : ");
    Network_HexDump(data, length);
  }
  const size_t total = static_cast<size_t>(length) + kFrameHeaderSize;
  if (sendBuffer.size() < total) sendBuffer.resize(total);
  WriteFrameHeader(sendBuffer.data(), static_cast<uint32_t>(length));
  if (length > 0) std::memcpy(sendBuffer.data() + kFrameHeaderSize, data, static_cast<size_t>(length));
  return SocketSend(sendBuffer.data(), static_cast<int>(total));
}

int twSocket::SocketSendDatagram(const char* host, int toPort, const uint8_t* data, int length, bool framed) {
  if (length < 0 || length > INT32_MAX - static_cast<int>(kFrameHeaderSize) || (data == nullptr && length > 0)) {
    return -1;
  }
  const int header = framed ? static_cast<int>(kFrameHeaderSize) : 0;
  const size_t total = static_cast<size_t>(length) + header;
  if (sendBuffer.size() < total) sendBuffer.resize(total);
  if (length > 0) std::memmove(sendBuffer.data() + header, data, static_cast<size_t>(length));
  if (framed) WriteFrameHeader(sendBuffer.data(), static_cast<uint32_t>(length));
  const int r = SocketSendToHost(host, toPort, sendBuffer.data(), static_cast<int>(total));
  return r < 0 ? r : static_cast<int>(total);
}

bool twSocket::SocketReadPacketHeader() {
  HandleSource source(*this);
  return reader.ReadHeader(source);
}

bool twSocket::SocketReceiveFramed(twServer* server) {
  HandleSource source(*this);
  return reader.Receive(source, [this, server](const uint8_t* data, int size) {
    if (server != nullptr) {
      server->ServerHandleClientData(this, data, size);
    } else {
      SocketDeliverPacket(size, data);
    }
    // A handler may have closed this socket or dropped it from its server.
    return handle.valid() && (server == nullptr || server->HasClient(this));
  });
}

void twSocket::SocketFlushReceived(twServer* server) {
  reader.Flush([this, server](const uint8_t* data, int size) {
    if (server != nullptr) {
      server->ServerHandleClientData(this, data, size);
    } else {
      SocketDeliverPacket(size, data);
    }
    return true;
  });
}

void twSocket::SocketDeliverPacket(int size, const uint8_t* data) {
  if (data == nullptr) data = reader.data();
  if (data == nullptr || size < 0) return;
  if (Network_Settings().trace) {
    Network_Log("RCV : ");
    Network_HexDump(data, size);
  }
  const auto [payload, payloadSize] = FramePayload(data, size);
  const int32_t index = Buffer_Create(payloadSize, 0, 1);
  Buffer* buffer = Buffer_Get(index);
  if (buffer == nullptr) return;
  if (payloadSize > 0 && buffer->Data() != nullptr) std::memcpy(buffer->Data(), payload, static_cast<size_t>(payloadSize));
  const uint64_t serial = buffer->Serial();
  NetworkEvent_Data(*this, index, payloadSize);
  // The game holds the buffer only while its event runs. A handler that
  // deleted it (and maybe made another at the same index) keeps that one.
  Buffer* after = Buffer_Get(index);
  if (after != nullptr && after->Serial() == serial) Buffer_Delete(index);
}

void twSocket::SocketReceiveDatagrams() {
  if (!reader.allocated()) return;
  const bool datagramHandle = handle.valid() && handle.type() == net::SocketType::Datagram;
  for (int i = 0; i < Network_Limits().maxDatagramsPerPass && handle.valid(); ++i) {
    // A datagram handle is asked whether anything waits (an empty datagram
    // counts); a stream handle how many bytes wait.
    const int waiting = SocketBytesWaiting();
    if (datagramHandle ? !handle.Readable(0) : waiting <= 0) break;
    if (waiting > reader.capacity()) reader.EnsureCapacity(std::min(waiting + 32768, 1 << 20));
    int fromPort = 0;
    char from[64] = {};
    const int n = SocketRecvFrom(reader.data(), reader.capacity(), 0, &from, &fromPort);
    if (n <= 0) break;
    std::memcpy(ipText, from, sizeof ipText);
    port = fromPort;
    if (reliable) {
      const int offset = RelyReceive(id, reader.data(), n, ipText, port);
      if (offset < 0) continue;
      SocketDeliverPacket(n - offset, reader.data() + offset);
    } else {
      SocketDeliverPacket(n, reader.data());
    }
  }
}

}  // namespace kv
