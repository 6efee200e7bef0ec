// The media-control stand-in and the MP3 player's command sequences.
#include "engine/audio/legacy/media_control.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "engine/audio/legacy/sound_hardware.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/console.h"
#include "engine/base/save_area.h"

namespace kv {

namespace {

void Reply(char* reply, size_t size, const char* text) {
  if (reply == nullptr || size == 0) return;
  std::snprintf(reply, size, "%s", text);
}

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

uint32_t StandIn(const char* command, char* reply, size_t replySize) {
  Reply(reply, replySize, "");
  if (command == nullptr) return kMciErrorUnrecognised;
  if (std::strcmp(command, "status cdaudio media present") == 0) {
    Reply(reply, replySize, "false");
    return 0;
  }
  if (std::strstr(command, "cdaudio") != nullptr) return 0;
  if (StartsWith(command, "open ") && std::strstr(command, " alias MediaFile") != nullptr) return kMciErrorNoDecoder;
  if (std::strstr(command, "MediaFile") != nullptr) return kMciErrorNotOpen;
  return kMciErrorUnrecognised;
}

MciHandler g_handler = &StandIn;
int32_t g_alias = 0;

// Sends a media-file command that needs no reply.
uint32_t Send(const char* command) { return Mci_SendString(command, nullptr, 0); }

std::string ProgramDirectory() {
  const AudioServices& s = Audio_Services();
  if (s.programDirectory != nullptr) return s.programDirectory();
  std::string folder = SaveArea_ProgramFolder();
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

// The media file's mode ("playing", "paused", "stopped"), "" on failure.
std::string Mode() {
  char command[64];
  std::snprintf(command, sizeof command, "status MediaFile%d mode", g_alias);
  char reply[1024] = {};
  const uint32_t code = Mci_SendString(command, reply, sizeof reply);
  if (code != 0) {
    DebugConsole().Output("error getting mp3 status - %s\n", Mci_ErrorText(code).c_str());
    return "";
  }
  return reply;
}

}  // namespace

void Mci_SetHandler(MciHandler handler) { g_handler = handler != nullptr ? handler : &StandIn; }

uint32_t Mci_SendString(const char* command, char* reply, size_t replySize) {
  return g_handler(command, reply, replySize);
}

std::string Mci_ErrorText(uint32_t code) {
  switch (code) {
    case 0: return "The specified command was carried out.";
    case kMciErrorNoDecoder: return "No decoder for this media type is available.";
    case kMciErrorNotOpen: return "The specified device is not open or is not recognized by MCI.";
    default: return "The driver cannot recognize the specified command.";
  }
}

void MP3_Init() {}
void MP3_Tick() {}
void MP3_Quit() { MP3_Stop(); }
int32_t MP3_AliasCounter() { return g_alias; }
void MP3_Reset() { g_alias = 0; }

void MP3_Play(const std::string& fileName, bool loop) {
  const bool absolute = !fileName.empty() && (fileName[0] == '\\' || fileName[0] == '/');
  const std::string path = absolute ? fileName : ProgramDirectory() + fileName;
  const int32_t n = ++g_alias;
  const std::string open = "open \"" + path + "\" type mpegvideo alias MediaFile" + std::to_string(n);
  uint32_t code = Send(open.c_str());
  if (code != 0) DebugConsole().Output("error opening mp3 file %s - %s\n", path.c_str(), Mci_ErrorText(code).c_str());
  char command[96];
  std::snprintf(command, sizeof command, "set MediaFile%d time format milliseconds", n);
  code = Send(command);
  if (code != 0) {
    DebugConsole().Output("error opening set file time format for %s - %s\n", path.c_str(), Mci_ErrorText(code).c_str());
  }
  std::snprintf(command, sizeof command, "set MediaFile%d seek exactly on", n);
  code = Send(command);
  if (code != 0) {
    DebugConsole().Output("error opening set file seek exactly for %s - %s\n", path.c_str(),
                          Mci_ErrorText(code).c_str());
  }
  std::snprintf(command, sizeof command, loop ? "play MediaFile%d repeat" : "play MediaFile%d", n);
  code = Send(command);
  if (code != 0) DebugConsole().Output("error playing file for %s - %s\n", path.c_str(), Mci_ErrorText(code).c_str());
  MP3_SetVolume(SoundHardware().musicVolume);
}

void MP3_Stop() {
  if (g_alias == 0 || !MP3_IsActive()) return;
  char command[64];
  std::snprintf(command, sizeof command, "seek MediaFile%d to start", g_alias);
  uint32_t code = Send(command);
  if (code != 0) DebugConsole().Output("error stopping mp3 file seeking - %s\n", Mci_ErrorText(code).c_str());
  std::snprintf(command, sizeof command, "stop MediaFile%d", g_alias);
  code = Send(command);
  if (code != 0) DebugConsole().Output("error stopping mp3 - %s\n", Mci_ErrorText(code).c_str());
  std::snprintf(command, sizeof command, "close MediaFile%d", g_alias);
  code = Send(command);
  if (code != 0) DebugConsole().Output("error closing mp3 - %s\n", Mci_ErrorText(code).c_str());
  g_alias = 0;
}

void MP3_SetVolume(float volume) {
  if (g_alias == 0) return;
  const double scaled = static_cast<double>(volume) * 1000.0;
  const int32_t sent = scaled >= -2147483648.0 && scaled < 2147483648.0 ? static_cast<int32_t>(scaled) : 0;
  char command[96];
  std::snprintf(command, sizeof command, "setaudio MediaFile%d volume to %d", g_alias, sent);
  const uint32_t code = Send(command);
  if (code != 0) {
    DebugConsole().Output("error setting mp3 volume to %g(%d) - %s\n", static_cast<double>(volume), sent,
                          Mci_ErrorText(code).c_str());
  }
}

bool MP3_IsPlaying() { return strcasecmp(Mode().c_str(), "playing") == 0; }

bool MP3_IsActive() {
  const std::string mode = Mode();
  return strcasecmp(mode.c_str(), "playing") == 0 || strcasecmp(mode.c_str(), "paused") == 0;
}

}  // namespace kv
