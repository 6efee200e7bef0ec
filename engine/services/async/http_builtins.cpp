#include "engine/services/async/http_builtins.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_map.h"
#include "engine/base/file_io.h"
#include "engine/base/file_system.h"
#include "engine/base/save_area.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/services/async/http_request.h"
#include "engine/services/async/service_builtin_util.h"

namespace kv {


namespace {

std::string BodyText(const AsyncRequest* r) {
  const size_t n = std::min(static_cast<size_t>(std::max<int64_t>(r->Received(), 0)), r->buffer.size());
  return std::string(r->buffer.begin(), r->buffer.begin() + static_cast<std::ptrdiff_t>(n));
}

const char* UrlOf(const AsyncRequest* r) { return r->Name() != nullptr ? r->Name() : ""; }

// True when the transfer was cut off (time-out, size limit, lost
// connection): what arrived is incomplete.
bool TransferFailed(const AsyncRequest* r) {
  const auto* http = dynamic_cast<const HttpRequest*>(r);
  return http != nullptr && !http->errorText.empty();
}

// True when the transfer ran to its end and a response arrived.
bool TransferSucceeded(const AsyncRequest* r) { return r->status.load() > 0 && !TransferFailed(r); }

// The buffer an answer goes into: its index and which buffer held it then
// (a buffer deleted meanwhile, its index reused, is left alone).
struct AnswerBuffer {
  int32_t index;
  uint64_t serial;
};

void FreeAnswerBuffer(AsyncRequest* r) {
  delete static_cast<AnswerBuffer*>(r->userData);
  r->userData = nullptr;
}

// The body a buffer sends: its bytes from the start, as many as the
// Content-Length header says (never past the buffer's end) or, without it,
// up to the first zero byte.
std::vector<uint8_t> BufferBody(const Buffer& buffer, int contentLength) {
  const uint8_t* data = buffer.Data();
  const size_t size = data != nullptr ? static_cast<size_t>(std::max(buffer.GetSize(), 0)) : 0;
  size_t n = size;
  if (contentLength >= 0) {
    n = std::min(n, static_cast<size_t>(contentLength));
  } else {
    n = static_cast<size_t>(std::find(data, data + size, 0) - data);
  }
  return std::vector<uint8_t>(data, data + n);
}

// The URL argument: a string that begins with a web scheme, else null.
const char* UrlArg(int argc, RValue* args) {
  if (argc < 1 || KindOf(&args[0]) != KIND_STRING) return nullptr;
  const char* url = ArgToString(args, 0);
  return Http_IsWebUrl(url) ? url : nullptr;
}

// A method is one token: no blanks or control characters.
bool ValidMethod(const std::string& method) {
  for (unsigned char c : method) {
    if (c <= 32 || c == 127) return false;
  }
  return true;
}

KV_BUILTIN(F_http_get) {
  const char* url = UrlArg(argc, args);
  if (url == nullptr) return Result_Real(result, -1);
  HttpUsedFlag() = true;
  Result_Real(result, HttpRequest_Start(url, &Http_OnTextResponse, nullptr, nullptr));
}

KV_BUILTIN(F_http_post_string) {
  const char* url = UrlArg(argc, args);
  if (url == nullptr) return Result_Real(result, -1);
  const std::string body = ArgToStdString(args, 1);
  HttpUsedFlag() = true;
  Result_Real(result, HttpRequest_StartPost(url, body.c_str(), &Http_OnTextResponse, nullptr, nullptr));
}

KV_BUILTIN(F_http_get_file) {
  const char* url = UrlArg(argc, args);
  if (url == nullptr) return Result_Real(result, -1);
  const std::string name = ArgToStdString(args, 1);
  std::string path = LoadSave_MapSavePath(name.c_str());
  if (!path.empty()) File_CreatePathDirectories(path);
  HttpUsedFlag() = true;
  auto* saved = new std::string(std::move(path));
  const int32_t id = HttpRequest_Start(url, &Http_OnFileResponse, &Http_FreeFilePath, saved);
  if (id < 0) delete saved;
  Result_Real(result, id);
}

// http_request (url, method, header map, body): a string body is sent as
// text; otherwise the fourth argument names a buffer, whose bytes are sent
// when its cursor is not 0 and which receives the answer when it is 0.
KV_BUILTIN(F_http_request) {
  const char* url = UrlArg(argc, args);
  if (url == nullptr) return Result_Real(result, -1);
  std::string method = ArgToStdString(args, 1);
  if (method.empty()) method = "GET";
  if (!ValidMethod(method)) return Result_Real(result, -1);
  int contentLength = -1;
  const std::string headers = Http_HeaderText(ArgToInt32(args, 2), &contentLength);
  HttpUsedFlag() = true;

  // A string with text is the body; anything else (the empty string too)
  // is read as a buffer index.
  const char* text = KindOf(&args[3]) == KIND_STRING ? StringValueText(&args[3]) : nullptr;
  if (text != nullptr && text[0] != '\0') {
    const std::string body = text;
    Result_Real(result, HttpRequest_StartFull(url, method.c_str(), headers.c_str(), body.data(),
                                          static_cast<int64_t>(body.size()), &Http_OnTextResponse, nullptr,
                                          nullptr));
    return;
  }
  const int32_t index = ArgToInt32(args, 3);
  const Buffer* buffer = Buffer_Get(index);
  if (buffer != nullptr && buffer->Tell() != 0) {
    const std::vector<uint8_t> body = BufferBody(*buffer, contentLength);
    Result_Real(result, HttpRequest_StartFull(url, method.c_str(), headers.c_str(), body.data(),
                                          static_cast<int64_t>(body.size()), &Http_OnTextResponse, nullptr,
                                          nullptr));
    return;
  }
  auto* target = new AnswerBuffer{index, buffer != nullptr ? buffer->Serial() : 0};
  const int32_t id = HttpRequest_StartFull(url, method.c_str(), headers.c_str(), nullptr, 0,
                                           &Http_OnBufferResponse, &FreeAnswerBuffer, target);
  if (id < 0) delete target;
  Result_Real(result, id);
}

}  // namespace

bool Http_IsWebUrl(const char* url) {
  return url != nullptr && (std::strncmp(url, "http://", 7) == 0 || std::strncmp(url, "https://", 8) == 0);
}

std::string Http_HeaderText(int32_t mapHandle, int* contentLength) {
  std::string text;
  DsMutexLock lock;
  const CDS_Map* map = DsMapTable().Get(mapHandle);
  if (map == nullptr || map->Hash() == nullptr) return text;
  const CHash<MapEntry>& hash = *map->Hash();
  for (auto pos = hash.Begin(); pos.Valid(); pos = hash.Next(pos)) {
    const MapEntry* e = hash.ElementAt(pos);
    const char* key = StringValueText(&e->key);
    const char* value = StringValueText(&e->value);
    if (KindOf(&e->key) != KIND_STRING || KindOf(&e->value) != KIND_STRING || key == nullptr || value == nullptr) {
      continue;
    }
    text += key;
    text += ": ";
    text += value;
    text += "\r\n";
    if (contentLength != nullptr && std::strcmp(key, "Content-Length") == 0) *contentLength = std::atoi(value);
  }
  return text;
}

int Http_OnTextResponse(AsyncRequest* r, void*, int32_t* mapOut) {
  const std::string body = BodyText(r);
  *mapOut = DsMap_CreateFromPairs({
      {"id", static_cast<double>(r->id), nullptr},
      {"url", 0.0, UrlOf(r)},
      {"result", 0.0, body.c_str()},
      {"http_status", static_cast<double>(r->status.load()), nullptr},
      {"response_headers", static_cast<double>(r->headersMap), nullptr},
      {"status", body.empty() || TransferFailed(r) ? -1.0 : 0.0, nullptr},
  });
  return kAsyncHttp;
}

int Http_OnFileResponse(AsyncRequest* r, void* userData, int32_t* mapOut) {
  const auto* path = static_cast<const std::string*>(userData);
  const std::string file = path != nullptr ? *path : std::string();
  // A failed transfer leaves an existing file alone.
  bool written = false;
  if (!file.empty() && TransferSucceeded(r)) {
    const size_t n = std::min(static_cast<size_t>(std::max<int64_t>(r->Received(), 0)), r->buffer.size());
    written = LoadSave_WriteFile(file.c_str(), r->buffer.data(), n);
  }
  *mapOut = DsMap_CreateFromPairs({
      {"id", static_cast<double>(r->id), nullptr},
      {"url", 0.0, UrlOf(r)},
      {"result", 0.0, file.c_str()},
      {"http_status", static_cast<double>(r->status.load()), nullptr},
      {"response_headers", static_cast<double>(r->headersMap), nullptr},
      {"status", written ? 0.0 : -1.0, nullptr},
  });
  return kAsyncHttp;
}

void Http_FreeFilePath(AsyncRequest* r) {
  delete static_cast<std::string*>(r->userData);
  r->userData = nullptr;
}

int Http_OnBufferResponse(AsyncRequest* r, void* userData, int32_t* mapOut) {
  const auto* target = static_cast<const AnswerBuffer*>(userData);
  const size_t n = std::min(static_cast<size_t>(std::max<int64_t>(r->Received(), 0)), r->buffer.size());
  Buffer* buffer = target != nullptr ? Buffer_Get(target->index) : nullptr;
  if (buffer != nullptr && buffer->Serial() != target->serial) buffer = nullptr;
  int64_t cursor = 0;
  bool copied = false;
  if (buffer != nullptr) {
    // Copied in at the cursor, growing whatever the kind, no wrap-around.
    const int32_t end = Buffer_CopyMemory(buffer, r->buffer.data(), static_cast<int32_t>(n), 0,
                                          static_cast<int32_t>(n), buffer->Tell(), true, false, false);
    copied = end >= 0;
    if (copied) buffer->Seek(BUFFER_SEEK_START, end);
    cursor = buffer->Tell();
  }
  *mapOut = DsMap_CreateFromPairs({
      {"id", static_cast<double>(r->id), nullptr},
      {"url", 0.0, UrlOf(r)},
      {"result", static_cast<double>(cursor), nullptr},
      {"http_status", static_cast<double>(r->status.load()), nullptr},
      {"response_headers", static_cast<double>(r->headersMap), nullptr},
      {"contentLength", static_cast<double>(n), nullptr},
      {"sizeDownloaded", static_cast<double>(n), nullptr},
      {"status", (n == 0 || !copied || TransferFailed(r)) ? -1.0 : 0.0, nullptr},
  });
  return kAsyncHttp;
}

void RegisterHttpBuiltins() {
  static constexpr BuiltinRow kHttpBuiltins[] = {
      {"http_get", F_http_get, 1, 0},
      {"http_post_string", F_http_post_string, 2, 0},
      {"http_get_file", F_http_get_file, 2, 0},
      {"http_request", F_http_request, 4, 0},
  };
  RegisterBuiltinRows(kHttpBuiltins);
}

}  // namespace kv
