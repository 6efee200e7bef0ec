// HTTP requests against a loopback peer (http_server.py): results, statuses,
// the worker limit, progress events, failures and the file and buffer forms.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

#include "engine/core/threads.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/services/async/http_builtins.h"
#include "tests/engine/services/async_test_support.h"
#include "tests/engine/services/http_test_server.h"
#include "tests/engine/services/scratch_save_area.h"

namespace kv::test {
namespace {

// A loopback port with nothing listening on it.
int RefusedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

class HttpTest : public ServerTest {
 protected:
  double Get(const std::string& path) { return CallReal("http_get", {Val(Url(path).c_str())}); }

  // The final (non-progress) event of a request.
  RecordedEvent Final(double id) {
    std::optional<RecordedEvent> e;
    PumpUntil([&] {
      for (const RecordedEvent& r : events) {
        if (r.event == kAsyncHttp && r.Real("id") == id && r.Real("status") != 1) e = r;
      }
      return e.has_value();
    });
    EXPECT_TRUE(e.has_value()) << "no event for request " << id;
    return e.value_or(RecordedEvent{});
  }
};

TEST_F(HttpTest, GetDeliversBodyStatusAndResponseHeaders) {
  std::map<std::string, MapValue> headers;
  onEvent = [&](const RecordedEvent& e) {
    if (e.Real("status") != 1) headers = SnapshotMap(static_cast<int32_t>(e.Real("response_headers")));
  };
  const double id = Get("/text");
  ASSERT_GE(id, 0);
  const RecordedEvent e = Final(id);
  EXPECT_EQ(e.Text("result"), "hello world");
  EXPECT_EQ(e.Real("http_status"), 200);
  EXPECT_EQ(e.Real("status"), 0);
  EXPECT_EQ(e.Text("url"), Url("/text"));
  EXPECT_EQ(std::get<std::string>(headers["X-Test"]), "yes");
  EXPECT_EQ(std::get<std::string>(headers["Content-Length"]), "11");
  EXPECT_FALSE(Ds_Exists(static_cast<int32_t>(e.Real("response_headers")), kDsTypeMap));
}

TEST_F(HttpTest, AnswersCarryTheirRealStatus) {
  struct Case {
    const char* path;
    double httpStatus;
    double status;
    const char* result;
  } cases[] = {
      {"/status/404", 404, 0, "status 404"},
      {"/status/500", 500, 0, "status 500"},
      {"/empty", 200, -1, ""},
      {"/redirect", 200, 0, "hello world"},
      {"/agent", 200, 0, "Korvane HTTP"},
  };
  for (const Case& c : cases) {
    const RecordedEvent e = Final(Get(c.path));
    EXPECT_EQ(e.Real("http_status"), c.httpStatus) << c.path;
    EXPECT_EQ(e.Real("status"), c.status) << c.path;
    EXPECT_EQ(e.Text("result"), c.result) << c.path;
  }
}

TEST_F(HttpTest, RefusedConnectionReportsMinusOneNeverTwoHundred) {
  const double id = CallReal("http_get", {Val(("http://127.0.0.1:" + std::to_string(RefusedPort()) + "/").c_str())});
  const RecordedEvent e = Final(id);
  EXPECT_EQ(e.Real("status"), -1);
  EXPECT_EQ(e.Real("http_status"), -1);
  EXPECT_EQ(e.Text("result"), "");
  EXPECT_NE(TakeOutput().find("HttpError:"), std::string::npos);
}

TEST_F(HttpTest, UrlsWithoutAWebSchemeGiveMinusOneAndNoEvent) {
  const size_t before = static_cast<size_t>(AsyncRequestList_Count());
  for (Val url : {Val("ftp://x"), Val(""), Val("HTTP://127.0.0.1/"), Val("127.0.0.1/text"), Val(5.0)}) {
    EXPECT_EQ(CallReal("http_get", {url}), -1);
    EXPECT_EQ(CallReal("http_post_string", {url, Val("a")}), -1);
    EXPECT_EQ(CallReal("http_request", {url, Val("GET"), Val(-1), Val("")}), -1);
  }
  EXPECT_EQ(CallReal("http_request", {Val(Url("/echo").c_str()), Val("GE T"), Val(-1), Val("")}), -1);
  for (int i = 0; i < 3; ++i) AsyncRequests_Process();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(static_cast<size_t>(AsyncRequestList_Count()), before);
}

TEST_F(HttpTest, PostAndCustomRequestsSendMethodHeadersAndBody) {
  const double post = CallReal("http_post_string", {Val(Url("/echo").c_str()), Val("a=1&b=2")});
  EXPECT_EQ(Final(post).Text("result"), "POST|application/x-www-form-urlencoded||a=1&b=2");

  const int32_t headerMap = DsMap_CreateFromPairs({{"X-Custom", 0, "v1"}, {"Content-Type", 0, "text/plain"},
                                                   {"X-Number", 3, nullptr}});
  const double put = CallReal("http_request", {Val(Url("/echo").c_str()), Val("PUT"), Val(headerMap), Val("body!")});
  EXPECT_EQ(Final(put).Text("result"), "PUT|text/plain|v1|body!");

  const double head = CallReal("http_request", {Val(Url("/text").c_str()), Val("HEAD"), Val(-1), Val("")});
  const RecordedEvent h = Final(head);
  EXPECT_EQ(h.Real("http_status"), 200);
  EXPECT_EQ(h.Real("status"), -1);  // no body
}

TEST_F(HttpTest, HeaderTextListsStringEntriesAndFindsContentLength) {
  const int32_t map = DsMap_CreateFromPairs({{"Content-Length", 0, "12"}, {"X-A", 0, "b"}, {"X-N", 4, nullptr}});
  int length = -1;
  const std::string text = Http_HeaderText(map, &length);
  EXPECT_EQ(length, 12);
  EXPECT_NE(text.find("Content-Length: 12\r\n"), std::string::npos);
  EXPECT_NE(text.find("X-A: b\r\n"), std::string::npos);
  EXPECT_EQ(text.find("X-N"), std::string::npos);
  EXPECT_EQ(Http_HeaderText(9999, &length), "");
}

TEST_F(HttpTest, NinthRequestWaitsAndTheOldestWaitingStartsFirst) {
  std::vector<double> held;
  for (int i = 0; i < kHttpMaxWorkers; ++i) held.push_back(Get("/hold/w" + std::to_string(i)));
  const double ninth = Get("/hold/late");
  const double tenth = Get("/hold/late");
  AsyncRequests_Process();
  EXPECT_EQ(HttpThread_RunningCount(), kHttpMaxWorkers);
  EXPECT_EQ(AsyncRequest_StateOf(static_cast<int32_t>(ninth)), kRequestWaitGet);
  EXPECT_EQ(AsyncRequest_StateOf(static_cast<int32_t>(tenth)), kRequestWaitGet);

  Release("w0");  // one worker frees: the ninth (older) request takes it
  ASSERT_TRUE(WaitForEvent(kAsyncHttp, held[0], 10.0, 0.0));
  EXPECT_NE(AsyncRequest_StateOf(static_cast<int32_t>(ninth)), kRequestWaitGet);
  EXPECT_EQ(AsyncRequest_StateOf(static_cast<int32_t>(tenth)), kRequestWaitGet);

  for (int i = 1; i < kHttpMaxWorkers; ++i) Release("w" + std::to_string(i));
  Release("late");
  for (double id : held) EXPECT_EQ(Final(id).Text("result"), "held");
  EXPECT_EQ(Final(ninth).Text("result"), "held");
  EXPECT_EQ(Final(tenth).Text("result"), "held");
  EXPECT_EQ(HttpThread_RunningCount(), 0);
}

TEST_F(HttpTest, ProgressEventsComeWhileTheBodyIsRead) {
  const double id = Get("/chunked/p");
  std::optional<RecordedEvent> progress = WaitForEvent(kAsyncHttp, id, 10.0, 1.0);
  ASSERT_TRUE(progress);
  EXPECT_EQ(progress->Real("contentLength"), -1);  // chunked: no stated length
  EXPECT_EQ(progress->Text("url"), Url("/chunked/p"));
  // The first chunk arrives a moment after the headers.
  ASSERT_TRUE(PumpUntil([&] {
    return events.back().Real("id") == id && events.back().Real("sizeDownloaded") == 5;
  }));
  // One progress event per pass.
  const size_t before = events.size();
  AsyncRequests_Process();
  EXPECT_EQ(events.size(), before + 1);
  Release("p");
  EXPECT_EQ(Final(id).Text("result"), "part1part2");
}

TEST_F(HttpTest, WorkerThatCannotStartStillRaisesAFailedEvent) {
  Thread_FailNextStart(11);
  const double id = Get("/text");
  ASSERT_GE(id, 0);
  const RecordedEvent e = Final(id);
  EXPECT_EQ(e.Real("http_status"), -1);
  EXPECT_EQ(e.Real("status"), -1);
  EXPECT_NE(TakeOutput().find("Create Http Thread"), std::string::npos);
}

TEST_F(HttpTest, TransferTimeOutEndsAStalledRequest) {
  HttpRequest_Limits().transferTimeoutMs = 300;
  const RecordedEvent e = Final(Get("/slow"));
  EXPECT_EQ(e.Real("http_status"), -1);
  EXPECT_EQ(e.Real("status"), -1);
}

TEST_F(HttpTest, BodyLimitCutsAnOversizedResponse) {
  HttpRequest_Limits().maxResponseBytes = 4;
  const RecordedEvent e = Final(Get("/text"));
  EXPECT_EQ(e.Real("http_status"), 200);
  EXPECT_EQ(e.Real("status"), -1);  // cut off: not reported as a success
  EXPECT_LE(e.Text("result").size(), 4u);
  EXPECT_NE(TakeOutput().find("larger than 4 bytes"), std::string::npos);
}

TEST_F(HttpTest, DefaultLimitsAreAGamesNotAGigabyte) {
  // A body could run to 1 GiB per request (8 GiB with every worker busy) and
  // a silent server held a worker for five minutes.
  const net::HttpLimits defaults;
  EXPECT_LE(defaults.transferTimeoutMs, 60000);
  EXPECT_GE(defaults.transferTimeoutMs, 10000);
  EXPECT_LE(defaults.connectTimeoutMs, defaults.transferTimeoutMs);
  HttpRequest_Limits().maxResponseBytes = defaults.maxResponseBytes;
  const int64_t cap = defaults.maxResponseBytes;
  EXPECT_EQ(cap, int64_t{32} << 20);
  const RecordedEvent within = Final(Get("/bytes/" + std::to_string(cap)));
  EXPECT_EQ(within.Real("status"), 0);
  const RecordedEvent over = Final(Get("/bytes/" + std::to_string(cap + 1)));
  EXPECT_EQ(over.Real("http_status"), 200);
  EXPECT_EQ(over.Real("status"), -1);
  EXPECT_NE(TakeOutput().find("larger than " + std::to_string(cap) + " bytes"), std::string::npos);
}

// http_get_file writes into the save area; a failed transfer leaves an
// existing file alone.
TEST_F(HttpTest, GetFileWritesTheBodyAndKeepsOldFilesOnFailure) {
  ScratchSaveArea area;
  ASSERT_TRUE(area.ok());
  const std::string saved = area.Save("sub/page.txt");
  const RecordedEvent ok = Final(CallReal("http_get_file", {Val(Url("/text").c_str()), Val("sub/page.txt")}));
  EXPECT_EQ(ok.Real("status"), 0);
  EXPECT_EQ(ok.Text("result"), saved);
  EXPECT_EQ(ScratchSaveArea::Read(saved), "hello world");

  const std::string refused = "http://127.0.0.1:" + std::to_string(RefusedPort()) + "/";
  const RecordedEvent bad = Final(CallReal("http_get_file", {Val(refused.c_str()), Val("sub/page.txt")}));
  EXPECT_EQ(bad.Real("status"), -1);
  EXPECT_EQ(ScratchSaveArea::Read(saved), "hello world");
}

// A grow buffer holding the bytes, its cursor after them.
int32_t BufferWith(const std::string& bytes) {
  const int32_t index = Buffer_Create(static_cast<int32_t>(std::max<size_t>(bytes.size(), 1)), BUFFER_GROW, 1);
  if (!bytes.empty()) Buffer_Get(index)->WriteBlock(bytes.data(), 1, static_cast<int64_t>(bytes.size()));
  return index;
}

std::string BufferBytes(int32_t index, int32_t n) {
  const Buffer* b = Buffer_Get(index);
  return b != nullptr ? std::string(reinterpret_cast<const char*>(b->Data()), static_cast<size_t>(n)) : "<gone>";
}

TEST_F(HttpTest, RequestsReadAndFillBuffers) {
  const int32_t answer = BufferWith("");  // cursor 0: receives the answer
  const RecordedEvent into =
      Final(CallReal("http_request", {Val(Url("/text").c_str()), Val("GET"), Val(-1), Val(answer)}));
  EXPECT_EQ(into.Real("result"), 11);
  EXPECT_EQ(into.Real("contentLength"), 11);
  EXPECT_EQ(into.Real("sizeDownloaded"), 11);
  EXPECT_EQ(into.Real("status"), 0);
  EXPECT_EQ(BufferBytes(answer, 11), "hello world");
  EXPECT_EQ(Buffer_Get(answer)->Tell(), 11);

  // A buffer whose cursor is set is sent: up to its first zero byte ...
  const int32_t zeroEnded = BufferWith(std::string("abcde\0f", 7));
  const RecordedEvent sent =
      Final(CallReal("http_request", {Val(Url("/echo").c_str()), Val("POST"), Val(-1), Val(zeroEnded)}));
  EXPECT_EQ(sent.Text("result"), "POST|application/x-www-form-urlencoded||abcde");
  // ... or as many bytes as Content-Length says, never past its end.
  const int32_t counted = BufferWith("wxyz");
  for (const auto& [length, body] : {std::pair{"2", "wx"}, std::pair{"99", "wxyz"}}) {
    const int32_t headers = DsMap_CreateFromPairs({{"Content-Length", 0, length}});
    const RecordedEvent cut =
        Final(CallReal("http_request", {Val(Url("/echo").c_str()), Val("POST"), Val(headers), Val(counted)}));
    EXPECT_EQ(cut.Text("result"), std::string("POST|application/x-www-form-urlencoded||") + body) << length;
  }
}

// The empty string is no body: it is read as buffer index 0.
TEST_F(HttpTest, AnEmptyStringBodyIsBufferZero) {
  const int32_t first = BufferWith("");
  ASSERT_EQ(first, 0);
  const RecordedEvent e = Final(CallReal("http_request", {Val(Url("/text").c_str()), Val("GET"), Val(-1), Val("")}));
  EXPECT_EQ(e.Real("contentLength"), 11) << "answered into a buffer";
  EXPECT_EQ(BufferBytes(first, 11), "hello world");
}

TEST_F(HttpTest, AnswerForADeletedBufferTouchesNoOtherBuffer) {
  const int32_t answer = BufferWith("");
  const double id = CallReal("http_request", {Val(Url("/text").c_str()), Val("GET"), Val(-1), Val(answer)});
  Buffer_Delete(answer);
  const int32_t reused = BufferWith("");  // takes the same index
  ASSERT_EQ(reused, answer);
  const RecordedEvent e = Final(id);
  EXPECT_EQ(e.Real("status"), -1);
  EXPECT_EQ(Buffer_Get(reused)->Tell(), 0);
}

}  // namespace
}  // namespace kv::test
