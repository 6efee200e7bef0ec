#include "engine/services/async/dialog_builtins.h"

#include <array>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/core/memory.h"
#include "engine/base/input/file_dialogs.h"
#include "engine/base/save_area.h"
#include "engine/services/async/dialog_queue.h"
#include "engine/services/async/service_builtin_util.h"

namespace kv {

using services::ClearInput;

namespace {

const char* Caption() { return GetDialogSettings().caption.c_str(); }

// Brackets a blocking dialog while a debugger is connected: the link is
// serviced from a helper thread until the dialog returns. `tag`: the tag
// that marks the dialog (show_message, show_question).
class DebuggerKeepAlive {
 public:
  explicit DebuggerKeepAlive(const char* tag) {
    const DialogSettings& s = GetDialogSettings();
    active_ = s.debuggerConnected != nullptr && s.debuggerConnected();
    if (!active_) return;
    if (tag != nullptr && s.debuggerTag != nullptr) s.debuggerTag(tag);
    if (s.startKeepAlive != nullptr) s.startKeepAlive();
  }
  ~DebuggerKeepAlive() {
    const DialogSettings& s = GetDialogSettings();
    if (active_ && s.stopKeepAlive != nullptr) s.stopKeepAlive();
  }
  DebuggerKeepAlive(const DebuggerKeepAlive&) = delete;
  DebuggerKeepAlive& operator=(const DebuggerKeepAlive&) = delete;

 private:
  bool active_ = false;
};

// --- Blocking dialogs ---------------------------------------------------------

KV_BUILTIN(F_show_message) {
  const std::string text = Dialog_MessageText(&args[0]);
  {
    DebuggerKeepAlive keepAlive("Show modal dialog");
    Dialog_Message(Caption(), text.c_str());
  }
  ClearInput();
}

KV_BUILTIN(F_show_question) {
  const std::string text = Dialog_MessageText(&args[0]);
  bool yes = false;
  {
    DebuggerKeepAlive keepAlive("Show modal dialog");
    yes = Dialog_Question(Caption(), text.c_str());
  }
  ClearInput();
  Result_Flag(result, yes);
}

// The answer of a modal input dialog, or nothing when cancelled.
bool AskString(RValue* args, std::string* answer) {
  const std::string defaultText = Dialog_MessageText(&args[1]);
  const std::string message = ArgToStdString(args, 0);
  bool confirmed = false;
  {
    DebuggerKeepAlive keepAlive(nullptr);
    confirmed = Dialog_InputQuery(Caption(), message.c_str(), defaultText.c_str(), answer);
  }
  ClearInput();
  return confirmed;
}

KV_BUILTIN(F_get_string) {
  std::string answer;
  Result_String(result, AskString(args, &answer) ? answer : std::string());
}

KV_BUILTIN(F_get_integer) {
  std::string answer;
  if (AskString(args, &answer)) Result_Real(result, std::atof(answer.c_str()));
}

KV_BUILTIN(F_show_error) {
  const std::string text = ArgToStdString(args, 0);
  const bool abort = ArgToBool(args, 1);
  if (GetDialogSettings().debuggerTag != nullptr) GetDialogSettings().debuggerTag("Show error");
  ShowError(text.c_str(), abort);
}

// --- Non-blocking dialogs ------------------------------------------------------

KV_BUILTIN(F_show_message_async) {
  const std::string text = Dialog_MessageText(&args[0]);
  const int32_t id = Dialog_ShowMessageAsync(Caption(), text.c_str());
  ClearInput();
  Result_Real(result, id);
}

KV_BUILTIN(F_show_question_async) {
  const std::string text = Dialog_MessageText(&args[0]);
  const int32_t id = Dialog_ShowQuestionAsync(Caption(), text.c_str());
  ClearInput();
  Result_Real(result, id);
}

// get_string_async and get_integer_async queue the same request.
KV_BUILTIN(F_get_string_async) {
  const std::string defaultText = Dialog_MessageText(&args[1]);
  const std::string message = ArgToStdString(args, 0);
  Result_Real(result, Dialog_GetStringAsync(Caption(), message.c_str(), defaultText.c_str()));
}

KV_BUILTIN(F_get_login_async) {
  const std::string user = ArgToStdString(args, 0);
  const std::string password = ArgToStdString(args, 1);
  Result_Real(result, Dialog_GetLoginAsync(user.c_str(), password.c_str()));
}

// --- File dialogs ----------------------------------------------------------------
// The chosen file joins the allowed read (open) or save (save) paths so the
// file built-ins may reach it wherever it is; a cancelled dialog adds
// nothing and gives the empty string.

void FileDialogResult(RValue& result, const std::optional<std::string>& path, FilePathList& allowed) {
  if (path) allowed.Add(*path, false);
  ClearInput();
  Result_String(result, path ? *path : std::string());
}

KV_BUILTIN(F_get_open_filename) {
  const std::string filter = ArgToStdString(args, 0), name = ArgToStdString(args, 1);
  FileDialogResult(result, Dialog_GetOpenFileName(filter.c_str(), name.c_str(), nullptr, nullptr),
                   SaveArea_ReadList());
}
KV_BUILTIN(F_get_save_filename) {
  const std::string filter = ArgToStdString(args, 0), name = ArgToStdString(args, 1);
  FileDialogResult(result, Dialog_GetSaveFileName(filter.c_str(), name.c_str(), nullptr, nullptr),
                   SaveArea_SaveList());
}
KV_BUILTIN(F_get_open_filename_ext) {
  const std::string filter = ArgToStdString(args, 0), name = ArgToStdString(args, 1);
  const std::string folder = ArgToStdString(args, 2), title = ArgToStdString(args, 3);
  FileDialogResult(result, Dialog_GetOpenFileName(filter.c_str(), name.c_str(), folder.c_str(), title.c_str()),
                   SaveArea_ReadList());
}
KV_BUILTIN(F_get_save_filename_ext) {
  const std::string filter = ArgToStdString(args, 0), name = ArgToStdString(args, 1);
  const std::string folder = ArgToStdString(args, 2), title = ArgToStdString(args, 3);
  FileDialogResult(result, Dialog_GetSaveFileName(filter.c_str(), name.c_str(), title.c_str(), folder.c_str()),
                   SaveArea_SaveList());
}

// --- Built-ins that only print a line ---------------------------------------------

struct NoticeBuiltin {
  const char* name;
  int argc;
  const char* line;
  enum Result { kNone, kZero, kOne, kEmpty } result;
  bool clearInput;
};

// Texts as the runner has always printed them.
constexpr NoticeBuiltin kNotices[] = {
    {"show_info", 0, "show_info(str) not supported\n", NoticeBuiltin::kNone, true},
    {"load_info", 1, "load_info(str) not supported\n", NoticeBuiltin::kZero, false},
    {"show_message_ext", 4, "show_message_ext(str,but1,but2,but3) not impleneted\n", NoticeBuiltin::kOne, true},
    {"message_background", 1, "message_background(back) not impleneted\n", NoticeBuiltin::kNone, false},
    {"message_button", 1, "message_button(spr) not impleneted\n", NoticeBuiltin::kNone, false},
    {"message_alpha", 1, "message_alpha(alpha) not impleneted\n", NoticeBuiltin::kNone, false},
    {"message_text_font", 4, "message_text_font(name,size,color,style) not impleneted\n", NoticeBuiltin::kNone, false},
    {"message_button_font", 4, "message_button_font(name,size,color,style) not impleneted\n", NoticeBuiltin::kNone,
     false},
    {"message_input_font", 4, "message_input_font(name,size,color,style) not impleneted\n", NoticeBuiltin::kNone,
     false},
    {"message_mouse_color", 1, "message_mouse_color(col) not impleneted\n", NoticeBuiltin::kNone, false},
    {"message_input_color", 1, "message_input_color(col) not impleneted\n", NoticeBuiltin::kNone, false},
    {"message_position", 2, "message_position(x,y) not impleneted\n", NoticeBuiltin::kNone, false},
    {"message_size", 2, "message_size(w,h)not impleneted\n", NoticeBuiltin::kNone, false},
    {"message_caption", 2, "message_caption(show,str) not impleneted\n", NoticeBuiltin::kNone, false},
    {"show_menu", 2, "show_menu(str,default) not implemented.\n", NoticeBuiltin::kZero, true},
    {"show_menu_pos", 4, "show_menu_pos(X,Y,str,default) not implemented.\n", NoticeBuiltin::kZero, true},
    {"get_color", 1, "get_color(def) is not implemented\n", NoticeBuiltin::kZero, true},
    {"get_directory", 1, "get_directory(dname) not implemented.\n", NoticeBuiltin::kEmpty, true},
    {"get_directory_alt", 2, "get_directory_alt(capt,root) not implemented.\n", NoticeBuiltin::kEmpty, true},
};

// One routine serves the whole table: it finds its row by the name of the
// built-in being called.
KV_BUILTIN(F_notice) {
  const char* name = Builtin_CurrentName();
  for (const NoticeBuiltin& n : kNotices) {
    if (std::string_view(n.name) != name) continue;
    DebugConsole().Output("%s", n.line);
    switch (n.result) {
      case NoticeBuiltin::kZero: Result_Real(result, 0.0); break;
      case NoticeBuiltin::kOne: Result_Real(result, 1.0); break;
      case NoticeBuiltin::kEmpty: Result_String(result, std::string()); break;
      case NoticeBuiltin::kNone: break;
    }
    if (n.clearInput) ClearInput();
    return;
  }
}

// --- Splash and legacy display built-ins --------------------------------------------
// Each converts its arguments (which may raise the conversion errors) and
// has no other effect; the display ones show nothing, report success to
// themselves and clear input.

KV_BUILTIN(F_splash_text_arg) { (void)ArgToString(args, 0); }
KV_BUILTIN(F_splash_bool_arg) { (void)ArgToBool(args, 0); }
KV_BUILTIN(F_splash_int_arg) { (void)ArgToInt32(args, 0); }
KV_BUILTIN(F_splash_set_size) {
  (void)ArgToInt32(args, 0);
  (void)ArgToInt32(args, 1);
}
KV_BUILTIN(F_splash_set_scale) { (void)ArgToReal(args, 0); }

// splash_show_video (name, loop)
KV_BUILTIN(F_splash_show_video) {
  (void)ArgToString(args, 0);
  (void)ArgToBool(args, 1);
  ClearInput();
}
// splash_show_image / splash_show_text (name, delay)
KV_BUILTIN(F_splash_show_timed) {
  (void)ArgToString(args, 0);
  (void)ArgToInt32(args, 1);
  ClearInput();
}
// show_image (name, full screen, delay)
KV_BUILTIN(F_show_image) {
  (void)ArgToString(args, 0);
  (void)ArgToBool(args, 1);
  (void)ArgToInt32(args, 2);
  ClearInput();
}
// show_video (name, full screen, loop)
KV_BUILTIN(F_show_video) {
  (void)ArgToString(args, 0);
  (void)ArgToBool(args, 1);
  (void)ArgToBool(args, 2);
  ClearInput();
}
// show_text (name, full screen, background colour, delay)
KV_BUILTIN(F_show_text) {
  (void)ArgToString(args, 0);
  (void)ArgToBool(args, 1);
  (void)ArgToInt32(args, 2);
  (void)ArgToInt32(args, 3);
  ClearInput();
}

}  // namespace

DialogSettings& GetDialogSettings() {
  static DialogSettings settings;
  return settings;
}

std::string Dialog_ConvertHashes(const std::string& text, bool layerEra) {
  if (layerEra) return text;
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '#') {
      out += c;
    } else if (!out.empty() && out.back() == '\\') {
      out.back() = '#';
    } else {
      out += '\r';
    }
  }
  return out;
}

std::string Dialog_MessageText(const RValue* value) {
  char* text = ValueToText(value);
  std::string out = text != nullptr ? text : "";
  if (text != nullptr) Code_MemFree(text);
  return Dialog_ConvertHashes(out, GetDialogSettings().layerEra);
}

namespace {

constexpr BuiltinRow kDialogBuiltins[] = {
    {"show_message", F_show_message, 1, 0},
    {"show_question", F_show_question, 1, 0},
    {"get_string", F_get_string, 2, 0},
    {"get_integer", F_get_integer, 2, 0},
    {"show_error", F_show_error, 2, 0},

    {"show_message_async", F_show_message_async, 1, 0},
    {"show_question_async", F_show_question_async, 1, 0},
    {"get_string_async", F_get_string_async, 2, 0},
    {"get_integer_async", F_get_string_async, 2, 0},
    {"get_login_async", F_get_login_async, 2, 0},

    {"get_open_filename", F_get_open_filename, 2, 0},
    {"get_save_filename", F_get_save_filename, 2, 0},
    {"get_open_filename_ext", F_get_open_filename_ext, 4, 0},
    {"get_save_filename_ext", F_get_save_filename_ext, 4, 0},
};

// Every notice name runs the one notice routine.
template <size_t... I>
constexpr std::array<BuiltinRow, sizeof...(I)> NoticeRows(std::index_sequence<I...>) {
  return {BuiltinRow{kNotices[I].name, F_notice, kNotices[I].argc, 0}...};
}
constexpr auto kNoticeBuiltins = NoticeRows(std::make_index_sequence<std::size(kNotices)>{});

constexpr BuiltinRow kSplashBuiltins[] = {
    {"splash_set_caption", F_splash_text_arg, 1, 1},
    {"splash_set_fullscreen", F_splash_bool_arg, 1, 1},
    {"splash_set_border", F_splash_bool_arg, 1, 1},
    {"splash_set_adapt", F_splash_bool_arg, 1, 1},
    {"splash_set_top", F_splash_bool_arg, 1, 1},
    {"splash_set_main", F_splash_bool_arg, 1, 1},
    {"splash_set_cursor", F_splash_bool_arg, 1, 1},
    {"splash_set_interrupt", F_splash_bool_arg, 1, 1},
    {"splash_set_stop_key", F_splash_bool_arg, 1, 1},
    {"splash_set_stop_mouse", F_splash_bool_arg, 1, 1},
    {"splash_set_size", F_splash_set_size, 2, 1},
    {"splash_set_color", F_splash_int_arg, 1, 1},
    {"splash_set_scale", F_splash_set_scale, 1, 1},
    {"splash_show_video", F_splash_show_video, 2, 1},
    {"splash_show_image", F_splash_show_timed, 2, 1},
    {"splash_show_text", F_splash_show_timed, 2, 1},
    {"show_image", F_show_image, 3, 1},
    {"show_video", F_show_video, 3, 1},
    {"show_text", F_show_text, 4, 1},
};

}  // namespace

void RegisterDialogBuiltins() {
  RegisterBuiltinRows(kDialogBuiltins);
  RegisterBuiltinRows(kNoticeBuiltins);
  RegisterBuiltinRows(kSplashBuiltins);
}

}  // namespace kv
