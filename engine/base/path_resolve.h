// POSIX path helpers of the save area: turning script file names into
// absolute, folded paths and matching them against the disk.
//
// Script file names come from games written for a system whose separator is
// '\' and whose file names ignore case, so both separators are accepted and a
// name that does not exist with its exact case falls back to an entry that
// differs only in case (A-Z). Symbolic links are resolved before a path is
// compared with any root, so a link can never carry a write out of the save
// area.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The process's current directory ("/" when it cannot be read).
std::string Path_CurrentDirectory();

// Turns '\' into '/', makes the name absolute against the current directory
// and folds ".", ".." and repeated separators. The result starts with '/'
// and has no trailing separator (except the root "/"). Pure text work.
std::string Path_Absolute(std::string_view name);

// Folds an absolute path against the disk: every component that exists is
// kept; a missing one is replaced by an entry of its folder that differs only
// in ASCII case (the smallest such name when there are several); symbolic
// links met on the way are resolved to their targets. The first component
// that cannot be found ends the walk and the rest is appended unchanged. The
// existing part of the result is therefore a real path free of links.
std::string Path_Resolve(const std::string& absolute);

// Path_Resolve(Path_Absolute(name)).
std::string Path_Full(std::string_view name);

// True when `path` is `root` or lies below it; both must be absolute and
// folded (a trailing '/' on the root is ignored). The test is made on whole
// components, so "/a/bc" is not inside "/a/b". `rest` receives the part after
// the root and its separator (empty for the root itself).
bool Path_IsWithin(std::string_view path, std::string_view root, std::string* rest = nullptr);

// Root joined with a relative rest by exactly one separator.
std::string Path_Join(std::string_view root, std::string_view rest);

// The name of an entry of `folder` equal to `name` ignoring ASCII case, or
// nothing. Exact matches are not preferred here; callers test those first.
std::optional<std::string> Path_FindNoCase(const std::string& folder, std::string_view name);

// A root as it is compared: absolute, resolved, without trailing separator.
// The empty text stays empty (an unset root).
std::string Path_CanonicalRoot(std::string_view root);

}  // namespace kv
