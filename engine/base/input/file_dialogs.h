// The open-file and save-file dialogs behind get_open_filename and
// get_save_filename. This platform has no system file dialog: both answer as
// if the user cancelled. The filter helpers follow the dialogs' filter text:
// pairs of a name and a pattern list separated by '|'.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kv {

std::optional<std::string> Dialog_GetOpenFileName(const char* filter, const char* fileName, const char* folder,
                                                   const char* caption);
std::optional<std::string> Dialog_GetSaveFileName(const char* filter, const char* fileName, const char* caption,
                                                   const char* folder);

// The (name, patterns) pairs of a filter; a trailing name without patterns
// gets an empty pattern list.
std::vector<std::pair<std::string, std::string>> Dialog_FilterPairs(const char* filter);
// The save dialog's default extension: the text after the first '.' that
// follows the first '|', up to the next '|' (empty when there is none).
std::string Dialog_DefaultSaveExtension(const char* filter);

}  // namespace kv
