#include "engine/core/error_report.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "platform/dialog/dialog_form.h"
#include "platform/os/message_box.h"

namespace kv {

namespace {

bool g_abortUnderWay = false;
// While a shader error is shown: the shader the report names.
const char* g_shaderName = nullptr;
bool g_shaderFragment = false;
bool g_errorOccurred = false;
int g_lastRoomCode = -1;

std::string& LastError() {
  static std::string* text = new std::string();
  return *text;
}

[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  if (n > 0) {
    out.resize(static_cast<size_t>(n));
    std::vsnprintf(out.data(), out.size() + 1, format, args);
  }
  va_end(args);
  return out;
}

const char* OrUnknown(const char* s) { return s != nullptr ? s : "<unknown>"; }

ErrorSite CurrentSite() {
  ErrorSite site;
  if (g_shaderName != nullptr) {
    site.shaderName = g_shaderName;
    site.fragmentShader = g_shaderFragment;
    return site;
  }
  const ErrorFormHooks& hooks = GetErrorFormHooks();
  if (hooks.site != nullptr && hooks.site(site)) return site;
  site = ErrorSite();
  if (const ScriptFrame* f = ScriptFrameHead()) {
    site.codeName = f->name;
    site.line = f->line;
    site.sourceLine = "";
  }
  return site;
}

// The action number shown: the current action plus 1, or for compiled
// object code the number at the end of its name.
int ActionNumber(const ErrorSite& site) {
  const char* name = site.codeName;
  if (name != nullptr && std::strncmp(name, "qvs_Object", 10) == 0) {
    size_t end = std::strlen(name);
    size_t start = end;
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
    int n = 0;
    for (size_t i = start; i < end && n < 100000000; ++i) n = n * 10 + (name[i] - '0');
    return n;
  }
  return site.actionIndex + 1;
}

}  // namespace

ErrorFormHooks& GetErrorFormHooks() {
  static ErrorFormHooks hooks;
  return hooks;
}

ErrorFormSettings& GetErrorFormSettings() {
  static ErrorFormSettings settings;
  return settings;
}

bool& ErrorAbortUnderWay() { return g_abortUnderWay; }
bool& ErrorOccurred() { return g_errorOccurred; }
const std::string& LastErrorText() { return LastError(); }

void RequestPendingRoomCode(int code) {
  g_lastRoomCode = code;
  if (GetErrorFormHooks().setPendingRoomCode != nullptr) GetErrorFormHooks().setPendingRoomCode(code);
}

int LastRequestedRoomCode() { return g_lastRoomCode; }

void ResetErrorState() {
  g_abortUnderWay = false;
  g_errorOccurred = false;
  g_lastRoomCode = -1;
  LastError().clear();
  ErrorPendingFlag() = false;
  ErrorCatchFlag() = false;
}

void Errors_ResetState() {
  ResetErrorState();
  GetErrorFormHooks() = ErrorFormHooks{};
  GetErrorFormSettings() = ErrorFormSettings{};
  SetFatalErrorHook(nullptr);
  ScriptFrameHead() = nullptr;
  StartedByGameChange() = false;
}

std::string BuildCallStackPart() {
  return std::string(92, '-') + "\n" + FormatCallStack();
}

std::string BuildErrorReport(const char* text, bool fatal) {
  if (text == nullptr) text = "";
  const char* prefix = fatal ? "FATAL " : "";
  const ErrorSite site = CurrentSite();

  std::string message;
  if (site.shaderName != nullptr) {
    message = site.fragmentShader ? "FATAL ERROR in Fragment Shader compilation\n\nShaderName: "
                                  : "FATAL ERROR in Vertex Shader compilation\n\nShaderName: ";
    message += Format("%s\n\n\n%s\n", site.shaderName, text);
  } else if (site.timelineName != nullptr) {
    message = Format("%sERROR in\naction number %d\nat time step%d\nof time line %s:\n\n\n%s", prefix,
                     ActionNumber(site), site.timeStep, site.timelineName, text);
  } else {
    message = Format("%sERROR in\naction number %d\nof %s\nfor object %s:\n\n\n%s", prefix, ActionNumber(site),
                     OrUnknown(site.eventName), OrUnknown(site.objectName), text);
  }

  std::string report(92, '#');
  report += "\n";
  report += message;
  if (site.line >= 0) {
    report += Format(" at %s (line %d) - %s\n", OrUnknown(site.codeName), site.line,
                     site.sourceLine ? site.sourceLine : "");
  } else {
    if (!message.empty() && message.back() != '\n') report += "\n";
    report += Format("at %s\n", OrUnknown(site.codeName));
  }
  report += std::string(92, '#');
  report += "\n";
  report += BuildCallStackPart();
  return report;
}

std::string LayoutErrorFormText(const char* text, const char* lineEnd) {
  std::string out = lineEnd;
  out += std::string(43, '_');
  out += lineEnd;
  if (text == nullptr) return out;
  for (size_t i = 0; text[i] != '\0'; ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      const char d = text[i + 1];
      if ((d == '\r' || d == '\n') && d != c) ++i;
      out += lineEnd;
    } else if (c == '\t') {
      out += "       ";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

void ShowError(const char* text, bool fatal) {
  const std::string report = BuildErrorReport(text, fatal);
  if (!g_abortUnderWay) ShowErrorMessage(report.c_str(), fatal);
}

void ShowShaderError(const char* shaderName, bool fragmentStage, const char* text) {
  struct ShaderSite {
    ShaderSite(const char* name, bool fragment) {
      g_shaderName = name != nullptr ? name : "";
      g_shaderFragment = fragment;
    }
    ~ShaderSite() {
      g_shaderName = nullptr;
      g_shaderFragment = false;
    }
  } site(shaderName, fragmentStage);
  ShowError(text, true);
}

bool ShowErrorForm(const char* text, bool canIgnore) {
  const ErrorFormHooks& hooks = GetErrorFormHooks();
  if (hooks.prepareForDialog != nullptr) hooks.prepareForDialog();
  if (hooks.debuggerConnected != nullptr && hooks.debuggerConnected()) {
    if (hooks.debuggerPauseLoop != nullptr) hooks.debuggerPauseLoop(text);
    return false;
  }
  if (!MainWindowExists()) return false;
  // The runner's form, with Copy and Clear; a system box where forms cannot show.
  dialogs::ErrorFormRequest form;
  form.text = LayoutErrorFormText(text, "\r\n");
  form.canIgnore = canIgnore;
  if (const std::optional<dialogs::FormAnswer> answer = dialogs::Form_RunError(form)) return answer->confirmed;
  const std::string laidOut = LayoutErrorFormText(text, "\n");
  const MessageBoxResult r =
      ShowMessageBox("Code Error", laidOut.c_str(), MessageBoxIcon::Error,
                     canIgnore ? MessageBoxButtons::AbortIgnore : MessageBoxButtons::Abort);
  return r == MessageBoxResult::Abort;
}

void ShowErrorMessage(const char* text, bool abort) {
  if (g_abortUnderWay) return;
  if (text == nullptr) text = "";
  if (GetErrorFormSettings().everyErrorAborts) abort = true;

  std::fputs(text, stderr);
  if (text[0] != '\0' && text[std::strlen(text) - 1] != '\n') std::fputc('\n', stderr);
  std::fflush(stderr);

  const ErrorFormHooks& hooks = GetErrorFormHooks();
  if (!GetConsoleSettings().headless) {
    if (hooks.prepareForDialog != nullptr) hooks.prepareForDialog();
    if (GetErrorFormSettings().showErrorForm) {
      if (ShowErrorForm(text, !abort)) abort = true;
    }
  }
  if (hooks.clearInput != nullptr) hooks.clearInput();
  LastError() = text;
  if (!ErrorCatchFlag()) DebugConsole().Output("ERROR!!! :: %s\n", text);
  g_errorOccurred = true;
  if (abort) {
    g_abortUnderWay = true;
    RequestPendingRoomCode(-400);
    if (hooks.postQuit != nullptr) hooks.postQuit();
  }
}

}  // namespace kv
