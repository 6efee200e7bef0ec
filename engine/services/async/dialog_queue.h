// The runner's small dialogs. Modeless ones (input, question, message,
// login) are requests of the asynchronous list, queued and shown one at a
// time, oldest first; each answers through the dialog event (63). Modal ones
// (input query, question, message) block the caller until answered.
//
// What the user sees is a presenter's business. The system presenter shows
// every dialog in the runner's own forms while the main window exists;
// without it a message goes to standard output and the others answer
// cancelled ("no"). A dialog
// that cannot be shown is answered cancelled, so it never holds back the
// queue.
//
// Main thread only.
#pragma once
#include <cstdint>
#include <string>

#include "engine/services/async/async_request.h"

namespace kv {

enum class DialogKind : int32_t { Input = 0, Question = 1, Message = 2, Login = 3 };

// Texts kept of an answer or a default, in bytes.
constexpr size_t kDialogTextLimit = 8193;

// A queued dialog as the presenter gets it.
struct DialogView {
  int32_t id = -1;
  DialogKind kind = DialogKind::Message;
  std::string caption;
  std::string message;
  std::string defaultText;  // input: the text the edit field starts with
  std::string userName;     // login
  std::string password;     // login
};

class DialogPresenter {
 public:
  virtual ~DialogPresenter() = default;
  // Shows a queued dialog. The answer comes through Dialog_Complete or
  // Dialog_CompleteLogin, possibly before Open returns. False when the
  // dialog cannot be shown.
  virtual bool Open(const DialogView& view) = 0;
  // Modal forms. InputQuery: true when confirmed, with the answer stored.
  virtual bool InputQuery(const std::string& caption, const std::string& message, const std::string& defaultText,
                          std::string* answer) = 0;
  // True for "yes".
  virtual bool Question(const std::string& caption, const std::string& message) = 0;
  virtual void Message(const std::string& caption, const std::string& message) = 0;
};

// The system presenter (SDL message boxes / standard output).
DialogPresenter& Dialog_SystemPresenter();
// Installs a presenter (null: the system one). Returns the previous one.
DialogPresenter* Dialog_SetPresenter(DialogPresenter* presenter);
DialogPresenter& Dialog_Presenter();

class DialogRequest : public AsyncRequest {
 public:
  DialogRequest(DialogKind kind, ProcessRoutine process);
  DialogKind kind;
  DialogView view;
};

// Queue a modeless dialog; each returns the request id at once. The dialog
// opens now when no other is open (after the pass when called from an event
// handler).
int32_t Dialog_GetStringAsync(const char* caption, const char* message, const char* defaultText);
int32_t Dialog_ShowQuestionAsync(const char* caption, const char* message);
int32_t Dialog_ShowMessageAsync(const char* caption, const char* message);
int32_t Dialog_GetLoginAsync(const char* userName, const char* password);

// Answers a queued input, question or message dialog: status (1 confirmed or
// yes, 0 cancelled or no) and the answer text (cut to kDialogTextLimit
// bytes). False when no pending dialog request has the id.
bool Dialog_Complete(int32_t id, int32_t status, const std::string& text);
// Answers a login dialog. Its "status" is 0 when cancelled or when the user
// name is empty, else the user name's length in bytes plus one.
bool Dialog_CompleteLogin(int32_t id, bool confirmed, const std::string& userName, const std::string& password);

// Modal dialogs (each first lets the graphics leave exclusive full screen).
// True when confirmed; the answer is then stored in *result.
bool Dialog_InputQuery(const char* caption, const char* message, const char* defaultText, std::string* result);
bool Dialog_Question(const char* caption, const char* message);
void Dialog_Message(const char* caption, const char* message);

// The id of the request whose dialog is open, or -1.
int32_t DialogQueue_OpenId();
int DialogQueue_Size();
// Opens the next dialog when none is open (the processing pass calls this
// after it has released its locks).
void DialogQueue_OpenPending();
// Forgets the queue (the requests themselves stay in the list) and closes
// an open form.
void DialogQueue_Forget();

// Cuts a text to at most `limit` bytes without splitting a UTF-8 sequence.
std::string Dialog_CutText(const std::string& text, size_t limit = kDialogTextLimit);

}  // namespace kv
