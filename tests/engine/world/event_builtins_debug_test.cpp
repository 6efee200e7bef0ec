// Debug output, debug switches, the game speed and the window hooks of the
// Misc family.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/error_report.h"
#include "engine/world/debug_builtins.h"
#include "engine/world/event_builtins.h"
#include "engine/world/game_builtins.h"
#include "world_fixture.h"
#include "tests/support/builtin_call.h"

namespace kv {
namespace {

std::vector<std::string>& Pieces() {
  static std::vector<std::string> pieces;
  return pieces;
}

// Arguments of mixed kinds, owned by the test.
struct Args {
  Args() = default;
  Args(const Args&) = delete;
  Args& operator=(const Args&) = delete;
  std::vector<RValue> values;
  Args& Num(double d) {
    values.emplace_back();
    MakeReal(&values.back(), d);
    return *this;
  }
  Args& Str(const char* s) {
    values.emplace_back();
    MakeString(&values.back(), s);
    return *this;
  }
  ~Args() {
    for (RValue& v : values) FreeValue(&v);
  }
};

RValue Call(const char* name, Args& args) { return test_support::CallBuiltinNamed(name, args.values); }

RValue Call(const char* name) {
  Args none;
  return Call(name, none);
}

double g_fps = 0;
std::string g_clipboard;

class MiscBuiltinsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Function_Misc_Register();
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debuggerSink = [](const char* text) { Pieces().emplace_back(text); };
    Pieces().clear();
    g_fps = 0;
    g_clipboard.clear();
    ControlServices& c = World_ControlServices();
    c.getFramesPerSecond = [] { return g_fps; };
    c.setFramesPerSecond = [](double fps) { g_fps = fps; };
    c.clipboardHasText = [] { return !g_clipboard.empty(); };
    c.clipboardSetText = [](const char* text) { g_clipboard = text; };
    c.clipboardGetText = [] { return g_clipboard; };
  }
};

TEST_F(MiscBuiltinsTest, RegistersTheFamilyInOrder) {
  const char* names[] = {"event_inherited", "event_perform", "event_user", "event_perform_object", "window_handle",
                         "window_device", "show_debug_message", "show_debug_overlay", "debug_event",
                         "debug_get_callstack", "set_program_priority", "set_application_title", "alarm_set",
                         "alarm_get", "variable_global_exists", "variable_global_get", "variable_global_set",
                         "variable_instance_exists", "variable_instance_get", "variable_instance_set",
                         "variable_instance_get_names", "clipboard_has_text", "clipboard_set_text",
                         "clipboard_get_text",
                         // The date group, in its own module's order.
                         "date_current_datetime", "date_current_date", "date_current_time", "date_create_datetime",
                         "date_create_date", "date_create_time", "date_valid_datetime", "date_valid_date",
                         "date_valid_time", "date_inc_year", "date_inc_month", "date_inc_week", "date_inc_day",
                         "date_inc_hour", "date_inc_minute", "date_inc_second", "date_get_year", "date_get_month",
                         "date_get_week", "date_get_day", "date_get_hour", "date_get_minute", "date_get_second",
                         "date_get_weekday", "date_get_day_of_year", "date_get_hour_of_year",
                         "date_get_minute_of_year", "date_get_second_of_year", "date_year_span", "date_month_span",
                         "date_week_span", "date_day_span", "date_hour_span", "date_minute_span", "date_second_span",
                         "date_compare_datetime", "date_compare_date", "date_compare_time", "date_date_of",
                         "date_time_of", "date_datetime_string", "date_date_string", "date_time_string",
                         "date_days_in_month", "date_days_in_year", "date_leap_year", "date_is_today",
                         "date_set_timezone", "date_get_timezone", "game_set_speed", "game_get_speed"};
  ASSERT_EQ(Builtin_Count(), static_cast<int>(std::size(names)));
  for (int i = 0; i < Builtin_Count(); ++i) {
    EXPECT_STREQ(Builtin_Entry(i)->name, names[i]);
    EXPECT_EQ(Builtin_Entry(i)->flag, std::string(names[i]).rfind("game_", 0) == 0 ? 1 : 0) << names[i];
  }
  EXPECT_EQ(Builtin_Entry(Builtin_FindIndex("variable_instance_set"))->argc, 3);
}

TEST_F(MiscBuiltinsTest, DebugMessagesArePrintedInPieces) {
  struct Case {
    size_t length;
    std::vector<size_t> pieces;  // lengths of the console writes, the last with its newline
  } cases[] = {{0, {1}}, {1024, {1025}}, {1025, {1023, 3}}, {2047, {1023, 1025}}, {2048, {1023, 1026}}};
  for (const Case& c : cases) {
    Pieces().clear();
    const std::string text(c.length, 'x');
    Call("show_debug_message", Args().Str(text.c_str()));
    std::vector<size_t> lengths;
    std::string joined;
    for (const std::string& p : Pieces()) {
      lengths.push_back(p.size());
      joined += p;
    }
    EXPECT_EQ(lengths, c.pieces) << c.length;
    EXPECT_EQ(joined, text + "\n");
  }
  Pieces().clear();
  Call("show_debug_message", Args().Num(42));
  Call("show_debug_message", Args().Num(2.5));
  Call("show_debug_message");
  EXPECT_EQ(Pieces(), (std::vector<std::string>{"42\n", "2.50\n", "undefined\n"}));
}

TEST_F(MiscBuiltinsTest, DebuggerTagsOnlyWhenTheArchiveWantsThem) {
  static std::vector<std::string> tags;
  static bool wanted;
  wanted = false;
  tags.clear();
  World_ControlServices().addDebuggerTag = [](int kind, const char* text) {
    tags.push_back(std::to_string(kind) + ":" + text);
  };
  World_ControlServices().debuggerTagsWanted = [] { return wanted; };
  ShowDebugMessage(nullptr);
  wanted = true;
  Call("show_debug_message", Args().Str("hello"));
  Call("debug_event", Args().Str("SaveGif"));
  EXPECT_EQ(tags, (std::vector<std::string>{"1:hello", "1:SaveGif"}));
}

TEST_F(MiscBuiltinsTest, DebugEventSwitches) {
  const DebugEventSwitches& s = Debug_EventSwitches();
  Call("debug_event", Args().Str("VMTraceOn"));
  Call("debug_event", Args().Str("VMBadRefsIgnore please"));
  Call("debug_event", Args().Str("MultithreadGCOn"));
  EXPECT_TRUE(s.bytecodeTrace);
  EXPECT_TRUE(s.badRefsIgnore);
  EXPECT_TRUE(s.multithreadedGC);
  Call("debug_event", Args().Str("VMTraceOff"));
  Call("debug_event", Args().Str("VMBadRefsCrash"));
  Call("debug_event", Args().Str("MultithreadGCOff"));
  EXPECT_FALSE(s.bytecodeTrace);
  EXPECT_FALSE(s.badRefsIgnore);
  EXPECT_FALSE(s.multithreadedGC);
  Pieces().clear();
  Call("debug_event", Args().Str("DumpMeSomething"));  // six characters match "DumpMemory"
  Call("debug_event", Args().Str("Dump"));
  ASSERT_EQ(Pieces().size(), 1u);
  EXPECT_EQ(Pieces()[0].rfind("Total memory used = ", 0), 0u);

  Call("show_debug_overlay", Args().Num(1));
  EXPECT_EQ(Debug_DisplayFlags(), kDebugOverlayFlag);
  Call("show_debug_overlay", Args().Num(0));
  EXPECT_EQ(Debug_DisplayFlags(), 0u);
}

TEST_F(MiscBuiltinsTest, CallStackTextsInnermostFirst) {
  RValue empty = Call("debug_get_callstack");
  EXPECT_EQ(KindOf(&empty), KIND_ARRAY);
  EXPECT_EQ(ArrayRowLength(&empty, 0), -1);
  FreeValue(&empty);
  ScopedScriptFrame outer("gml_Script_outer");
  outer.SetLine(12);
  ScopedScriptFrame inner("gml_Script_inner");
  inner.SetLine(3);
  RValue stack = Call("debug_get_callstack");
  ASSERT_EQ(ArrayRowLength(&stack, 0), 2);
  EXPECT_STREQ(StringValueText(ArrayElementIfPresent(&stack, 0)), "gml_Script_inner:3");
  EXPECT_STREQ(StringValueText(ArrayElementIfPresent(&stack, 1)), "gml_Script_outer:12");
  FreeValue(&stack);
}

TEST_F(MiscBuiltinsTest, GameSpeedInFramesOrMicroseconds) {
  Call("game_set_speed", Args().Num(50).Num(0));
  EXPECT_EQ(g_fps, 50);
  EXPECT_EQ(Call("game_get_speed", Args().Num(0)).real, 50);
  EXPECT_EQ(Call("game_get_speed", Args().Num(1)).real, 20000);
  Call("game_set_speed", Args().Num(40000).Num(1));
  EXPECT_EQ(g_fps, 25);
  Call("game_set_speed", Args().Num(30).Num(7));  // unknown kind: nothing
  EXPECT_EQ(g_fps, 25);
  Call("game_set_speed", Args().Num(-1).Num(0));
  EXPECT_EQ(LastErrorText(), "game_set_speed() - game time can't run backwards");
  EXPECT_EQ(g_fps, 25);
  Call("game_set_speed", Args().Num(0).Num(1));  // no division by zero: no pacing
  EXPECT_EQ(g_fps, 0);
  EXPECT_EQ(Call("game_get_speed", Args().Num(1)).real, 0);
  EXPECT_EQ(Call("game_get_speed", Args().Num(0)).real, 0);
}

TEST_F(MiscBuiltinsTest, WindowAndClipboardThroughTheBackEnd) {
  RValue handle = Call("window_handle");
  EXPECT_EQ(KindOf(&handle), KIND_PTR);
  EXPECT_EQ(handle.ptr, nullptr);
  RValue has = Call("clipboard_has_text");
  EXPECT_EQ(KindOf(&has), KIND_BOOL);
  EXPECT_EQ(has.real, 0);
  RValue set = Call("clipboard_set_text", Args().Str("copied"));
  EXPECT_EQ(KindOf(&set), KIND_NUMBER);
  EXPECT_EQ(set.real, 0);
  EXPECT_EQ(Call("clipboard_has_text").real, 1);
  RValue text = Call("clipboard_get_text");
  EXPECT_STREQ(StringValueText(&text), "copied");
  FreeValue(&text);
  World_ControlServices() = ControlServices{};
  RValue none = Call("clipboard_get_text");
  EXPECT_STREQ(StringValueText(&none), "");
  FreeValue(&none);
  Call("set_application_title", Args().Str("title"));  // no window: nothing
  Call("set_program_priority", Args().Num(2));
}

}  // namespace
}  // namespace kv
