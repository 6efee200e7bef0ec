// The debugger's request reader: short fields, checked counts, texts and
// blocks, and the patching of expression programs.
#include "engine/runner/debugger/debug_request.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kv {
namespace {

// Little-endian request bytes.
class Bytes {
 public:
  Bytes& U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) b_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  Bytes& U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) b_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  // A request string: its length counts the terminating zero.
  Bytes& Text(const std::string& s) {
    U32(static_cast<uint32_t>(s.size() + 1));
    b_.insert(b_.end(), s.begin(), s.end());
    b_.push_back(0);
    return *this;
  }
  Bytes& Raw(std::vector<uint8_t> v) {
    b_.insert(b_.end(), v.begin(), v.end());
    return *this;
  }
  const std::vector<uint8_t>& get() const { return b_; }

 private:
  std::vector<uint8_t> b_;
};

uint32_t WordAt(const std::vector<uint8_t>& code, size_t at) {
  uint32_t v;
  std::memcpy(&v, code.data() + at, 4);
  return v;
}

TEST(DebugRequestReader, ScalarsPastTheEndReadAsZeroButBlocksAndTextsFail) {
  const std::vector<uint8_t> b = Bytes().U32(7).Raw({1, 2}).get();
  DebugRequestReader r(b.data(), b.size());
  EXPECT_EQ(r.U32(), 7u);
  EXPECT_EQ(r.U32(), 0u);  // two bytes are not a field: 0, and the request is still well formed
  EXPECT_EQ(r.U64(), 0u);
  EXPECT_FALSE(r.malformed());

  const std::vector<uint8_t> text = Bytes().U32(9).Raw({'a', 'b', 0}).get();
  DebugRequestReader t(text.data(), text.size());
  std::string out;
  EXPECT_FALSE(t.Text(&out));
  EXPECT_TRUE(t.malformed());
  EXPECT_EQ(t.U32(), 0u) << "nothing is read after a malformed field";

  const std::vector<uint8_t> ok = Bytes().Text("score").U32(5).get();
  DebugRequestReader u(ok.data(), ok.size());
  EXPECT_TRUE(u.Text(&out));
  EXPECT_EQ(out, "score");
  EXPECT_EQ(u.U32(), 5u);
}

TEST(DebugRequestReader, CountsMustFitTheBytesThatFollow) {
  struct Case {
    int32_t count;
    size_t entryBytes;
    size_t following;
    int32_t expected;
    bool malformed;
  } cases[] = {
      {3, 4, 12, 3, false},          // exactly enough
      {3, 4, 11, 0, true},           // one byte short
      {0, 8, 0, 0, false},           // nothing
      {-5, 8, 0, -5, false},         // negative counts stand for nothing and are kept as given
      {0x7FFFFFFF, 12, 24, 0, true}, // a huge count never allocates
  };
  for (const Case& c : cases) {
    Bytes bytes;
    bytes.U32(static_cast<uint32_t>(c.count));
    bytes.Raw(std::vector<uint8_t>(c.following, 0));
    DebugRequestReader r(bytes.get().data(), bytes.get().size());
    EXPECT_EQ(r.Count(c.entryBytes), c.expected) << c.count;
    EXPECT_EQ(r.malformed(), c.malformed) << c.count;
  }
}

int VariableIds(const char* name, int kind) {
  if (std::strcmp(name, "score") == 0) return 100003 + kind;
  return -1;
}

bool FunctionIds(const char* name, int* id) {
  if (std::strcmp(name, "game_end") != 0) return false;
  *id = 42;
  return true;
}

const DebugNameLookups kLookups{VariableIds, FunctionIds};

TEST(DebugExpression, ReferencesArePatchedIntoTheCode) {
  // Four instructions with operands: words 0..7.
  std::vector<uint8_t> code(32, 0);
  code[7] = 0xA0;  // the top bits of the variable's word stay
  const std::vector<uint8_t> b = Bytes()
                                     .U32(32)
                                     .Raw(code)
                                     .U32(2)           // variables
                                     .Text("score")
                                     .U32(1).U32(1).U32(0)  // kind 1 at offset 0
                                     .Text("nothing")
                                     .U32(1).U32(0).U32(8)
                                     .U32(1)           // functions
                                     .Text("game_end")
                                     .U32(1).U32(16)
                                     .U32(2)           // strings
                                     .Text("hello")
                                     .Text("")
                                     .U32(1).U32(28)   // one push of them, operand at 28
                                     .get();
  DebugRequestReader r(b.data(), b.size());
  DebugExpression e;
  ASSERT_TRUE(Debug_ReadExpression(r, kLookups, &e)) << r.error();
  EXPECT_EQ(WordAt(e.code, 4), 0xA0000000u | 100004u);
  EXPECT_EQ(WordAt(e.code, 12), 0x0FFFFFFFu) << "an unknown variable gets id -1";
  EXPECT_EQ(WordAt(e.code, 20), 42u);
  EXPECT_EQ(WordAt(e.code, 24), 0xC0070000u);
  EXPECT_EQ(e.strings, (std::vector<std::string>{"hello", ""}));
  EXPECT_EQ(r.remaining(), 0u);
}

TEST(DebugExpression, PatchesOutsideTheCodeAreMalformed) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const std::vector<uint8_t> code(8, 0);
  std::vector<Case> cases;
  cases.push_back({"variable word past the end", Bytes().U32(8).Raw(code).U32(1).Text("score").U32(1).U32(0).U32(4)});
  cases.push_back({"call word past the end",
                   Bytes().U32(8).Raw(code).U32(0).U32(1).Text("game_end").U32(1).U32(0xFFFFFFFCu)});
  cases.push_back({"string push before the code", Bytes().U32(8).Raw(code).U32(0).U32(0).U32(0).U32(1).U32(0)});
  cases.push_back({"string push operand past the end",
                   Bytes().U32(8).Raw(code).U32(0).U32(0).U32(0).U32(1).U32(8)});
  cases.push_back({"code longer than the packet", Bytes().U32(64).Raw(code)});
  cases.push_back({"code longer than allowed", Bytes().U32(kDebugExpressionMaxCode + 1)});
  cases.push_back({"name longer than the packet", Bytes().U32(8).Raw(code).U32(1).U32(1000).Raw({'x', 0})});
  for (Case& c : cases) {
    DebugRequestReader r(c.bytes.get().data(), c.bytes.get().size());
    DebugExpression e;
    EXPECT_FALSE(Debug_ReadExpression(r, kLookups, &e)) << c.what;
    EXPECT_TRUE(r.malformed()) << c.what;
    EXPECT_FALSE(r.error().empty()) << c.what;
  }
}

}  // namespace
}  // namespace kv
