#include "platform/net/http_transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>

namespace kv::net {

namespace {

constexpr size_t kInitialResponseBytes = 0x20000;       // typical responses fit at once
constexpr int64_t kMaxReserveBytes = int64_t{64} << 20;  // a stated length reserves at most this
constexpr long kMaxRedirects = 10;
// Loopback never goes through a proxy the environment names.
constexpr const char* kNoProxy = "localhost,127.0.0.0/8,::1";

std::once_flag g_initOnce;
bool g_initOk = false;

// State of one running transfer, shared by the callbacks.
struct Session {
  HttpTransfer* transfer;
  CURL* curl;
  bool tooLarge = false;
  bool reserved = false;
};

void ReportPhase(HttpTransfer& t, HttpPhase phase) {
  if (t.onPhase) t.onPhase(phase);
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  Session& s = *static_cast<Session*>(user);
  HttpTransfer& t = *s.transfer;
  const size_t n = size * count;
  std::string line(data, n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();

  if (line.rfind("HTTP/", 0) == 0) {
    // A new response begins (an interim or a followed redirect came first).
    t.headers.clear();
    t.contentLength.store(-1, std::memory_order_relaxed);
    return n;
  }
  if (line.empty()) {
    long code = 0;
    curl_easy_getinfo(s.curl, CURLINFO_RESPONSE_CODE, &code);
    if (code >= 200) {
      t.status.store(static_cast<int32_t>(code), std::memory_order_release);
      curl_off_t length = -1;
      if (curl_easy_getinfo(s.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) length = -1;
      t.contentLength.store(length >= 0 ? static_cast<int64_t>(length) : -1, std::memory_order_release);
      ReportPhase(t, HttpPhase::Reading);
    }
    return n;
  }
  std::string name;
  std::string value;
  if (Http_SplitHeaderLine(line, &name, &value)) t.headers.emplace_back(std::move(name), std::move(value));
  return n;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  Session& s = *static_cast<Session*>(user);
  HttpTransfer& t = *s.transfer;
  const size_t n = size * count;
  if (static_cast<int64_t>(t.response.size() + n) > t.limits.maxResponseBytes) {
    s.tooLarge = true;
    return 0;  // libcurl ends the transfer with a write error
  }
  if (!s.reserved) {
    s.reserved = true;
    const int64_t stated = t.contentLength.load(std::memory_order_relaxed);
    const int64_t want = stated > 0 ? std::min(stated, kMaxReserveBytes) : static_cast<int64_t>(kInitialResponseBytes);
    t.response.reserve(static_cast<size_t>(std::min(want, t.limits.maxResponseBytes)));
  }
  t.response.insert(t.response.end(), data, data + n);
  t.received.store(static_cast<int64_t>(t.response.size()), std::memory_order_release);
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const Session& s = *static_cast<Session*>(user);
  return s.transfer->abort.load(std::memory_order_acquire) ? 1 : 0;
}

bool SameText(const std::string& a, const char* b) {
  return a.size() == std::strlen(b) && std::equal(a.begin(), a.end(), b, [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Sets the verb, the body and the caller's headers. Returns the header list
// (owned by the caller of curl_easy_perform).
curl_slist* SetRequestShape(CURL* curl, const HttpTransfer& t) {
  curl_slist* headers = nullptr;
  const bool hasBody = !t.body.empty();
  auto setBody = [&] {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, hasBody ? reinterpret_cast<const char*>(t.body.data()) : "");
  };

  switch (t.kind) {
    case HttpSendKind::Get:
      curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
      break;
    case HttpSendKind::FormPost:
      setBody();
      headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
      break;
    case HttpSendKind::Full: {
      const std::string method = t.method.empty() ? std::string("GET") : t.method;
      if (method == "POST") {
        setBody();
      } else if (hasBody) {
        setBody();
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
      } else if (method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
      } else if (method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
      } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
      }
      bool callerExpect = false;
      for (const std::string& line : Http_SplitLines(t.headerText)) {
        std::string name;
        std::string value;
        if (Http_SplitHeaderLine(line, &name, &value)) {
          if (SameText(name, "Expect")) callerExpect = true;
          // The length always comes from the body actually sent, so a stated
          // length can never make the peer wait for bytes that do not come.
          if (SameText(name, "Content-Length")) continue;
        }
        headers = curl_slist_append(headers, line.c_str());
      }
      if (callerExpect) return headers;
      break;
    }
  }
  // Bodies go out at once, without waiting for "100 Continue".
  if (t.kind != HttpSendKind::Get) headers = curl_slist_append(headers, "Expect:");
  return headers;
}

}  // namespace

bool Http_GlobalInit() {
  std::call_once(g_initOnce, [] { g_initOk = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return g_initOk;
}

std::vector<std::string> Http_SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
      if (i > start) lines.emplace_back(text, start, i - start);
      start = i + 1;
    }
  }
  return lines;
}

bool Http_SplitHeaderLine(const std::string& line, std::string* name, std::string* value) {
  const size_t at = line.find(": ");
  if (at == std::string::npos) return false;
  *name = line.substr(0, at);
  *value = line.substr(at + 2);
  return true;
}

std::string Http_EffectiveUrl(const std::string& url) {
  CURLU* parts = curl_url();
  if (parts == nullptr) return url;
  std::string result = url;
  if (curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* port = nullptr;
    if (curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_PORT, &port, 0) == CURLUE_OK && std::strcmp(scheme, "http") == 0 &&
        std::strcmp(port, "443") == 0) {
      char* full = nullptr;
      if (curl_url_set(parts, CURLUPART_SCHEME, "https", 0) == CURLUE_OK &&
          curl_url_get(parts, CURLUPART_URL, &full, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        result = full;
      }
      curl_free(full);
    }
    curl_free(scheme);
    curl_free(port);
  }
  curl_url_cleanup(parts);
  return result;
}

bool Http_Perform(HttpTransfer& t) {
  if (!Http_GlobalInit()) {
    t.error = "HttpInit: the HTTP library could not be set up";
    return false;
  }
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    t.error = "HttpInit: no transfer handle";
    return false;
  }
  Session session{&t, curl};
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  const std::string url = Http_EffectiveUrl(t.url);

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, kHttpAgent);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, kNoProxy);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.limits.connectTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(t.limits.transferTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &session);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &session);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &session);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_slist* headers = SetRequestShape(curl, t);
  if (headers != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

  ReportPhase(t, HttpPhase::Sent);
  const CURLcode rc = curl_easy_perform(curl);

  long code = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  if (code > 0) t.status.store(static_cast<int32_t>(code), std::memory_order_release);
  const bool responded = t.status.load(std::memory_order_acquire) > 0;

  if (rc != CURLE_OK) {
    std::string message;
    if (session.tooLarge) {
      message = "the response is larger than " + std::to_string(t.limits.maxResponseBytes) + " bytes";
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
      message = "the transfer was stopped";
    } else {
      message = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(rc);
    }
    t.error = std::string(responded ? "HttpRead: " : "HttpSendRequest: ") + message;
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return responded;
}

}  // namespace kv::net
