// libFuzzer target: any bytes as the text of a data structure (ds_*_read in
// the current and the legacy form), which is what a game's save files hold.
// The first byte picks the kind (bits 1-3) and the form (bit 0); the rest is
// the text, cut at its first NUL as a script string would be.
// Besides the sanitizers' checks it holds the writers and readers to one
// reading: a text a structure accepts writes a text that reads back into a
// fresh structure of the same size, which writes the very same text again
// (maps: reads back, no larger; their order follows their hashing).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/console.h"
#include "engine/core/value.h"
#include "engine/data/data_reset.h"
#include "engine/data/ds/ds_grid.h"
#include "engine/data/ds/ds_list.h"
#include "engine/data/ds/ds_map.h"
#include "engine/data/ds/ds_priority.h"
#include "engine/data/ds/ds_queue.h"
#include "engine/data/ds/ds_stack.h"
#include "tests/fuzz/fuzz_seeds.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

template <class T>
int32_t SizeOf(const T& s) {
  return s.Size();
}
int32_t SizeOf(const kv::CDS_Grid& g) { return g.Width() * g.Height(); }

// `exact`: the same size and text again. A map may hold a key twice when a
// legacy text named it twice (that reader inserts without looking); written
// out and read back, the second comes back once.
template <class T, class Make>
void RoundTrip(const char* text, bool legacy, bool exact, Make make) {
  std::unique_ptr<T> first(make());
  if (!first->Read(text, legacy)) return;
  const std::string once = first->Write();
  std::unique_ptr<T> second(make());
  Check(second->Read(once.c_str(), false));
  if (!exact) {
    Check(SizeOf(*second) <= SizeOf(*first));
    return;
  }
  Check(SizeOf(*second) == SizeOf(*first));
  Check(second->Write() == once);
}

void ReadAs(int kind, const char* text, bool legacy) {
  switch (kind) {
    case 0: RoundTrip<kv::CDS_Map>(text, legacy, false, [] { return new kv::CDS_Map(); }); break;
    case 1: RoundTrip<kv::CDS_List>(text, legacy, true, [] { return new kv::CDS_List(); }); break;
    case 2: RoundTrip<kv::CDS_Grid>(text, legacy, true, [] { return new kv::CDS_Grid(1, 1); }); break;
    case 3: RoundTrip<kv::CDS_Queue>(text, legacy, true, [] { return new kv::CDS_Queue(); }); break;
    case 4: RoundTrip<kv::CDS_Stack>(text, legacy, true, [] { return new kv::CDS_Stack(); }); break;
    default: RoundTrip<kv::CDS_Priority>(text, legacy, true, [] { return new kv::CDS_Priority(); }); break;
  }
}

// Seeds: one structure of each kind with numbers, texts and an undefined.
void WriteSeeds(const char* folder) {
  kv::RValue n, s, u;
  kv::MakeReal(&n, 42.5);
  kv::MakeString(&s, "saved text");
  kv::MakeUndefined(&u);
  auto seed = [&](int kind, const std::string& name, const std::string& text) {
    kv::fuzz::WriteSeed(folder, name, std::string(1, static_cast<char>(kind << 1)) + text);
  };
  kv::CDS_Map map;
  map.Add(&s, &n);
  map.Add(&n, &s);
  seed(0, "map", map.Write());
  kv::CDS_List list;
  for (const kv::RValue* v : {&n, &s, &u}) list.Add(v);
  seed(1, "list", list.Write());
  kv::CDS_Grid grid(2, 2);
  kv::CDS_Grid::CellOp(kv::kGridOpSet, grid.Cell(0, 1), &s);
  kv::CDS_Grid::CellOp(kv::kGridOpSet, grid.Cell(1, 0), &n);
  seed(2, "grid", grid.Write());
  kv::CDS_Queue queue;
  queue.Enqueue(&n);
  queue.Enqueue(&s);
  seed(3, "queue", queue.Write());
  kv::CDS_Stack stack;
  stack.Push(&s);
  stack.Push(&n);
  seed(4, "stack", stack.Write());
  kv::CDS_Priority priority;
  priority.Add(&s, &n);
  priority.Add(&n, &n);
  seed(5, "priority", priority.Write());
  kv::FreeValue(&s);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kv::GetConsoleSettings().headless = true;
  kv::GetConsoleSettings().debuggerSink = [](const char*) {};
  if (const char* folder = kv::fuzz::SeedFolder()) {
    WriteSeeds(folder);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool legacy = (data[0] & 1) != 0;
  const int kind = ((data[0] >> 1) & 7) % 6;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  ReadAs(kind, text.c_str(), legacy);
  kv::Data_ResetState();  // structures a text named through marks
  return 0;
}
