#include "tests/game/support/instance_fakes.h"

#include "engine/world/instance.h"
#include "engine/world/instance_iterator.h"

namespace kv::game::test {
namespace {

bool Live(const CInstance* i) { return i != nullptr && !i->marked && !i->deactivated; }

template <class F>
void ForEachLive(const Ctx& c, int target, F f) {
  if (target == -1 || target == -2) {
    CInstance* i = target == -1 ? c.self : c.other;
    if (Live(i)) f(i);
    return;
  }
  if (target < -3) return;
  CInstanceIterator it;
  it.Init(target, c.self, c.other, false);
  std::vector<CInstance*> seen;
  for (CInstance* i; (i = it.Current()) != nullptr; it.Advance()) {
    if (!Live(i)) continue;
    bool again = false;
    for (CInstance* s : seen) again = again || s == i;
    if (again) continue;
    seen.push_back(i);
    f(i);
  }
}

int32_t ArgTarget(const std::vector<Val>& args, size_t i) { return i < args.size() ? args[i].i32() : -4; }

}  // namespace

std::vector<InstanceFake> InstanceBuiltinFakes() {
  return {
      {"instance_exists",
       [](const Ctx& c, const std::vector<Val>& args) {
         bool any = false;
         ForEachLive(c, ArgTarget(args, 0), [&](CInstance*) { any = true; });
         return Val(any);
       }},
      {"instance_number",
       [](const Ctx& c, const std::vector<Val>& args) {
         int n = 0;
         ForEachLive(c, ArgTarget(args, 0), [&](CInstance*) { ++n; });
         return Val(n);
       }},
      {"instance_nearest",
       [](const Ctx& c, const std::vector<Val>& args) {
         const int32_t target = ArgTarget(args, 2);
         if (target >= 100000) return Val(-4);
         const float x = args.size() > 0 ? static_cast<float>(args[0].num()) : 0.0f;
         const float y = args.size() > 1 ? static_cast<float>(args[1].num()) : 0.0f;
         CInstance* best = nullptr;
         float bestDistance = 0;
         ForEachLive(c, target, [&](CInstance* i) {
           const float dx = i->x - x;
           const float dy = i->y - y;
           const float d = dx * dx + dy * dy;
           if (best == nullptr || d < bestDistance) {
             best = i;
             bestDistance = d;
           }
         });
         return Val(best != nullptr ? best->id : -4);
       }},
  };
}

}  // namespace kv::game::test
