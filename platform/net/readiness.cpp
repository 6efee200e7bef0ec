#include "platform/net/readiness.h"

#include <poll.h>

#include <cerrno>
#include <chrono>

namespace kv::net {

int PollReadable(const std::vector<int>& fds, std::vector<uint8_t>& ready, int timeoutMs) {
  ready.assign(fds.size(), 0);
  if (fds.empty()) return 0;
  std::vector<pollfd> set(fds.size());
  for (size_t i = 0; i < fds.size(); ++i) set[i] = pollfd{fds[i], POLLIN, 0};
  int r;
  do {
    r = poll(set.data(), set.size(), timeoutMs < 0 ? 0 : timeoutMs);
  } while (r < 0 && errno == EINTR);
  if (r <= 0) return r;
  int count = 0;
  for (size_t i = 0; i < set.size(); ++i) {
    if (set[i].fd >= 0 && (set[i].revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
      ready[i] = 1;
      ++count;
    }
  }
  return count;
}

int64_t MonotonicMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace kv::net
