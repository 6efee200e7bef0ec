// The buffer built-ins: arguments, results and errors, and buffer files in a
// scratch save area.
#include <string>

#include "engine/data/buffer/memory_stream.h"
#include "tests/engine/data/buffer/buffer_test_support.h"
#include "tests/engine/base/save_area_fixture.h"

namespace kv::buffer_test {
namespace {

using BufferBuiltins = BufferTest;

TEST_F(BufferBuiltins, CreateChecksItsArguments) {
  const struct {
    int size, type, alignment;
    const char* error;
  } cases[] = {
      {0, 0, 1, "buffer_create: Illegal size 0"},
      {8, 0, 0, "buffer_create: Illegal alignment size 0"},
      {8, 0, 1025, "buffer_create: Illegal alignment size 1025"},
      {8, 5, 1, "Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, "
                "buffer_vbuffer"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RaisedBy([&] { Call("buffer_create", {c.size, c.type, c.alignment}); }), c.error);
  }
  const int32_t b = static_cast<int32_t>(Call("buffer_create", {8, 1, 1024}).num());
  EXPECT_EQ(Call("buffer_get_alignment", {b}).num(), 1);
  EXPECT_EQ(Call("buffer_get_type", {b}).num(), BUFFER_GROW);
}

TEST_F(BufferBuiltins, ReadOutsideRaisesAndGivesZero) {
  const Val b = Call("buffer_create", {2, 0, 1});
  EXPECT_EQ(Call("buffer_write", {b, BUFFER_U16, 0x0102}).num(), 0);
  EXPECT_EQ(Call("buffer_write", {b, BUFFER_U8, 1}).num(), kBufferNoFit);
  EXPECT_EQ(RaisedBy([&] { Call("buffer_read", {b, BUFFER_U8}); }),
            "Attempting to read from outside the buffer, returning 0");
  ErrorCatchFlag() = true;  // errors caught: the call goes on with 0
  const Val r = Call("buffer_read", {b, BUFFER_U8});
  ErrorCatchFlag() = false;
  EXPECT_EQ(r.kind(), KIND_NUMBER);
  EXPECT_EQ(r.num(), 0);
  EXPECT_TRUE(ErrorPendingFlag());
  Call("buffer_seek", {b, BUFFER_SEEK_START, 0});
  EXPECT_EQ(Call("buffer_read", {b, BUFFER_F16}).num(), 0);  // unsupported: no message
  EXPECT_EQ(Call("buffer_tell", {b}).num(), 2);
}

TEST_F(BufferBuiltins, BadIndexes) {
  const struct {
    const char* name;
    std::initializer_list<Val> args;
  } raising[] = {
      {"buffer_write", {9, 1, 1}}, {"buffer_read", {9, 1}},    {"buffer_seek", {9, 0, 0}},
      {"buffer_tell", {9}},        {"buffer_get_size", {9}},   {"buffer_poke", {9, 0, 1, 1}},
      {"buffer_fill", {9, 0, 1, 1, 4}}, {"buffer_save", {9, "x"}}, {"buffer_get_address", {9}},
  };
  for (const auto& c : raising) {
    EXPECT_EQ(RaisedBy([&] { Call(c.name, c.args); }), "Illegal Buffer Index 9") << c.name;
  }
  Call("buffer_delete", {9});  // nothing
  EXPECT_EQ(Call("buffer_get_type", {9}).num(), -1);
  const Val b = Call("buffer_create", {4, 0, 1});
  EXPECT_EQ(RaisedBy([&] { Call("buffer_copy", {b, 0, 4, b, 0}); }),
            "Source and Destination buffers can't be the same");
  EXPECT_EQ(RaisedBy([&] { Call("buffer_copy", {b, 0, 4, 9, 0}); }), "Illegal Destination Buffer Index 9");
  EXPECT_EQ(RaisedBy([&] { Call("buffer_copy", {9, 0, 4, b, 0}); }), "Illegal Source Buffer Index 9");
}

TEST_F(BufferBuiltins, ExistsAcceptsNumericKindsAndNumericText) {
  const Val b = Call("buffer_create", {4, 2, 1});
  ASSERT_EQ(b.num(), 0);
  const struct {
    Val arg;
    bool exists;
  } cases[] = {{Val(0), true}, {Val("0"), true}, {Val::Int64(0), true}, {Val(), false}, {Val("x"), false},
               {Val(1), false}, {Val(-1), false}};
  for (const auto& c : cases) {
    const Val r = Call("buffer_exists", {c.arg});
    EXPECT_EQ(r.kind(), KIND_BOOL);
    EXPECT_EQ(r.v.real != 0, c.exists) << c.arg.str();
  }
  EXPECT_EQ(Call("buffer_get_type", {"0"}).num(), BUFFER_WRAP);
  Call("buffer_delete", {b});
  EXPECT_EQ(Call("buffer_exists", {0}).v.real, 0);
}

TEST_F(BufferBuiltins, PeekPokeFillSizeofAndAddress) {
  const Val b = Call("buffer_create", {8, 0, 1});
  Call("buffer_poke", {b, 0, BUFFER_F64, 1.5});
  EXPECT_EQ(Call("buffer_peek", {b, 0, BUFFER_F64}).num(), 1.5);
  EXPECT_EQ(Call("buffer_peek", {b, 7, BUFFER_U16}).kind(), KIND_UNDEFINED);  // Peek set nothing
  Call("buffer_fill", {b, 0, BUFFER_U8, 7, -1});
  EXPECT_EQ(Call("buffer_peek", {b, 7, BUFFER_U8}).num(), 7);
  EXPECT_EQ(Call("buffer_sizeof", {BUFFER_F64}).num(), 8);
  EXPECT_EQ(Call("buffer_sizeof", {BUFFER_STRING}).num(), 0);
  const Val address = Call("buffer_get_address", {b});
  EXPECT_EQ(address.kind(), KIND_PTR);
  EXPECT_EQ(address.v.ptr, Buffer_Get(0)->Data());
  Call("buffer_resize", {b, 3});
  EXPECT_EQ(Call("buffer_get_size", {b}).num(), 3);
}

// Buffer files, in a scratch save area.
class BufferFiles : public kv::testing::SaveAreaTest {
 protected:
  void ResetEngine() override { Data_Reset(); }
  void SetUp() override {
    SaveAreaTest::SetUp();
    env_.Up();
  }
  BufferEnvironment env_;
};

TEST_F(BufferFiles, SaveWritesTheWholeBufferWhateverTheCursor) {
  const Val b = Call("buffer_create", {10, 0, 1});
  Call("buffer_fill", {b, 0, BUFFER_U8, 65, -1});
  Call("buffer_seek", {b, BUFFER_SEEK_START, 3});
  EXPECT_EQ(Call("buffer_save", {b, "out.bin"}).num(), 0);
  EXPECT_EQ(kv::testing::ReadText(P("save/out.bin")), std::string(10, 'A'));
  Call("buffer_save_ext", {b, "part.bin", 8, 100});
  EXPECT_EQ(kv::testing::ReadText(P("save/part.bin")), "AA");
}

TEST_F(BufferFiles, LoadFromSaveAreaOrGameFolder) {
  kv::testing::WriteText(P("game/data.bin"), "0123456789");
  const int32_t b = static_cast<int32_t>(Call("buffer_load", {"data.bin"}).num());
  ASSERT_GE(b, 0);
  EXPECT_EQ(Buffer_Get(b)->GetSize(), 10);
  EXPECT_EQ(Buffer_Get(b)->Type(), BUFFER_GROW);

  kv::testing::WriteText(P("save/data.bin"), "abc");  // the save area comes first
  EXPECT_EQ(Buffer_Get(static_cast<int32_t>(Call("buffer_load", {"data.bin"}).num()))->GetSize(), 3);

  kv::testing::WriteText(P("game/empty.bin"), "");
  const int32_t e = static_cast<int32_t>(Call("buffer_load", {"empty.bin"}).num());
  ASSERT_GE(e, 0);
  EXPECT_EQ(Buffer_Get(e)->GetSize(), 0);

  for (const char* missing : {"missing.bin", "http://example/data.bin"}) {
    EXPECT_EQ(RaisedBy([&] { Call("buffer_load", {missing}); }), std::string("Cannot load buffer file ") + missing);
  }
}

TEST_F(BufferFiles, PartialLoadTakesWhatFits) {
  kv::testing::WriteText(P("game/ten.bin"), "0123456789");
  const Val small = Call("buffer_create", {2, 0, 1});
  Call("buffer_load_partial", {small, "ten.bin", 4, 4, 0});
  EXPECT_EQ(Bytes(Buffer_Get(0)), (std::vector<uint8_t>{'4', '5'}));
  const Val grow = Call("buffer_create", {1, 1, 1});
  Call("buffer_load_ext", {grow, "ten.bin", 2});
  EXPECT_EQ(Buffer_Get(1)->GetSize(), 12);
  Call("buffer_load_ext", {small, "missing.bin", 0});  // silent
  EXPECT_FALSE(ErrorOccurred());
}

TEST_F(BufferFiles, MemoryStreamLoadsAFileFromAnOffset) {
  kv::testing::WriteText(P("game/hundred.bin"), std::string(100, 'z'));
  CStream s(0);
  s.LoadFile("hundred.bin", 16);
  EXPECT_EQ(s.GetSize(), 84);
  s.LoadFile("hundred.bin", 200);  // a skip beyond the file: empty
  EXPECT_EQ(s.GetSize(), 0);
  s.LoadFile("missing.bin", 0);
  EXPECT_EQ(s.GetBuffer(), nullptr);
}

}  // namespace
}  // namespace kv::buffer_test
