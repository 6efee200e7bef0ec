// The open-file and save-file dialogs behind get_open_filename and
// get_save_filename: the runner's file picker (platform/dialog), shown while
// the main window exists; without it they answer as if the user cancelled.
// The filter is the dialogs' filter text: pairs of a name and a pattern list
// separated by '|'.
#pragma once
#include <optional>
#include <string>

namespace kv {

std::optional<std::string> Dialog_GetOpenFileName(const char* filter, const char* fileName, const char* folder,
                                                   const char* caption);
std::optional<std::string> Dialog_GetSaveFileName(const char* filter, const char* fileName, const char* caption,
                                                   const char* folder);

// The game file asked for at start-up when none was given: the file picker
// with every file listed, shown whenever a display can show it (there is no
// main window yet). None when nothing was chosen or nothing can be shown.
std::optional<std::string> Dialog_AskForGameFile();
// The save dialog's default extension: the text after the first '.' that
// follows the first '|', up to the next '|' (empty when there is none).
std::string Dialog_DefaultSaveExtension(const char* filter);

}  // namespace kv
