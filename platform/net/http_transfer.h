// One HTTP or HTTPS transfer over libcurl, run to its end on the calling
// thread. The engine's request layer runs each transfer on a worker thread of
// its own and reads the progress fields from the main thread while the worker
// writes them; everything else of a transfer belongs to the worker until it
// has ended.
//
// Only "http" and "https" are spoken (also across redirects); loopback
// addresses never go through a proxy.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kv::net {

// The three ways a transfer is sent.
enum class HttpSendKind {
  Get,       // GET, no headers of the caller, no body
  FormPost,  // POST with "Content-Type: application/x-www-form-urlencoded" and the body
  Full,      // the caller's method, header lines and body
};

// Where a transfer has got to; reported through HttpTransfer::onPhase.
enum class HttpPhase {
  Sent,     // the connection is up and the request went out
  Reading,  // the final response's headers are in, the body is being read
};

// What a game's requests need: a silent or slow server holds a worker (of
// the eight) for at most a minute, and eight bodies at once stay within a
// quarter of a GiB.
struct HttpLimits {
  int64_t connectTimeoutMs = 10000;   // connecting, name look-up and TLS included
  int64_t transferTimeoutMs = 60000;  // the whole transfer
  int64_t maxResponseBytes = int64_t{32} << 20;  // a larger body ends the transfer with an error
};

// The agent text every request sends.
inline constexpr const char* kHttpAgent = "Korvane HTTP";

struct HttpTransfer {
  // --- Set before the transfer starts ------------------------------------
  std::string url;
  HttpSendKind kind = HttpSendKind::Get;
  std::string method;      // Full only
  // Full only: lines separated by CR LF (or LF). A "Content-Length" line is
  // dropped: the length sent is always the body's.
  std::string headerText;
  std::vector<uint8_t> body;
  HttpLimits limits;
  // Called on the worker thread as the transfer moves on (may be empty).
  std::function<void(HttpPhase)> onPhase;

  // --- Progress: written by the worker, readable from any thread ----------
  // The HTTP status of the final response, -1 while none has arrived.
  std::atomic<int32_t> status{-1};
  std::atomic<int64_t> received{0};
  // The length the response states, -1 when it states none.
  std::atomic<int64_t> contentLength{-1};
  // Set from any thread: the transfer stops at its next progress check.
  std::atomic<bool> abort{false};

  // --- Results: read only after the transfer has ended ---------------------
  std::vector<uint8_t> response;
  // Response headers of the final response in arrival order: each line that
  // holds ": ", split at its first ": ". The status line gives no pair.
  std::vector<std::pair<std::string, std::string>> headers;
  // "<operation>: <message>" of the failure that ended the transfer, or empty.
  std::string error;
};

// Prepares libcurl for use from several threads. Call once on the main
// thread before the first transfer starts; later calls do nothing. False when
// the library cannot be set up (every transfer then fails).
bool Http_GlobalInit();

// Runs the transfer to its end. True when a response arrived (whatever its
// status; a body cut off by a failure keeps the bytes so far, and `error`
// says why); false with `error` set when no response arrived.
bool Http_Perform(HttpTransfer& transfer);

// The URL a transfer actually uses: an "http" URL whose port is 443 is
// spoken over TLS ("https"). Other URLs come back unchanged.
std::string Http_EffectiveUrl(const std::string& url);

// Splits a header text into its lines (CR and LF both end a line; empty
// lines vanish).
std::vector<std::string> Http_SplitLines(const std::string& text);

// Splits one header line at its first ": ". False for a line without it.
bool Http_SplitHeaderLine(const std::string& line, std::string* name, std::string* value);

}  // namespace kv::net
