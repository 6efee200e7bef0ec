// The dialog forms on a real X server: keys typed with xdotool reach the
// form's fields, Enter confirms, Escape cancels, Tab moves between fields,
// Ctrl+V pastes; the file picker enters folders and checks the chosen name;
// a modeless form answers through the message pump. Runs under its own Xvfb;
// skipped when Xvfb or xdotool is not installed.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialog/dialog_form.h"
#include "tests/support/xvfb_server.h"

namespace kv::dialogs {
namespace {

using testing_support::FindProgram;
using testing_support::ScopedEnv;
using testing_support::Steps;
using testing_support::TypeSteps;
using testing_support::XvfbServer;

namespace fs = std::filesystem;

// Boxes for the printable characters, so the drawing runs as with the
// engine's font.
FormFont BoxFont() {
  FormFont f;
  f.width = 95 * 8;
  f.height = 13;
  f.pixels.assign(static_cast<size_t>(f.width) * f.height, 0xFFFFFFFFu);
  for (int i = 0; i < 95; ++i) f.glyphs.push_back({i * 8, 0, 7, 13});
  return f;
}

class XvfbDialogFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfb_ = FindProgram("Xvfb");
    xdotool_ = FindProgram("xdotool");
    if (xvfb_.empty() || xdotool_.empty()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "the video subsystem is already running";
    ASSERT_TRUE(server_.Start(xvfb_, "800x600x24", &display_)) << "Xvfb did not report its display";
    display_env_.emplace("DISPLAY", display_);
    driver_env_.emplace("SDL_VIDEODRIVER", "x11");
    Forms_SetFontSource(BoxFont);
    ASSERT_TRUE(Forms_Available());
    caption_ = "kv-form-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    folder_ = fs::temp_directory_path() / ("kv_dialog_form_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "sub");
  }
  void TearDown() override {
    StopTool();
    Forms_CloseAll();
    driver_env_.reset();
    display_env_.reset();
    server_.Stop();
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  // Types into the form once it is up (xdotool finds it by its caption).
  // A form that never gets its keys would wait for ever: the run's watchdog
  // then asks the process to quit, which closes a modal form.
  void TypeIntoForm(const std::vector<std::string>& steps) {
    ASSERT_TRUE(keys_.Start(xdotool_, caption_, steps, [] {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }));
  }
  void StopTool() { keys_.Finish(); }
  void MakeFile(const fs::path& path) { std::ofstream(path) << "contents"; }

  std::string xvfb_, xdotool_, display_, caption_;
  XvfbServer server_;
  std::optional<ScopedEnv> display_env_, driver_env_;
  fs::path folder_;
  testing_support::XdotoolRun keys_;
};

TEST_F(XvfbDialogFormTest, TypedTextWithItsEditsComesBackWhenConfirmed) {
  TextFormRequest request{caption_, "Your name?", "ab"};
  TypeIntoForm(Steps({{"key", "End"}, TypeSteps("helxo"), {"key", "Left", "BackSpace"}, TypeSteps("l"),
                      {"key", "Home", "Delete", "Return"}}));
  const std::optional<FormAnswer> answer = Form_RunText(request);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->confirmed);
  EXPECT_EQ(answer->text, "bhello");
}

TEST_F(XvfbDialogFormTest, EscapeCancelsWithAnEmptyAnswer) {
  TypeIntoForm(Steps({TypeSteps("typed"), {"key", "Escape"}}));
  const std::optional<FormAnswer> answer = Form_RunText({caption_, "Prompt", "default"});
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->confirmed);
  EXPECT_EQ(answer->text, "");
}

TEST_F(XvfbDialogFormTest, PasteTakesTheClipboardUpToItsFirstLineBreak) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  SDL_SetClipboardText("pasted\nsecond line");
  TypeIntoForm(Steps({{"key", "ctrl+v", "Return"}}));
  const std::optional<FormAnswer> answer = Form_RunText({caption_, "Paste here", ""});
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->confirmed);
  EXPECT_EQ(answer->text, "pasted");
}

TEST_F(XvfbDialogFormTest, TheLoginFormTakesANameAndAHiddenPassword) {
  TypeIntoForm(Steps({TypeSteps("ada"), {"key", "Tab"}, TypeSteps("s3cret"), {"key", "Return"}}));
  LoginFormRequest request;
  request.caption = caption_;
  const std::optional<FormAnswer> answer = Form_RunLogin(request);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->confirmed);
  EXPECT_EQ(answer->text, "ada");
  EXPECT_EQ(answer->password, "s3cret");
}

TEST_F(XvfbDialogFormTest, TheFilePickerEntersATypedFolderAndReturnsTheChosenFile) {
  MakeFile(folder_ / "sub" / "level.txt");
  TypeIntoForm(Steps({TypeSteps("sub"), {"key", "Return"}, TypeSteps("level.txt"), {"key", "Return"}}));
  FileFormRequest request;
  request.caption = caption_;
  request.filter = "Levels|*.txt|All files|*.*";
  request.folder = folder_.string();
  const std::optional<FormAnswer> answer = Form_RunFile(request);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->confirmed);
  EXPECT_EQ(answer->text, (folder_ / "sub" / "level.txt").string());
}

TEST_F(XvfbDialogFormTest, TheFilePickerChoosesWithTheArrowKeys) {
  MakeFile(folder_ / "a.txt");
  MakeFile(folder_ / "b.txt");
  MakeFile(folder_ / "c.log");
  // The list: "..", "sub/", "a.txt", "b.txt" (c.log is filtered out).
  TypeIntoForm(Steps({{"key", "Tab", "Down", "Down", "Down", "Down", "Return"}}));
  FileFormRequest request;
  request.caption = caption_;
  request.filter = "Text|*.txt";
  request.folder = folder_.string();
  const std::optional<FormAnswer> answer = Form_RunFile(request);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->confirmed);
  EXPECT_EQ(answer->text, (folder_ / "b.txt").string());
}

TEST_F(XvfbDialogFormTest, OpeningAMissingFileIsRefusedAndSavingOverAFileAsksTwice) {
  MakeFile(folder_ / "save.dat");
  TypeIntoForm(Steps({TypeSteps("missing.txt"), {"key", "Return", "Escape"}}));
  FileFormRequest open;
  open.caption = caption_;
  open.folder = folder_.string();
  std::optional<FormAnswer> answer = Form_RunFile(open);
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->confirmed) << "a missing file cannot be opened; Escape closed the form";
  StopTool();

  TypeIntoForm(Steps({TypeSteps("save"), {"key", "Return", "Return"}}));
  FileFormRequest save;
  save.caption = caption_;
  save.folder = folder_.string();
  save.save = true;
  save.defaultExtension = "dat";
  answer = Form_RunFile(save);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->confirmed) << "the second OK replaces the existing file";
  EXPECT_EQ(answer->text, (folder_ / "save.dat").string());
}

// The code error form: Copy puts the text on the clipboard, Clear forgets
// it (a later Copy copies nothing), Ignore closes without aborting; Enter
// on the first button aborts.
TEST_F(XvfbDialogFormTest, TheErrorFormCopiesClearsAndAnswersAbortOrIgnore) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);  // keeps the clipboard alive between forms
  ErrorFormRequest request;
  request.caption = caption_;
  request.text = "\r\n___\r\nERROR in action number 1\r\nof Step Event0\r\n";
  // Abort, Ignore, Copy, Clear: Tab twice reaches Copy.
  TypeIntoForm(Steps({{"key", "Tab", "Tab", "space"}, {"key", "shift+Tab", "space"}}));
  std::optional<FormAnswer> answer = Form_RunError(request);
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->confirmed) << "Ignore does not abort";
  char* copied = SDL_GetClipboardText();
  EXPECT_STREQ(copied, request.text.c_str());
  SDL_free(copied);
  StopTool();

  TypeIntoForm(Steps({{"key", "Tab", "Tab", "Tab", "space", "shift+Tab", "space", "Tab", "Tab", "Tab", "Return"}}));
  answer = Form_RunError(request);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->confirmed) << "Enter on Abort aborts";
  copied = SDL_GetClipboardText();
  EXPECT_STREQ(copied, "") << "Clear forgot the text before the second Copy";
  SDL_free(copied);
  StopTool();

  request.canIgnore = false;  // no Ignore: Escape aborts
  TypeIntoForm(Steps({{"key", "Escape"}}));
  answer = Form_RunError(request);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->confirmed);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(XvfbDialogFormTest, AModelessFormAnswersThroughTheMessagePump) {
  std::optional<FormAnswer> answer;
  ASSERT_TRUE(Form_OpenText({caption_, "Score?", ""}, [&answer](const FormAnswer& a) { answer = a; }));
  EXPECT_EQ(Forms_OpenCount(), 1);
  EXPECT_EQ(Forms_OpenCaption(), caption_);
  TypeIntoForm(Steps({TypeSteps("12.5"), {"key", "Return"}}));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!answer && std::chrono::steady_clock::now() < deadline) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) Forms_DispatchEvent(e);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->confirmed);
  EXPECT_EQ(answer->text, "12.5");
  EXPECT_EQ(Forms_OpenCount(), 0);
}

}  // namespace
}  // namespace kv::dialogs
