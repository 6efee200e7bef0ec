// What the file picker lists: the folders of a folder and the files that
// match the chosen filter, and the filter text's (name, patterns) pairs.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace kv::dialogs {

struct ListedEntry {
  std::string name;
  bool folder = false;
};

// The entries of `folder`: ".." first (not at the root), then its folders,
// then the files whose names match one of `patterns` ("*.txt;*.ini": ';'
// separates, case is ignored, "*.*" and "*" match every name), each group
// sorted by name without regard to case. Hidden entries (a leading '.')
// are left out. An unreadable folder lists only "..".
std::vector<ListedEntry> FileListing_Read(const std::string& folder, const std::string& patterns);

// True when `name` matches one of the patterns.
bool FileListing_Matches(const std::string& name, const std::string& patterns);

// The (name, patterns) pairs of a filter text "Name|*.a;*.b|Other|*.c"; a
// trailing name without patterns gets "*". An empty filter gives one pair
// that lists every file.
std::vector<std::pair<std::string, std::string>> FileListing_FilterPairs(const std::string& filter);

}  // namespace kv::dialogs
