// Buffers: typed writes and reads, digests and compression.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/core/value.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"

namespace {

using namespace kv;

Buffer* Filled(int32_t size, uint32_t type) {
  Buffer* b = Buffer_Get(Buffer_Create(size, type, 1));
  for (int32_t i = 0; i < size; ++i) b->Data()[i] = static_cast<uint8_t>(i * 31 + 7);
  return b;
}

void BM_BufferWriteReadU32(benchmark::State& state) {
  const int32_t count = 16384;
  Buffer* b = Buffer_Get(Buffer_Create(count * 4, BUFFER_FIXED, 4));
  RValue v;
  RValue out;
  MakeUndefined(&out);
  for (auto _ : state) {
    b->Seek(BUFFER_SEEK_START, 0);
    for (int32_t i = 0; i < count; ++i) {
      MakeReal(&v, i);
      b->Write(BUFFER_U32, &v);
    }
    b->Seek(BUFFER_SEEK_START, 0);
    for (int32_t i = 0; i < count; ++i) b->Read(BUFFER_U32, &out);
    benchmark::DoNotOptimize(out.i64);
  }
  state.SetItemsProcessed(state.iterations() * count * 2);
  Buffer_DeleteAll();
}
BENCHMARK(BM_BufferWriteReadU32);

void BM_BufferWrapWriteU8(benchmark::State& state) {
  Buffer* b = Buffer_Get(Buffer_Create(1000, BUFFER_WRAP, 1));
  RValue v;
  MakeReal(&v, 7);
  for (auto _ : state) {
    for (int i = 0; i < 65536; ++i) b->Write(BUFFER_U8, &v);
  }
  state.SetItemsProcessed(state.iterations() * 65536);
  Buffer_DeleteAll();
}
BENCHMARK(BM_BufferWrapWriteU8);

void BM_BufferDigest(benchmark::State& state) {
  Buffer* b = Filled(1 << 20, BUFFER_FIXED);
  RValue out;
  MakeUndefined(&out);
  for (auto _ : state) {
    if (state.range(0) == 0) {
      b->MD5(&out, 0, -1);
    } else {
      b->SHA1(&out, 0, -1);
    }
  }
  FreeValue(&out);
  state.SetBytesProcessed(state.iterations() * (1 << 20));
  state.SetLabel(state.range(0) == 0 ? "md5" : "sha1");
  Buffer_DeleteAll();
}
BENCHMARK(BM_BufferDigest)->Arg(0)->Arg(1);

// Arg 0: compress 64 KiB; arg 1: inflate it back.
void BM_BufferZlib(benchmark::State& state) {
  Buffer* b = Filled(1 << 16, BUFFER_FIXED);
  std::vector<uint8_t> z = b->Compress(0, -1).value_or(std::vector<uint8_t>{});
  Buffer* packed = Buffer_Get(Buffer_Create(static_cast<int32_t>(z.size()), BUFFER_FIXED, 1));
  std::copy(z.begin(), z.end(), packed->Data());
  for (auto _ : state) {
    if (state.range(0) == 0) {
      benchmark::DoNotOptimize(b->Compress(0, -1));
    } else {
      benchmark::DoNotOptimize(packed->Decompress());
    }
  }
  state.SetBytesProcessed(state.iterations() * (1 << 16));
  state.SetLabel(state.range(0) == 0 ? "compress" : "decompress");
  Buffer_DeleteAll();
}
BENCHMARK(BM_BufferZlib)->Arg(0)->Arg(1);

}  // namespace
