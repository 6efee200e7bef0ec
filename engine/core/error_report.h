// The error report and the error form: how a run-time error reaches the
// user. The report text is printed in full on stderr; a modal box is shown
// only while the main window exists.
#pragma once
#include <string>

namespace kv {

// What the report names as the running code. Filled by the code runner
// through ErrorFormHooks::site; without it the innermost script frame is
// used as the code name and line.
struct ErrorSite {
  const char* codeName = nullptr;    // e.g. "qvs_Object_obj_player_Step_0"
  int line = -1;                     // negative: unknown
  const char* sourceLine = nullptr;  // text of that line
  int actionIndex = 0;               // current action number, counted from 0
  const char* eventName = nullptr;
  const char* objectName = nullptr;
  const char* timelineName = nullptr;  // set: the code is a time-line action
  int timeStep = 0;
  const char* shaderName = nullptr;  // set: a shader failed to compile
  bool fragmentShader = false;
};

// Connections to subsystems that come later (main loop, graphics, input,
// remote debugger). Unset entries are skipped.
struct ErrorFormHooks {
  bool (*site)(ErrorSite& site) = nullptr;
  void (*setPendingRoomCode)(int code) = nullptr;
  void (*postQuit)() = nullptr;
  void (*prepareForDialog)() = nullptr;  // leave full screen, present a frame
  void (*clearInput)() = nullptr;
  bool (*debuggerConnected)() = nullptr;
  void (*debuggerPauseLoop)(const char* text) = nullptr;
};
ErrorFormHooks& GetErrorFormHooks();

// Options that change the error display ("-noerrors", every error aborts).
struct ErrorFormSettings {
  bool everyErrorAborts = false;
  bool showErrorForm = true;
};
ErrorFormSettings& GetErrorFormSettings();

// The full report of an error: the '#' frame, the message with its code
// site, and the call-stack part.
std::string BuildErrorReport(const char* text, bool fatal);
// The call-stack part: a line of 92 '-' then one "called from" line per
// frame, innermost first.
std::string BuildCallStackPart();
// The text laid out for the error form: a header line of underscores,
// every line end as `lineEnd`, tabs as 7 blanks.
std::string LayoutErrorFormText(const char* text, const char* lineEnd = "\r\n");

void ShowError(const char* text, bool fatal);
// A fatal error in the shader form of the report: "FATAL ERROR in Vertex
// (or Fragment) Shader compilation", the shader's name, then `text`.
void ShowShaderError(const char* shaderName, bool fragmentStage, const char* text);
void ShowErrorMessage(const char* text, bool abort);
// True when the user chose Abort.
bool ShowErrorForm(const char* text, bool canIgnore);

bool& ErrorAbortUnderWay();  // no further error is shown once set
bool& ErrorOccurred();
const std::string& LastErrorText();

// Asks the main loop for a pending room code (-100 end the game, -400 end
// at once); the last request is kept for code that runs without a loop.
void RequestPendingRoomCode(int code);
int LastRequestedRoomCode();  // -1 when none

// Clears the error state (flags, last error, last room code request).
void ResetErrorState();
// ResetErrorState, and the error form's hooks and settings, the fatal
// error hook, the script frame chain and the game-change mark as at
// process start (engine reset).
void Errors_ResetState();

// Global built-in variables of this module (error_occurred and error_last):
// installs their accessors where the variable is registered and still a
// placeholder; returns the number installed (one family of
// GlobalVariables_Install).
int ErrorVariables_Install();

}  // namespace kv
