// Starting other programs: run a program (optionally waiting for it while
// the window stays responsive), open a document or address with the
// desktop's handler. Programs are started with posix_spawn and an argument
// vector, never through a shell, so no text given here is interpreted by
// one.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The message pump the waits keep running (the runner installs its
// ProcessMessages; null: none).
void OsServices_SetMessagePump(void (*pump)());

// Splits an argument text the way the command line is split: blanks (bytes
// 0x01..0x20) separate outside double quotes; a double quote toggles the
// quoting and is dropped.
std::vector<std::string> SplitArgumentText(std::string_view text);

// Starts `program` with the arguments of `arguments` (split as above) in
// `directory` (empty: the current one). With `wait`, returns only after the
// program ended, pumping messages every 50 milliseconds meanwhile. False
// when no program is given or it cannot be started.
bool ExecuteProcess(const char* program, const char* arguments, const char* directory, bool wait);

// The same with the argument vector already split: words[0] is the program.
// With `wait` and an `exitStatus`, the program's exit status (0 when it did
// not exit normally) is stored there.
bool ExecuteProcessWords(const std::vector<std::string>& words, const char* directory, bool wait,
                         int* exitStatus = nullptr);

// Opens a file or address with the desktop's handler (xdg-open) without
// waiting; `parameters` are passed after it. True when the handler started.
bool ShellOpen(const char* file, const char* parameters, const char* directory);

// The address as it is handed to the browser: '\' becomes '/', and a
// doubled slash becomes one except right after a ':' (so "http://a//b"
// gives "http://a/b" and "///x" gives "/x"); every '"' is written "%22".
std::string NormaliseUrl(std::string_view address);

// Opens an address in the user's browser: 0 when launched, 1 when it
// failed ("OpenURL: ShellExecute failed." on the runtime console, then the
// non-fatal run-time error "Could not launch openUrl").
double OpenURL(const char* address);

// The program OpenURL and ShellOpen start ("xdg-open"); tests replace it.
void OsServices_SetOpenCommand(const char* program);

}  // namespace kv
