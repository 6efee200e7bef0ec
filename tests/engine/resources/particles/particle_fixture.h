// Shared set-up of the particle tests: empty type and system tables, a
// fixed random seed, no layer or timing services, the debug console
// captured, and helpers to call the particle built-ins.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/core/random.h"
#include "engine/resources/particles/particle_services.h"
#include "engine/resources/particles/particle_system.h"
#include "engine/resources/particles/particle_types.h"
#include "engine/resources/resources_reset.h"
#include "engine/world/world_state.h"
#include "tests/support/builtin_call.h"

namespace kv::test {

inline std::string& ParticleConsoleText() {
  static std::string text;
  return text;
}

// Occurrences of `needle` in `text`.
inline int CountOf(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++n;
  return n;
}

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources_Reset();
    RandomSetSeed(12345);
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debuggerSink = [](const char* text) { ParticleConsoleText() += text; };
    ParticleConsoleText().clear();
  }
  void TearDown() override { Resources_Reset(); }

  static const std::string& Console() { return ParticleConsoleText(); }
  static CParticle& Particle(int system, int i) {
    return ParticleSystem_Get(system)->particles[static_cast<size_t>(i)];
  }
  static std::vector<CParticle> Live(int system) {
    const CParticleSystem* s = ParticleSystem_Get(system);
    return {s->particles.begin(), s->particles.begin() + s->count};
  }
};

// Calls a registered built-in; the result as a real (NaN when it set none).
inline double CallBuiltin(const char* name, std::initializer_list<test_support::Arg> args = {}) {
  return test_support::NumberOrNaN(test_support::CallBuiltin(name, args));
}

}  // namespace kv::test
