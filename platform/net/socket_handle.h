// One POSIX socket handle (TCP or UDP, IPv4 or IPv6) with the few options
// and transfers the engine's network layer needs. Move-only; the destructor
// closes the handle. Every call returns a result instead of throwing: 0 (or
// a count) for success, -1 for failure with the reason in LastSocketError().
//
// Sends never raise SIGPIPE. Handles are made close-on-exec. Whether a
// handle blocks is the caller's choice (SetNonBlocking); accepted handles
// start non-blocking.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/net/socket_address.h"

namespace kv::net {

enum class SocketType { Stream, Datagram };

// How a connect started.
enum class ConnectStart {
  Connected,   // done at once (loopback may do this)
  InProgress,  // a non-blocking connect is under way: wait until writable
  Failed,
};

class SocketHandle {
 public:
  SocketHandle() = default;
  ~SocketHandle() { Close(); }
  SocketHandle(SocketHandle&& other) noexcept;
  SocketHandle& operator=(SocketHandle&& other) noexcept;
  SocketHandle(const SocketHandle&) = delete;
  SocketHandle& operator=(const SocketHandle&) = delete;

  // A new handle; invalid on failure.
  static SocketHandle Open(AddressFamily family, SocketType type);
  // An IPv6 handle that also speaks IPv4 (peers then appear as
  // ::ffff:a.b.c.d), or an IPv4 handle where IPv6 is not available.
  static SocketHandle OpenDualStack(SocketType type);

  bool valid() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  AddressFamily family() const { return family_; }
  SocketType type() const { return type_; }

  // Shuts both directions (streams) and closes; the handle becomes invalid.
  void Close();

  // Options (0 or -1).
  int SetNonBlocking(bool on);
  int SetNoDelay(bool on);
  int SetLinger(bool on, int seconds);
  int SetReuseAddress(bool on);
  int SetBroadcast(bool on);
  int SetIPv6Only(bool on);
  int SetReceiveTimeout(int milliseconds);
  int SetSendTimeout(int milliseconds);

  int Bind(const SocketAddress& address);
  int Listen(int backlog);
  // The next waiting connection (non-blocking), with the peer's address; an
  // invalid handle when none waits or on error.
  SocketHandle Accept(SocketAddress* peer);

  // Connect and SendTo take an address of either family: an IPv4 address
  // reaches an IPv6 handle in its mapped form and back.
  ConnectStart Connect(const SocketAddress& address);
  // The pending error of the handle (SO_ERROR) as a socket error code; 0
  // when none.
  int PendingError();

  // Bytes that can be read now without waiting (for a datagram handle: the
  // size of the next datagram); 0 when none or on error.
  int BytesWaiting() const;
  // True when a read would not wait (data, end of stream or an error).
  bool Readable(int timeoutMs) const;
  bool Writable(int timeoutMs) const;

  // Transfers: the count moved, 0 at the end of a stream, -1 on error.
  ssize_t Recv(void* data, size_t size, int flags);
  ssize_t RecvFrom(void* data, size_t size, int flags, SocketAddress* from);
  ssize_t Send(const void* data, size_t size, int flags);
  ssize_t SendTo(const void* data, size_t size, const SocketAddress& to);

  std::optional<SocketAddress> PeerAddress() const;
  std::optional<SocketAddress> LocalAddress() const;

 private:
  SocketHandle(int fd, AddressFamily family, SocketType type) : fd_(fd), family_(family), type_(type) {}

  int fd_ = -1;
  AddressFamily family_ = AddressFamily::IPv4;
  SocketType type_ = SocketType::Stream;
};

// Error codes of the last failed call on this thread, numbered as the
// classic socket interface numbers them (10035 would block, 10061 refused,
// ...); errors without such a number keep their system number.
int LastSocketError();
int SocketErrorFromErrno(int error);
constexpr int kSocketWouldBlock = 10035;
constexpr int kSocketInProgress = 10036;

// The text of an error code ("Error (WSAECONNREFUSED): Connection
// refused.\n"), or null for a code outside the table.
const char* SocketErrorText(int code);

}  // namespace kv::net
