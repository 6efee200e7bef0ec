// Buffer sounds, play queues, streams, recorders and the audio built-in
// rows added outside the sound folder.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/buffer_sounds/buffer_sounds.h"
#include "engine/audio/groups/audio_groups.h"
#include "engine/audio/groups/extra_audio_builtins.h"
#include "engine/core/memory.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_map.h"
#include "tests/engine/audio/sound/audio_fixture.h"

namespace kv::audio_test {
namespace {

struct Posted {
  int32_t map;
  int event;
};
std::vector<Posted> g_events;
uint32_t g_flags = 2;

class BufferSoundTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    BufferSounds_InstallHooks();
    g_events.clear();
    AudioGroup_Services().postMapEvent = [](int32_t map, int n) { g_events.push_back({map, n}); };
    StartDefault();
  }
  // An engine buffer of `size` bytes of one value, all of it used.
  int32_t EngineBuffer(int32_t size, uint8_t value = 0x10) {
    auto* data = static_cast<uint8_t*>(MemAlloc(static_cast<size_t>(size), __FILE__, __LINE__, false));
    std::memset(data, value, static_cast<size_t>(size));
    return Buffer_CreateFromData(data, size, true);
  }
  static int32_t MixerSize(int32_t soundId, int32_t param = AL_SIZE) {
    int32_t v = -1;
    alGetBufferi(Audio_GetSound(soundId)->mixerBuffer, param, &v);
    return v;
  }
  double Real(int32_t map, const char* key) {
    CDS_Map* m = DsMap_Find(map);
    if (m == nullptr) return -999;
    RValue k = S(key);
    const MapEntry* e = m->Find(&k);
    FreeValue(&k);
    return e != nullptr ? e->value.real : -999;
  }
};

TEST_F(BufferSoundTest, RateOffsetAndLength) {
  const int32_t buf = EngineBuffer(1000);
  ASSERT_EQ(Buffer_Get(buf)->UsedSize(), 1000);
  const int32_t slow = Audio_CreateBufferSound(buf, kBufferFormatU8, 500, 200, 0, 0);
  ASSERT_EQ(slow, 100000);
  EXPECT_EQ(MixerSize(slow), 800);
  EXPECT_EQ(MixerSize(slow, AL_FREQUENCY), 1000);
  const int32_t fast = Audio_CreateBufferSound(buf, kBufferFormatU8, 96000, 0, 0, 0);
  EXPECT_EQ(MixerSize(fast, AL_FREQUENCY), 48000);
  EXPECT_EQ(Audio_CreateBufferSound(buf, kBufferFormatU8, 44100, 200, 900, 0), -1);
  EXPECT_NE(Captured().find("not enough data in buffer to create sound with offset 200 length 900"), std::string::npos);
  EXPECT_EQ(Audio_CreateBufferSound(buf, kBufferFormatU8, 44100, 0x7fffff00, 0x7fffff00, 0), -1);  // no wrap
  EXPECT_EQ(Audio_CreateBufferSound(buf, 2, 44100, 0, 0, 0), -1);
  EXPECT_EQ(Audio_CreateBufferSound(buf, kBufferFormatU8, 44100, 0, 0, 3), -1);
  EXPECT_EQ(Audio_CreateBufferSound(9999, kBufferFormatU8, 44100, 0, 0, 0), -1);
  EXPECT_NE(Captured().find("audio_create_buffer_sound: Invalid buffer id: 9999\n"), std::string::npos);
  // Slots are reused.
  EXPECT_EQ(Audio_FreeBufferSound(slow), 1);
  EXPECT_EQ(Audio_FreeBufferSound(slow), 0);
  EXPECT_EQ(Audio_CreateBufferSound(buf, kBufferFormatU8, 22050, 0, 0, 0), 100000);
}

TEST_F(BufferSoundTest, LengthInSeconds) {
  struct Case { int32_t bytes, format, channels; };
  for (const Case& c : {Case{176400, kBufferFormatS16, 1}, Case{44100, kBufferFormatU8, 0},
                        Case{88200, kBufferFormatS16, 2}}) {
    const int32_t id = Audio_CreateBufferSound(EngineBuffer(c.bytes), c.format, 44100, 0, 0, c.channels);
    ASSERT_GE(id, 100000);
    EXPECT_FLOAT_EQ(Audio_GetSound(id)->length, 1.0f) << c.bytes;
  }
}

TEST_F(BufferSoundTest, QueueReportsPlayedBuffersThenTheRestAtFree) {
  const int32_t queue = Audio_CreatePlayQueue(kBufferFormatS16, 48000, 0);
  ASSERT_EQ(queue, 200000);
  const int32_t a = EngineBuffer(3200), b = EngineBuffer(3200), c = EngineBuffer(3200);
  const int32_t voice = Audio_QueueSound(queue, a, 0, 0);
  ASSERT_GT(voice, 0);
  EXPECT_EQ(Audio_QueueSound(queue, b, 0, 0), voice);
  EXPECT_EQ(Audio_QueueSound(queue, c, 0, 0), voice);
  EXPECT_GT(Audio_PlaySimpleSound(queue, 1, 0), 0);  // the queue's voice, under a new id
  ManualOutput::Mix(1600);  // exactly the first buffer
  Audio_Tick();
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_EQ(g_events[0].event, 74);
  EXPECT_EQ(Real(g_events[0].map, "queue_id"), queue);
  EXPECT_EQ(Real(g_events[0].map, "buffer_id"), a);
  EXPECT_EQ(Real(g_events[0].map, "queue_shutdown"), 0);
  EXPECT_EQ(Audio_FreePlayQueue(queue), 1);
  ASSERT_EQ(g_events.size(), 3u);
  EXPECT_EQ(Real(g_events[1].map, "buffer_id"), b);
  EXPECT_EQ(Real(g_events[2].map, "buffer_id"), c);
  EXPECT_EQ(Real(g_events[2].map, "queue_shutdown"), 1);
  EXPECT_EQ(Audio_FreePlayQueue(queue), 0);
  EXPECT_EQ(Audio_QueueSound(queue, a, 0, 0), -1);
  EXPECT_NE(Captured().find("audio_queue_buffer_sound : Invalid queue id: 200000\n"), std::string::npos);
  // Every buffer sound of the queue is gone.
  for (int32_t i = 0; i < AudioSystem().bufferSounds.Count(); ++i) EXPECT_EQ(AudioSystem().bufferSounds.Get(i), nullptr);
}

TEST_F(BufferSoundTest, QueueRateIsClampedAndChannelsChecked) {
  const int32_t q = Audio_CreatePlayQueue(kBufferFormatU8, 500, 1);
  ASSERT_GE(q, 200000);
  EXPECT_EQ(Audio_GetSound(q)->sampleRate, 1000);
  EXPECT_EQ(Audio_CreatePlayQueue(kBufferFormatU8, 44100, 5), -1);
  EXPECT_EQ(Audio_CreatePlayQueue(3, 44100, 0), -1);
}

TEST_F(BufferSoundTest, StreamsAndRecorders) {
  for (int32_t bad : {299999, 400000}) {
    Captured().clear();
    EXPECT_EQ(Audio_DestroyStream(bad), -1);
    EXPECT_NE(Captured().find("audio_destroy_stream : Invalid stream id: " + std::to_string(bad)), std::string::npos);
  }
  EXPECT_EQ(Audio_CreateStream("/nonexistent/music.ogg"), -1);
  EXPECT_EQ(Audio_EnumerateRecorders(), 0);
  EXPECT_EQ(Audio_RecorderInfo(0), -1);
  EXPECT_NE(Captured().find("audio_get_recorder_info: device 0 no longer attached\n"), std::string::npos);
  EXPECT_EQ(Audio_StartRecording(0), -1);
  EXPECT_NE(Captured().find("audio_start_recording: device 0 not available\n"), std::string::npos);
  EXPECT_EQ(Audio_StartRecording(5), -1);
  EXPECT_NE(Captured().find("audio_start_recording: device 5 out of range\n"), std::string::npos);
}

TEST_F(BufferSoundTest, BuiltinRowsInOrderWithTheirCounts) {
  struct Row { const char* name; int argc; };
  const Row rows[] = {
      {"audio_channel_num", 1}, {"audio_play_music", 2}, {"audio_stop_music", 0}, {"audio_pause_music", 0},
      {"audio_resume_music", 0}, {"audio_music_is_playing", 0}, {"audio_music_gain", 2}, {"audio_sound_gain", 3},
      {"audio_sound_get_track_position", 1}, {"audio_group_load", 1}, {"audio_group_unload", 1},
      {"audio_group_is_loaded", 1}, {"audio_group_load_progress", 1}, {"audio_group_name", 1},
      {"audio_group_stop_all", 1}, {"audio_group_set_gain", 3}, {"audio_create_buffer_sound", 6},
      {"audio_free_buffer_sound", 1}, {"audio_create_play_queue", 3}, {"audio_free_play_queue", 1},
      {"audio_queue_sound", 4}, {"audio_start_recording", 1}, {"audio_stop_recording", 1},
      {"audio_get_recorder_count", 0}, {"audio_get_recorder_info", 1}, {"audio_sound_get_listener_mask", 1},
      {"audio_get_listener_count", 0}, {"audio_create_sync_group", 1}, {"audio_destroy_sync_group", 1},
      {"audio_play_in_sync_group", 2}, {"audio_start_sync_group", 1}, {"audio_pause_sync_group", 1},
      {"audio_resume_sync_group", 1}, {"audio_stop_sync_group", 1}, {"audio_sync_group_get_track_pos", 1},
      {"audio_sync_group_debug", 1}, {"audio_sync_group_is_playing", 1}, {"audio_create_stream", 1}, {"audio_destroy_stream", 1}, {"audio_debug", 1}};
  int last = -1;
  for (const Row& r : rows) {
    const int id = Builtin_FindIndex(r.name);
    ASSERT_GT(id, last) << r.name;
    int argc = -1;
    ASSERT_TRUE(Builtin_GetInfo(id, nullptr, nullptr, &argc, nullptr));
    EXPECT_EQ(argc, r.argc) << r.name;
    last = id;
  }
  EXPECT_EQ(Builtin_FindIndex("audio_debug"), Builtin_Count() - 1);
}

TEST_F(BufferSoundTest, BuiltinsCallThrough) {
  AudioDebug_Services().overlayFlags = [] { return &g_flags; };
  g_flags = 2;
  Call("audio_debug", {N(1)});
  EXPECT_EQ(g_flags, 16u);
  Call("audio_debug", {N(0)});
  EXPECT_EQ(g_flags, 0u);
  Call("audio_sync_group_debug", {N(3)});
  EXPECT_EQ(g_flags, 32u);
  Call("audio_sync_group_debug", {N(-1)});
  EXPECT_EQ(g_flags, 0u);
  AudioDebug_Services() = AudioDebugServices{};
  EXPECT_EQ(Call("audio_music_is_playing", {}), 0);
  EXPECT_NE(Captured().find("audio_music_is_playing :: deprecated function\n"), std::string::npos);
  EXPECT_EQ(Call("audio_group_load", {N(0)}), 0);
  EXPECT_EQ(Call("audio_group_is_loaded", {N(0)}), 1);
  EXPECT_EQ(Call("audio_group_load_progress", {N(0)}), 100);
  EXPECT_EQ(Call("audio_get_recorder_count", {}), 0);
  const int32_t buf = EngineBuffer(100);
  EXPECT_EQ(Call("audio_create_buffer_sound", {N(buf), N(1), N(8000), N(0), N(0), N(0)}), 100000);
  EXPECT_EQ(Call("audio_free_buffer_sound", {N(100000)}), 1);
}

TEST_F(BufferSoundTest, StopRecordingRunsWithoutAudio) {
  AudioSystem().disabled = true;
  EXPECT_EQ(Call("audio_stop_recording", {N(0)}), -1);
  EXPECT_NE(Captured().find("audio_stop_recording : recorder 0 is not currently recording\n"), std::string::npos);
  RValue r;
  Call("audio_get_recorder_count", {}, &r);
  EXPECT_EQ(KindOf(&r), KIND_UNDEFINED);
  AudioSystem().disabled = false;
}

}  // namespace
}  // namespace kv::audio_test
