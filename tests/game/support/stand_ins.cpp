#include "tests/game/support/stand_ins.h"

#include <array>
#include <utility>

namespace kv::game::test {
namespace {

struct Slots {
  std::array<RoutineBody, kStandInSlots> routines;
  std::array<EventBody, kStandInSlots> events;
  std::array<ScriptBody, kStandInSlots> scripts;
  std::array<GetterBody, kStandInSlots> getters;
  int routineCount = 0, eventCount = 0, scriptCount = 0, getterCount = 0;
};

Slots& S() {
  static Slots slots;
  return slots;
}

template <int N>
void RoutineTrampoline(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args) {
  if (S().routines[N]) S().routines[N](result, self, other, argc, args);
}
template <int N>
void EventTrampoline(CInstance* self, CInstance* other) {
  if (S().events[N]) S().events[N](self, other);
}
template <int N>
RValue* ScriptTrampoline(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args) {
  return S().scripts[N] ? S().scripts[N](self, other, result, argc, args) : result;
}

template <int N>
bool GetterTrampoline(CInstance* self, int arrayIndex, RValue* out) {
  return S().getters[N] ? S().getters[N](self, arrayIndex, out) : false;
}

template <int... N>
constexpr std::array<BuiltinGetter, sizeof...(N)> GetterTable(std::integer_sequence<int, N...>) {
  return {&GetterTrampoline<N>...};
}

template <int... N>
constexpr std::array<BuiltinRoutine, sizeof...(N)> RoutineTable(std::integer_sequence<int, N...>) {
  return {&RoutineTrampoline<N>...};
}
template <int... N>
constexpr std::array<CompiledEventFunction, sizeof...(N)> EventTable(std::integer_sequence<int, N...>) {
  return {&EventTrampoline<N>...};
}
template <int... N>
constexpr std::array<CompiledScriptFunction, sizeof...(N)> ScriptTable(std::integer_sequence<int, N...>) {
  return {&ScriptTrampoline<N>...};
}

constexpr auto kRoutines = RoutineTable(std::make_integer_sequence<int, kStandInSlots>{});
constexpr auto kEvents = EventTable(std::make_integer_sequence<int, kStandInSlots>{});
constexpr auto kScripts = ScriptTable(std::make_integer_sequence<int, kStandInSlots>{});
constexpr auto kGetters = GetterTable(std::make_integer_sequence<int, kStandInSlots>{});

}  // namespace

BuiltinRoutine StandInRoutine(RoutineBody body) {
  Slots& s = S();
  if (s.routineCount >= kStandInSlots) return nullptr;
  s.routines[static_cast<size_t>(s.routineCount)] = std::move(body);
  return kRoutines[static_cast<size_t>(s.routineCount++)];
}

CompiledEventFunction StandInEvent(EventBody body) {
  Slots& s = S();
  if (s.eventCount >= kStandInSlots) return nullptr;
  s.events[static_cast<size_t>(s.eventCount)] = std::move(body);
  return kEvents[static_cast<size_t>(s.eventCount++)];
}

CompiledScriptFunction StandInScript(ScriptBody body) {
  Slots& s = S();
  if (s.scriptCount >= kStandInSlots) return nullptr;
  s.scripts[static_cast<size_t>(s.scriptCount)] = std::move(body);
  return kScripts[static_cast<size_t>(s.scriptCount++)];
}

BuiltinGetter StandInGetter(GetterBody body) {
  Slots& s = S();
  if (s.getterCount >= kStandInSlots) return nullptr;
  s.getters[static_cast<size_t>(s.getterCount)] = std::move(body);
  return kGetters[static_cast<size_t>(s.getterCount++)];
}

void StandIns_Clear() {
  Slots& s = S();
  for (auto& r : s.routines) r = nullptr;
  for (auto& e : s.events) e = nullptr;
  for (auto& x : s.scripts) x = nullptr;
  for (auto& g : s.getters) g = nullptr;
  s.routineCount = s.eventCount = s.scriptCount = s.getterCount = 0;
}

}  // namespace kv::game::test
