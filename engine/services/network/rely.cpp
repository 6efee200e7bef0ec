#include "engine/services/network/rely.h"

#include <algorithm>
#include <array>
#include <list>
#include <vector>

#include "engine/data/buffer/buffer_table.h"
#include "engine/data/buffer/digest.h"
#include "engine/services/network/net_socket.h"
#include "engine/services/network/network_protocol.h"
#include "engine/services/network/network_settings.h"
#include "engine/services/network/socket_table.h"

namespace kv {

using netproto::ReadU32;
using netproto::WriteU32;

namespace {

constexpr int kHeaderSize = 12;
constexpr int kUnsequencedHeaderSize = 8;

// One sender seen on one socket.
struct RelyPeer {
  std::string host;
  int port = 0;
  int socketId = 0;
  std::array<uint32_t, kRelyRingSize> received{};  // the last numbers received
  int ackStart = 0;                                 // first number not yet acknowledged
  int writePosition = 0;                            // where the next number goes
  int64_t lastAckTime = 0;

  int Pending() const {
    const int n = writePosition - ackStart;
    return n < 0 ? n + kRelyRingSize : n;
  }
};

// One datagram awaiting its acknowledgement.
struct RelyPending {
  uint32_t sequence = 0;
  std::vector<uint8_t> datagram;  // as sent
  std::string host;
  int port = 0;
  int socketId = 0;
  int64_t sendTime = 0;
};

std::list<RelyPeer> g_peers;
std::list<RelyPending> g_resend;
uint32_t g_nextSequence = 1;

uint32_t TakeSequence() {
  const uint32_t s = g_nextSequence++;
  // 0 is what an empty ring holds: the counter skips it when it wraps.
  if (g_nextSequence == 0) g_nextSequence = 1;
  return s;
}

std::vector<uint8_t> BuildDatagram(uint8_t kind, uint32_t sequence, const uint8_t* body, size_t size) {
  std::vector<uint8_t> d(kHeaderSize + size, 0);
  d[4] = kind;
  WriteU32(d.data() + 8, sequence);
  if (size > 0) std::copy(body, body + size, d.begin() + kHeaderSize);
  WriteU32(d.data(), CRC32_Hash(d.data() + 4, d.size() - 4));
  return d;
}

// Through the unframed datagram path of the socket the id names.
int SendDatagram(int socketId, const std::string& host, int port, const std::vector<uint8_t>& datagram) {
  twSocket* socket = SocketTable_SocketOf(socketId);
  if (socket == nullptr) return -1;
  return socket->SocketSendDatagram(host.c_str(), port, datagram.data(), static_cast<int>(datagram.size()), false);
}

void QueueResend(int socketId, const char* host, int port, std::vector<uint8_t> datagram, uint32_t sequence) {
  const size_t cap = static_cast<size_t>(std::max(Network_Limits().maxRelyPending, 1));
  while (g_resend.size() >= cap) g_resend.pop_front();
  RelyPending entry;
  entry.sequence = sequence;
  entry.datagram = std::move(datagram);
  entry.host = host != nullptr ? host : "";
  entry.port = port;
  entry.socketId = socketId;
  entry.sendTime = Network_Now();
  g_resend.push_back(std::move(entry));
}

bool Acknowledge(uint32_t sequence) {
  auto it = std::find_if(g_resend.begin(), g_resend.end(),
                         [sequence](const RelyPending& p) { return p.sequence == sequence; });
  if (it == g_resend.end()) return false;
  g_resend.erase(it);
  return true;
}

RelyPeer* FindPeer(const char* host, int port, int socketId) {
  for (RelyPeer& p : g_peers) {
    if (p.port == port && p.socketId == socketId && p.host == host) return &p;
  }
  return nullptr;
}

int SendAckPacket(int socketId, const std::string& host, int port, const std::vector<uint8_t>& list) {
  const uint32_t sequence = TakeSequence();
  std::vector<uint8_t> datagram = BuildDatagram(kRelyAck, sequence, list.data(), list.size());
  const int r = SendDatagram(socketId, host, port, datagram);
  QueueResend(socketId, host.c_str(), port, std::move(datagram), sequence);
  return r;
}

void SendAcks(RelyPeer& peer) {
  const int pending = peer.Pending();
  if (pending == 0) return;
  std::vector<uint8_t> list(static_cast<size_t>(pending) * 4);
  for (int i = 0, at = peer.ackStart; i < pending; ++i, at = (at + 1) % kRelyRingSize) {
    WriteU32(list.data() + 4 * i, peer.received[static_cast<size_t>(at)]);
  }
  SendAckPacket(peer.socketId, peer.host, peer.port, list);
  peer.ackStart = peer.writePosition;
  peer.lastAckTime = Network_Now();
}

// True when the number is new from this sender (it is recorded).
bool Accept(int socketId, const char* host, int port, uint32_t sequence) {
  RelyPeer* peer = FindPeer(host, port, socketId);
  if (peer != nullptr &&
      std::find(peer->received.begin(), peer->received.end(), sequence) != peer->received.end()) {
    Network_Log("Already received packet %d from %s:%d\n", static_cast<int>(sequence), host, port);
    return false;
  }
  if (peer == nullptr) {
    const size_t cap = static_cast<size_t>(std::max(Network_Limits().maxRelyPeers, 1));
    while (g_peers.size() >= cap) g_peers.pop_front();
    RelyPeer fresh;
    fresh.host = host;
    fresh.port = port;
    fresh.socketId = socketId;
    fresh.lastAckTime = Network_Now();
    g_peers.push_back(std::move(fresh));
    peer = &g_peers.back();
  }
  peer->received[static_cast<size_t>(peer->writePosition)] = sequence;
  peer->writePosition = (peer->writePosition + 1) % kRelyRingSize;
  if (peer->Pending() >= kRelyRingSize - 1) SendAcks(*peer);
  return true;
}

void Malformed(const char* host, int port) {
  Network_Log("RELY: malformed packet from %s:%d (unknown type).  discarding!\n", host, port);
}

}  // namespace

int RelySendReliableBytes(int socketId, const char* host, int port, const uint8_t* data, int size) {
  if (size < 0 || (data == nullptr && size > 0)) return -1;
  const uint32_t sequence = TakeSequence();
  std::vector<uint8_t> datagram = BuildDatagram(kRelyReliable, sequence, data, static_cast<size_t>(size));
  const int sent = SendDatagram(socketId, host != nullptr ? host : "", port, datagram);
  QueueResend(socketId, host, port, std::move(datagram), sequence);
  if (sent < 0) return sent;
  return sent > kHeaderSize ? sent - kHeaderSize : -4;
}

int RelySendReliable(int socketId, const char* host, int port, int32_t bufferIndex, int size) {
  Buffer* buffer = Buffer_Get(bufferIndex);
  if (buffer == nullptr) return -1;
  const int n = std::clamp(size, 0, std::max(buffer->GetSize(), 0));
  return RelySendReliableBytes(socketId, host, port, buffer->Data(), n);
}

int RelyReceive(int socketId, const uint8_t* datagram, int size, const char* host, int port) {
  if (host == nullptr) host = "";
  if (datagram == nullptr || size < kUnsequencedHeaderSize) {
    Malformed(host, port);
    return -1;
  }
  if (ReadU32(datagram) != CRC32_Hash(datagram + 4, static_cast<size_t>(size - 4))) {
    Network_Log("RELY: crc on incoming packet from %s:%d does not match, discarding!\n", host, port);
    return -1;
  }
  const uint8_t kind = datagram[4];
  if (kind == kRelyUnsequenced) return kUnsequencedHeaderSize;
  if ((kind != kRelyReliable && kind != kRelyAck) || size < kHeaderSize) {
    Malformed(host, port);
    return -1;
  }
  const uint32_t sequence = ReadU32(datagram + 8);
  if (kind == kRelyReliable) return Accept(socketId, host, port, sequence) ? kHeaderSize : -1;
  if (Accept(socketId, host, port, sequence)) {
    for (int at = kHeaderSize; at + 4 <= size; at += 4) Acknowledge(ReadU32(datagram + at));
  }
  return -1;
}

void RelyTick() {
  const int64_t now = Network_Now();
  for (RelyPeer& peer : g_peers) {
    if (now - peer.lastAckTime > kRelyAckIntervalMicros) SendAcks(peer);
  }
  while (!g_resend.empty()) {
    auto it = g_resend.begin();
    if (now - it->sendTime <= kRelyResendIntervalMicros) break;
    if (SendDatagram(it->socketId, it->host, it->port, it->datagram) >= 0) {
      it->sendTime = now;
      g_resend.splice(g_resend.end(), g_resend, it);
      break;
    }
    g_resend.erase(it);
  }
}

void Rely_Reset() {
  g_peers.clear();
  g_resend.clear();
  g_nextSequence = 1;
}

int Rely_PendingCount() { return static_cast<int>(g_resend.size()); }
int Rely_PeerCount() { return static_cast<int>(g_peers.size()); }
uint32_t Rely_PeekNextSequence() { return g_nextSequence; }
std::vector<uint32_t> Rely_PendingSequences() {
  std::vector<uint32_t> out;
  for (const RelyPending& p : g_resend) out.push_back(p.sequence);
  return out;
}

}  // namespace kv
