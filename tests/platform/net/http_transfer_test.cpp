// Pure parts of the HTTP transport: the URL actually used and the header
// text helpers. Transfers themselves are exercised against a loopback peer
// by the engine's asynchronous-request tests.
#include <gtest/gtest.h>

#include "platform/net/http_transfer.h"

namespace kv::net {
namespace {

TEST(HttpTransferTest, Port443IsSpokenOverTls) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"http://example.test:443/a?b=1", "https://example.test:443/a?b=1"},
      {"http://user:pw@example.test:443/", "https://user:pw@example.test:443/"},
      {"http://example.test/a", "http://example.test/a"},
      {"http://example.test:8443/", "http://example.test:8443/"},
      {"https://example.test:443/", "https://example.test:443/"},
      {"not a url", "not a url"},
  };
  for (const Case& c : cases) EXPECT_EQ(Http_EffectiveUrl(c.in), c.out) << c.in;
}

TEST(HttpTransferTest, HeaderTextSplitsIntoLinesAndNameValuePairs) {
  EXPECT_EQ(Http_SplitLines("A: 1\r\nB: 2\n\r\nC: 3"), (std::vector<std::string>{"A: 1", "B: 2", "C: 3"}));
  EXPECT_TRUE(Http_SplitLines("\r\n\r\n").empty());

  std::string name;
  std::string value;
  EXPECT_TRUE(Http_SplitHeaderLine("Content-Type: text/html; a: b", &name, &value));
  EXPECT_EQ(name, "Content-Type");
  EXPECT_EQ(value, "text/html; a: b");
  EXPECT_TRUE(Http_SplitHeaderLine("Empty: ", &name, &value));
  EXPECT_EQ(value, "");
  EXPECT_FALSE(Http_SplitHeaderLine("HTTP/1.1 200 OK", &name, &value));
  EXPECT_FALSE(Http_SplitHeaderLine("NoSpace:x", &name, &value));
}

TEST(HttpTransferTest, OnlyWebSchemesAreSpoken) {
  HttpTransfer t;
  t.url = "file:///etc/hostname";
  EXPECT_FALSE(Http_Perform(t));
  EXPECT_EQ(t.status.load(), -1);
  EXPECT_TRUE(t.response.empty());
  EXPECT_NE(t.error.find("HttpSendRequest"), std::string::npos);
}

}  // namespace
}  // namespace kv::net
