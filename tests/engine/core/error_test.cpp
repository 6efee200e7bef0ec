#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/console.h"
#include "engine/core/core_reset.h"
#include "engine/core/error.h"
#include "engine/core/error_report.h"

namespace kv {
namespace {

class ErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Core_Reset();
    SetFatalErrorHook(&ThrowScriptErrorHook);
    GetConsoleSettings().headless = true;  // keep the debug console off stdout
  }
  void TearDown() override { Core_Reset(); }
};

// Three nested compiled functions, each with its own current line.
void Inner(int value) {
  ScopedScriptFrame frame("qvs_Script_inner");
  frame.SetLine(30);
  RaiseRuntimeError("bad value %d", value);
}
void Middle(int value) {
  ScopedScriptFrame frame("qvs_Script_middle");
  frame.SetLine(20);
  Inner(value);
}
void Outer(int value) {
  ScopedScriptFrame frame("qvs_Object_obj_player_Step_0");
  frame.SetLine(10);
  Middle(value);
}

TEST_F(ErrorTest, HookGetsMessageAndCallStackInnermostFirst) {
  try {
    Outer(7);
    FAIL() << "no error raised";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.message(), "bad value 7");
    EXPECT_EQ(e.callStack(),
              "called from - qvs_Script_inner (line 30)\n"
              "called from - qvs_Script_middle (line 20)\n"
              "called from - qvs_Object_obj_player_Step_0 (line 10)\n");
  }
  // Every frame was popped while the exception unwound.
  EXPECT_EQ(ScriptFrameHead(), nullptr);
  EXPECT_TRUE(ErrorPendingFlag());
}

TEST_F(ErrorTest, UnknownLinePrintsNameOnly) {
  ScopedScriptFrame frame("qvs_Script_a");
  frame.SetLine(-1);
  EXPECT_EQ(FormatCallStack(), "called from - qvs_Script_a\n");
}

int g_hookCalls = 0;
void CountingHook(const std::string&, const std::string&) { ++g_hookCalls; }

TEST_F(ErrorTest, CaughtErrorReturnsAndSetsPendingFlag) {
  g_hookCalls = 0;
  SetFatalErrorHook(&CountingHook);
  ErrorCatchFlag() = true;
  Outer(1);  // returns
  EXPECT_TRUE(ErrorPendingFlag());
  EXPECT_EQ(g_hookCalls, 0);
  EXPECT_FALSE(ErrorOccurred());
  EXPECT_EQ(ScriptFrameHead(), nullptr);
}

TEST_F(ErrorTest, LongMessageIsCutToWholeCharacters) {
  struct Case {
    std::string text;
    size_t expectLength;
  } cases[] = {
      {std::string(2000, 'x'), 1023},
      {std::string(1022, 'a') + "\xC3\xA9", 1022},          // 2-byte character cut in half
      {std::string(1021, 'a') + "\xE2\x82\xAC", 1021},      // 3-byte character cut
      {std::string(1021, 'a') + "\xC3\xA9", 1023},          // fits exactly
  };
  for (const Case& c : cases) {
    try {
      RaiseRuntimeError("%s", c.text.c_str());
      FAIL();
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.message().size(), c.expectLength);
      EXPECT_EQ(e.message(), c.text.substr(0, c.expectLength));
    }
  }
}

TEST_F(ErrorTest, GameChangeRunEndsTheGameInsteadOfTheProcess) {
  SetFatalErrorHook(nullptr);
  StartedByGameChange() = true;
  testing::internal::CaptureStderr();
  Outer(3);  // returns
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(LastRequestedRoomCode(), -100);
  EXPECT_TRUE(ErrorAbortUnderWay());
  EXPECT_NE(err.find("FATAL ERROR in"), std::string::npos);
  EXPECT_NE(err.find("bad value 3"), std::string::npos);
  // A second error while aborting shows nothing more.
  testing::internal::CaptureStderr();
  RaiseRuntimeError("second");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ErrorTest, VmErrorWhileCaughtLeavesTheCode) {
  ErrorCatchFlag() = true;
  int left = 0;
  VMErrorFrame frame{[](void* ctx) { ++*static_cast<int*>(ctx); }, &left};
  VM_Error(&frame, "DoAdd :%d: illegal array use", 1);
  EXPECT_EQ(left, 1);
  EXPECT_TRUE(ErrorPendingFlag());
}

// The report layout of the error form, by kind of running code.
const char* g_siteKind = "";
bool TestSite(ErrorSite& site) {
  if (std::strcmp(g_siteKind, "object") == 0) {
    site.codeName = "qvs_Object_obj_player_Step_2";
    site.line = 5;
    site.sourceLine = "x = y;";
    site.actionIndex = 0;
    site.eventName = "Step Event0";
    site.objectName = "obj_player";
  } else if (std::strcmp(g_siteKind, "timeline") == 0) {
    site.codeName = "qvs_Timeline_tl_intro";
    site.line = -1;
    site.actionIndex = 3;
    site.timelineName = "tl_intro";
    site.timeStep = 60;
  } else if (std::strcmp(g_siteKind, "shader") == 0) {
    site.shaderName = "sh_blur";
    site.fragmentShader = true;
    site.codeName = "qvs_Script_x";
    site.line = 1;
    site.sourceLine = "";
  } else {
    return false;
  }
  return true;
}

TEST_F(ErrorTest, ReportLayout) {
  GetErrorFormHooks().site = &TestSite;
  const std::string hashes(92, '#');
  const std::string dashes(92, '-');
  struct Case {
    const char* kind;
    bool fatal;
    std::string expected;
  } cases[] = {
      {"object", true,
       hashes + "\nFATAL ERROR in\naction number 2\nof Step Event0\nfor object obj_player:\n\n\nboom at "
                "qvs_Object_obj_player_Step_2 (line 5) - x = y;\n" +
           hashes + "\n" + dashes + "\n"},
      {"timeline", false,
       hashes + "\nERROR in\naction number 4\nat time step60\nof time line tl_intro:\n\n\nboom\nat "
                "qvs_Timeline_tl_intro\n" +
           hashes + "\n" + dashes + "\n"},
      {"shader", true,
       hashes + "\nFATAL ERROR in Fragment Shader compilation\n\nShaderName: sh_blur\n\n\nboom\n at qvs_Script_x "
                "(line 1) - \n" +
           hashes + "\n" + dashes + "\n"},
  };
  for (const Case& c : cases) {
    g_siteKind = c.kind;
    EXPECT_EQ(BuildErrorReport("boom", c.fatal), c.expected) << c.kind;
  }
}

TEST_F(ErrorTest, ShaderErrorsAreFatalInTheShaderFormOnlyWhileShown) {
  ShowShaderError("sh_glow", false, "bad text");
  EXPECT_TRUE(ErrorAbortUnderWay());
  EXPECT_NE(LastErrorText().find("\nFATAL ERROR in Vertex Shader compilation\n\nShaderName: sh_glow\n\n\nbad text\n"),
            std::string::npos)
      << LastErrorText();
  ResetErrorState();
  ShowShaderError("sh_glow", true, "worse");
  EXPECT_NE(LastErrorText().find("FATAL ERROR in Fragment Shader compilation\n\nShaderName: sh_glow"), std::string::npos);
  ResetErrorState();
  ShowError("plain", true);  // the next error is in the usual form again
  EXPECT_EQ(LastErrorText().find("Shader"), std::string::npos);
  EXPECT_NE(LastErrorText().find("FATAL ERROR in\naction number"), std::string::npos);
}

TEST_F(ErrorTest, ReportWithoutSiteUsesInnermostFrame) {
  ScopedScriptFrame frame("qvs_Script_scr_controls_print");
  frame.SetLine(12);
  const std::string report = BuildErrorReport("oops", true);
  EXPECT_NE(report.find("oops at qvs_Script_scr_controls_print (line 12) - \n"), std::string::npos);
  EXPECT_NE(report.find(std::string(92, '-') + "\ncalled from - qvs_Script_scr_controls_print (line 12)\n"),
            std::string::npos);
}

TEST_F(ErrorTest, FormLayoutFoldsLineEndsAndExpandsTabs) {
  EXPECT_EQ(LayoutErrorFormText("a\r\nb\n\rc\nd\te\r\r"),
            "\r\n" + std::string(43, '_') + "\r\na\r\nb\r\nc\r\nd       e\r\n\r\n");
}

TEST_F(ErrorTest, NonFatalErrorContinuesUnlessEveryErrorAborts) {
  int quits = 0;
  static int* quitCounter = nullptr;
  quitCounter = &quits;
  GetErrorFormHooks().postQuit = [] { ++*quitCounter; };

  testing::internal::CaptureStderr();
  ShowError("Trying to set the room speed to a value <= 0.", false);
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(ErrorOccurred());
  EXPECT_FALSE(ErrorAbortUnderWay());
  EXPECT_EQ(LastRequestedRoomCode(), -1);
  EXPECT_EQ(LastErrorText().rfind(std::string(92, '#') + "\nERROR in", 0), 0u);
  EXPECT_EQ(quits, 0);

  GetErrorFormSettings().everyErrorAborts = true;
  testing::internal::CaptureStderr();
  ShowError("again", false);
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(ErrorAbortUnderWay());
  EXPECT_EQ(LastRequestedRoomCode(), -400);
  EXPECT_EQ(quits, 1);
}

using ErrorDeathTest = ErrorTest;

TEST_F(ErrorDeathTest, WithoutHookTheReportGoesToStderrAndTheProcessExits) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SetFatalErrorHook(nullptr);
  EXPECT_EXIT(Outer(42), ::testing::ExitedWithCode(1),
              "FATAL ERROR in\naction number 1\nof <unknown>\nfor object <unknown>:\n\n\nbad value 42 at "
              "qvs_Script_inner \\(line 30\\) - \n#+\n-+\n"
              "called from - qvs_Script_inner \\(line 30\\)\n"
              "called from - qvs_Script_middle \\(line 20\\)\n"
              "called from - qvs_Object_obj_player_Step_0 \\(line 10\\)\n");
}

TEST_F(ErrorDeathTest, VmErrorExitsWithMinusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SetFatalErrorHook(nullptr);
  EXPECT_EXIT(VM_Error(nullptr, "DoAdd :1: illegal array use"), ::testing::ExitedWithCode(255),
              "DoAdd :1: illegal array use");
}

}  // namespace
}  // namespace kv
