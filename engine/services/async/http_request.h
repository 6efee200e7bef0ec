// HTTP requests of the asynchronous list: each runs on a worker thread of
// its own (at most kHttpMaxWorkers at once; the rest wait, oldest first) over
// the platform transport. When a worker has ended, the reaper (first step of
// every processing pass) completes its request: the status becomes the
// response's HTTP status, or -1 when no response arrived; the body becomes
// the request's buffer; the response headers fill the headers map.
//
// A worker writes only the transfer of its own request (atomics for the
// fields the main thread reads while it runs); the request itself, the
// worker table and the waiting order belong to the main thread.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/services/async/async_request.h"
#include "platform/net/http_transfer.h"

namespace kv {

class Thread;

constexpr int kHttpMaxWorkers = 8;

class HttpRequest : public AsyncRequest {
 public:
  HttpRequest(const char* url, net::HttpSendKind kind, ProcessRoutine process, CleanupRoutine cleanup,
              void* userData);
  ~HttpRequest() override;

  int64_t Received() const override;
  int64_t ContentLength() const override;

  // The state a request of this kind waits in for a free worker.
  int32_t WaitingState() const;

  net::HttpTransfer transfer;
  // Why the request failed ("<operation>: <message>"), empty when it did not.
  std::string errorText;
};

// Start a request. Each returns the new request's id, or -1 when no request
// could be made (the transport cannot be set up; a console line says so).
// The request starts at once when a worker is free and waits otherwise. A
// worker that cannot be started completes the request with status -1, so its
// event still comes.
int32_t HttpRequest_Start(const char* url, AsyncRequest::ProcessRoutine process,
                          AsyncRequest::CleanupRoutine cleanup, void* userData);
// A form POST whose body is the text (without its terminator).
int32_t HttpRequest_StartPost(const char* url, const char* formText, AsyncRequest::ProcessRoutine process,
                              AsyncRequest::CleanupRoutine cleanup, void* userData);
// Any method with the given header text (CR LF separated lines) and body;
// a body length of -1 takes the body as a NUL-terminated text.
int32_t HttpRequest_StartFull(const char* url, const char* method, const char* headerText, const void* body,
                              int64_t bodyLength, AsyncRequest::ProcessRoutine process,
                              AsyncRequest::CleanupRoutine cleanup, void* userData);

// Completes the requests whose workers have ended and gives free workers to
// the oldest waiting requests. Main thread.
void HttpThread_Reap();
int HttpThread_RunningCount();

// Set by the script-facing HTTP starts: errors of ended requests are then
// printed as "HttpError:%s\n" on the debug console.
bool& HttpUsedFlag();

// Time-outs and the body size limit given to every new transfer.
net::HttpLimits& HttpRequest_Limits();

// Aborts every running transfer, joins the workers and empties the worker
// table. The requests stay in the list (complete, status as far as it got).
void HttpThread_StopAll();

}  // namespace kv
