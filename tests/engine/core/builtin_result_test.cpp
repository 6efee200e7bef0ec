#include "engine/core/builtin_result.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

namespace kv {
namespace {

// Each helper releases what the result held (here a string another value
// shares) and leaves the kind and payload its callers rely on.
TEST(BuiltinResultTest, HelpersReleaseTheOldValueAndSetTheirKind) {
  using namespace std::string_view_literals;
  struct Case {
    const char* what;
    std::function<void(RValue&)> set;
    uint32_t kind;
    double real;            // number and bool kinds
    int64_t integer;        // integer kinds
    std::string_view text;  // string kind
  };
  const Case kCases[] = {
      {"real", [](RValue& r) { Result_Real(r, 2.5); }, KIND_NUMBER, 2.5, 0, {}},
      {"flag", [](RValue& r) { Result_Flag(r, true); }, KIND_NUMBER, 1.0, 0, {}},
      {"flag off", [](RValue& r) { Result_Flag(r, false); }, KIND_NUMBER, 0.0, 0, {}},
      {"bool", [](RValue& r) { Result_Bool(r, true); }, KIND_BOOL, 1.0, 0, {}},
      {"int32", [](RValue& r) { Result_Int32(r, -7); }, KIND_INT32, 0, -7, {}},
      {"int64", [](RValue& r) { Result_Int64(r, int64_t{1} << 40); }, KIND_INT64, 0, int64_t{1} << 40, {}},
      {"text", [](RValue& r) { Result_String(r, "abc"); }, KIND_STRING, 0, 0, "abc"sv},
      {"bytes", [](RValue& r) { Result_String(r, std::string("a\0b", 3)); }, KIND_STRING, 0, 0, "a\0b"sv},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    RValue shared;
    MakeString(&shared, "held");
    RValue result;
    CopyValue(&result, &shared);
    ASSERT_EQ(shared.str->refCount, 2);
    c.set(result);
    EXPECT_EQ(shared.str->refCount, 1);
    ASSERT_EQ(KindOf(&result), c.kind);
    if (c.kind == KIND_NUMBER || c.kind == KIND_BOOL) {
      EXPECT_EQ(result.real, c.real);
    } else if (c.kind == KIND_INT32) {
      EXPECT_EQ(result.i32, c.integer);
    } else if (c.kind == KIND_INT64) {
      EXPECT_EQ(result.i64, c.integer);
    } else {
      ASSERT_EQ(static_cast<size_t>(result.str->length), c.text.size());
      EXPECT_EQ(std::string_view(result.str->text, c.text.size()), c.text);
    }
    FreeValue(&result);
    FreeValue(&shared);
  }
}

}  // namespace
}  // namespace kv
