// Readiness of many socket handles at once (poll), for servers that watch
// their listening handle and every client handle in one check.
#pragma once
#include <cstdint>
#include <vector>

namespace kv::net {

// Checks which of `fds` can be read without waiting (data, a waiting
// connection, end of stream or an error) within `timeoutMs` (0: no wait).
// ready[i] is set for each ready handle. Returns the number ready, or -1
// when the check failed (the reason in LastSocketError()).
int PollReadable(const std::vector<int>& fds, std::vector<uint8_t>& ready, int timeoutMs);

// Microseconds of a monotonic clock (arbitrary origin).
int64_t MonotonicMicroseconds();

}  // namespace kv::net
