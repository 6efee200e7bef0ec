#include "engine/runner/startup/network_wiring.h"

#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/startup/runner_process.h"
#include "engine/runner/startup/startup_services.h"
#include "engine/services/async/async_request.h"
#include "engine/services/network/network_builtins.h"
#include "engine/services/network/network_events.h"
#include "engine/services/network/network_settings.h"
#include "engine/services/network/socket_table.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/object_events.h"
#include "engine/world/frame_passes.h"
#include "engine/world/instance.h"

namespace kv {

namespace {

// Every instance of every object that has the networking event, objects in
// the list's order, each instance as self and other.
void RunNetworkEvent() {
  Pass_ForListedInstances(EVENT_OTHER, kAsyncNetworking, [](CInstance* i) {
    PerformEvent(i, i, i->object_index, EVENT_OTHER, kAsyncNetworking);
  });
}

void NetworkFamily() {
  Network_Settings().trace = RunnerProcess().settings.networkDebug;
  Network_RegisterBuiltins();
}

void (*g_freeWorld)() = nullptr;
void CloseSocketsThenFreeWorld() {
  Network_Shutdown();
  if (g_freeWorld != nullptr) g_freeWorld();
}

}  // namespace

void Runner_InstallNetwork() {
  BuiltinFamilies_Add("Networking", NetworkFamily);
  Loop_Services().networkStep = Network_Poll;
  Network_EventHooks().runEvent = RunNetworkEvent;
  StartupServices& s = Startup_Services();
  if (s.freeWorld != CloseSocketsThenFreeWorld) {
    g_freeWorld = s.freeWorld;
    s.freeWorld = CloseSocketsThenFreeWorld;
  }
}

}  // namespace kv
