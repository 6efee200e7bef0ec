// The map (ds_map) at 1,000, 10,000 and 100,000 keys beside a Lua 5.4 table
// doing the same in the same run: finding every key (in the order they
// were added, and in a shuffled order) and building a map of every key. Each benchmark reports the cost per key
// ("per_key"), so the sizes and the two sides compare directly. The Lua
// side is built when Debian's liblua5.4-dev is present (scripts/bench.sh
// installs it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/data/ds/ds_map.h"

#ifdef KV_BENCH_LUA
extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#endif

namespace {

std::vector<std::string> KeyTexts(int n) {
  std::vector<std::string> keys;
  keys.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) keys.push_back("key_" + std::to_string(i));
  return keys;
}

// The order in which the finds ask for the keys: as added, or shuffled.
std::vector<int> FindOrder(int n, bool shuffled) {
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  if (shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(12345));
  return order;
}

struct Keys {
  explicit Keys(int n, bool strings) : values(static_cast<size_t>(n)) {
    const std::vector<std::string> texts = KeyTexts(n);
    for (int i = 0; i < n; ++i) {
      if (strings)
        kv::MakeString(&values[static_cast<size_t>(i)], texts[static_cast<size_t>(i)].c_str());
      else
        kv::MakeReal(&values[static_cast<size_t>(i)], i * 1.5);
    }
  }
  ~Keys() {
    for (kv::RValue& v : values) kv::ClearValue(&v);
  }
  std::vector<kv::RValue> values;
};

void PerKey(benchmark::State& state) {
  const double keys = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0));
  state.counters["per_key"] = benchmark::Counter(keys, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(static_cast<int64_t>(keys));
}

void FindAll(benchmark::State& state, bool strings, bool shuffled) {
  const int n = static_cast<int>(state.range(0));
  Keys keys(n, strings);
  const std::vector<int> order = FindOrder(n, shuffled);
  kv::CDS_Map map;
  kv::RValue value;
  kv::MakeReal(&value, 1);
  for (const kv::RValue& k : keys.values) map.Add(&k, &value);
  for (auto _ : state) {
    for (int i : order) benchmark::DoNotOptimize(map.Find(&keys.values[static_cast<size_t>(i)]));
  }
  PerKey(state);
}

void BM_MapFindStringKeys(benchmark::State& state) { FindAll(state, true, false); }
void BM_MapFindStringKeysShuffled(benchmark::State& state) { FindAll(state, true, true); }
void BM_MapFindRealKeys(benchmark::State& state) { FindAll(state, false, false); }

// Building the map (its destruction is outside the time, as the Lua
// table's collection is mostly outside the Lua side's).
void BM_MapAddStringKeys(benchmark::State& state) {
  Keys keys(static_cast<int>(state.range(0)), true);
  kv::RValue value;
  kv::MakeReal(&value, 1);
  for (auto _ : state) {
    auto* map = new kv::CDS_Map;
    for (const kv::RValue& k : keys.values) map->Add(&k, &value);
    benchmark::DoNotOptimize(map->Size());
    state.PauseTiming();
    delete map;
    state.ResumeTiming();
  }
  PerKey(state);
}

#define KV_MAP_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)
BENCHMARK(BM_MapFindStringKeys) KV_MAP_SIZES;
BENCHMARK(BM_MapFindStringKeysShuffled) KV_MAP_SIZES;
BENCHMARK(BM_MapFindRealKeys) KV_MAP_SIZES;
BENCHMARK(BM_MapAddStringKeys) KV_MAP_SIZES;

#ifdef KV_BENCH_LUA
// The same work in Lua: `keys` holds the key strings in insertion order,
// `shuffled` in the shuffled finds' order; the loops run in the Lua VM.
const char* kLuaSide = R"(
  function find_all(t, probe)
    local v
    for i = 1, #probe do v = t[probe[i]] end
    return v
  end
  function add_all(keys)
    local t = {}
    for i = 1, #keys do t[keys[i]] = 1 end
    return t
  end
)";

struct Lua {
  explicit Lua(int n) : L(luaL_newstate()) {
    luaL_openlibs(L);
    luaL_dostring(L, kLuaSide);
    const std::vector<std::string> texts = KeyTexts(n);
    const std::vector<int> order = FindOrder(n, true);
    lua_createtable(L, n, 0);  // keys
    for (int i = 0; i < n; ++i) {
      lua_pushstring(L, texts[static_cast<size_t>(i)].c_str());
      lua_rawseti(L, -2, i + 1);
    }
    keys = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_createtable(L, n, 0);  // probe
    for (int i = 0; i < n; ++i) {
      lua_pushstring(L, texts[static_cast<size_t>(order[static_cast<size_t>(i)])].c_str());
      lua_rawseti(L, -2, i + 1);
    }
    shuffled = luaL_ref(L, LUA_REGISTRYINDEX);
    Call("add_all", keys, 1);
    table = luaL_ref(L, LUA_REGISTRYINDEX);
  }
  ~Lua() { lua_close(L); }
  // Calls the global function with the registry references as arguments.
  void Call(const char* function, int a, int results, int b = LUA_NOREF) {
    lua_getglobal(L, function);
    lua_rawgeti(L, LUA_REGISTRYINDEX, a);
    int args = 1;
    if (b != LUA_NOREF) {
      lua_rawgeti(L, LUA_REGISTRYINDEX, b);
      ++args;
    }
    lua_call(L, args, results);
  }
  lua_State* L;
  int keys = LUA_NOREF, shuffled = LUA_NOREF, table = LUA_NOREF;
};

void LuaFindAll(benchmark::State& state, bool shuffled) {
  Lua lua(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    lua.Call("find_all", lua.table, 1, shuffled ? lua.shuffled : lua.keys);
    lua_pop(lua.L, 1);
  }
  PerKey(state);
}

void BM_LuaTableFindStringKeys(benchmark::State& state) { LuaFindAll(state, false); }
void BM_LuaTableFindStringKeysShuffled(benchmark::State& state) { LuaFindAll(state, true); }

void BM_LuaTableAddStringKeys(benchmark::State& state) {
  Lua lua(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    lua.Call("add_all", lua.keys, 1);
    lua_pop(lua.L, 1);
  }
  PerKey(state);
}

BENCHMARK(BM_LuaTableFindStringKeys) KV_MAP_SIZES;
BENCHMARK(BM_LuaTableFindStringKeysShuffled) KV_MAP_SIZES;
BENCHMARK(BM_LuaTableAddStringKeys) KV_MAP_SIZES;
#endif

}  // namespace
