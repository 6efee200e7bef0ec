#include "platform/net/socket_handle.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace kv::net {

namespace {

int FamilyOf(AddressFamily f) { return f == AddressFamily::IPv6 ? AF_INET6 : AF_INET; }

int SetIntOption(int fd, int level, int name, int value) {
  return setsockopt(fd, level, name, &value, sizeof value) == 0 ? 0 : -1;
}

int SetTimeout(int fd, int name, int milliseconds) {
  if (milliseconds < 0) milliseconds = 0;
  timeval tv{};
  tv.tv_sec = milliseconds / 1000;
  tv.tv_usec = (milliseconds % 1000) * 1000;
  return setsockopt(fd, SOL_SOCKET, name, &tv, sizeof tv) == 0 ? 0 : -1;
}

bool PollFor(int fd, short events, int timeoutMs) {
  if (fd < 0) return false;
  pollfd p{fd, events, 0};
  int r;
  do {
    r = poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
  } while (r < 0 && errno == EINTR);
  return r > 0 && (p.revents & (events | POLLERR | POLLHUP)) != 0;
}

}  // namespace

SocketHandle::SocketHandle(SocketHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), family_(other.family_), type_(other.type_) {}

SocketHandle& SocketHandle::operator=(SocketHandle&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    family_ = other.family_;
    type_ = other.type_;
  }
  return *this;
}

SocketHandle SocketHandle::Open(AddressFamily family, SocketType type) {
  const int sockType = (type == SocketType::Stream ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC;
  const int fd = socket(FamilyOf(family), sockType, 0);
  if (fd < 0) return SocketHandle();
  return SocketHandle(fd, family, type);
}

SocketHandle SocketHandle::OpenDualStack(SocketType type) {
  SocketHandle h = Open(AddressFamily::IPv6, type);
  if (h.valid() && h.SetIPv6Only(false) == 0) return h;
  h.Close();
  return Open(AddressFamily::IPv4, type);
}

void SocketHandle::Close() {
  if (fd_ < 0) return;
  if (type_ == SocketType::Stream) shutdown(fd_, SHUT_RDWR);
  const int saved = errno;
  close(fd_);
  errno = saved;
  fd_ = -1;
}

int SocketHandle::SetNonBlocking(bool on) {
  const int flags = fcntl(fd_, F_GETFL, 0);
  if (flags < 0) return -1;
  const int wanted = on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
  return fcntl(fd_, F_SETFL, wanted) == 0 ? 0 : -1;
}

int SocketHandle::SetNoDelay(bool on) { return SetIntOption(fd_, IPPROTO_TCP, TCP_NODELAY, on ? 1 : 0); }

int SocketHandle::SetLinger(bool on, int seconds) {
  linger l{};
  l.l_onoff = on ? 1 : 0;
  l.l_linger = seconds;
  return setsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l) == 0 ? 0 : -1;
}

int SocketHandle::SetReuseAddress(bool on) { return SetIntOption(fd_, SOL_SOCKET, SO_REUSEADDR, on ? 1 : 0); }
int SocketHandle::SetBroadcast(bool on) { return SetIntOption(fd_, SOL_SOCKET, SO_BROADCAST, on ? 1 : 0); }
int SocketHandle::SetIPv6Only(bool on) { return SetIntOption(fd_, IPPROTO_IPV6, IPV6_V6ONLY, on ? 1 : 0); }
int SocketHandle::SetReceiveTimeout(int milliseconds) { return SetTimeout(fd_, SO_RCVTIMEO, milliseconds); }
int SocketHandle::SetSendTimeout(int milliseconds) { return SetTimeout(fd_, SO_SNDTIMEO, milliseconds); }

int SocketHandle::Bind(const SocketAddress& address) {
  return bind(fd_, address.raw(), address.length()) == 0 ? 0 : -1;
}

int SocketHandle::Listen(int backlog) { return listen(fd_, backlog) == 0 ? 0 : -1; }

SocketHandle SocketHandle::Accept(SocketAddress* peer) {
  SocketAddress from;
  socklen_t length = SocketAddress::capacity();
  int fd;
  do {
    fd = accept4(fd_, from.raw(), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return SocketHandle();
  from.setLength(length);
  if (peer != nullptr) *peer = SocketAddress::FromSystem(from.raw(), length).value_or(SocketAddress());
  return SocketHandle(fd, family_, type_);
}

ConnectStart SocketHandle::Connect(const SocketAddress& address) {
  const std::optional<SocketAddress> target = address.ForFamily(family_);
  if (!target) {
    errno = EAFNOSUPPORT;
    return ConnectStart::Failed;
  }
  int r;
  do {
    r = connect(fd_, target->raw(), target->length());
  } while (r < 0 && errno == EINTR);
  if (r == 0) return ConnectStart::Connected;
  if (errno == EINPROGRESS || errno == EAGAIN || errno == EWOULDBLOCK) return ConnectStart::InProgress;
  return ConnectStart::Failed;
}

int SocketHandle::PendingError() {
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return SocketErrorFromErrno(errno);
  return error == 0 ? 0 : SocketErrorFromErrno(error);
}

int SocketHandle::BytesWaiting() const {
  if (fd_ < 0) return 0;
  int count = 0;
  if (ioctl(fd_, FIONREAD, &count) != 0) return 0;
  return count > 0 ? count : 0;
}

bool SocketHandle::Readable(int timeoutMs) const { return PollFor(fd_, POLLIN, timeoutMs); }
bool SocketHandle::Writable(int timeoutMs) const { return PollFor(fd_, POLLOUT, timeoutMs); }

ssize_t SocketHandle::Recv(void* data, size_t size, int flags) {
  ssize_t r;
  do {
    r = recv(fd_, data, size, flags);
  } while (r < 0 && errno == EINTR);
  return r < 0 ? -1 : r;
}

ssize_t SocketHandle::RecvFrom(void* data, size_t size, int flags, SocketAddress* from) {
  SocketAddress sender;
  socklen_t length = SocketAddress::capacity();
  ssize_t r;
  do {
    r = recvfrom(fd_, data, size, flags, sender.raw(), &length);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return -1;
  if (from != nullptr) *from = SocketAddress::FromSystem(sender.raw(), length).value_or(SocketAddress());
  return r;
}

ssize_t SocketHandle::Send(const void* data, size_t size, int flags) {
  ssize_t r;
  do {
    r = send(fd_, data, size, flags | MSG_NOSIGNAL);
  } while (r < 0 && errno == EINTR);
  return r < 0 ? -1 : r;
}

ssize_t SocketHandle::SendTo(const void* data, size_t size, const SocketAddress& to) {
  const std::optional<SocketAddress> target = to.ForFamily(family_);
  if (!target) {
    errno = EAFNOSUPPORT;
    return -1;
  }
  ssize_t r;
  do {
    r = sendto(fd_, data, size, MSG_NOSIGNAL, target->raw(), target->length());
  } while (r < 0 && errno == EINTR);
  return r < 0 ? -1 : r;
}

std::optional<SocketAddress> SocketHandle::PeerAddress() const {
  SocketAddress a;
  socklen_t length = SocketAddress::capacity();
  if (getpeername(fd_, a.raw(), &length) != 0) return std::nullopt;
  return SocketAddress::FromSystem(a.raw(), length);
}

std::optional<SocketAddress> SocketHandle::LocalAddress() const {
  SocketAddress a;
  socklen_t length = SocketAddress::capacity();
  if (getsockname(fd_, a.raw(), &length) != 0) return std::nullopt;
  return SocketAddress::FromSystem(a.raw(), length);
}

}  // namespace kv::net
