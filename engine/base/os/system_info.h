// Facts about the machine and the process: the system's version, the
// screen's dots per inch, whether the machine is on line, the machine
// identifier, the processor and memory description, the program's path and
// environment variables. Main thread only; nothing here keeps state except
// the cached program path.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv {

// The value of the os_type constant the runner reports. The game was made
// for os_windows (0), so the runner reports that value everywhere.
double Platform_OSType();
// The kernel release "major.minor..." as major * 65536 + minor; -1 when it
// cannot be read.
double Platform_OSVersion();
// Parses a release text ("6.1.0-13-amd64" -> 6 * 65536 + 1); -1 when it
// does not start with a number.
double OSVersionFromRelease(const char* release);

// Dots per inch of the first display; 96 when no display answers.
double Platform_DpiX();
double Platform_DpiY();

// True when a network interface other than the loopback is up and running
// with an address.
bool Platform_IsNetworkConnected();

// The machine identifier: the first line of /etc/machine-id (or
// /var/lib/dbus/machine-id), cut at a zero byte and without white space
// around it, else "NOT SUPPORTED". The one reader of the identifier (the
// secure map files' MachineId_Get reads through it).
std::string GetMachineGuid();
// The same from a given list of files, the first that gives one.
std::string MachineGuidFromFiles(const std::vector<std::string>& files);

// Processor cores and logical processors; both 0 when unknown.
void GetProcessorCounts(int* cores, int* logical);

// One display adapter as the machine description lists it.
struct DisplayAdapterInfo {
  int width = 0, height = 0, refreshRate = 0, bitsPerPixel = 0;
  std::string name;
  uint32_t memoryBytes = 0;
};

// The parts of the machine description, gathered or given.
struct MachineFacts {
  std::string cpuBrand;
  int cores = 0, logical = 0;
  bool system64 = true;
  uint64_t availablePhysical = 0;
  int memoryLoad = 0;  // percent
  std::vector<DisplayAdapterInfo> adapters;
};
MachineFacts GatherMachineFacts(const std::vector<DisplayAdapterInfo>& adapters);
// Six fragments, each `"key" : "value",`: cpu, cpuN, w64, phyM, ldM, mon
// (adapters listed last first).
std::string FormatMachineDescription(const MachineFacts& facts);
std::string GetMachineDescription(const std::vector<DisplayAdapterInfo>& adapters);
// The processor brand text ("" when the processor does not report one).
std::string ProcessorBrand();

// Full path of the running program (cached); "" when it cannot be read.
const std::string& GetProgramPath();

// The value of an environment variable, or nothing when it is not set.
std::optional<std::string> GetEnvironmentUtf8(const char* name);

}  // namespace kv
