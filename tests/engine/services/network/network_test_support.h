// Test support for the scripts' network layer: a fixture that registers the
// network built-ins, records every network event (a copy of its map and of
// its data buffer, which die after the event), captures the layer's lines
// and leaves no socket behind; a pump that runs network passes until a
// condition holds (bounded by a generous deadline); a settable clock; and
// small blocking peers made straight from the platform sockets.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/data/buffer/buffer_builtins.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/services/network/net_server.h"
#include "engine/services/network/network_builtins.h"
#include "engine/services/network/network_events.h"
#include "engine/services/network/network_settings.h"
#include "engine/services/network/rely.h"
#include "engine/services/network/socket_table.h"
#include "platform/net/socket_handle.h"
#include "tests/engine/data/ds/ds_test_support.h"
#include "tests/engine/services/async_test_support.h"
#include "engine/services/services_reset.h"

namespace kv::test {

struct NetEvent {
  std::map<std::string, MapValue> fields;
  std::vector<uint8_t> data;  // the data event's buffer, copied during the event
  bool bufferLive = false;     // the buffer existed while the event ran

  double Real(const std::string& key) const {
    auto it = fields.find(key);
    return it != fields.end() && std::holds_alternative<double>(it->second) ? std::get<double>(it->second) : -12345;
  }
  std::string Text(const std::string& key) const {
    auto it = fields.find(key);
    return it != fields.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                  : "<none>";
  }
  int Type() const { return static_cast<int>(Real("type")); }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : fields) keys.push_back(k);
    return keys;
  }
};

// A clock the test moves by hand.
inline int64_t& FakeNow() {
  static int64_t now = 0;
  return now;
}
inline int64_t FakeClock() { return FakeNow(); }

class NetworkTest : public DsTest {
 protected:
  void ResetEngine() override { Services_Reset(); }
  void SetUp() override {
    DsTest::SetUp();
    InitBufferFunctions();
    Network_RegisterBuiltins();
    Current() = this;
    Network_EventHooks().runEvent = [] { Current()->Record(); };
    Network_SetLogSink([](const char* text) { Current()->log += text; });
    FakeNow() = 1000000000;
  }

  void TearDown() override {
    DsTest::TearDown();
    Current() = nullptr;
  }

  static NetworkTest*& Current() {
    static NetworkTest* current = nullptr;
    return current;
  }

  void Record() {
    NetEvent e;
    const int32_t map = AsyncLoadMapHandle();
    e.fields = SnapshotMap(map);
    if (e.Type() == kNetworkData) {
      Buffer* b = Buffer_Get(static_cast<int32_t>(e.Real("buffer")));
      e.bufferLive = b != nullptr;
      if (b != nullptr && b->Data() != nullptr) e.data.assign(b->Data(), b->Data() + b->GetSize());
    }
    events.push_back(std::move(e));
    if (onEvent) onEvent(events.back());
  }

  // Runs network passes until the condition holds; false after `seconds`.
  bool PumpUntil(const std::function<bool()>& done, double seconds = 20.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      Network_Poll();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::vector<NetEvent> EventsOfType(int type) const {
    std::vector<NetEvent> out;
    for (const NetEvent& e : events) {
      if (e.Type() == type) out.push_back(e);
    }
    return out;
  }
  size_t CountOfType(int type) const { return EventsOfType(type).size(); }

  // A fixed buffer holding the bytes; its index.
  static int32_t MakeBuffer(const std::vector<uint8_t>& bytes) {
    const int32_t index = Buffer_Create(static_cast<int32_t>(bytes.size()), 0, 1);
    Buffer* b = Buffer_Get(index);
    if (!bytes.empty()) std::memcpy(b->Data(), bytes.data(), bytes.size());
    return index;
  }

  static std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8));
    return v;
  }

  // The listening port of a server slot.
  static int ServerPort(int serverId) {
    SocketSlot* slot = SocketTable_Slot(serverId);
    return slot != nullptr && slot->server ? slot->server->listening->port : -1;
  }
  static twServer* ServerOf(int serverId) {
    SocketSlot* slot = SocketTable_Slot(serverId);
    return slot != nullptr ? slot->server.get() : nullptr;
  }
  // The local port a socket's handle is bound to.
  static int LocalPort(int socketId) {
    twSocket* s = SocketTable_SocketOf(socketId);
    if (s == nullptr || !s->handle.valid()) return -1;
    std::optional<net::SocketAddress> a = s->handle.LocalAddress();
    return a ? a->port() : -1;
  }

  bool LogHas(const std::string& text) const { return log.find(text) != std::string::npos; }

  std::vector<NetEvent> events;
  std::function<void(const NetEvent&)> onEvent;
  std::string log;
};

// --- blocking peers from the platform layer ------------------------------------------

// A TCP peer on 127.0.0.1 (blocking, reads bounded by a deadline).
class RawPeer {
 public:
  bool Connect(int port) {
    handle_ = net::SocketHandle::Open(net::AddressFamily::IPv4, net::SocketType::Stream);
    return handle_.valid() &&
           handle_.Connect(net::SocketAddress::LoopbackIPv4(static_cast<uint16_t>(port))) == net::ConnectStart::Connected;
  }
  // Starts a connect without waiting for it (a full listen queue would make
  // a blocking connect wait for the server, which runs on this thread).
  bool StartConnect(int port) {
    handle_ = net::SocketHandle::Open(net::AddressFamily::IPv4, net::SocketType::Stream);
    if (!handle_.valid() || handle_.SetNonBlocking(true) != 0) return false;
    return handle_.Connect(net::SocketAddress::LoopbackIPv4(static_cast<uint16_t>(port))) !=
           net::ConnectStart::Failed;
  }
  void Send(const std::vector<uint8_t>& bytes) { ASSERT_EQ(handle_.Send(bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size())); }
  // Reads exactly n bytes, running `pump` while waiting; fewer at the end of
  // the stream or after the deadline.
  std::vector<uint8_t> Read(size_t n, const std::function<void()>& pump, double seconds = 20.0) {
    std::vector<uint8_t> out;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (out.size() < n && std::chrono::steady_clock::now() < end) {
      if (pump) pump();
      if (!handle_.Readable(2)) continue;
      uint8_t chunk[4096];
      const ssize_t r = handle_.Recv(chunk, std::min(sizeof chunk, n - out.size()), 0);
      if (r <= 0) break;
      out.insert(out.end(), chunk, chunk + r);
    }
    return out;
  }
  // True when the peer closed the connection (end of stream or reset).
  bool ClosedByPeer(const std::function<void()>& pump, double seconds = 20.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (pump) pump();
      if (!handle_.Readable(2)) continue;
      uint8_t b[64];
      const ssize_t r = handle_.Recv(b, sizeof b, 0);
      if (r <= 0) return true;
    }
    return false;
  }
  int LocalPort() const {
    std::optional<net::SocketAddress> a = handle_.LocalAddress();
    return a ? a->port() : -1;
  }
  net::SocketHandle& handle() { return handle_; }

 private:
  net::SocketHandle handle_;
};

inline std::vector<uint8_t> Bytes(const char* text, size_t n) {
  return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(text), reinterpret_cast<const uint8_t*>(text) + n);
}

}  // namespace kv::test
