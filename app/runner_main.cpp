// The runner executable. Game code linked into it registers its compiled
// functions first; then the runner takes over.
#include "engine/runner/startup/runner_process.h"
#include "game/core/api/registry.h"
#include "samples/demo/demo_game.h"

int main(int argc, char** argv) {
  kv::game::Game_RegisterCompiledGame();
  kv::demo::RegisterDemoGame();
  return kv::RunnerMain(argc, argv);
}
