// CTimeLine: a time line resource: moments in order, each a step number
// and the event whose code runs at that step.
#pragma once
#include <memory>
#include <vector>

#include "engine/world/event_record.h"

namespace kv {

class CTimeLine {
 public:
  struct Moment {
    int step = 0;
    std::unique_ptr<CEvent> event;
  };

  // Appends a moment whose event runs code number `codeIndex` (-1: none).
  void AddMoment(int step, int codeIndex);
  // Prepares every moment's event; false at the first failure.
  bool Prepare(bool codeAvailable);

  std::vector<Moment> moments;
};

}  // namespace kv
