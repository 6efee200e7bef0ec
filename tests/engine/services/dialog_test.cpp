// Dialogs: the queue shows one at a time, result maps by kind, modal forms,
// the system presenter without a window, and the display built-ins that only
// print a line.
#include "engine/base/input/io_state.h"
#include "engine/services/async/dialog_builtins.h"
#include "tests/engine/services/async_test_support.h"
#include "tests/support/builtin_call.h"

namespace kv::test {
namespace {

// Records what it is asked to show; answers of modal dialogs are preset.
class RecordingPresenter : public DialogPresenter {
 public:
  bool Open(const DialogView& view) override {
    opened.push_back(view);
    return canOpen;
  }
  bool InputQuery(const std::string& caption, const std::string& message, const std::string& defaultText,
                  std::string* answer) override {
    modal.push_back(message + "|" + defaultText);
    if (!inputAnswer) return false;
    *answer = *inputAnswer;
    return true;
  }
  bool Question(const std::string&, const std::string& message) override {
    modal.push_back(message);
    return yes;
  }
  void Message(const std::string&, const std::string& message) override { modal.push_back(message); }

  std::vector<DialogView> opened;
  std::vector<std::string> modal;
  bool canOpen = true;
  bool yes = false;
  std::optional<std::string> inputAnswer;
};

class DialogTest : public AsyncTest {
 protected:
  void SetUp() override {
    AsyncTest::SetUp();
    Dialog_SetPresenter(&presenter);
  }

  RecordedEvent DialogEvent(double id) {
    std::optional<RecordedEvent> e = WaitForEvent(kAsyncDialog, id, 1.0);
    EXPECT_TRUE(e) << "no dialog event for " << id;
    return e.value_or(RecordedEvent{});
  }

  RecordingPresenter presenter;
};

TEST_F(DialogTest, QueuedMessagesShowOneAtATimeOldestFirst) {
  IO_SetLastKey(65);
  const double a = CallReal("show_message_async", {Val("first")});
  const double b = CallReal("show_message_async", {Val("second")});
  const double c = CallReal("show_message_async", {Val("third")});
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(c, a + 2);
  EXPECT_EQ(IO_GetLastKey(), 0);  // the key that opened the dialog does not reach the game
  ASSERT_EQ(presenter.opened.size(), 1u);
  EXPECT_EQ(presenter.opened[0].message, "first");
  EXPECT_EQ(presenter.opened[0].caption, "Korvane");

  AsyncRequests_Process();  // nothing answered: nothing else opens
  EXPECT_EQ(presenter.opened.size(), 1u);
  EXPECT_TRUE(events.empty());

  for (double id : {a, b, c}) {
    ASSERT_EQ(presenter.opened.back().id, id);
    EXPECT_TRUE(Dialog_Complete(static_cast<int32_t>(id), 1, "OK"));
    const RecordedEvent e = DialogEvent(id);
    EXPECT_EQ(e.Real("status"), 1);
    EXPECT_FALSE(e.Has("result"));
  }
  EXPECT_EQ(presenter.opened.size(), 3u);
  EXPECT_EQ(DialogQueue_Size(), 0);
  EXPECT_EQ(DialogQueue_OpenId(), -1);
}

TEST_F(DialogTest, InputAndQuestionAnswersBecomeResultValueAndStatus) {
  struct Case {
    const char* builtin;
    int status;
    const char* answer;
    double value;
  } cases[] = {
      {"get_string_async", 1, "12.5", 12.5},
      {"get_string_async", 0, "", 0},
      {"get_integer_async", 1, "12abc", 12},
      {"show_question_async", 1, "1", 1},
      {"show_question_async", 0, "", 0},
  };
  for (const Case& c : cases) {
    const bool question = std::string(c.builtin) == "show_question_async";
    const double id = question ? CallReal(c.builtin, {Val("Sure?")}) : CallReal(c.builtin, {Val("Age?"), Val(2.5)});
    if (!question) {
      EXPECT_EQ(presenter.opened.back().defaultText, "2.50");
    }
    Dialog_Complete(static_cast<int32_t>(id), c.status, c.answer);
    const RecordedEvent e = DialogEvent(id);
    EXPECT_EQ(e.Text("result"), c.answer) << c.builtin;
    EXPECT_EQ(e.Real("value"), c.value) << c.builtin;
    EXPECT_EQ(e.Real("status"), c.status) << c.builtin;
  }
}

TEST_F(DialogTest, LoginStatusIsTheUserNameLengthPlusOne) {
  const double id = CallReal("get_login_async", {Val("bob"), Val("pw")});
  EXPECT_EQ(presenter.opened.back().kind, DialogKind::Login);
  EXPECT_EQ(presenter.opened.back().userName, "bob");
  EXPECT_EQ(presenter.opened.back().password, "pw");
  Dialog_CompleteLogin(static_cast<int32_t>(id), true, "ann", "x#y");
  RecordedEvent e = DialogEvent(id);
  EXPECT_EQ(e.Text("username"), "ann");
  EXPECT_EQ(e.Text("password"), "x#y");
  EXPECT_EQ(e.Real("status"), 4);

  const double empty = CallReal("get_login_async", {Val(""), Val("")});
  Dialog_CompleteLogin(static_cast<int32_t>(empty), true, "", "secret");
  e = DialogEvent(empty);
  EXPECT_EQ(e.Text("username"), "");
  EXPECT_EQ(e.Text("password"), "secret");
  EXPECT_EQ(e.Real("status"), 0);

  const double cancelled = CallReal("get_login_async", {Val("a"), Val("b")});
  Dialog_CompleteLogin(static_cast<int32_t>(cancelled), false, "typed", "typed");
  e = DialogEvent(cancelled);
  EXPECT_EQ(e.Text("username"), "");
  EXPECT_EQ(e.Text("password"), "");
  EXPECT_EQ(e.Real("status"), 0);
}

TEST_F(DialogTest, DialogThatCannotOpenIsCancelledAndDoesNotHoldTheQueue) {
  presenter.canOpen = false;
  const double a = CallReal("get_string_async", {Val("a"), Val("")});
  const double b = CallReal("show_question_async", {Val("b")});
  EXPECT_EQ(DialogEvent(a).Real("status"), 0);
  EXPECT_EQ(DialogEvent(b).Real("status"), 0);
  EXPECT_EQ(presenter.opened.size(), 2u);
  EXPECT_FALSE(Dialog_Complete(static_cast<int32_t>(a), 1, "late"));  // gone
}

TEST_F(DialogTest, DialogQueuedFromAHandlerOpensAfterThePass) {
  onEvent = [&](const RecordedEvent&) {
    CallReal("show_message_async", {Val("from handler")});
    EXPECT_EQ(presenter.opened.size(), 1u) << "no dialog opens inside the pass";
  };
  const double id = CallReal("show_message_async", {Val("first")});
  Dialog_Complete(static_cast<int32_t>(id), 1, "OK");
  AsyncRequests_Process();
  ASSERT_EQ(presenter.opened.size(), 2u);
  EXPECT_EQ(presenter.opened[1].message, "from handler");
}

TEST_F(DialogTest, ModalDialogsAnswerTheCallerAndCompleteNoRequest) {
  const double pending = CallReal("show_message_async", {Val("open")});

  presenter.inputAnswer = "12abc";
  EXPECT_EQ(CallReal("get_integer", {Val("How many?#"), Val(5)}), 12);
  EXPECT_EQ(presenter.modal.back(), "How many?#|5");  // the prompt is not converted
  EXPECT_EQ(Call("get_string", {Val("Name"), Val("a#b")}).str(), "12abc");
  EXPECT_EQ(presenter.modal.back(), "Name|a\rb");
  presenter.inputAnswer.reset();
  EXPECT_TRUE(Call("get_integer", {Val("Cancel"), Val(0)}).undefined());
  EXPECT_EQ(Call("get_string", {Val("Cancel"), Val(0)}).str(), "");

  presenter.yes = true;
  EXPECT_EQ(CallReal("show_question", {Val(0.5)}), 1);
  EXPECT_EQ(presenter.modal.back(), "0.50");
  Call("show_message", {Val(3)});
  EXPECT_EQ(presenter.modal.back(), "3");

  EXPECT_NE(AsyncRequest_StateOf(static_cast<int32_t>(pending)), kRequestComplete);
  AsyncRequests_Process();
  EXPECT_TRUE(events.empty());
}

TEST_F(DialogTest, MessageTextsTurnHashesIntoLineBreaksOutsideTheLayerEra) {
  struct Case {
    const char* in;
    const char* legacy;
  } cases[] = {{"a#b", "a\rb"}, {"a\\#b", "a#b"}, {"##", "\r\r"}, {"plain", "plain"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Dialog_ConvertHashes(c.in, false), c.legacy) << c.in;
    EXPECT_EQ(Dialog_ConvertHashes(c.in, true), c.in) << c.in;
  }
  GetDialogSettings().layerEra = true;
  CallReal("show_message_async", {Val("x#y")});
  EXPECT_EQ(presenter.opened.back().message, "x#y");
}

TEST_F(DialogTest, SystemPresenterWithoutAWindowPrintsAndAnswers) {
  Dialog_SetPresenter(nullptr);
  GetConsoleSettings().headless = false;
  ::testing::internal::CaptureStdout();
  const double message = CallReal("show_message_async", {Val("line one#line two")});
  const double input = CallReal("get_string_async", {Val("name?"), Val("")});
  const double login = CallReal("get_login_async", {Val("u"), Val("p")});
  const double question = CallReal("show_question_async", {Val("ok?")});
  std::vector<RecordedEvent> answers;
  for (double id : {message, input, login, question}) answers.push_back(DialogEvent(id));
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Korvane: line one\nline two\n"), std::string::npos) << out;
  EXPECT_EQ(answers[0].Real("status"), 1);
  EXPECT_EQ(answers[1].Real("status"), 0);  // no window for the form: cancelled
  EXPECT_EQ(answers[2].Real("status"), 0);
  EXPECT_EQ(answers[3].Real("status"), 0);  // no window to ask: "no"
  EXPECT_EQ(Call("get_string", {Val("q"), Val("")}).str(), "");
}

TEST_F(DialogTest, LegacyDisplayBuiltinsPrintTheirLineAndReturnTheirPreset) {
  struct Case {
    const char* name;
    int argc;
    const char* line;
    int result;  // -1 none, -2 empty string
  } cases[] = {
      {"load_info", 1, "load_info(str) not supported\n", 0},
      {"show_message_ext", 4, "show_message_ext(str,but1,but2,but3) not impleneted\n", 1},
      {"show_menu", 2, "show_menu(str,default) not implemented.\n", 0},
      {"get_directory", 1, "get_directory(dname) not implemented.\n", -2},
      {"message_size", 2, "message_size(w,h)not impleneted\n", -1},
  };
  for (const Case& c : cases) {
    std::vector<Val> args(static_cast<size_t>(c.argc), Val(1));
    Val r;
    test_support::CallBuiltinInto(&r.v, c.name, args);
    EXPECT_EQ(TakeOutput(), c.line) << c.name;
    if (c.result >= 0) {
      EXPECT_EQ(r.real(), c.result) << c.name;
    }
    if (c.result == -1) {
      EXPECT_TRUE(r.undefined()) << c.name;
    }
    if (c.result == -2) {
      EXPECT_EQ(r.str(), "") << c.name;
    }
  }
  EXPECT_THROW(Call("splash_set_size", {Val(), Val(1)}), ScriptError);  // arguments are still converted
}

}  // namespace
}  // namespace kv::test
