#include "engine/core/constants.h"
#include "engine/core/core_reset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kv {
namespace {

std::vector<std::string> g_messages;
void RecordMessage(const char* text) { g_messages.emplace_back(text); }

int g_spriteIndex = -1;
int ResolveResource(const char* name) { return std::strcmp(name, "spr_player") == 0 ? g_spriteIndex : -1; }

class ConstantsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Core_Reset();
    Constant_SetMessageSink(&RecordMessage);
    g_messages.clear();
  }
  void TearDown() override { Core_Reset(); }
  static double Real(const char* name) {
    const RValue* v = Constant_Find(name);
    EXPECT_NE(v, nullptr) << name;
    if (v == nullptr) return -12345;
    EXPECT_EQ(KindOf(v), KIND_NUMBER) << name;
    return v->real;
  }
  static int IndexOf(const char* name) {
    for (int i = Constant_Count() - 1; i >= 0; --i) {
      if (std::strcmp(Constant_NameAt(i), name) == 0) return i;
    }
    return -1;
  }
};

TEST_F(ConstantsTest, RegistersTheListUnderItsConditions) {
  struct Case {
    BuiltinConstantOptions options;
    int count;
  } cases[] = {
      {{false, true}, 480},   // this game's archive: os_psp, DLL constants, no gesture families
      {{false, false}, 478},
      {{true, true}, 514},
      {{true, false}, 512},
  };
  for (const auto& c : cases) {
    Constant_FreeAll();
    EXPECT_EQ(Constant_RegisterBuiltins(c.options), c.count);
    EXPECT_EQ(Constant_Count(), c.count);
    EXPECT_EQ(Constant_Find("tf_point") != nullptr, c.options.majorVersion2);
    EXPECT_EQ(Constant_Find("ev_global_gesture_rotate_end") != nullptr, c.options.majorVersion2);
    EXPECT_EQ(Constant_Find("os_psp") != nullptr, !c.options.majorVersion2);
    EXPECT_EQ(Constant_Find("dll_stdcall") != nullptr, c.options.dllCalls);
    EXPECT_STREQ(Constant_NameAt(0), "self");
    EXPECT_STREQ(Constant_NameAt(c.count - 1), "buffer_surface_copy");
  }
  // With major version 2 the three extra event kinds follow ev_trigger.
  int trigger = IndexOf("ev_trigger");
  ASSERT_GE(trigger, 0);
  EXPECT_STREQ(Constant_NameAt(trigger + 1), "ev_cleanup");
  EXPECT_STREQ(Constant_NameAt(trigger + 2), "ev_gesture");
  EXPECT_STREQ(Constant_NameAt(trigger + 3), "ev_pre_create");
}

TEST_F(ConstantsTest, TellingValues) {
  Constant_RegisterBuiltins({true, true});
  struct Case {
    const char* name;
    double value;
  } cases[] = {
      {"pi", 3.1415927410125732}, {"local", -7}, {"noone", -4}, {"c_red", 255},
      {"c_orange", 4235519}, {"c_ltgray", 12632256}, {"c_silver", 12632256},
      {"bm_add", 1}, {"bm_zero", 1}, {"bm_src_alpha_sat", 11}, {"mb_any", -1}, {"mb_middle", 3},
      {"vk_enter", 13}, {"vk_ralt", 165}, {"gp_face1", 32769}, {"gp_axisrv", 32788},
      {"ev_clean_up", 12}, {"ev_cleanup", 12}, {"ev_pre_create", 14}, {"ev_joystick2_button8", 43},
      {"ev_global_gesture_tap", 64}, {"ev_close_button", 30}, {"ev_system_event", 75},
      {"cr_size_all", -22}, {"os_win32", 0}, {"os_windows", 0}, {"os_uwp", 18}, {"os_tvos", 20},
      {"phy_joint_angle", 8}, {"phy_joint_motor_speed", 7}, {"audio_3d", 2},
      {"ugc_match_ControllerBindings", 11}, {"buffer_u8", 1}, {"buffer_text", 13},
      {"buffer_seek_end", 2}, {"timezone_utc", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(Real(c.name), c.value) << c.name;
  EXPECT_NE(Real("pi"), 3.141592653589793);
}

TEST_F(ConstantsTest, FindIgnoresCaseButResolveDoesNot) {
  Constant_RegisterBuiltins();
  EXPECT_EQ(Real("C_RED"), 255);
  EXPECT_EQ(Real("Vk_Escape"), 27);
  EXPECT_EQ(Constant_Find("c_reddish"), nullptr);
  EXPECT_EQ(Constant_Find("c_re"), nullptr);
  EXPECT_EQ(Constant_Find(nullptr), nullptr);

  RValue out;
  MakeUndefined(&out);
  EXPECT_FALSE(Constant_Resolve("C_RED", &out));
  EXPECT_EQ(KindOf(&out), KIND_NUMBER);
  EXPECT_EQ(out.real, -1);
  EXPECT_TRUE(Constant_Resolve("c_red", &out));
  EXPECT_EQ(out.real, 255);
}

TEST_F(ConstantsTest, NewestEntryWinsAndResourcesComeFirst) {
  Constant_RegisterBuiltins();
  Constant_AddReal("c_red", 1);
  EXPECT_EQ(Real("c_red"), 1);
  Constant_AddReal("spr_player", 77);

  RValue out;
  MakeUndefined(&out);
  EXPECT_TRUE(Constant_Resolve("spr_player", &out));
  EXPECT_EQ(out.real, 77);

  Constant_SetResourceResolver(&ResolveResource);
  g_spriteIndex = 3;
  EXPECT_TRUE(Constant_Resolve("spr_player", &out));
  EXPECT_EQ(out.real, 3) << "a resource of that name comes before the constant";
  g_spriteIndex = 0;
  EXPECT_TRUE(Constant_Resolve("spr_player", &out));
  EXPECT_EQ(out.real, 0) << "index 0 is a resource";
}

TEST_F(ConstantsTest, StringConstantsHoldTheirOwnReference) {
  RValue s;
  MakeString(&s, "hello");
  Constant_Add("greeting", &s);
  EXPECT_EQ(s.str->refCount, 2);
  const RValue* found = Constant_Find("GREETING");
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(StringValueText(found), "hello");

  RValue out;
  MakeReal(&out, 5);
  ASSERT_TRUE(Constant_Resolve("greeting", &out));
  EXPECT_EQ(KindOf(&out), KIND_STRING);
  EXPECT_EQ(s.str->refCount, 3);
  ClearValue(&out);

  // Pointers handed out stay valid while the table grows.
  for (int i = 0; i < 2000; ++i) Constant_AddReal(("k" + std::to_string(i)).c_str(), i);
  EXPECT_STREQ(StringValueText(found), "hello");

  Constant_FreeAll();
  EXPECT_EQ(Constant_Count(), 0);
  EXPECT_EQ(s.str->refCount, 1);
  ClearValue(&s);
}

TEST_F(ConstantsTest, ValidNames) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"a", true}, {"_", true}, {"_x9", true}, {"CamelCase_2", true},
      {"", false}, {nullptr, false}, {"9a", false}, {"a-b", false}, {"a b", false},
      {"caf\xC3\xA9", false}, {"$x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Constant_IsValidName(c.text), c.valid) << (c.text ? c.text : "(null)");
}

TEST_F(ConstantsTest, DefineTrimsAndReportsBadNames) {
  EXPECT_TRUE(Constant_Define("  \tMY_CONST \r\n"));
  EXPECT_EQ(Real("MY_CONST"), 0);
  EXPECT_STREQ(Constant_NameAt(Constant_Count() - 1), "MY_CONST");
  EXPECT_TRUE(g_messages.empty());

  EXPECT_FALSE(Constant_Define(" 1abc "));
  EXPECT_FALSE(Constant_Define("   "));
  ASSERT_EQ(g_messages.size(), 2u);
  EXPECT_EQ(g_messages[0], "Constant name 1abc  is not valid.");
  EXPECT_EQ(g_messages[1], "Constant name   is not valid.");

  const char* names[] = {"first", "second one", "third"};
  Constant_FreeAll();
  EXPECT_FALSE(Code_Constant_Prepare(names, 3));
  EXPECT_NE(Constant_Find("first"), nullptr);
  EXPECT_EQ(Constant_Find("third"), nullptr) << "preparation stops at the first failure";
  EXPECT_TRUE(Code_Constant_Prepare(names, 1));
}

}  // namespace
}  // namespace kv
