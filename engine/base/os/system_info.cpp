#include "engine/base/os/system_info.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace kv {

double Platform_OSType() { return 0; }

double OSVersionFromRelease(const char* release) {
  if (release == nullptr) return -1;
  char* end = nullptr;
  long major = std::strtol(release, &end, 10);
  if (end == release) return -1;
  long minor = 0;
  if (*end == '.') minor = std::strtol(end + 1, nullptr, 10);
  return static_cast<double>(major) * 65536 + static_cast<double>(minor);
}

double Platform_OSVersion() {
  struct utsname name {};
  if (uname(&name) != 0) return -1;
  return OSVersionFromRelease(name.release);
}

namespace {

bool DisplayDpi(float* horizontal, float* vertical) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  float diagonal = 0;
  if (SDL_GetDisplayDPI(0, &diagonal, horizontal, vertical) != 0) return false;
  return *horizontal > 0 && *vertical > 0;
}

std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return "";
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
  return line;
}

// Reads a "Key:   value kB" line of /proc/meminfo in bytes.
bool MeminfoValue(const char* key, uint64_t* bytes) {
  std::ifstream in("/proc/meminfo");
  std::string line;
  size_t keyLength = std::strlen(key);
  while (std::getline(in, line)) {
    if (line.compare(0, keyLength, key) == 0 && line.size() > keyLength && line[keyLength] == ':') {
      *bytes = std::strtoull(line.c_str() + keyLength + 1, nullptr, 10) * 1024;
      return true;
    }
  }
  return false;
}

}  // namespace

double Platform_DpiX() {
  float h = 0, v = 0;
  return DisplayDpi(&h, &v) ? h : 96.0;
}

double Platform_DpiY() {
  float h = 0, v = 0;
  return DisplayDpi(&h, &v) ? v : 96.0;
}

bool Platform_IsNetworkConnected() {
  struct ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool connected = false;
  for (struct ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr) continue;
    unsigned flags = entry->ifa_flags;
    if ((flags & IFF_LOOPBACK) != 0) continue;
    if ((flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0) {
      connected = true;
      break;
    }
  }
  freeifaddrs(list);
  return connected;
}

std::string MachineGuidFromFiles(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    // The first line, cut at a zero byte, without white space around it.
    std::string id = FirstLine(file);
    id = id.substr(0, id.find('\0'));
    const size_t first = id.find_first_not_of(" \t\r\v\f");
    id = first == std::string::npos ? std::string() : id.substr(first, id.find_last_not_of(" \t\r\v\f") - first + 1);
    if (!id.empty()) return id;
  }
  return "NOT SUPPORTED";
}

std::string GetMachineGuid() { return MachineGuidFromFiles({"/etc/machine-id", "/var/lib/dbus/machine-id"}); }

void GetProcessorCounts(int* cores, int* logical) {
  long online = sysconf(_SC_NPROCESSORS_ONLN);
  int logicalCount = online > 0 ? static_cast<int>(online) : 0;
  std::set<std::pair<std::string, std::string>> physical;
  for (int cpu = 0; cpu < logicalCount; ++cpu) {
    std::string base = "/sys/devices/system/cpu/cpu" + std::to_string(cpu) + "/topology/";
    std::string package = FirstLine(base + "physical_package_id");
    std::string core = FirstLine(base + "core_id");
    if (core.empty()) continue;
    physical.insert({package, core});
  }
  if (cores != nullptr) *cores = physical.empty() ? logicalCount : static_cast<int>(physical.size());
  if (logical != nullptr) *logical = logicalCount;
}

std::string ProcessorBrand() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned highest = __get_cpuid_max(0x80000000u, nullptr);
  if (highest < 0x80000004u) return "";
  char brand[49] = {};
  for (unsigned leaf = 0; leaf < 3; ++leaf) {
    unsigned regs[4] = {};
    __cpuid(0x80000002u + leaf, regs[0], regs[1], regs[2], regs[3]);
    std::memcpy(brand + leaf * 16, regs, 16);
  }
  return std::string(brand);
#else
  return "";
#endif
}

MachineFacts GatherMachineFacts(const std::vector<DisplayAdapterInfo>& adapters) {
  MachineFacts facts;
  facts.cpuBrand = ProcessorBrand();
  GetProcessorCounts(&facts.cores, &facts.logical);
  facts.system64 = sizeof(void*) == 8;
  uint64_t total = 0, available = 0;
  if (MeminfoValue("MemTotal", &total) && MeminfoValue("MemAvailable", &available) && total > 0) {
    facts.availablePhysical = available;
    facts.memoryLoad = static_cast<int>((total - available) * 100 / total);
  }
  facts.adapters = adapters;
  return facts;
}

std::string FormatMachineDescription(const MachineFacts& facts) {
  char number[64];
  std::string text;
  auto fragment = [&text](const char* key, const std::string& value) {
    text += '"';
    text += key;
    text += "\" : \"";
    text += value;
    text += "\",";
  };
  fragment("cpu", facts.cpuBrand);
  std::snprintf(number, sizeof number, "%d,%d", facts.cores, facts.logical);
  fragment("cpuN", number);
  fragment("w64", facts.system64 ? "64" : "32");
  std::snprintf(number, sizeof number, "0x%016llx", static_cast<unsigned long long>(facts.availablePhysical));
  fragment("phyM", number);
  fragment("ldM", std::to_string(facts.memoryLoad));
  std::string monitors = std::to_string(facts.adapters.size()) + ",";
  for (auto it = facts.adapters.rbegin(); it != facts.adapters.rend(); ++it) {
    std::snprintf(number, sizeof number, "%d,%d,%d,%d,", it->width, it->height, it->refreshRate, it->bitsPerPixel);
    monitors += "(";
    monitors += number;
    monitors += "'" + it->name + "',";
    std::snprintf(number, sizeof number, "0x%08x,", it->memoryBytes);
    monitors += number;
    monitors += ")";
  }
  fragment("mon", monitors);
  return text;
}

std::string GetMachineDescription(const std::vector<DisplayAdapterInfo>& adapters) {
  return FormatMachineDescription(GatherMachineFacts(adapters));
}

const std::string& GetProgramPath() {
  static const std::string path = [] {
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return std::string();
    return std::string(buffer, static_cast<size_t>(length));
  }();
  return path;
}

std::optional<std::string> GetEnvironmentUtf8(const char* name) {
  if (name == nullptr) return std::nullopt;
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace kv
