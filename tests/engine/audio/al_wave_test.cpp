#include <random>

#include "tests/engine/audio/mixer_fixture.h"

namespace kv::test {
namespace {

struct WaveLayout {
  uint32_t formatSize = 16;
  uint16_t formatTag = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  uint32_t extraChunkSize = 0;  // a "LIST" chunk before the data, 0 = none
  uint32_t dataSize = 8;
};

void Put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(x & 0xFF);
  v.push_back((x >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}
void PutTag(std::vector<uint8_t>& v, const char* t) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(t[i]));
}

std::vector<uint8_t> MakeWave(const WaveLayout& w) {
  std::vector<uint8_t> v;
  PutTag(v, "RIFF");
  Put32(v, 0);  // patched below
  PutTag(v, "WAVE");
  PutTag(v, "fmt ");
  Put32(v, w.formatSize);
  Put16(v, w.formatTag);
  Put16(v, w.channels);
  Put32(v, w.rate);
  Put32(v, w.rate * w.channels * w.bits / 8);
  Put16(v, w.channels * w.bits / 8);
  Put16(v, w.bits);
  if (w.formatSize > 16) v.resize(v.size() + (w.formatSize - 16), 0);
  if (w.formatSize & 1) v.push_back(0);
  if (w.extraChunkSize != 0) {
    PutTag(v, "LIST");
    Put32(v, w.extraChunkSize);
    v.resize(v.size() + w.extraChunkSize, 0xEE);
    if (w.extraChunkSize & 1) v.push_back(0);
  }
  PutTag(v, "data");
  Put32(v, w.dataSize);
  for (uint32_t i = 0; i < w.dataSize; ++i) v.push_back(static_cast<uint8_t>(i * 37));
  const uint32_t riff = static_cast<uint32_t>(v.size() - 8);
  std::memcpy(v.data() + 4, &riff, 4);
  return v;
}

using WaveTest = MixerTest;

int BufferCount(ALCcontext_struct* c) {
  int n = 0;
  for (ALbuffer_struct* b = c->bufferHead; b; b = b->next) ++n;
  return n;
}

TEST_F(WaveTest, LoadsWithAnExtendedFormatChunkAndAnOddChunkBeforeTheData) {
  WaveLayout layout;
  layout.formatSize = 18;
  layout.extraChunkSize = 3;
  layout.channels = 2;
  layout.dataSize = 12;
  const std::vector<uint8_t> image = MakeWave(layout);
  const int32_t id = alCreateBufferFromWave(image.data(), static_cast<uint32_t>(image.size()));
  ASSERT_NE(id, 0);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  int32_t v = 0;
  alGetBufferi(id, AL_FREQUENCY, &v);
  EXPECT_EQ(v, 22050);
  alGetBufferi(id, AL_CHANNELS, &v);
  EXPECT_EQ(v, 2);
  alGetBufferi(id, AL_SIZE, &v);
  EXPECT_EQ(v, 12);
  const ALbuffer_struct* b = context_->bufferTail;
  EXPECT_EQ(b->data, image.data() + image.size() - 12) << "points into the image, no copy";
  EXPECT_EQ(b->frameCount, 3);
}

TEST_F(WaveTest, RejectedImagesGiveZeroAndLeaveNoBuffer) {
  struct Case {
    const char* what;
    WaveLayout layout;
  };
  WaveLayout floatTag;
  floatTag.formatTag = 3;
  WaveLayout bits24;
  bits24.bits = 24;
  bits24.dataSize = 6;
  WaveLayout threeChannels;
  threeChannels.channels = 3;
  WaveLayout shortFormat;
  shortFormat.formatSize = 14;
  WaveLayout partFrame;
  partFrame.dataSize = 7;  // 16-bit mono needs whole 2-byte frames
  WaveLayout empty;
  empty.dataSize = 0;
  const Case cases[] = {{"format tag 3", floatTag}, {"24-bit", bits24},      {"3 channels", threeChannels},
                        {"fmt of 14 bytes", shortFormat}, {"half frame", partFrame}, {"empty data", empty}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> image = MakeWave(c.layout);
    EXPECT_EQ(alCreateBufferFromWave(image.data(), static_cast<uint32_t>(image.size())), 0);
    alGetError();
    EXPECT_EQ(BufferCount(context_), 0);
  }
  std::vector<uint8_t> image = MakeWave(WaveLayout{});
  image[8] = 'X';  // "WAVX"
  EXPECT_EQ(alCreateBufferFromWave(image.data(), static_cast<uint32_t>(image.size())), 0);
  EXPECT_EQ(alCreateBufferFromWave(nullptr, 100), 0);
}

TEST_F(WaveTest, EveryTruncationGivesZeroWithoutOverreading) {
  WaveLayout layout;
  layout.formatSize = 18;
  layout.extraChunkSize = 5;
  const std::vector<uint8_t> image = MakeWave(layout);
  for (size_t length = 0; length < image.size(); ++length) {
    // An exact-size copy, so that a read past the end hits the allocator's
    // red zone under AddressSanitizer.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[length == 0 ? 1 : length]);
    std::memcpy(copy.get(), image.data(), length);
    EXPECT_EQ(alCreateBufferFromWave(copy.get(), static_cast<uint32_t>(length)), 0) << "length " << length;
  }
  EXPECT_EQ(BufferCount(context_), 0);
  EXPECT_NE(alCreateBufferFromWave(image.data(), static_cast<uint32_t>(image.size())), 0);
}

TEST_F(WaveTest, CorruptedImagesNeverCrash) {
  WaveLayout layout;
  layout.extraChunkSize = 9;
  layout.dataSize = 64;
  const std::vector<uint8_t> image = MakeWave(layout);
  std::mt19937 random(1234);
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> bad = image;
    const int flips = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < flips; ++i) bad[random() % bad.size()] = static_cast<uint8_t>(random());
    std::unique_ptr<uint8_t[]> copy(new uint8_t[bad.size()]);
    std::memcpy(copy.get(), bad.data(), bad.size());
    const int32_t id = alCreateBufferFromWave(copy.get(), static_cast<uint32_t>(bad.size()));
    if (id != 0) {
      const ALbuffer_struct* b = context_->bufferTail;
      EXPECT_GE(b->data, copy.get());
      EXPECT_LE(b->data + b->size, copy.get() + bad.size());
      alDeleteBuffers(1, &id);
    }
    alGetError();
  }
}

}  // namespace
}  // namespace kv::test
