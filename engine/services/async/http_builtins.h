// The HTTP built-ins (http_get, http_post_string, http_get_file,
// http_request) and the process routines that turn a finished request into
// the map of the HTTP event (62).
#pragma once
#include <cstdint>
#include <string>

#include "engine/services/async/async_request.h"

namespace kv {

// True when the text begins with "http://" or "https://" (with case).
bool Http_IsWebUrl(const char* url);

// The header lines of a ds_map: "key: value" CR LF for each entry whose key
// and value are strings, in the map's iteration order. A key that is exactly
// "Content-Length" stores atoi of its value in *contentLength (when given).
// A handle that names no map gives no lines.
std::string Http_HeaderText(int32_t mapHandle, int* contentLength);

// Result maps: "id", "url", "http_status", "response_headers", "status" and
//   text:   "result" the body as text; "status" -1 when the body is empty
//           or the transfer was cut off (what arrived is still "result");
//   file:   "result" the file path (user data: the path, a std::string*,
//           freed by Http_FreeFilePath); "status" 0 when the file was written;
//   buffer: "result" the buffer's cursor after the body was copied in at it
//           (user data: the buffer, freed by the request's clean-up), "contentLength" and
//           "sizeDownloaded" the body length; "status" -1 when empty or cut off.
int Http_OnTextResponse(AsyncRequest* request, void* userData, int32_t* mapOut);
int Http_OnFileResponse(AsyncRequest* request, void* userData, int32_t* mapOut);
int Http_OnBufferResponse(AsyncRequest* request, void* userData, int32_t* mapOut);
void Http_FreeFilePath(AsyncRequest* request);

void RegisterHttpBuiltins();

}  // namespace kv
