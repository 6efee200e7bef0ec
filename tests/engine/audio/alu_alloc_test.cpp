// Counts heap allocations made on the test thread, to prove that mixing a
// chunk allocates nothing once the mixer's buffers have grown.
#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/engine/audio/mixer_fixture.h"

namespace {
thread_local int64_t t_allocations = 0;
}

void* operator new(std::size_t n) {
  ++t_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace kv::test {
namespace {

using AllocationTest = MixerTest;

TEST_F(AllocationTest, MixingAChunkAllocatesNothing) {
  const int32_t formats[] = {AL_FORMAT_MONO8, AL_FORMAT_MONO16, AL_FORMAT_STEREO16, AL_FORMAT_STEREO_FLOAT32};
  for (int i = 0; i < 64; ++i) {
    const int32_t source = NewSource();
    const int32_t format = formats[i % 4];
    const int32_t frameBytes = aluChannelsFromFormat(format) * aluBytesFromFormat(format);
    alSourcei(source, AL_BUFFER, NewBuffer(format, std::vector<uint8_t>(4000 * frameBytes, 0x40), 22050 + i * 500));
    alSourcei(source, AL_LOOPING, i % 2);
    alSource3f(source, AL_POSITION, float(i % 7) - 3, 0, float(i % 5) - 2);
    alSourcePlay(source);
  }
  std::vector<int16_t> out(3200);
  ALu_MixChunk(device_, out.data(), 1600);  // grows the buffers once
  ALu_AdvanceSources(device_, 1600);
  const int64_t before = t_allocations;
  for (int chunk = 0; chunk < 20; ++chunk) device_->RenderAudio(out.data(), 1600);
  EXPECT_EQ(t_allocations - before, 0);
}

}  // namespace
}  // namespace kv::test
