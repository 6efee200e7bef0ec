// The dialog built-ins on a real X server with the system presenter: keys
// typed with xdotool answer get_string_async, get_login_async and
// get_string through the runner's forms, whose caption is the game's
// caption; the file picker's choice becomes readable; questions print their
// "Finished dialog" lines; a dismissed message answers OK. Runs under its own Xvfb;
// skipped when Xvfb or xdotool is not installed.
#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/base/save_area.h"
#include "engine/services/async/dialog_builtins.h"
#include "platform/dialog/dialog_form.h"
#include "platform/window/main_window.h"
#include "tests/engine/services/async_test_support.h"
#include "tests/support/xvfb_server.h"

namespace kv::test {
namespace {

using testing_support::FindProgram;
using testing_support::ScopedEnv;
using testing_support::Steps;
using testing_support::TypeSteps;
using testing_support::XvfbServer;

namespace fs = std::filesystem;

// A key that closed a window on its press may stay down for the X server
// (xdotool's release has no window left to go to), which then drops the
// next press of that key: a test closes consecutive forms with different
// keys.
class XvfbDialogTest : public AsyncTest {
 protected:
  void SetUp() override {
    xvfb_ = FindProgram("Xvfb");
    xdotool_ = FindProgram("xdotool");
    if (xvfb_.empty() || xdotool_.empty()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "the video subsystem is already running";
    AsyncTest::SetUp();
    started_ = true;
    ASSERT_TRUE(server_.Start(xvfb_, "800x600x24", &display_)) << "Xvfb did not report its display";
    display_env_.emplace("DISPLAY", display_);
    driver_env_.emplace("SDL_VIDEODRIVER", "x11");
    // The game's display name, as the runner hands it to the dialogs.
    caption_ = "Korvane Test " + std::to_string(::getpid());
    GetDialogSettings().caption = caption_;
    window::WindowCreateParams params;
    params.width = 320;
    params.height = 240;
    params.caption = "kv-main";
    params.openGL = false;
    ASSERT_NE(window::MainWindowRegistration(params), nullptr) << SDL_GetError();
    window::Window_Show();
    window::Window_ProcessMessages();
  }
  void TearDown() override {
    if (!started_) return;
    keys_.Finish();
    window::DestroyMainWindow();
    driver_env_.reset();
    display_env_.reset();
    server_.Stop();
    AsyncTest::TearDown();
  }

  // Types into the window titled `title` once it shows; a run that never
  // reaches it asks the process to quit after a while (a modal form then
  // answers cancelled).
  void TypeInto(const std::string& title, const std::vector<std::string>& steps) {
    ASSERT_TRUE(keys_.Start(xdotool_, title, steps, [] {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }));
  }
  // Pumps the window messages (as the frame loop does) until the dialog
  // event of `id` has come.
  RecordedEvent AnswerOf(double id) {
    std::optional<RecordedEvent> found;
    PumpUntil(
        [&] {
          window::Window_ProcessMessages();
          for (const RecordedEvent& e : events) {
            if (e.event == kAsyncDialog && e.Real("id") == id) found = e;
          }
          return found.has_value();
        },
        40.0);
    EXPECT_TRUE(found) << "no dialog event for " << id;
    return found.value_or(RecordedEvent{});
  }

  std::string xvfb_, xdotool_, display_, caption_;
  XvfbServer server_;
  std::optional<ScopedEnv> display_env_, driver_env_;
  testing_support::XdotoolRun keys_;
  bool started_ = false;
};

TEST_F(XvfbDialogTest, GetStringAsyncAnsweredByTypedKeysGivesTheTextValueAndStatus) {
  const double id = CallReal("get_string_async", {Val("Your score?"), Val("")});
  EXPECT_EQ(dialogs::Forms_OpenCaption(), caption_) << "the form's title is the game's caption";
  TypeInto(caption_, Steps({TypeSteps("12.5"), {"key", "Return"}}));
  const RecordedEvent e = AnswerOf(id);
  EXPECT_EQ(e.Text("result"), "12.5");
  EXPECT_EQ(e.Real("value"), 12.5);
  EXPECT_EQ(e.Real("status"), 1);
  EXPECT_EQ(dialogs::Forms_OpenCount(), 0);

  const double cancelled = CallReal("get_integer_async", {Val("How many?"), Val(3)});
  TypeInto(caption_, Steps({TypeSteps("7"), {"key", "Escape"}}));
  const RecordedEvent c = AnswerOf(cancelled);
  EXPECT_EQ(c.Text("result"), "");
  EXPECT_EQ(c.Real("value"), 0);
  EXPECT_EQ(c.Real("status"), 0);
}

TEST_F(XvfbDialogTest, QueuedDialogsOpenOneAfterTheOther) {
  const double first = CallReal("get_string_async", {Val("First?"), Val("")});
  const double second = CallReal("get_string_async", {Val("Second?"), Val("pre")});
  EXPECT_EQ(dialogs::Forms_OpenCount(), 1) << "one form at a time";
  TypeInto(caption_, Steps({TypeSteps("one"), {"key", "Return"}}));
  EXPECT_EQ(AnswerOf(first).Text("result"), "one");
  keys_.Finish();
  EXPECT_EQ(dialogs::Forms_OpenCount(), 1) << "the second opened after the first's event";
  TypeInto(caption_, Steps({{"key", "End"}, TypeSteps("fix"), {"key", "KP_Enter"}}));
  EXPECT_EQ(AnswerOf(second).Text("result"), "prefix");
}

TEST_F(XvfbDialogTest, TheLoginFormGivesTheUserNameAndPassword) {
  const double id = CallReal("get_login_async", {Val("ada"), Val("")});
  TypeInto("Login", Steps({{"key", "Tab"}, TypeSteps("pw#1"), {"key", "Return"}}));
  const RecordedEvent e = AnswerOf(id);
  EXPECT_EQ(e.Text("username"), "ada");
  EXPECT_EQ(e.Text("password"), "pw#1");
  EXPECT_EQ(e.Real("status"), 4);
}

TEST_F(XvfbDialogTest, ModalGetStringReturnsTheTypedText) {
  TypeInto(caption_, Steps({TypeSteps("Bea"), {"key", "Return"}}));
  EXPECT_EQ(Call("get_string", {Val("Name?"), Val("")}).str(), "Bea");
}

TEST_F(XvfbDialogTest, TheChosenFileBecomesReadable) {
  const fs::path folder = fs::temp_directory_path() / ("kv_xvfb_dialog_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "level.txt") << "level";
  const std::string path = (folder / "level.txt").string();
  EXPECT_EQ(LoadSave_MapReadPath(path.c_str()), "") << "outside the program and save folders";

  const std::string title = "Pick a level " + std::to_string(::getpid());
  TypeInto(title, Steps({TypeSteps("level.txt"), {"key", "Return"}}));
  const Val chosen = Call("get_open_filename_ext", {Val("Levels|*.txt"), Val(""), Val(folder.string().c_str()), Val(title.c_str())});
  EXPECT_EQ(chosen.str(), path);
  EXPECT_EQ(LoadSave_MapReadPath(path.c_str()), path) << "the chosen file joined the allowed read paths";
  fs::remove_all(folder);
}

TEST_F(XvfbDialogTest, QuestionsPrintTheirFinishedLineAndMessagesAnswerOk) {
  TypeInto(caption_, {"key", "Return"});
  EXPECT_EQ(CallReal("show_question", {Val("Sure?")}), 1);
  EXPECT_EQ(TakeOutput(), "Finished dialog - IDOK\n");
  keys_.Finish();

  const double no = CallReal("show_question_async", {Val("Again?")});
  TypeInto(caption_, {"key", "Tab", "space"});  // Tab moves to "No", space presses it
  const RecordedEvent e = AnswerOf(no);
  EXPECT_EQ(e.Real("status"), 0);
  EXPECT_EQ(e.Text("result"), "");
  EXPECT_EQ(TakeOutput(), "Finished dialog - IDCANCEL\n");
  keys_.Finish();

  const double message = CallReal("show_message_async", {Val("Saved.")});
  TypeInto(caption_, {"key", "Escape"});
  EXPECT_EQ(AnswerOf(message).Real("status"), 1);
}

}  // namespace
}  // namespace kv::test
