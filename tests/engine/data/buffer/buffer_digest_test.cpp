// CRC-32, MD5, SHA-1, base64 and compression of buffers.
#include <cstring>
#include <string>

#include "engine/data/buffer/digest.h"
#include "tests/engine/data/buffer/buffer_test_support.h"

namespace kv::buffer_test {
namespace {

using BufferDigest = BufferTest;

// A fixed buffer holding the text's bytes; returns its index.
int32_t BufferOf(const std::string& bytes) {
  const int32_t index = Buffer_Create(static_cast<int32_t>(std::max<size_t>(bytes.size(), 1)), BUFFER_FIXED, 1);
  if (!bytes.empty()) std::memcpy(Buffer_Get(index)->Data(), bytes.data(), bytes.size());
  return index;
}

TEST_F(BufferDigest, Crc32IsTheUninvertedRegister) {
  EXPECT_EQ(CRC32_Hash("abc", 3), 0xCADBBE3Du);
  EXPECT_EQ(CRC32_Hash("", 0), 0xFFFFFFFFu);
  EXPECT_EQ(CRC32_HashText(nullptr), 0xFFFFFFFFu);
  EXPECT_EQ(CRC32_HashText("abc"), 0xCADBBE3Du);
  // Updating in pieces gives the same register.
  EXPECT_EQ(CRC32_Update("c", 1, CRC32_Update("ab", 2, 0xFFFFFFFFu)), 0xCADBBE3Du);
}

TEST_F(BufferDigest, StandardVectors) {
  const struct {
    std::string message, md5, sha1;
  } cases[] = {
      {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8", "291e9a6c66994949b57ba5e650361e98fc36b1ba"},
  };
  for (const auto& c : cases) {
    const int32_t b = BufferOf(c.message);
    EXPECT_EQ(Call("buffer_md5", {b, 0, -1}).str(), c.md5);
    EXPECT_EQ(Call("buffer_sha1", {b, 0, -1}).str(), c.sha1);
  }
}

TEST_F(BufferDigest, WrapBufferHashesRoundTheEnd) {
  const int32_t w = Buffer_Create(4, BUFFER_WRAP, 1);
  std::memcpy(Buffer_Get(w)->Data(), "wxyz", 4);
  const int32_t flat = BufferOf("yzwxyz");  // bytes 2, 3, 0, 1, 2, 3
  EXPECT_EQ(Call("buffer_sha1", {w, 2, 6}).str(), Call("buffer_sha1", {flat, 0, -1}).str());
  EXPECT_EQ(Call("buffer_md5", {w, -2, 6}).str(), Call("buffer_md5", {flat, 0, -1}).str());
  // Other kinds clamp the range to the buffer.
  EXPECT_EQ(Call("buffer_md5", {flat, 4, 100}).str(), Call("buffer_md5", {BufferOf("yz"), 0, -1}).str());
}

TEST_F(BufferDigest, Base64) {
  const int32_t b = BufferOf("abc");
  EXPECT_EQ(Call("buffer_base64_encode", {b, 0, 1}).str(), "YQ==");
  EXPECT_EQ(Call("buffer_base64_encode", {b, 0, 3}).str(), "YWJj");
  const int32_t d = static_cast<int32_t>(Call("buffer_base64_decode", {"YWJj"}).num());
  Buffer* decoded = Buffer_Get(d);
  ASSERT_NE(decoded, nullptr);
  // The whole decode block: the three bytes and four zero bytes.
  EXPECT_EQ(Bytes(decoded), (std::vector<uint8_t>{'a', 'b', 'c', 0, 0, 0, 0}));
  EXPECT_EQ(decoded->Type(), BUFFER_GROW);
  const int32_t into = Buffer_Create(4, BUFFER_FIXED, 1);
  Call("buffer_base64_decode_ext", {into, "eHk=", 1});
  EXPECT_EQ(Bytes(Buffer_Get(into)), (std::vector<uint8_t>{0, 'x', 'y', 0}));
}

TEST_F(BufferDigest, CompressRoundTripsAndCorruptDataFails) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "block " + std::to_string(i % 7) + ";";
  const int32_t source = BufferOf(text);
  const int32_t z = static_cast<int32_t>(Call("buffer_compress", {source, 0, -1}).num());
  ASSERT_GE(z, 0);
  EXPECT_LT(Buffer_Get(z)->GetSize(), static_cast<int32_t>(text.size()));
  const int32_t back = static_cast<int32_t>(Call("buffer_decompress", {z}).num());
  ASSERT_GE(back, 0);
  Buffer* out = Buffer_Get(back);
  EXPECT_EQ(out->Type(), BUFFER_FIXED);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out->Data()), out->GetSize()), text);

  const int32_t tiny = static_cast<int32_t>(Call("buffer_compress", {BufferOf("x"), 0, 1}).num());
  ASSERT_GE(tiny, 0);  // even one byte fits its compressed block

  // Only the used part of a buffer is inflated.
  const int32_t grown = Buffer_Create(1, BUFFER_GROW, 1);
  Buffer_Get(z)->CopyTo(0, -1, Buffer_Get(grown), 0);
  Buffer_Get(grown)->Resize(Buffer_Get(grown)->GetSize() + 100);
  EXPECT_GE(Call("buffer_decompress", {grown}).num(), 0);

  Buffer* zb = Buffer_Get(z);
  const int32_t half = BufferOf(std::string(reinterpret_cast<char*>(zb->Data()), zb->GetSize() / 2));
  EXPECT_EQ(Call("buffer_decompress", {half}).num(), -1);  // the stream ends early

  TakeOutput();
  Buffer* corrupt = Buffer_Get(z);
  corrupt->Data()[corrupt->GetSize() / 2] ^= 0x55;
  corrupt->Data()[3] ^= 0xFF;
  EXPECT_EQ(Call("buffer_decompress", {z}).num(), -1);
  EXPECT_NE(TakeOutput().find("inflate failed with error:{0}"), std::string::npos);
  EXPECT_EQ(Call("buffer_decompress", {BufferOf("not zlib at all")}).num(), -1);
}

TEST_F(BufferDigest, CompressBadIndexIsANonFatalError) {
  EXPECT_EQ(Call("buffer_compress", {42, 0, -1}).num(), -1);
  EXPECT_TRUE(ErrorOccurred());
  EXPECT_NE(LastErrorText().find("Error in buffer_compress(): Illegal Buffer Index"), std::string::npos);
  ResetErrorState();
  EXPECT_EQ(Call("buffer_decompress", {42}).num(), -1);
  EXPECT_TRUE(ErrorOccurred());
  EXPECT_EQ(RaisedBy([] { Call("buffer_md5", {42, 0, -1}); }), "Illegal Buffer Index 42");
}

}  // namespace
}  // namespace kv::buffer_test
