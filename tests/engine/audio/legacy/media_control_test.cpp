// CD audio and media files through command strings: the stand-in without a
// decoder, and the command sequences against a scripted disc and player.
#include <cstdio>
#include <cstring>

#include "engine/audio/legacy/media_control.h"
#include "tests/engine/audio/sound/audio_fixture.h"

namespace kv::audio_test {
namespace {

// A scripted device: a 12-track disc (or none), its mode and position, and
// a media file's mode. Every command is recorded.
struct Device {
  static inline std::vector<std::string> sent;
  static inline bool disc = true;
  static inline std::string cdMode = "playing";
  static inline std::string position = "04:01:00:00";
  static inline std::string fileMode = "playing";

  static uint32_t Handle(const char* command, char* reply, size_t size) {
    sent.push_back(command);
    std::string answer;
    const std::string c = command;
    if (c == "status cdaudio media present") answer = disc ? "true" : "false";
    else if (c == "status cdaudio number of tracks") answer = "12";
    else if (c == "status cdaudio mode") answer = cdMode;
    else if (c == "status cdaudio position") answer = position;
    else if (c.find(" mode") != std::string::npos) answer = fileMode;
    if (reply != nullptr && size > 0) std::snprintf(reply, size, "%s", answer.c_str());
    return 0;
  }
  static void Install() {
    sent.clear();
    disc = true;
    cdMode = "playing";
    position = "04:01:00:00";
    fileMode = "playing";
    Mci_SetHandler(&Handle);
  }
  static bool Sent(const std::string& command) {
    for (const std::string& s : sent) {
      if (s == command) return true;
    }
    return false;
  }
};

class MediaControlTest : public AudioTest {};

TEST_F(MediaControlTest, StandInReportsNoDiscAndNoDecoder) {
  const char* queries[] = {"cd_present", "cd_number", "cd_playing", "cd_paused", "cd_track", "cd_length",
                           "cd_position", "cd_track_position"};
  for (const char* q : queries) EXPECT_EQ(Call(q, {}), 0) << q;
  EXPECT_EQ(Call("cd_track_length", {N(1)}), 0);

  MP3_Play("/music/song.mp3", false);
  EXPECT_NE(Captured().find("error opening mp3 file /music/song.mp3 - No decoder for this media type is available.\n"),
            std::string::npos);
  EXPECT_FALSE(MP3_IsPlaying());
  EXPECT_NE(Captured().find("error getting mp3 status - "), std::string::npos);
}

TEST_F(MediaControlTest, McCommandPassesNothingOn) {
  Device::Install();
  RValue reply;
  Call("MCI_command", {S("open \"/etc/passwd\" alias x")}, &reply);
  EXPECT_STREQ(StringValueText(&reply), "");
  FreeValue(&reply);
  EXPECT_TRUE(Device::sent.empty());
}

TEST_F(MediaControlTest, CdPlayRanges) {
  Device::Install();
  struct Case {
    double first, last;
    const char* command;  // null: no play command
  };
  const Case cases[] = {
      {0, 99, "play cdaudio from 1"},
      {3, 5, "play cdaudio from 3 to 6"},
      {5, 3, nullptr},
  };
  for (const Case& c : cases) {
    Device::sent.clear();
    Call("cd_play", {N(c.first), N(c.last)});
    std::string played;
    for (const std::string& s : Device::sent) {
      if (s.rfind("play ", 0) == 0) played = s;
    }
    EXPECT_EQ(played, c.command != nullptr ? c.command : "") << c.first << ".." << c.last;
  }
  Device::disc = false;
  Device::sent.clear();
  Call("cd_play", {N(1), N(2)});
  EXPECT_FALSE(Device::Sent("set cdaudio time format tmsf wait")) << "nothing after a failed test";
}

TEST_F(MediaControlTest, CdPositionsAndModes) {
  Device::Install();
  Device::position = "02:03:45:10";
  EXPECT_EQ(Call("cd_track_position", {}), 225000);
  EXPECT_EQ(Call("cd_track", {}), 2);
  EXPECT_EQ(Call("cd_number", {}), 12);
  Device::cdMode = "stopped";
  EXPECT_EQ(Call("cd_paused", {}), 1);
  EXPECT_EQ(Call("cd_playing", {}), 0);

  Device::cdMode = "playing";
  Device::position = "04:00:10:00";
  Device::sent.clear();
  Call("cd_set_track_position", {N(83500)});
  EXPECT_TRUE(Device::Sent("play cdaudio from 4:1:23"));
  EXPECT_EQ(Device::sent.back(), "set cdaudio time format tmsf");
  Device::cdMode = "paused";
  Device::sent.clear();
  Call("cd_set_position", {N(5000)});
  EXPECT_TRUE(Device::Sent("seek cdaudio to 5000"));
  EXPECT_EQ(Call("cd_track_length", {N(13)}), 0) << "past the last track";
}

TEST_F(MediaControlTest, MediaFileAliasesAndVolume) {
  Device::Install();
  SoundHardware().musicVolume = 0.5f;
  MP3_Play("/m/music.mp3", false);
  EXPECT_TRUE(Device::Sent("open \"/m/music.mp3\" type mpegvideo alias MediaFile1"));
  EXPECT_EQ(Device::sent.back(), "setaudio MediaFile1 volume to 500");

  // The first file ended: the next play opens a second alias beside it.
  Device::fileMode = "stopped";
  MP3_Stop();
  EXPECT_FALSE(Device::Sent("close MediaFile1"));
  MP3_Play("/m/music.mp3", true);
  EXPECT_TRUE(Device::Sent("open \"/m/music.mp3\" type mpegvideo alias MediaFile2"));
  EXPECT_TRUE(Device::Sent("play MediaFile2 repeat"));

  // Still playing: stop closes it and the counter starts again.
  Device::fileMode = "playing";
  MP3_Stop();
  EXPECT_TRUE(Device::Sent("close MediaFile2"));
  EXPECT_EQ(MP3_AliasCounter(), 0);
}

}  // namespace
}  // namespace kv::audio_test
