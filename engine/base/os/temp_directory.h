// The temporary folder: found once at start-up and handed out as copies
// (the built-in variable `temp_directory` reads it).
#pragma once
#include <string>

namespace kv {

// Reads $TMPDIR, then $TEMP, then $TMP (the first that is set and not
// empty); "/tmp" when none is. The text is kept as the variable gives it
// (no separator is added or removed).
void TempDirectory_Init();
// A copy of the folder; runs TempDirectory_Init first when it never ran.
std::string TempDirectory_Get();

// Start-up and shutdown of the operating-system services. Shutdown keeps
// the temporary folder (it lives until the process ends).
void ShellServices_Init();
void ShellServices_Shutdown();

}  // namespace kv
