// Media control by command strings (CD audio and media files), and the MP3
// player of the older sound system built on it.
//
// No CD or MP3 decoder exists in this engine, so the command interpreter
// installed by default is a stand-in: "status cdaudio media present" answers
// "false" (every CD built-in then reports no disc), the other "cdaudio"
// commands succeed with an empty reply, opening a media file fails (no
// decoder) and any command on a media file that is not open fails. A test
// or a future player installs its own interpreter with Mci_SetHandler.
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace kv {

// Error codes of the stand-in (0 is success).
constexpr uint32_t kMciErrorUnrecognised = 261;
constexpr uint32_t kMciErrorNoDecoder = 263;
constexpr uint32_t kMciErrorNotOpen = 264;

// Runs one command; writes at most replySize - 1 characters of reply and a
// terminator when `reply` is not null. Returns 0 or an error code.
using MciHandler = uint32_t (*)(const char* command, char* reply, size_t replySize);
void Mci_SetHandler(MciHandler handler);  // null restores the stand-in
uint32_t Mci_SendString(const char* command, char* reply, size_t replySize);
// The text of an error code.
std::string Mci_ErrorText(uint32_t code);

// The media-file player: each open names the device "MediaFile" + the
// alias counter.
void MP3_Init();
void MP3_Tick();
void MP3_Quit();
void MP3_Play(const std::string& fileName, bool loop);
void MP3_Stop();
void MP3_SetVolume(float volume);
bool MP3_IsPlaying();
bool MP3_IsActive();
int32_t MP3_AliasCounter();
void MP3_Reset();  // counter back to 0 (a new run)

}  // namespace kv
