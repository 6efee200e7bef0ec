#include <gtest/gtest.h>

#include <string>

#include "engine/core/base64.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/data/ds/ds_map.h"
#include "engine/data/files/json.h"
#include "engine/data/files/machine_id.h"
#include "engine/data/files/secure_map.h"
#include "tests/engine/data/files/files_test_support.h"

namespace kv::test {
namespace {

class SecureMapTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    MachineId_SetOverride("3d1219c7c4c5404aaa1f6d2a48adfda4");
  }

  double SampleMap() {
    const double m = CallReal("json_decode", {"{\"name\":\"Ann\",\"l\":[1,\"two\",{\"k\":3}],\"n\":2}"});
    EXPECT_GE(m, 0);
    return m;
  }
  std::string Encode(double map) { return Call("json_encode", {map}).str(); }
};

TEST_F(SecureMapTest, SavesAndLoadsOnTheSameMachine) {
  const double m = SampleMap();
  EXPECT_EQ(CallReal("ds_map_secure_save", {m, "dir/secure.dat"}), 0);
  const std::string file = SaveText("dir/secure.dat");
  ASSERT_GT(file.size(), kSecureTagLength);
  EXPECT_EQ(file.substr(0, kSecureTagLength), DsMap_SecureTag(MachineId_Get()));
  EXPECT_EQ(file.find_first_of("\r\n"), std::string::npos);

  const double a = CallReal("ds_map_secure_load", {"dir/secure.dat"});
  const double b = CallReal("ds_map_secure_load", {"dir/secure.dat"});
  ASSERT_GE(a, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(Encode(a), Encode(m));
  EXPECT_EQ(Encode(b), Encode(m));

  // A destroyed map saves as "{ }" and loads as a new empty map.
  Call("ds_map_destroy", {m});
  Call("ds_map_secure_save", {m, "gone.dat"});
  const double empty = CallReal("ds_map_secure_load", {"gone.dat"});
  ASSERT_GE(empty, 0);
  EXPECT_EQ(CallReal("ds_map_size", {empty}), 0);
  EXPECT_EQ(CallReal("ds_map_secure_load", {"missing.dat"}), -1);
  EXPECT_TRUE(NothingReported());
}

TEST_F(SecureMapTest, TagDependsOnlyOnTheMachine) {
  const std::string tag = DsMap_SecureTag(MachineId_Get());
  ASSERT_EQ(tag.size(), kSecureTagLength);
  EXPECT_EQ(tag.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(DsMap_SecureTag(MachineId_Get()), tag);
  for (const char* other : {"3d1219c7c4c5404aaa1f6d2a48adfda5", "x", "\xFF\x80\x90", kMachineIdUnsupported})
    EXPECT_NE(DsMap_SecureTag(other), tag) << other;
  EXPECT_EQ(DsMap_SecureTag(""), DsMap_SecureTag(kMachineIdUnsupported));
}

TEST_F(SecureMapTest, ForeignOrAlteredFilesLoadAsNothing) {
  const double m = SampleMap();
  Call("ds_map_secure_save", {m, "s.dat"});
  const std::string good = SaveText("s.dat");

  MachineId_SetOverride("another machine");
  EXPECT_EQ(CallReal("ds_map_secure_load", {"s.dat"}), -1);
  MachineId_SetOverride("3d1219c7c4c5404aaa1f6d2a48adfda4");
  EXPECT_GE(CallReal("ds_map_secure_load", {"s.dat"}), 0);

  const std::string tag = good.substr(0, kSecureTagLength);
  const std::string body = good.substr(kSecureTagLength);
  auto altered = [&](size_t at) {
    std::string t = good;
    t[at] = t[at] == '0' ? '1' : '0';
    return t;
  };
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"shorter than the tag", tag.substr(0, 79)},
      {"tag only", tag},
      {"first tag character", altered(0)},
      {"last tag character", altered(79)},
      {"cut by one", good.substr(0, good.size() - 1)},
      {"cut by four", good.substr(0, good.size() - 4)},
      {"cut in half", good.substr(0, kSecureTagLength + body.size() / 2)},
      {"outside the alphabet", tag + "*" + body.substr(1)},
      {"trailing line end", good + "\n"},
      {"padding inside", tag + "=" + body.substr(1)},
      {"no zero byte", tag + Base64_EncodeToString(std::string_view("{ }"))},
      {"two zero bytes", tag + Base64_EncodeToString(std::string_view("{ }\0\0", 5))},
      {"bad json", tag + Base64_EncodeToString(std::string_view("{ \"a\": \0", 8))},
      {"not an object", tag + Base64_EncodeToString(std::string_view("[1]\0", 4))},
  };
  for (const Case& c : cases) {
    PutSave("bad.dat", c.text);
    EXPECT_EQ(CallReal("ds_map_secure_load", {"bad.dat"}), -1) << c.what;
  }
  EXPECT_TRUE(NothingReported());
}

TEST_F(SecureMapTest, BufferFormsReadFromTheCursor) {
  const double m = SampleMap();
  const int32_t buffer = Buffer_Create(16, BUFFER_GROW, 1);
  ASSERT_GE(buffer, 0);
  EXPECT_EQ(CallReal("ds_map_secure_save_buffer", {m, buffer}), 0);
  Buffer* b = Buffer_Get(buffer);
  const int32_t end = b->Tell();
  b->Seek(BUFFER_SEEK_START, 0);
  const double loaded = CallReal("ds_map_secure_load_buffer", {buffer});
  ASSERT_GE(loaded, 0);
  EXPECT_EQ(Encode(loaded), Encode(m));
  EXPECT_EQ(b->Tell(), end);
  EXPECT_EQ(CallReal("ds_map_secure_load_buffer", {buffer}), -1);  // nothing after the cursor
  EXPECT_EQ(CallReal("ds_map_secure_load_buffer", {buffer + 50}), -1);
  EXPECT_THROW(Call("ds_map_secure_save_buffer", {m, buffer + 50}), ScriptError);
  Buffer_DeleteAll();
}

TEST(MachineId, ReadsTheFirstLineOrReportsNoSupport) {
  char pattern[] = "/tmp/kv_machine_id_XXXXXX";
  const int fd = ::mkstemp(pattern);
  ASSERT_GE(fd, 0);
  ::close(fd);
  struct Case {
    std::string bytes;
    const char* id;
  };
  const Case cases[] = {
      {"abc123\n", "abc123"}, {" \t abc \r\n", "abc"}, {"", kMachineIdUnsupported}, {"\n\n", kMachineIdUnsupported},
      {std::string("ab\0cd", 5), "ab"},
  };
  for (const Case& c : cases) {
    kv::testing::WriteText(pattern, c.bytes);
    EXPECT_EQ(MachineId_ReadFrom(pattern), c.id);
  }
  ::unlink(pattern);
  EXPECT_EQ(MachineId_ReadFrom("/nonexistent/machine-id"), kMachineIdUnsupported);
  EXPECT_FALSE(MachineId_Get().empty());
}

}  // namespace
}  // namespace kv::test
