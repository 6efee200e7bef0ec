#include "engine/core/name_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

TEST(NameMapTest, MurmurHashMatchesReferenceVectors) {
  struct Case {
    const char* bytes;
    size_t length;
    uint32_t seed;
    uint32_t hash;
  };
  const Case cases[] = {
      {"", 0, 0, 0},
      {"", 0, 1, 0x514E28B7u},
      {"", 0, 0xFFFFFFFFu, 0x81F16F39u},
      {"\0\0\0\0", 4, 0, 0x2362F9DEu},
      {"a", 1, 0x9747B28Cu, 0x7FA09EA6u},
      {"abc", 3, 0x9747B28Cu, 0xC84A62DDu},
      {"aaaa", 4, 0x9747B28Cu, 0x5A97808Au},
      {"Hello, world!", 13, 0x9747B28Cu, 0x24884CBAu},
      {"The quick brown fox jumps over the lazy dog", 43, 0x9747B28Cu, 0x2FA826CDu},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MurmurHash3_x86_32(c.bytes, c.length, c.seed), c.hash) << c.bytes << " / " << c.seed;
  EXPECT_EQ(String_Hash(nullptr), String_Hash(""));
}

TEST(NameMapTest, LookupsCompareTextNotJustTheHash) {
  NameMap map(4);
  const std::string key = "playerSpeed";
  map.Insert(key.c_str(), 3);
  const std::string sameText = "playerSpeed";  // another pointer, same text
  EXPECT_EQ(map.Find(sameText.c_str()), 3);
  EXPECT_EQ(map.Find("PlayerSpeed"), -1);
  EXPECT_EQ(map.Find("playerSpeed2"), -1);
  EXPECT_EQ(map.Find(nullptr), -1);
}

TEST(NameMapTest, ReinsertingANameReplacesItsValueAndKeepsTheCount) {
  NameMap map;
  map.Insert("a", 1);
  const std::string again = "a";
  map.Insert(again.c_str(), 2);
  EXPECT_EQ(map.Count(), 1);
  EXPECT_EQ(map.Find("a"), 2);
}

TEST(NameMapTest, GrowsAndKeepsEveryName) {
  NameMap map(8);
  std::vector<std::string> names;
  for (int i = 0; i < 500; ++i) names.push_back("var_" + std::to_string(i));
  for (int i = 0; i < 500; ++i) map.Insert(names[static_cast<size_t>(i)].c_str(), i);
  EXPECT_EQ(map.Count(), 500);
  EXPECT_GE(map.Capacity(), 1024);
  for (int i = 0; i < 500; ++i) EXPECT_EQ(map.Find(names[static_cast<size_t>(i)].c_str()), i);
  int visited = 0;
  while (map.GetNth(visited) != nullptr) ++visited;
  EXPECT_EQ(visited, 500);
}

}  // namespace
}  // namespace kv
