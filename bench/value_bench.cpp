// Costs of the value runtime's hot paths: assigning, copying and releasing
// numbers, strings and arrays; array element writes with copy on write; one
// binary operator and one comparison.
#include <benchmark/benchmark.h>

#include "engine/core/operators.h"
#include "engine/core/value.h"
#include "engine/core/value_compare.h"

namespace {

using namespace kv;

void MakeArray(RValue* v, int items) {
  MakeUndefined(v);
  RValue n;
  MakeReal(&n, 1.0);
  for (int i = 0; i < items; ++i) WriteValueIndexed(v, &n, i);
}

void BM_AssignNumber(benchmark::State& state) {
  RValue src, dest;
  MakeReal(&src, 3.5);
  MakeReal(&dest, 0.0);
  for (auto _ : state) {
    AssignValue(&dest, &src);
    benchmark::DoNotOptimize(dest);
  }
}
BENCHMARK(BM_AssignNumber);

void BM_AssignString(benchmark::State& state) {
  RValue a, b, dest;
  MakeString(&a, "first");
  MakeString(&b, "second");
  MakeUndefined(&dest);
  for (auto _ : state) {
    AssignValue(&dest, &a);  // the previous string is released each time
    AssignValue(&dest, &b);
    benchmark::DoNotOptimize(dest);
  }
  ClearValue(&dest);
  ClearValue(&a);
  ClearValue(&b);
}
BENCHMARK(BM_AssignString);

void BM_AssignArray(benchmark::State& state) {
  RValue a, b, dest;
  MakeArray(&a, 16);
  MakeArray(&b, 16);
  MakeUndefined(&dest);
  for (auto _ : state) {
    AssignValue(&dest, &a);
    AssignValue(&dest, &b);
    benchmark::DoNotOptimize(dest);
  }
  ClearValue(&dest);
  ClearValue(&a);
  ClearValue(&b);
}
BENCHMARK(BM_AssignArray);

void BM_CopyReleaseNumber(benchmark::State& state) {
  RValue src, tmp;
  MakeReal(&src, 3.5);
  for (auto _ : state) {
    CopyValue(&tmp, &src);
    FreeValue(&tmp);
    benchmark::DoNotOptimize(tmp);
  }
}
BENCHMARK(BM_CopyReleaseNumber);

void BM_CopyReleaseString(benchmark::State& state) {
  RValue src, tmp;
  MakeString(&src, "shared text");
  for (auto _ : state) {
    CopyValue(&tmp, &src);
    FreeValue(&tmp);
    benchmark::DoNotOptimize(tmp);
  }
  ClearValue(&src);
}
BENCHMARK(BM_CopyReleaseString);

void BM_CopyReleaseArray(benchmark::State& state) {
  RValue src, tmp;
  MakeArray(&src, 16);
  for (auto _ : state) {
    CopyValue(&tmp, &src);
    FreeValue(&tmp);
    benchmark::DoNotOptimize(tmp);
  }
  ClearValue(&src);
}
BENCHMARK(BM_CopyReleaseArray);

void BM_MakeReleaseString(benchmark::State& state) {
  RValue v;
  for (auto _ : state) {
    MakeString(&v, "a fresh string of some length");
    FreeValue(&v);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_MakeReleaseString);

void BM_CreateReleaseArray(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  RValue v;
  for (auto _ : state) {
    MakeArray(&v, items);
    ClearValue(&v);
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_CreateReleaseArray)->Arg(16)->Arg(1024);

void BM_ArrayWriteInPlace(benchmark::State& state) {
  RValue a, n;
  MakeArray(&a, 1024);
  MakeReal(&n, 2.0);
  int i = 0;
  for (auto _ : state) {
    WriteValueIndexed(&a, &n, i);
    i = (i + 1) & 1023;
  }
  ClearValue(&a);
}
BENCHMARK(BM_ArrayWriteInPlace);

void BM_ArrayCopyOnWrite(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  RValue a, b, n;
  MakeArray(&a, items);
  MakeUndefined(&b);
  MakeReal(&n, 2.0);
  for (auto _ : state) {
    AssignValue(&b, &a);          // shared
    WriteValueIndexed(&b, &n, 0);  // first write: private copy
  }
  ClearValue(&a);
  ClearValue(&b);
}
BENCHMARK(BM_ArrayCopyOnWrite)->Arg(16)->Arg(1024);

void BM_AddValueValueNumbers(benchmark::State& state) {
  RValue a, b, r;
  MakeReal(&a, 1.5);
  MakeReal(&b, 2.25);
  for (auto _ : state) {
    AddValueValue(&r, &a, &b);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_AddValueValueNumbers);

void BM_AddValueValueStrings(benchmark::State& state) {
  RValue a, b, r;
  MakeString(&a, "left ");
  MakeString(&b, "right");
  for (auto _ : state) {
    AddValueValue(&r, &a, &b);
    FreeValue(&r);
  }
  ClearValue(&a);
  ClearValue(&b);
}
BENCHMARK(BM_AddValueValueStrings);

void BM_CompareNumbers(benchmark::State& state) {
  RValue a, b;
  MakeReal(&a, 0.1 + 0.2);
  MakeReal(&b, 0.3);
  for (auto _ : state) benchmark::DoNotOptimize(CompareValues(&a, &b, MathEpsilon()));
}
BENCHMARK(BM_CompareNumbers);

}  // namespace
