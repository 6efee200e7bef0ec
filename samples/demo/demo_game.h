// The sample game's compiled functions: the code the archive description
// demo.json names, registered with the runner by those names.
#pragma once

namespace kv::demo {

// Registers every function of the sample (once; later calls do nothing).
void RegisterDemoGame();

// Steps the controller lets the movers run before the demo ends.
constexpr int kDemoSteps = 30;

}  // namespace kv::demo
