#include "engine/core/base64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kv {
namespace {

struct Vector {
  const char* plain;
  const char* encoded;
};

// The test vectors of RFC 4648, section 10.
const Vector kRfcVectors[] = {
    {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(Base64, EncodesTheRfcVectorsWithPaddingAndNul) {
  for (const auto& v : kRfcVectors) {
    size_t n = std::strlen(v.plain);
    std::string out(Base64_EncodedLength(n) + 1, '#');
    size_t written = Base64_Encode(v.plain, n, out.data());
    EXPECT_EQ(written, std::strlen(v.encoded));
    EXPECT_EQ(written, Base64_EncodedLength(n));
    EXPECT_STREQ(out.c_str(), v.encoded);
    EXPECT_EQ(Base64_EncodeToString(v.plain), v.encoded);
  }
}

TEST(Base64, DecodesTheRfcVectors) {
  for (const auto& v : kRfcVectors) {
    size_t len = std::strlen(v.encoded);
    std::vector<char> out(Base64_DecodeCapacity(len), '#');
    size_t n = Base64_Decode(v.encoded, out.size(), out.data(), true);
    EXPECT_EQ(n, std::strlen(v.plain));
    EXPECT_STREQ(out.data(), v.plain);
    auto bytes = Base64_DecodeToBytes(v.encoded);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), v.plain);
  }
}

TEST(Base64, RoundTripsEveryByteValueAndTheWholeAlphabet) {
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  for (size_t len : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{255}, size_t{256}}) {
    std::string text = Base64_EncodeToString(all.data(), len);
    EXPECT_EQ(text.size(), Base64_EncodedLength(len));
    EXPECT_EQ(text.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    auto back = Base64_DecodeToBytes(text);
    EXPECT_EQ(back, std::vector<uint8_t>(all.begin(), all.begin() + len));
  }
  // Bytes that need the two last alphabet characters.
  const uint8_t hi[] = {0xFB, 0xFF, 0xBF};
  EXPECT_EQ(Base64_EncodeToString(hi, 3), "+/+/");
}

struct LenientCase {
  const char* text;
  const char* decoded;
  const char* why;
};

TEST(Base64, DecodingStopsAtTheFirstCharacterItDoesNotKnow) {
  const LenientCase cases[] = {
      {"Zm9v\nYmFy", "foo", "a line break ends the text"},
      {"Zm9v YmFy", "foo", "a blank ends the text"},
      {"Zg==Zm9v", "f", "decoding stops at the first ="},
      {"Zm9*YmFy", "fo", "a final group of three characters gives two bytes"},
      {"Zm9vY", "foo", "a single leftover character gives nothing"},
      {"Zm", "f", "a final group of two characters gives one byte"},
      {"Zm9-_w", "fo", "the URL-safe alphabet is not accepted"},
      {"!Zm9v", "", "a bad first character gives nothing"},
  };
  for (const auto& c : cases) {
    auto bytes = Base64_DecodeToBytes(c.text);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.decoded) << c.why;
    char out[32];
    size_t n = Base64_Decode(c.text, sizeof out, out, true);
    EXPECT_EQ(n, std::strlen(c.decoded)) << c.why;
    EXPECT_STREQ(out, c.decoded) << c.why;
  }
}

TEST(Base64, DecodeNeverWritesBeyondTheOutputSize) {
  // "foobar" needs six bytes; the output keeps room for a NUL and drops the rest.
  char out[8];
  std::memset(out, '#', sizeof out);
  size_t n = Base64_Decode("Zm9vYmFy", 4, out, false);
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(std::string(out, 4), "foo#") << "nothing at index 3 without the flag";
  EXPECT_EQ(out[4], '#');

  std::memset(out, '#', sizeof out);
  n = Base64_Decode("Zm9vYmFy", 4, out, true);
  EXPECT_EQ(n, 3u);
  EXPECT_STREQ(out, "foo");  // the NUL takes the reserved last byte
  EXPECT_EQ(out[4], '#');

  std::memset(out, '#', sizeof out);
  EXPECT_EQ(Base64_Decode("Zm9v", 1, out, true), 0u);
  EXPECT_EQ(out[0], '\0');
  EXPECT_EQ(out[1], '#');

  out[0] = '#';
  EXPECT_EQ(Base64_Decode("Zm9v", 0, out, true), 0u);
  EXPECT_EQ(out[0], '#') << "size 0 touches nothing";
  EXPECT_EQ(Base64_Decode("Zm9v", 8, nullptr, true), 0u);
}

TEST(Base64, NullTextDecodesToNothing) {
  char out[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(Base64_Decode(nullptr, sizeof out, out, true), 0u);
  EXPECT_EQ(out[0], '\0');
  EXPECT_TRUE(Base64_DecodeToBytes(std::string_view()).empty());
}

TEST(Base64, DecodeToBytesStopsAtAnEmbeddedNul) {
  const char text[] = {'Z', 'm', '9', 'v', '\0', 'Y', 'm', 'F', 'y'};
  auto bytes = Base64_DecodeToBytes(std::string_view(text, sizeof text));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "foo");
}

}  // namespace
}  // namespace kv
