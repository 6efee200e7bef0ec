// The memory stream: growth, typed values, hexadecimal text, views, zlib
// blocks and the scrambler.
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/memory.h"
#include "engine/core/value_stream.h"
#include "engine/data/buffer/memory_stream.h"
#include "tests/engine/data/buffer/buffer_test_support.h"

namespace kv::buffer_test {
namespace {

using MemoryStream = BufferTest;

std::string Hex(const CStream& s) {
  char* t = s.ToHex();
  std::string r = t != nullptr ? t : "";
  Code_MemFree(t);
  return r;
}

std::vector<uint8_t> Deflate(const std::string& text) {
  uLongf n = compressBound(text.size());
  std::vector<uint8_t> out(n);
  compress(out.data(), &n, reinterpret_cast<const Bytef*>(text.data()), text.size());
  out.resize(n);
  return out;
}

TEST_F(MemoryStream, WritesGrowByDoubling) {
  CStream s(0);
  const int32_t sizes[] = {4, 8, 16};
  for (int32_t expected : sizes) {
    s.WriteInt32(1);
    EXPECT_EQ(s.GetSize(), expected);
  }
  EXPECT_EQ(s.GetPosition(), 12);
  EXPECT_EQ(s.GetBuffer()[12], 0);  // the tail is zero
}

TEST_F(MemoryStream, StringsAndHex) {
  CStream s(0);
  s.WriteString("ab");
  s.WriteString(nullptr);
  EXPECT_EQ(Hex(s), "02000000616200000000");
  CStream n(0);
  n.WriteInt32(302);
  EXPECT_EQ(Hex(n), "2E010000");
  CStream empty(8);
  EXPECT_EQ(empty.ToHex(), nullptr);  // nothing written

  CStream r(0);
  r.FromHex("2e010000");
  EXPECT_EQ(r.ReadInt32(), 302);
  EXPECT_EQ(r.ReadInt32(), 0);  // at the end: 0, position stays
  EXPECT_EQ(r.GetPosition(), 4);
  r.FromHex("ABC");
  EXPECT_EQ(r.GetSize(), 1);
  EXPECT_EQ(r.GetBuffer()[0], 0xAB);
}

TEST_F(MemoryStream, ReadsNeverCrossTheEnd) {
  CStream s(0);
  s.FromHex("0102");
  EXPECT_EQ(s.ReadInt32(), 0x0201);  // the bytes there, the rest zero
  EXPECT_EQ(s.GetPosition(), 2);
  CStream t(0);
  t.FromHex("FF000000");  // a length far beyond the data
  char* text = t.ReadString();
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "");
  Code_MemFree(text);
  EXPECT_EQ(t.Seek(-4, 2), 0);
  CStream u(16);
  EXPECT_EQ(u.Seek(-4, 2), 12);
  EXPECT_EQ(u.Seek(3, 7), 12);  // unknown origin
}

TEST_F(MemoryStream, CarriesTheValueFormat) {
  CStream s(0);
  RValue v;
  MakeString(&v, "ab");
  WriteValue(&s, &v);
  EXPECT_EQ(Hex(s), "01000000020000006162");
  s.SetPosition(0);
  RValue back;
  MakeUndefined(&back);
  EXPECT_TRUE(ReadValue(&back, &s, VALUE_FORM_CURRENT));
  EXPECT_STREQ(StringValueText(&back), "ab");
  FreeValue(&v);
  FreeValue(&back);
}

TEST_F(MemoryStream, ViewsAndCopies) {
  CStream src(0);
  src.Write("abcdef", 6);
  src.SetPosition(2);
  CStream view(0);
  EXPECT_EQ(view.CopyFrom(&src, 3, true), 3);
  EXPECT_EQ(view.GetBuffer(), src.GetBuffer() + 2);
  EXPECT_EQ(src.GetPosition(), 5);
  view.SetPosition(3);
  view.Write("X", 1);  // growth copies the view into a block of its own
  EXPECT_NE(view.GetBuffer(), src.GetBuffer() + 2);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(src.GetBuffer()), 6), "abcdef");
  CStream all(0);
  EXPECT_EQ(all.CopyFrom(&src, 0, false), src.GetSize());
  EXPECT_EQ(src.GetPosition(), src.GetSize());
}

TEST_F(MemoryStream, InflatesFramedAndWholeBlocks) {
  const std::vector<uint8_t> z = Deflate("hello hello hello");
  CStream framed(0);
  framed.WriteInt32(static_cast<int32_t>(z.size()));
  framed.Write(z.data(), static_cast<int32_t>(z.size()));
  framed.WriteInt32(77);  // what follows the block stays readable
  framed.SetPosition(0);
  CStream* out = ZDecompressStream(&framed);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out->GetBuffer()), 17), "hello hello hello");
  EXPECT_EQ(framed.ReadInt32(), 77);
  CStream_Delete(out);
  EXPECT_NE(TakeOutput().find("Done ZDecompressStream"), std::string::npos);

  CStream zero(0);
  zero.WriteInt32(0);
  zero.SetPosition(0);
  EXPECT_EQ(ZDecompressStream(&zero), nullptr);  // the four zero bytes are no zlib stream

  CStream truncated(0);
  truncated.WriteInt32(static_cast<int32_t>(z.size()));
  truncated.Write(z.data(), static_cast<int32_t>(z.size() / 2));
  truncated.SetPosition(0);
  EXPECT_EQ(ZDecompressStream(&truncated), nullptr);
}

TEST_F(MemoryStream, UnscrambleUndoesScramble) {
  for (int32_t seed : {0, 1, 12345, -7}) {
    uint8_t table[256];
    Stream_ScrambleTable(seed, table);
    EXPECT_EQ(table[0], 0);
    CStream s(256);
    for (int i = 0; i < 256; ++i) s.GetBuffer()[i] = static_cast<uint8_t>(i);
    s.Scramble(seed, 0, 0);
    int moved = 0;
    for (int i = 0; i < 256; ++i) moved += s.GetBuffer()[i] != i;
    EXPECT_GT(moved, 0) << seed;
    s.Unscramble(seed, 0, 0);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(s.GetBuffer()[i], i) << seed;
  }
}

}  // namespace
}  // namespace kv::buffer_test
