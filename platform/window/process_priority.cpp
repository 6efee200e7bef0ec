#include "platform/window/process_priority.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace kv::window {

namespace {

constexpr int kIdleClass = 19, kNormalClass = 0, kHighClass = -10, kRealTimeClass = -20;
// Thread priorities relative to the class; idle and time critical are the
// ends of the range whatever the class.
constexpr int kLowest = 4, kBelowNormal = 2, kAboveNormal = -2, kHighest = -4;

PriorityPlan Relative(int processNice, int delta) {
  return {processNice, std::clamp(processNice + delta, -20, 19)};
}

void SetThreadNice(long tid, int nice) { setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice); }

}  // namespace

PriorityPlan Priority_PlanFor(int level) {
  switch (level) {
    case 1: return Relative(kNormalClass, kAboveNormal);
    case 2: return Relative(kHighClass, kHighest);
    case 3: return {kRealTimeClass, -20};
    case -1: return Relative(kNormalClass, kBelowNormal);
    case -2: return Relative(kNormalClass, kLowest);
    case -3: return {kIdleClass, 19};
    default: return {kNormalClass, kNormalClass};
  }
}

void Priority_Apply(int level) {
  const PriorityPlan plan = Priority_PlanFor(level);
  // Nice values belong to threads on Linux: the class goes to each one.
  if (DIR* dir = opendir("/proc/self/task")) {
    while (dirent* e = readdir(dir)) {
      char* end = nullptr;
      const long tid = std::strtol(e->d_name, &end, 10);
      if (end != e->d_name && *end == '\0' && tid > 0) SetThreadNice(tid, plan.processNice);
    }
    closedir(dir);
  }
  SetThreadNice(syscall(SYS_gettid), plan.threadNice);
}

}  // namespace kv::window
