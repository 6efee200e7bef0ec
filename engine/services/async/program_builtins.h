// The remaining file-family built-ins: load_csv, zip_unzip, the command-line
// parameters, the environment, and starting other programs
// (execute_program, execute_shell).
#pragma once
#include <string>
#include <vector>

namespace kv {

// The command-line words as the runner split them at start-up. Until the
// runner sets them they are the process's own arguments.
void Program_SetParameters(std::vector<std::string> words);
// The process's own arguments again (engine reset).
void Program_ResetParameters();
const std::vector<std::string>& Program_Parameters();

// The zip extractor behind zip_unzip (the runner's unpacker): unpacks the zip
// at a full path into a save-area folder and returns its result (the entry
// count, 0 when the zip does not open).
using ZipExtractor = int (*)(const char* zipPath, const char* folder);
void SetZipExtractor(ZipExtractor extractor);

// Run while execute_program waits for its program, every 50 ms (the main
// loop installs its window-message pump).
void SetProgramWaitPump(void (*pump)());

// The words of an argument text: blanks separate words, double quotes group
// blanks into a word, and \" is a literal quote. No other expansion.
std::vector<std::string> Program_SplitArguments(const std::string& text);

// Starts a program (looked up on PATH when it has no '/') with the words of
// `arguments`, in the current directory, without any shell. With `wait` it
// returns the program's exit status after it ended (pumping messages
// meanwhile); without, 0 at once (the child is reaped in the background).
// -1 when it cannot be started.
int Program_Run(const std::string& program, const std::string& arguments, bool wait);

// The open action: a program file runs with the arguments (as Program_Run
// without waiting); anything else (a document, a URL) is handed to the
// desktop's opener ("xdg-open"). 0, or -1 when nothing could be started.
int Program_Open(const std::string& target, const std::string& arguments);

void RegisterProgramBuiltins();

}  // namespace kv
