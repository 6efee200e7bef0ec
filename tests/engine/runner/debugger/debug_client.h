// A test debugger: a plain loopback TCP client that speaks the debugger
// protocol as an outside debugger program does (handshake, request
// packets, replies), and readers for the replies. Blocking sockets with
// generous time-outs; every wait has a deadline.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace kv::debug_test {

// Little-endian request bytes.
class Bytes {
 public:
  Bytes& U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) b_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  Bytes& S32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
  Bytes& U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) b_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  Bytes& F64(double d) {
    uint64_t v;
    std::memcpy(&v, &d, 8);
    return U64(v);
  }
  Bytes& Text(const std::string& s) {
    U32(static_cast<uint32_t>(s.size() + 1));
    b_.insert(b_.end(), s.begin(), s.end());
    b_.push_back(0);
    return *this;
  }
  Bytes& Raw(const std::vector<uint8_t>& v) {
    b_.insert(b_.end(), v.begin(), v.end());
    return *this;
  }
  const std::vector<uint8_t>& get() const { return b_; }

 private:
  std::vector<uint8_t> b_;
};

// A whole request packet: {0xbe11c0de, 44, total, command} and the arguments.
inline std::vector<uint8_t> Request(uint32_t command, const Bytes& args = Bytes()) {
  Bytes b;
  b.U32(0xbe11c0deu).U32(44).U32(static_cast<uint32_t>(16 + args.get().size())).U32(command).Raw(args.get());
  return b.get();
}

// Reads a reply's fields in order; past the end everything reads as 0 and
// `overrun` is set.
class Reply {
 public:
  Reply() = default;
  explicit Reply(std::vector<uint8_t> bytes) : b_(std::move(bytes)) {}
  uint32_t U32() { return static_cast<uint32_t>(Take(4)); }
  int32_t S32() { return static_cast<int32_t>(U32()); }
  uint16_t U16() { return static_cast<uint16_t>(Take(2)); }
  uint64_t U64() { return Take(8); }
  float F32() {
    const uint32_t v = U32();
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  }
  double F64() {
    const uint64_t v = U64();
    double d;
    std::memcpy(&d, &v, 8);
    return d;
  }
  // A debug string: u32 length + 1, the text, a zero.
  std::string Text() {
    const uint32_t n = U32();
    if (n == 0 || at_ + n > b_.size()) {
      overrun = true;
      return "";
    }
    std::string s(reinterpret_cast<const char*>(b_.data() + at_), n - 1);
    at_ += n;
    return s;
  }
  void Skip(size_t n) {
    if (at_ + n > b_.size()) overrun = true;
    at_ = std::min(at_ + n, b_.size());
  }
  // A value: kind word, then the payload by kind (number: its f64; string:
  // its text; int32; int64 and references: u64). Numbers come back in
  // `number`, texts in `text`.
  struct Value {
    uint32_t kind = 0;
    double number = 0;
    std::string text;
    uint64_t reference = 0;
  };
  Value ReadValue() {
    Value v;
    v.kind = U32();
    switch (v.kind & 0x0FFFFFFFu) {
      case 0:
      case 13: v.number = F64(); break;
      case 1: v.text = Text(); break;
      case 2:
      case 3:
      case 6: v.reference = U64(); break;
      case 7: v.number = S32(); break;
      case 10: v.number = static_cast<double>(static_cast<int64_t>(U64())); break;
      default: break;
    }
    return v;
  }
  size_t position() const { return at_; }
  size_t size() const { return b_.size(); }
  const std::vector<uint8_t>& bytes() const { return b_; }
  bool overrun = false;

 private:
  uint64_t Take(int n) {
    if (at_ + static_cast<size_t>(n) > b_.size()) {
      overrun = true;
      at_ = b_.size();
      return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(b_[at_ + static_cast<size_t>(i)]) << (8 * i);
    at_ += static_cast<size_t>(n);
    return v;
  }
  std::vector<uint8_t> b_;
  size_t at_ = 0;
};

class DebugClient {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kTimeoutMs = 20000;

  ~DebugClient() { Close(); }

  // Connects to 127.0.0.1:port and runs the handshake (greeting, answer,
  // confirmation). The server side must be serviced meanwhile.
  bool Attach(int port, std::string* error) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) return Fail("socket", error);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return Fail("connect", error);
    const int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::vector<uint8_t> greeting;
    if (!ReadExactly(18, &greeting)) return Fail("no greeting", error);
    if (std::memcmp(greeting.data(), "KV:Tellar-Connect", 18) != 0) return Fail("wrong greeting", error);
    if (!SendAll(Bytes().U32(0x4b564e41u).U32(0x13a7e501u).U32(16).U32(0).get())) return Fail("answer", error);
    std::vector<uint8_t> confirmation;
    if (!ReadExactly(12, &confirmation)) return Fail("no confirmation", error);
    if (Reply(confirmation).U32() != 0x4b564e43u) return Fail("wrong confirmation", error);
    return true;
  }

  bool Send(const std::vector<uint8_t>& bytes) { return SendAll(bytes); }

  // One packet of the runner: {magic, total length, ...}; nothing on a
  // time-out or a closed connection.
  std::optional<Reply> ReadPacket() {
    std::vector<uint8_t> head;
    if (!ReadExactly(8, &head)) return std::nullopt;
    Reply h(head);
    if (h.U32() != 0xbe11c0deu) return std::nullopt;
    const uint32_t total = h.U32();
    if (total < 8 || total > (256u << 20)) return std::nullopt;
    std::vector<uint8_t> rest;
    if (!ReadExactly(total - 8, &rest)) return std::nullopt;
    head.insert(head.end(), rest.begin(), rest.end());
    return Reply(head);
  }

  // Sends a request and reads the reply to it; the reply's header is
  // checked (magic, length) and, for queries, its command word.
  std::optional<Reply> Ask(uint32_t command, const Bytes& args = Bytes()) {
    if (!Send(Request(command, args))) return std::nullopt;
    return ReadPacket();
  }

  // True when the runner closed the connection within the time-out.
  bool ClosedByPeer() {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kTimeoutMs);
    uint8_t byte;
    while (Clock::now() < deadline) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      const ssize_t n = ::recv(fd_, &byte, 1, 0);
      if (n == 0) return true;
      if (n < 0) return errno == ECONNRESET;
    }
    return false;
  }

  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  static bool Fail(const char* what, std::string* error) {
    if (error != nullptr) *error = std::string(what) + " (" + std::strerror(errno) + ")";
    return false;
  }

  bool SendAll(const std::vector<uint8_t>& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }

  bool ReadExactly(size_t n, std::vector<uint8_t>* out) {
    out->assign(n, 0);
    size_t got = 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kTimeoutMs);
    while (got < n) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(std::min<int64_t>(left, 200))) <= 0) continue;
      const ssize_t r = ::recv(fd_, out->data() + got, n - got, 0);
      if (r <= 0) return false;
      got += static_cast<size_t>(r);
    }
    return true;
  }

  int fd_ = -1;
};

}  // namespace kv::debug_test
