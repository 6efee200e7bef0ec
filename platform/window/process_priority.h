// Process and main-thread priority by the script levels -3 .. 3, as nice
// values: the level picks a class for the whole process (idle 19, normal 0,
// high -10, real time -20) and a priority for the calling thread relative
// to it. Raising a priority needs privileges; a change the system refuses
// leaves that priority as it was.
#pragma once

namespace kv::window {

struct PriorityPlan {
  int processNice = 0;  // every thread of the process
  int threadNice = 0;   // then the calling thread
};

// Level 1: normal class, thread above normal; 2: high class, highest; 3: real
// time, time critical; -1: normal, below normal; -2: normal, lowest; -3:
// idle, idle; any other level: normal, normal.
PriorityPlan Priority_PlanFor(int level);
void Priority_Apply(int level);

}  // namespace kv::window
