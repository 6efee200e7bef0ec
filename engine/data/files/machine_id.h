// The identifier of this machine, which the secure map files are bound to:
// GetMachineGuid of engine/base/os/system_info.h (the first line of
// /etc/machine-id, white space around it cut), or "NOT SUPPORTED" when the
// file is missing, unreadable or blank.
#pragma once
#include <string>

namespace kv {

constexpr const char* kMachineIdUnsupported = "NOT SUPPORTED";

// The identifier (read once, then kept).
const std::string& MachineId_Get();

// The identifier as read from a given file (the same rules).
std::string MachineId_ReadFrom(const char* path);

// Replaces the identifier until called with null (tests of files that come
// from another machine).
void MachineId_SetOverride(const char* text);

}  // namespace kv
