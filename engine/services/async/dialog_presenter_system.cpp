// The system presenter, while the main window exists: the runner's own forms
// (platform/dialog) for messages, questions, texts and logins, modeless for
// the queued dialogs (SDL message boxes for messages and questions where
// the forms cannot show). Without a window messages go to standard output
// and every question, text and login answers cancelled.
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/console.h"
#include "engine/services/async/dialog_queue.h"
#include "platform/dialog/dialog_form.h"
#include "platform/os/message_box.h"

namespace kv {

namespace {

// Dialog texts break lines with CR (the script's '#'); boxes and terminals
// want LF.
std::string ForDisplay(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void PrintLine(const std::string& caption, const std::string& message) {
  if (GetConsoleSettings().headless) return;
  std::printf("%s: %s\n", ForDisplay(caption).c_str(), ForDisplay(message).c_str());
  std::fflush(stdout);
}

// The question's answer as the dialog reports it when it closes.
bool Answered(bool yes) {
  DebugConsole().Output(yes ? "Finished dialog - IDOK\n" : "Finished dialog - IDCANCEL\n");
  return yes;
}

class SystemPresenter : public DialogPresenter {
 public:
  bool Open(const DialogView& view) override {
    const int32_t id = view.id;
    switch (view.kind) {
      case DialogKind::Message:
        if (MainWindowExists() &&
            dialogs::Form_OpenMessage({view.caption, view.message, false},
                                      [id](const dialogs::FormAnswer&) { Dialog_Complete(id, 1, "OK"); })) {
          return true;
        }
        Message(view.caption, view.message);
        Dialog_Complete(id, 1, "OK");
        return true;
      case DialogKind::Question: {
        if (MainWindowExists() && dialogs::Form_OpenMessage({view.caption, view.message, true},
                                                            [id](const dialogs::FormAnswer& a) {
                                                              const bool yes = Answered(a.confirmed);
                                                              Dialog_Complete(id, yes ? 1 : 0, yes ? "1" : "");
                                                            })) {
          return true;
        }
        const bool yes = Question(view.caption, view.message);
        Dialog_Complete(id, yes ? 1 : 0, yes ? "1" : "");
        return true;
      }
      case DialogKind::Input:
        return MainWindowExists() &&
               dialogs::Form_OpenText({view.caption, view.message, view.defaultText},
                                      [id](const dialogs::FormAnswer& a) {
                                        Dialog_Complete(id, a.confirmed ? 1 : 0, a.confirmed ? a.text : "");
                                      });
      case DialogKind::Login: {
        dialogs::LoginFormRequest request;
        request.userName = view.userName;
        request.password = view.password;
        return MainWindowExists() && dialogs::Form_OpenLogin(request, [id](const dialogs::FormAnswer& a) {
                 Dialog_CompleteLogin(id, a.confirmed, a.text, a.password);
               });
      }
    }
    return false;
  }

  bool InputQuery(const std::string& caption, const std::string& message, const std::string& defaultText,
                  std::string* answer) override {
    if (!MainWindowExists()) return false;
    const std::optional<dialogs::FormAnswer> a = dialogs::Form_RunText({caption, message, defaultText});
    if (!a || !a->confirmed) return false;
    *answer = a->text;
    return true;
  }

  // The runner's question form; a system box where forms cannot show.
  bool Question(const std::string& caption, const std::string& message) override {
    if (MainWindowExists()) {
      if (const std::optional<dialogs::FormAnswer> a = dialogs::Form_RunMessage({caption, message, true})) {
        return Answered(a->confirmed);
      }
      const MessageBoxResult r = ShowMessageBox(ForDisplay(caption).c_str(), ForDisplay(message).c_str(),
                                                MessageBoxIcon::Information, MessageBoxButtons::YesNo);
      if (r != MessageBoxResult::NotShown) return Answered(r == MessageBoxResult::Yes);
    }
    PrintLine(caption, message);
    return false;
  }

  void Message(const std::string& caption, const std::string& message) override {
    if (MainWindowExists()) {
      if (dialogs::Form_RunMessage({caption, message, false})) return;
      if (ShowMessageBox(ForDisplay(caption).c_str(), ForDisplay(message).c_str(), MessageBoxIcon::Information,
                         MessageBoxButtons::Ok) != MessageBoxResult::NotShown) {
        return;
      }
    }
    PrintLine(caption, message);
  }
};

}  // namespace

DialogPresenter& Dialog_SystemPresenter() {
  static SystemPresenter presenter;
  return presenter;
}

}  // namespace kv
