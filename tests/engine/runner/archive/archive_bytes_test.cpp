// Range-checked reads, string references and the element budget.
#include <gtest/gtest.h>

#include <vector>

#include "engine/runner/archive/archive_bytes.h"

namespace kv {
namespace {

TEST(ArchiveBytesTest, ReadsOutsideThrowWithChunkAndOffset) {
  std::vector<uint8_t> bytes(16, 0);
  const ArchiveBytes a(bytes.data(), bytes.size());
  ArchiveChunkScope scope("SPRT");
  EXPECT_EQ(a.U32(12, "last word"), 0u);
  try {
    a.U32(13, "sprite width");
    FAIL() << "no throw";
  } catch (const ArchiveError& e) {
    EXPECT_STREQ(e.what(),
                 "Corrupt archive: chunk SPRT, offset 13: sprite width (4 bytes) lies outside the archive of 16 bytes");
  }
  EXPECT_THROW(a.Span(8, UINT64_MAX - 4, "span"), ArchiveError);
  EXPECT_THROW(a.NeedArray(4, 0xFFFFFFFFu, 0xFFFFFFFFull, "array"), ArchiveError);
}

TEST(ArchiveBytesTest, StringReferences) {
  // {u32 3; "abc"; NUL} at 4, {u32 9; "xy"...} unterminated at 12.
  std::vector<uint8_t> bytes = {0, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c', 0, 9, 0, 0, 0, 'x', 'y', 'z', 'w'};
  const ArchiveBytes a(bytes.data(), bytes.size());
  EXPECT_STREQ(a.StrAt(8, "name"), "abc");
  EXPECT_EQ(a.StrAt(0, "name"), nullptr);
  EXPECT_THROW(a.StrAt(2, "name"), ArchiveError);    // length would stand before the archive
  EXPECT_THROW(a.StrAt(16, "name"), ArchiveError);   // runs past the end
  EXPECT_THROW(a.StrAt(200, "name"), ArchiveError);  // outside
  bytes[12] = 2;                                     // "xy" then 'z' instead of NUL
  EXPECT_THROW(a.StrAt(16, "name"), ArchiveError);
  bytes[18] = 0;
  EXPECT_STREQ(a.StrAt(16, "name"), "xy");
}

TEST(ArchiveBytesTest, BudgetLimitsTheElementsOfOneWalk) {
  std::vector<uint8_t> bytes(64, 0);
  bytes[0] = 10;  // a list of 10 elements at 0
  const ArchiveBytes a(bytes.data(), bytes.size());
  {
    ArchiveBudgetScope budget(25);
    EXPECT_EQ(a.ListCount(0, "list"), 10u);
    EXPECT_EQ(a.ListCount(0, "list"), 10u);
    EXPECT_THROW(a.ListCount(0, "list"), ArchiveError);
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.ListCount(0, "list"), 10u);  // no walk: no limit
  EXPECT_EQ(Archive_BudgetFor(1000), 2000u + 65536u);
}

}  // namespace
}  // namespace kv
