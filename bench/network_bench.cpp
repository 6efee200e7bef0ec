// Loopback throughput of the scripts' network layer, in one process:
// framed packets from a client to a server through the stream protocol
// (handshake done once), and reliable datagrams between two sockets. Each
// iteration sends a burst and runs network passes until every packet has
// been delivered as a data event (buffer made, event raised, buffer
// deleted), so the figure includes the whole receive path.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/data/buffer/buffer_builtins.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/data/ds/ds_builtins.h"
#include "engine/services/network/net_server.h"
#include "engine/services/network/network_builtins.h"
#include "engine/services/network/network_events.h"
#include "engine/services/network/network_settings.h"
#include "engine/services/network/rely.h"
#include "engine/services/network/socket_table.h"

namespace {

using namespace kv;

int64_t g_delivered = 0;

double Call(const char* name, std::initializer_list<RValue> args) {
  static std::map<std::string, int> ids;
  auto id = ids.find(name);
  if (id == ids.end()) id = ids.emplace(name, Builtin_FindIndex(name)).first;
  RValue values[8];
  RValue* ptrs[8];
  int n = 0;
  for (const RValue& v : args) {
    values[n] = v;
    ptrs[n] = &values[n];
    ++n;
  }
  RValue result;
  MakeUndefined(&result);
  CallBuiltinByIndex(nullptr, nullptr, &result, n, id->second, ptrs);
  return result.real;
}

RValue Num(double d) {
  RValue v;
  MakeReal(&v, d);
  return v;
}

RValue Text(const char* t) {
  RValue v;
  MakeString(&v, t);
  return v;
}

void Setup() {
  if (Builtin_FindIndex("ds_map_create") < 0) InitDataStructuresFunctions();
  if (Builtin_FindIndex("buffer_create") < 0) InitBufferFunctions();
  if (Builtin_FindIndex("network_create_socket") < 0) Network_RegisterBuiltins();
  Network_Shutdown();
  Network_ResetSettings();
  Network_SetLogSink([](const char*) {});
  Network_EventHooks().runEvent = [] { ++g_delivered; };
}

int32_t PayloadBuffer(int size) {
  const int32_t b = Buffer_Create(size, 0, 1);
  std::memset(Buffer_Get(b)->Data(), 0x5a, static_cast<size_t>(size));
  return b;
}

// Runs passes until `count` more data events have come.
bool PumpUntilDelivered(int64_t target) {
  for (int64_t spins = 0; g_delivered < target; ++spins) {
    Network_Poll();
    if (spins > 50000000) return false;
  }
  return true;
}

void BM_FramedPacketsLoopback(benchmark::State& state) {
  Setup();
  const int size = static_cast<int>(state.range(0));
  const int server = static_cast<int>(Call("network_create_server", {Num(0), Num(0), Num(4)}));
  const int port = SocketTable_Slot(server)->server->listening->port;
  const int client = static_cast<int>(Call("network_create_socket", {Num(0)}));
  RValue host = Text("127.0.0.1");
  Call("network_connect", {Num(client), host, Num(port)});
  ClearValue(&host);
  const int32_t buffer = PayloadBuffer(size);
  constexpr int kBurst = 64;
  g_delivered = 0;
  for (auto _ : state) {
    const int64_t target = g_delivered + kBurst;
    for (int i = 0; i < kBurst; ++i) Call("network_send_packet", {Num(client), Num(buffer), Num(size)});
    if (!PumpUntilDelivered(target)) state.SkipWithError("packets did not arrive");
  }
  state.SetBytesProcessed(state.iterations() * kBurst * size);
  state.SetItemsProcessed(state.iterations() * kBurst);
  Buffer_Delete(buffer);
  Network_Shutdown();
}
BENCHMARK(BM_FramedPacketsLoopback)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_ReliableDatagramsLoopback(benchmark::State& state) {
  Setup();
  const int size = static_cast<int>(state.range(0));
  const int a = static_cast<int>(Call("network_create_socket_ext", {Num(1), Num(0)}));
  const int b = static_cast<int>(Call("network_create_socket_ext", {Num(1), Num(0)}));
  Call("network_set_config", {Num(2), Num(a)});
  Call("network_set_config", {Num(2), Num(b)});
  const int portB = SocketTable_SocketOf(b)->handle.LocalAddress()->port();
  const int32_t buffer = PayloadBuffer(size);
  // A burst of about 64 KiB stays within the receiver's system buffer.
  const int kBurst = std::max(1, 65536 / size);
  g_delivered = 0;
  for (auto _ : state) {
    const int64_t target = g_delivered + kBurst;
    for (int i = 0; i < kBurst; ++i) {
      RValue h = Text("127.0.0.1");
      Call("network_send_udp", {Num(a), h, Num(portB), Num(buffer), Num(size)});
      ClearValue(&h);
    }
    if (!PumpUntilDelivered(target)) state.SkipWithError("datagrams did not arrive");
    // The receiver acknowledges, as it would once a second.
    state.PauseTiming();
    Rely_Reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * kBurst * size);
  state.SetItemsProcessed(state.iterations() * kBurst);
  Buffer_Delete(buffer);
  Network_Shutdown();
}
BENCHMARK(BM_ReliableDatagramsLoopback)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
