// Typed access, alignment, wrap-around, seeking, resizing, filling, copying
// and the users lock of the buffer object.
#include <cstring>

#include "tests/engine/data/buffer/buffer_test_support.h"

namespace kv::buffer_test {
namespace {

using BufferTyped = BufferTest;

TEST_F(BufferTyped, AlignmentIsNormalisedFromTheLowNineBits) {
  const struct {
    int32_t requested, expected;
  } cases[] = {{1, 1}, {3, 4}, {4, 4}, {5, 8}, {511, 512}, {512, 1}, {1024, 1}, {0, 1}};
  for (const auto& c : cases) EXPECT_EQ(Buffer_NormaliseAlignment(c.requested), c.expected) << c.requested;
  Buffer* b = Make(16, BUFFER_FIXED, 64);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b->Data()) % 64, 0u);
}

// Where successive one-byte writes land, by kind, size and alignment.
TEST_F(BufferTyped, ByteWritesLandOnAlignedOffsets) {
  const struct {
    uint32_t type;
    int32_t size, alignment;
    std::vector<int> offsets;  // where writes 1, 2, ... land; -2 marks a refused write
  } cases[] = {
      {BUFFER_WRAP, 10, 4, {0, 4, 8, 2, 6}},  // the fourth after the wrap-around, with phase 2
      {BUFFER_WRAP, 3, 1, {0, 1, 2, 0, 1}},
      {BUFFER_FIXED, 10, 4, {0, 4, 8, -2}},
      {BUFFER_GROW, 2, 2, {0, 2, 4}},
  };
  for (const auto& c : cases) {
    Buffer* b = Make(c.size, c.type, c.alignment);
    for (size_t i = 0; i < c.offsets.size(); ++i) {
      const int before = b->Tell();
      const int status = b->Write(BUFFER_U8, V(Val(static_cast<int>(i + 1))));
      if (c.offsets[i] == -2) {
        EXPECT_EQ(status, kBufferNoFit);
        continue;
      }
      ASSERT_EQ(status, 0);
      EXPECT_EQ(b->Data()[c.offsets[i]], i + 1) << "type " << c.type << " write " << i << " from " << before;
    }
  }
}

TEST_F(BufferTyped, TypedValuesRoundTripWithTheirKinds) {
  const struct {
    int type;
    Val in;
    uint32_t kind;
    double out;
    int32_t bytes;
  } cases[] = {
      {BUFFER_U8, Val(300), KIND_INT32, 44, 1},          // low byte
      {BUFFER_S8, Val(-2), KIND_INT32, -2, 1},
      {BUFFER_U16, Val(70000), KIND_INT32, 4464, 2},     // low half
      {BUFFER_S16, Val(-300), KIND_INT32, -300, 2},
      {BUFFER_U32, Val(-1), KIND_INT64, 4294967295.0, 4},
      {BUFFER_S32, Val(-123456), KIND_INT32, -123456, 4},
      {BUFFER_F32, Val(1.5), KIND_NUMBER, 1.5, 4},
      {BUFFER_F64, Val(-2.25), KIND_NUMBER, -2.25, 8},
      {BUFFER_BOOL, Val(5), KIND_INT32, 1, 1},
      {BUFFER_U64, Val::Int64(-9000000000000LL), KIND_INT64, -9000000000000.0, 8},
  };
  for (const auto& c : cases) {
    Buffer* b = Make(16, BUFFER_FIXED, 1);
    ASSERT_EQ(b->Write(c.type, &c.in.v), 0) << c.type;
    EXPECT_EQ(b->Tell(), c.bytes) << c.type;
    b->Seek(BUFFER_SEEK_START, 0);
    Val out;
    ASSERT_EQ(b->Read(c.type, &out.v), 0) << c.type;
    EXPECT_EQ(out.kind(), c.kind) << c.type;
    EXPECT_EQ(out.num(), c.out) << c.type;
  }
}

TEST_F(BufferTyped, U32OfAllOnesReadsAsInt64) {
  Buffer* b = Make(4, BUFFER_FIXED, 1);
  std::memset(b->Data(), 0xFF, 4);
  Val out;
  ASSERT_EQ(b->Read(BUFFER_U32, &out.v), 0);
  EXPECT_EQ(out.kind(), KIND_INT64);
  EXPECT_EQ(out.v.i64, 4294967295LL);
}

TEST_F(BufferTyped, StringsAndTexts) {
  Buffer* b = Make(16, BUFFER_FIXED, 1);
  ASSERT_EQ(b->Write(BUFFER_STRING, V(Val("ab"))), 0);
  ASSERT_EQ(b->Write(BUFFER_TEXT, V(Val("cd"))), 0);
  ASSERT_EQ(b->Write(BUFFER_STRING, V(Val(12))), 0);  // numbers arrive as their text
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b->Data()), 8), std::string("ab\0cd12\0", 8));
  b->Seek(BUFFER_SEEK_START, 0);
  Val out;
  ASSERT_EQ(b->Read(BUFFER_STRING, &out.v), 0);
  EXPECT_EQ(out.str(), "ab");
  ASSERT_EQ(b->Read(BUFFER_TEXT, &out.v), 0);  // a text reads up to the next zero
  EXPECT_EQ(out.str(), "cd12");
  b->WriteString(nullptr);
  b->Seek(BUFFER_SEEK_START, 8);
  EXPECT_EQ(b->ReadString().value_or("none"), "\x04");
}

TEST_F(BufferTyped, FixedBufferRefusesWhatDoesNotFitAndMarksReadsOutside) {
  Buffer* b = Make(4, BUFFER_FIXED, 1);
  EXPECT_EQ(b->Write(BUFFER_U32, V(Val(7))), 0);
  EXPECT_EQ(b->Write(BUFFER_U8, V(Val(1))), kBufferNoFit);
  b->Seek(BUFFER_SEEK_START, 2);
  EXPECT_EQ(b->Write(BUFFER_U32, V(Val(1))), kBufferNoFit);  // would cross the end: nothing written
  EXPECT_EQ(b->Data()[2], 0);
  b->Seek(BUFFER_SEEK_START, 0);
  Val out;
  for (int i = 0; i < 4; ++i) ASSERT_EQ(b->Read(BUFFER_U8, &out.v), 0);
  EXPECT_EQ(b->Read(BUFFER_U8, &out.v), kBufferBadType);
  EXPECT_EQ(out.kind(), KIND_NUMBER);
  EXPECT_EQ(out.v.real, kBufferOutsideMark);
  b->Seek(BUFFER_SEEK_START, 2);
  EXPECT_EQ(b->Read(BUFFER_U32, &out.v), kBufferBadType);
  EXPECT_EQ(out.v.real, kBufferOutsideMark);
  b->Seek(BUFFER_SEEK_START, 0);
  EXPECT_EQ(b->Read(BUFFER_F16, &out.v), kBufferBadType);  // unsupported: 0, cursor moves on
  EXPECT_EQ(out.v.real, 0);
  EXPECT_EQ(b->Tell(), 2);
}

TEST_F(BufferTyped, GrowBufferDoublesToFit) {
  Buffer* b = Make(1, BUFFER_GROW, 1);
  ASSERT_EQ(b->Write(BUFFER_STRING, V(Val("0123456789"))), 0);
  EXPECT_EQ(b->GetSize(), 16);
  Buffer* full = Make(8, BUFFER_GROW, 1);
  full->Seek(BUFFER_SEEK_START, 8);
  ASSERT_EQ(full->Write(BUFFER_U8, V(Val(1))), 0);
  EXPECT_EQ(full->GetSize(), 16);
  Buffer* empty = Buffer_Standard::IBuffer_Empty();  // size 0 still grows
  EXPECT_EQ(empty->Write(BUFFER_U16, V(Val(0x0102))), 0);
  EXPECT_EQ(empty->GetSize(), 2);
  delete empty;
}

TEST_F(BufferTyped, WrapBufferOfSizeZeroNeverLoops) {
  Buffer* b = Make(8, BUFFER_WRAP, 4);
  b->Resize(0);
  Val out;
  EXPECT_EQ(b->Write(BUFFER_U8, V(Val(1))), kBufferNoFit);
  EXPECT_EQ(b->Read(BUFFER_U8, &out.v), kBufferBadType);
  EXPECT_EQ(b->Seek(BUFFER_SEEK_RELATIVE, -5), 0);
  b->Peek(3, BUFFER_U8, &out.v);
  b->Poke(3, BUFFER_U8, V(Val(1)));
  b->Fill(0, 10, BUFFER_U8, V(Val(1)));
  EXPECT_EQ(b->WriteBlock("ab", 1, 2), 0);
  Val digest;
  b->SHA1(&digest.v, 0, 4);
  EXPECT_EQ(digest.str(), "da39a3ee5e6b4b0d3255bfef95601890afd80709");  // no bytes
  Buffer* dst = Make(4, BUFFER_FIXED, 1);
  EXPECT_EQ(b->CopyTo(0, 4, dst, 0), -1);
}

TEST_F(BufferTyped, PeekAndPokeLeaveTheCursor) {
  Buffer* b = Make(8, BUFFER_FIXED, 4);
  b->Poke(1, BUFFER_F64, V(Val(1.5)));  // does not fit: nothing
  b->Poke(0, BUFFER_F64, V(Val(1.5)));
  Val out;
  b->Peek(0, BUFFER_F64, &out.v);
  EXPECT_EQ(out.v.real, 1.5);
  b->Peek(0, BUFFER_STRING, &out.v);
  EXPECT_EQ(out.kind(), KIND_NUMBER);
  EXPECT_EQ(out.v.real, 0);
  Val untouched("keep");
  b->Peek(7, BUFFER_U16, &untouched.v);
  b->Peek(-1, BUFFER_U8, &untouched.v);
  EXPECT_EQ(untouched.str(), "keep");
  EXPECT_EQ(b->Tell(), 0);

  Buffer* w = Make(4, BUFFER_WRAP, 1);
  w->Poke(6, BUFFER_U32, V(Val(0x04030201)));  // offset 2, round the end
  EXPECT_EQ(Bytes(w), (std::vector<uint8_t>{3, 4, 1, 2}));
  w->Peek(2, BUFFER_U32, &out.v);
  EXPECT_EQ(out.num(), 0x04030201);
}

TEST_F(BufferTyped, SeekBases) {
  Buffer* b = Make(10, BUFFER_FIXED, 1);
  EXPECT_EQ(b->Seek(BUFFER_SEEK_END, 3), 7);
  EXPECT_EQ(b->Seek(BUFFER_SEEK_END, 30), 0);
  EXPECT_EQ(b->Seek(BUFFER_SEEK_RELATIVE, -15), 0);
  EXPECT_EQ(b->Seek(BUFFER_SEEK_START, 25), 25);  // not limited to the size
  EXPECT_EQ(b->Seek(7, 3), 25);                   // unknown base: nothing
  Buffer* w = Make(10, BUFFER_WRAP, 4);
  EXPECT_EQ(w->Seek(BUFFER_SEEK_RELATIVE, 13), 3);
  EXPECT_EQ(w->WrapPhase(), 10 % 4);
  EXPECT_EQ(w->Seek(BUFFER_SEEK_RELATIVE, -5), 8);
  EXPECT_EQ(w->WrapPhase(), 0);  // the step back takes the size off again
  EXPECT_EQ(w->Seek(BUFFER_SEEK_RELATIVE, 2000000003), 1);  // many passes at once
  EXPECT_EQ(w->WrapPhase(), (200000001LL * 10) % 4);
}

TEST_F(BufferTyped, ResizeKeepsContentsAndResetsACursorBeyondIt) {
  Buffer* b = Make(4, BUFFER_FIXED, 1);
  b->Write(BUFFER_U32, V(Val(0x04030201)));
  EXPECT_EQ(b->Resize(6), 4);  // the used size: 4 bytes written
  EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{1, 2, 3, 4, 0, 0}));
  EXPECT_EQ(b->Tell(), 4);
  b->Resize(2);
  EXPECT_EQ(b->Tell(), 0);
  EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(b->Resize(-4), 2);  // negative: unchanged
  EXPECT_EQ(b->GetSize(), 2);
}

TEST_F(BufferTyped, FillPlacesAlignedValuesWithZeroGaps) {
  Buffer* b = Make(14, BUFFER_FIXED, 4);
  std::memset(b->Data(), 0xEE, 14);
  b->Fill(0, 12, BUFFER_U16, V(Val(0x0201)));
  EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{1, 2, 0, 0, 1, 2, 0, 0, 1, 2, 0, 0, 0xEE, 0xEE}));
  Buffer* tail = Make(6, BUFFER_FIXED, 4);
  std::memset(tail->Data(), 0xEE, 6);
  tail->Fill(0, -1, BUFFER_U32, V(Val(-1)));  // the 2-byte tail is zeroed
  EXPECT_EQ(Bytes(tail), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
  tail->Fill(9, 4, BUFFER_U8, V(Val(7)));  // outside: nothing
  EXPECT_EQ(tail->Data()[0], 0xFF);
}

TEST_F(BufferTyped, CopiesCutGrowOrWrap) {
  Buffer* src = Make(8, BUFFER_FIXED, 1);
  for (int i = 0; i < 8; ++i) src->Data()[i] = static_cast<uint8_t>(i + 1);

  Buffer* fixed = Make(4, BUFFER_FIXED, 1);
  EXPECT_EQ(src->CopyTo(0, 8, fixed, 0), 4);
  EXPECT_EQ(Bytes(fixed), (std::vector<uint8_t>{1, 2, 3, 4}));

  Buffer* grow = Make(1, BUFFER_GROW, 1);
  src->CopyTo(0, -1, grow, 0);
  EXPECT_EQ(grow->GetSize(), 8);

  Buffer* wrap = Make(6, BUFFER_WRAP, 1);
  EXPECT_EQ(src->CopyTo(0, 8, wrap, 4), 0);  // 4, 5, 0, 1, 2, 3, 4, 5
  EXPECT_EQ(Bytes(wrap), (std::vector<uint8_t>{3, 4, 5, 6, 7, 8}));

  Buffer* wsrc = Make(4, BUFFER_WRAP, 1);
  for (int i = 0; i < 4; ++i) wsrc->Data()[i] = static_cast<uint8_t>(10 + i);
  Buffer* dst = Make(6, BUFFER_FIXED, 1);
  wsrc->CopyTo(6, 6, dst, 0);  // source offset 2, round the end
  EXPECT_EQ(Bytes(dst), (std::vector<uint8_t>{12, 13, 10, 11, 12, 13}));
  EXPECT_EQ(src->CopyTo(0, 4, dst, 6), -1);  // destination offset at the end

  uint8_t plain[3] = {};
  EXPECT_EQ(Buffer_CopyToMemory(plain, 3, src->Data(), 8, 2, 5, 0, false, false), 3);
  EXPECT_EQ(plain[0], 3);
  EXPECT_EQ(plain[2], 5);
}

TEST_F(BufferTyped, CopyOfABuffersOwnBytesSurvivesGrowth) {
  Buffer* b = Make(4, BUFFER_GROW, 1);
  b->Write(BUFFER_U32, V(Val(0x04030201)));
  ASSERT_EQ(b->WriteFrom(b->Data(), 4, 0, 4, 4), 1);
  EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{1, 2, 3, 4, 1, 2, 3, 4}));
}

TEST_F(BufferTyped, BlocksMoveUnalignedBytes) {
  Buffer* w = Make(4, BUFFER_WRAP, 4);
  w->Seek(BUFFER_SEEK_START, 3);
  EXPECT_EQ(w->WriteBlock("abc", 1, 3), 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(w->Data()), 4), std::string("bc\0a", 4));
  EXPECT_EQ(w->Tell(), 2);
  Buffer* f = Make(4, BUFFER_FIXED, 1);
  f->Seek(BUFFER_SEEK_START, 2);
  EXPECT_EQ(f->WriteBlock("wxyz", 2, 2), 2);
  char back[4] = {};
  f->Seek(BUFFER_SEEK_START, 1);
  EXPECT_EQ(f->ReadBlock(back, 1, 4), 3);
  EXPECT_EQ(std::string(back, 3), std::string("\0wx", 3));
}

TEST_F(BufferTyped, FastBufferTakesOnlyBytes) {
  Buffer* f = Make(2, BUFFER_FAST, 8);
  EXPECT_EQ(f->Write(BUFFER_U16, V(Val(1))), kBufferFastType);
  EXPECT_EQ(f->Write(BUFFER_U8, V(Val(258))), 0);
  EXPECT_EQ(f->Write(BUFFER_U8, V(Val(3))), 0);
  EXPECT_EQ(f->Write(BUFFER_U8, V(Val(4))), kBufferNoFit);
  f->Seek(BUFFER_SEEK_START, 0);
  Val out;
  EXPECT_EQ(f->Read(BUFFER_U8, &out.v), 0);
  EXPECT_EQ(out.kind(), KIND_NUMBER);
  EXPECT_EQ(out.v.real, 2);
  f->Peek(5, BUFFER_U8, &out.v);
  EXPECT_EQ(out.v.real, 0);
}

TEST_F(BufferTyped, ABufferInUseKeepsItsMemory) {
  int32_t index = -1;
  Buffer* b = Make(4, BUFFER_GROW, 1, &index);
  b->AddUser();
  uint8_t* data = b->Data();
  EXPECT_EQ(b->Resize(64), 4);
  b->Seek(BUFFER_SEEK_START, 4);
  EXPECT_EQ(b->Write(BUFFER_U32, V(Val(1))), kBufferNoFit);  // a grow write acts as fixed
  EXPECT_EQ(b->Data(), data);
  EXPECT_EQ(RaisedBy([&] { Call("buffer_resize", {index, 0}); }), "Cannot resize buffer, it's in use by 1 others");
  EXPECT_EQ(RaisedBy([&] { Call("buffer_delete", {index}); }), "Cannot delete buffer, it's in use by 1 others");
  EXPECT_EQ(Buffer_Get(index), b);
  b->RemoveUser();
  Call("buffer_resize", {index, 0});
  EXPECT_EQ(b->GetSize(), 0);
}

TEST_F(BufferTyped, CarriesTheSerialisedValueForm) {
  Buffer* b = Make(1, BUFFER_GROW, 1);
  Val text("hello");
  Val number(2.5);
  WriteValueToBuffer(&text.v, b);
  WriteValueToBuffer(&number.v, b);
  b->Seek(BUFFER_SEEK_START, 0);
  Val back;
  ASSERT_TRUE(ReadValueFromBuffer(&back.v, b));
  EXPECT_EQ(back.str(), "hello");
  ASSERT_TRUE(ReadValueFromBuffer(&back.v, b));
  EXPECT_EQ(back.kind(), KIND_NUMBER);
  EXPECT_EQ(back.v.real, 2.5);
  EXPECT_EQ(b->BytesLeft(), b->GetSize() - b->Tell());
}

TEST_F(BufferTyped, TableReservesReusesAndRefusesUnknownKinds) {
  const int32_t a = Buffer_Create(4, BUFFER_FIXED, 1);
  const int32_t b = Buffer_Create(4, BUFFER_FIXED, 1);
  EXPECT_EQ(Buffer_TableCapacity(), 32);
  Buffer_Delete(a);
  EXPECT_EQ(Buffer_Get(a), nullptr);
  EXPECT_EQ(Buffer_Create(4, BUFFER_FIXED, 1), a);  // the first free slot
  EXPECT_EQ(RaisedBy([] { Buffer_Create(4, BUFFER_NETWORK, 1); }),
            "Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, "
            "buffer_vbuffer");
  EXPECT_EQ(Buffer_Create(4, BUFFER_FIXED, 1), b + 1);  // no slot stayed taken
  EXPECT_EQ(Buffer_Get(-1), nullptr);
  EXPECT_EQ(Buffer_Get(1000), nullptr);
}

}  // namespace
}  // namespace kv::buffer_test
