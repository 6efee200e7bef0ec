#include "engine/objects/unicode_property.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(UnicodeProperty, RecordsOfKnownCodePoints) {
  const UnicodeProperty* a = UnicodeProperty_Get(0x41);
  EXPECT_EQ(a->category, 1);
  EXPECT_EQ(a->lower, 0x61);
  EXPECT_EQ(a->upper, -1);
  EXPECT_EQ(a->bidiClass, 1);
  EXPECT_EQ(UnicodeProperty_Get(0x61)->upper, 0x41);
  EXPECT_EQ(UnicodeProperty_Get(0x3000)->category, 23);
  EXPECT_EQ(UnicodeProperty_Get(0x20BE)->category, 20);
  const UnicodeProperty* ring = UnicodeProperty_Get(0xC5);
  ASSERT_NE(ring->decomposition, nullptr);
  EXPECT_EQ(ring->decomposition[0], 0x41);
  EXPECT_EQ(ring->decomposition[1], 0x30A);
  EXPECT_EQ(ring->decomposition[2], -1);
  const UnicodeProperty* fi = UnicodeProperty_Get(0xFB01);
  ASSERT_NE(fi->caseFold, nullptr);
  EXPECT_EQ(fi->caseFold[0], 0x66);
  EXPECT_EQ(fi->caseFold[1], 0x69);
  EXPECT_EQ(fi->caseFold[2], -1);
}

TEST(UnicodeProperty, OutOfRangeAndUnassignedGiveRecordZero) {
  const UnicodeProperty* zero = UnicodeProperty_Get(0x110000);
  EXPECT_EQ(UnicodeProperty_Get(-1), zero);
  EXPECT_EQ(UnicodeProperty_Get(0x0378), zero);  // unassigned
  EXPECT_EQ(zero->category, 0);
  EXPECT_EQ(zero->upper, -1);
  EXPECT_EQ(zero->decomposition, nullptr);
  EXPECT_EQ(UnicodeProperty_Get(0x41), UnicodeProperty_Get(0x41));  // kept
}

}  // namespace
}  // namespace kv
