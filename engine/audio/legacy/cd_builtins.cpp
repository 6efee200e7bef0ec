// cd_* built-ins and MCI_command. The CD built-ins send their command
// strings through the media-control interpreter (media_control.h) and ask
// it again on every call; they ignore its error codes. They run with or
// without "-noaudio".
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/legacy/legacy_builtins.h"
#include "engine/audio/legacy/media_control.h"
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"

namespace kv {

namespace {

constexpr size_t kCdReply = 21;  // the CD commands read at most 20 characters

std::string Send(const char* command) {
  char reply[kCdReply] = {};
  Mci_SendString(command, reply, sizeof reply);
  return reply;
}

bool Present() {
  Send("open cdaudio");
  return Send("status cdaudio media present") == "true";
}

int32_t Number() {
  Send("open cdaudio");
  if (!Present()) return 0;
  return std::atoi(Send("status cdaudio number of tracks").c_str());
}

bool Playing() {
  Send("open cdaudio");
  if (!Present()) return false;
  return Send("status cdaudio mode") == "playing";
}

int32_t Track() {
  Send("open cdaudio");
  Send("set cdaudio time format tmsf wait");
  if (!Present()) return 0;
  const std::string reply = Send("status cdaudio position");
  return std::atoi(reply.substr(0, 2).c_str());
}

KV_BUILTIN(F_cd_init) {
  Send("close cdaudio");
  Send("open cdaudio");
}

KV_BUILTIN(F_cd_present) { Result_Flag(result, Present()); }

KV_BUILTIN(F_cd_number) { Result_Real(result, Number()); }

KV_BUILTIN(F_cd_playing) { Result_Flag(result, Playing()); }

KV_BUILTIN(F_cd_paused) {
  Send("open cdaudio");
  if (!Present()) {
    Result_Real(result, 0);
    return;
  }
  const std::string mode = Send("status cdaudio mode");
  Result_Flag(result, mode == "paused" || mode == "stopped");
}

KV_BUILTIN(F_cd_track) { Result_Real(result, Track()); }

KV_BUILTIN(F_cd_length) {
  Send("open cdaudio");
  Send("set cdaudio time format ms wait");
  int32_t length = 0;
  if (Present()) length = std::atoi(Send("status cdaudio length wait").c_str());
  Send("set cdaudio time format tmsf wait");
  Result_Real(result, length);
}

KV_BUILTIN(F_cd_track_length) {
  const int32_t track = ArgToInt32(args, 0);
  Send("open cdaudio");
  if (track < 1 || track > Number()) {
    Result_Real(result, 0);
    return;
  }
  Send("set cdaudio time format milliseconds wait");
  int32_t length = 0;
  if (Present()) {
    char command[64];
    std::snprintf(command, sizeof command, "status cdaudio length track %d", track);
    length = std::atoi(Send(command).c_str());
  }
  Send("set cdaudio time format tmsf wait");
  Result_Real(result, length);
}

KV_BUILTIN(F_cd_position) {
  Send("open cdaudio");
  Send("set cdaudio time format milliseconds wait");
  int32_t position = 0;
  if (Present()) position = std::atoi(Send("status cdaudio position").c_str());
  Send("set cdaudio time format tmsf wait");
  Result_Real(result, position);
}

KV_BUILTIN(F_cd_track_position) {
  Send("open cdaudio");
  Send("set cdaudio time format tmsf wait");
  if (!Present()) {
    Result_Real(result, 0);
    return;
  }
  // track:minutes:seconds:frames, two digits each
  const std::string reply = Send("status cdaudio position");
  const int32_t minutes = reply.size() >= 5 ? std::atoi(reply.substr(3, 2).c_str()) : 0;
  const int32_t seconds = reply.size() >= 8 ? std::atoi(reply.substr(6, 2).c_str()) : 0;
  Result_Real(result, (minutes * 60.0 + seconds) * 1000.0);
}

KV_BUILTIN(F_cd_play) {
  const int32_t last = ArgToInt32(args, 1);
  int32_t first = ArgToInt32(args, 0);
  if (!Present()) {
    Result_Real(result, 0);
    return;
  }
  Send("set cdaudio time format tmsf wait");
  if (last < first) return;
  if (first < 1) first = 1;
  char command[64];
  if (last < Number()) {
    std::snprintf(command, sizeof command, "play cdaudio from %d to %d", first, last + 1);
  } else {
    std::snprintf(command, sizeof command, "play cdaudio from %d", first);
  }
  Send(command);
}

// A command sent only when a disc is present.
void WhenPresent(RValue& result, const char* command) {
  if (!Present()) {
    Result_Real(result, 0);
    return;
  }
  Send(command);
}

KV_BUILTIN(F_cd_stop) { WhenPresent(result, "stop cdaudio"); }
KV_BUILTIN(F_cd_pause) { WhenPresent(result, "pause cdaudio"); }
KV_BUILTIN(F_cd_resume) { WhenPresent(result, "play cdaudio"); }

KV_BUILTIN(F_cd_set_position) {
  const int32_t ms = ArgToInt32(args, 0);
  if (!Present()) {
    Result_Real(result, 0);
    return;
  }
  Send("set cdaudio time format milliseconds wait");
  char command[64];
  std::snprintf(command, sizeof command, Playing() ? "play cdaudio from %d" : "seek cdaudio to %d", ms);
  Send(command);
  Send("set cdaudio time format tmsf");
}

KV_BUILTIN(F_cd_set_track_position) {
  const int32_t ms = ArgToInt32(args, 0);
  if (!Present()) {
    Result_Real(result, 0);
    return;
  }
  const int32_t track = Track();
  if (track <= 0) return;
  char position[48];
  std::snprintf(position, sizeof position, "%d:%d:%d", track, ms / 60000, (ms % 60000) / 1000);
  Send("set cdaudio time format tmsf wait");
  const std::string command = std::string(Playing() ? "play cdaudio from " : "seek cdaudio to ") + position;
  Send(command.c_str());
  Send("set cdaudio time format tmsf");
}

KV_BUILTIN(F_cd_open_door) {
  Send("open cdaudio");
  Send("set cdaudio door open");
}

KV_BUILTIN(F_cd_close_door) {
  Send("open cdaudio");
  Send("set cdaudio door closed");
}

// Script text is never handed to the interpreter: a command string from a
// script could open or play any file of the system. The reply is empty.
KV_BUILTIN(F_MCI_command) {
  ArgToString(args, 0);
  Result_String(result, "");
}

}  // namespace

void CdAudio_RegisterBuiltins() {
  static const BuiltinRow kCdBuiltins[] = {
      {"cd_init", F_cd_init, 0, 0},
      {"cd_present", F_cd_present, 0, 0},
      {"cd_number", F_cd_number, 0, 0},
      {"cd_playing", F_cd_playing, 0, 0},
      {"cd_paused", F_cd_paused, 0, 0},
      {"cd_track", F_cd_track, 0, 0},
      {"cd_length", F_cd_length, 0, 0},
      {"cd_track_length", F_cd_track_length, 1, 0},
      {"cd_position", F_cd_position, 0, 0},
      {"cd_track_position", F_cd_track_position, 0, 0},
      {"cd_play", F_cd_play, 2, 0},
      {"cd_stop", F_cd_stop, 0, 0},
      {"cd_pause", F_cd_pause, 0, 0},
      {"cd_resume", F_cd_resume, 0, 0},
      {"cd_set_position", F_cd_set_position, 1, 0},
      {"cd_set_track_position", F_cd_set_track_position, 1, 0},
      {"cd_open_door", F_cd_open_door, 0, 0},
      {"cd_close_door", F_cd_close_door, 0, 0},
      {"MCI_command", F_MCI_command, 1, 0},
  };
  RegisterBuiltinRows(kCdBuiltins);
}

}  // namespace kv
