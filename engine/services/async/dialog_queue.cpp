#include "engine/services/async/dialog_queue.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <utility>

#include "engine/core/error_report.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/services/async/async_events.h"
#include "platform/dialog/dialog_form.h"

namespace kv {

namespace {

std::deque<DialogRequest*> g_queue;  // oldest first
int32_t g_openId = -1;
DialogPresenter* g_presenter = nullptr;

void PrepareForDialog() {
  const ErrorFormHooks& hooks = GetErrorFormHooks();
  if (hooks.prepareForDialog != nullptr) hooks.prepareForDialog();
}

// Takes the request out of the queue; the next dialog may open.
void Finish(int32_t id) {
  for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
    if ((*it)->id == id) {
      g_queue.erase(it);
      break;
    }
  }
  if (g_openId == id) g_openId = -1;
}

std::string AnswerText(const AsyncRequest* r) {
  const size_t n = std::min(static_cast<size_t>(r->Received()), r->buffer.size());
  return std::string(r->buffer.begin(), r->buffer.begin() + static_cast<std::ptrdiff_t>(n));
}

// "id", "result", "value", "status" (input and question dialogs).
int AnswerResult(AsyncRequest* r, void*, int32_t* mapOut) {
  const std::string answer = AnswerText(r);
  *mapOut = DsMap_CreateFromPairs({
      {"id", static_cast<double>(r->id), nullptr},
      {"result", 0.0, answer.c_str()},
      {"value", std::atof(answer.c_str()), nullptr},
      {"status", static_cast<double>(r->status.load()), nullptr},
  });
  Finish(r->id);
  return kAsyncDialog;
}

int MessageResult(AsyncRequest* r, void*, int32_t* mapOut) {
  *mapOut = DsMap_CreateFromPairs({
      {"id", static_cast<double>(r->id), nullptr},
      {"status", static_cast<double>(r->status.load()), nullptr},
  });
  Finish(r->id);
  return kAsyncDialog;
}

// The buffer holds the user name, a separator and the password; "received"
// is the user name's length.
int LoginResult(AsyncRequest* r, void*, int32_t* mapOut) {
  const std::string user = AnswerText(r);
  const size_t passwordAt = user.size() + 1;
  std::string password;
  if (passwordAt <= r->buffer.size()) password.assign(r->buffer.begin() + static_cast<std::ptrdiff_t>(passwordAt), r->buffer.end());
  *mapOut = DsMap_CreateFromPairs({
      {"id", static_cast<double>(r->id), nullptr},
      {"username", 0.0, user.c_str()},
      {"password", 0.0, password.c_str()},
      {"status", static_cast<double>(r->status.load()), nullptr},
  });
  Finish(r->id);
  return kAsyncDialog;
}

AsyncRequest::ProcessRoutine RoutineOf(DialogKind kind) {
  switch (kind) {
    case DialogKind::Message:
      return &MessageResult;
    case DialogKind::Login:
      return &LoginResult;
    case DialogKind::Input:
    case DialogKind::Question:
      break;
  }
  return &AnswerResult;
}

void OpenNext() {
  if (g_openId >= 0 || g_queue.empty()) return;
  DialogRequest* r = g_queue.front();
  g_openId = r->id;
  PrepareForDialog();
  const DialogView view = r->view;  // the presenter may complete (and the pass delete) it
  if (Dialog_Presenter().Open(view)) return;
  if (view.kind == DialogKind::Login) {
    Dialog_CompleteLogin(view.id, false, std::string(), std::string());
  } else {
    Dialog_Complete(view.id, 0, std::string());
  }
}

int32_t Enqueue(DialogKind kind, DialogView view) {
  auto* r = new DialogRequest(kind, RoutineOf(kind));
  view.id = r->id;
  view.kind = kind;
  r->view = std::move(view);
  g_queue.push_back(r);
  const int32_t id = r->id;
  if (!AsyncRequests_InPass()) OpenNext();
  return id;
}

std::string Text(const char* t) { return t != nullptr ? std::string(t) : std::string(); }

// The pending dialog request of an id (hold HttpMutex), or null.
DialogRequest* PendingDialog(int32_t id) {
  AsyncRequest* r = AsyncRequestList_Find(id);
  if (r == nullptr || !r->dialog || r->state.load() == kRequestComplete) return nullptr;
  return static_cast<DialogRequest*>(r);
}

}  // namespace

DialogRequest::DialogRequest(DialogKind k, ProcessRoutine processRoutine)
    : AsyncRequest(nullptr, 0, processRoutine, nullptr, nullptr, false), kind(k) {
  dialog = true;
}

DialogPresenter* Dialog_SetPresenter(DialogPresenter* presenter) {
  DialogPresenter* previous = &Dialog_Presenter();
  g_presenter = presenter;
  return previous;
}

DialogPresenter& Dialog_Presenter() { return g_presenter != nullptr ? *g_presenter : Dialog_SystemPresenter(); }

std::string Dialog_CutText(const std::string& text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t end = limit;
  // Step back over continuation bytes so no sequence is split.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

int32_t Dialog_GetStringAsync(const char* caption, const char* message, const char* defaultText) {
  DialogView view;
  view.caption = Text(caption);
  view.message = Text(message);
  view.defaultText = Dialog_CutText(Text(defaultText));
  return Enqueue(DialogKind::Input, std::move(view));
}

int32_t Dialog_ShowQuestionAsync(const char* caption, const char* message) {
  DialogView view;
  view.caption = Text(caption);
  view.message = Text(message);
  return Enqueue(DialogKind::Question, std::move(view));
}

int32_t Dialog_ShowMessageAsync(const char* caption, const char* message) {
  DialogView view;
  view.caption = Text(caption);
  view.message = Text(message);
  return Enqueue(DialogKind::Message, std::move(view));
}

int32_t Dialog_GetLoginAsync(const char* userName, const char* password) {
  DialogView view;
  view.userName = Dialog_CutText(Text(userName));
  view.password = Dialog_CutText(Text(password));
  return Enqueue(DialogKind::Login, std::move(view));
}

bool Dialog_Complete(int32_t id, int32_t status, const std::string& text) {
  HttpMutexLock lock;
  DialogRequest* r = PendingDialog(id);
  if (r == nullptr) return false;
  if (r->kind == DialogKind::Login) return Dialog_CompleteLogin(id, status != 0, text, std::string());
  const std::string answer = Dialog_CutText(text);
  r->buffer.assign(answer.begin(), answer.end());
  r->received.store(static_cast<int64_t>(answer.size()));
  r->status.store(status);
  r->state.store(kRequestComplete);
  return true;
}

bool Dialog_CompleteLogin(int32_t id, bool confirmed, const std::string& userName, const std::string& password) {
  HttpMutexLock lock;
  DialogRequest* r = PendingDialog(id);
  if (r == nullptr) return false;
  const std::string user = confirmed ? Dialog_CutText(userName) : std::string();
  const std::string pass = confirmed ? Dialog_CutText(password) : std::string();
  r->buffer.assign(user.begin(), user.end());
  r->buffer.push_back('#');
  r->buffer.insert(r->buffer.end(), pass.begin(), pass.end());
  r->received.store(static_cast<int64_t>(user.size()));
  r->status.store(user.empty() ? 0 : static_cast<int32_t>(user.size()) + 1);
  r->state.store(kRequestComplete);
  return true;
}

bool Dialog_InputQuery(const char* caption, const char* message, const char* defaultText, std::string* result) {
  PrepareForDialog();
  std::string answer;
  if (!Dialog_Presenter().InputQuery(Text(caption), Text(message), Dialog_CutText(Text(defaultText)), &answer)) {
    return false;
  }
  if (result != nullptr) *result = Dialog_CutText(answer);
  return true;
}

bool Dialog_Question(const char* caption, const char* message) {
  PrepareForDialog();
  return Dialog_Presenter().Question(Text(caption), Text(message));
}

void Dialog_Message(const char* caption, const char* message) {
  PrepareForDialog();
  Dialog_Presenter().Message(Text(caption), Text(message));
}

int32_t DialogQueue_OpenId() { return g_openId; }
int DialogQueue_Size() { return static_cast<int>(g_queue.size()); }
void DialogQueue_OpenPending() { OpenNext(); }

void DialogQueue_Forget() {
  dialogs::Forms_CloseAll();
  g_queue.clear();
  g_openId = -1;
}

}  // namespace kv
