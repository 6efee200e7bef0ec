#include "engine/runner/startup/command_line.h"

#include <cstdlib>
#include <cstring>

namespace kv {
namespace {

bool IsBlank(unsigned char c) { return c >= 0x01 && c <= 0x20; }

// Switches without a value and the setting each turns on.
struct FlagSwitch {
  const char* name;
  bool CommandLineSettings::*member;
};
constexpr FlagSwitch kFlags[] = {
    {"-trace", &CommandLineSettings::trace},
    {"-vmtrace", &CommandLineSettings::vmTrace},
    {"-ext", &CommandLineSettings::noExternalCalls},
    {"-noerrors", &CommandLineSettings::noErrors},
    {"-oldexec", &CommandLineSettings::oldExec},
    {"-inawindow", &CommandLineSettings::inAWindow},
    {"-steam", &CommandLineSettings::steam},
    {"-software", &CommandLineSettings::software},
    {"-intel", &CommandLineSettings::intel},
    {"-networkdebug", &CommandLineSettings::networkDebug},
    {"-vanillaGFX", &CommandLineSettings::vanillaGfx},
    {"-headless", &CommandLineSettings::headless},
    {"-multivb", &CommandLineSettings::multiVb},
    {"-novb", &CommandLineSettings::noVb},
    {"-compresstextures", &CommandLineSettings::compressTextures},
    {"-manualvsync", &CommandLineSettings::manualVsync},
    {"-nodirectinput", &CommandLineSettings::noDirectInput},
    {"-debuggerwait", &CommandLineSettings::debuggerWait},
};

// Switches whose value is the next token.
struct TextSwitch {
  const char* name;
  std::string CommandLineSettings::*member;
};
constexpr TextSwitch kTexts[] = {
    {"-game", &CommandLineSettings::gameFile},
    {"-exit", &CommandLineSettings::exitGame},
    {"-dir", &CommandLineSettings::directory},
    {"-record", &CommandLineSettings::recordFile},
    {"-playback", &CommandLineSettings::playbackFile},
    {"-output", &CommandLineSettings::outputFile},
    {"-debugoutput", &CommandLineSettings::debugOutputFile},
};

}  // namespace

const char* NextCommandLineToken(const char* text, std::string& token, std::vector<std::string>& arguments) {
  token.clear();
  while (*text != '\0' && IsBlank(static_cast<unsigned char>(*text))) ++text;
  bool quoted = false;
  while (*text != '\0') {
    char c = *text;
    if (!quoted && IsBlank(static_cast<unsigned char>(c))) break;
    if (c == '"') {
      quoted = !quoted;
    } else if (token.size() < static_cast<size_t>(kMaxTokenBytes)) {
      token += c;
    }
    ++text;
  }
  if (arguments.size() < static_cast<size_t>(kMaxArguments)) arguments.push_back(token);
  return text;
}

std::string LaunchArgumentOf(const std::string& token) {
  std::string rest;
  if (token.compare(0, 11, "kvplayer://") == 0) {
    rest = token.substr(11);
  } else if (token.compare(0, 9, "kvplayer:") == 0) {
    rest = token.substr(9);
  } else {
    return "";
  }
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  return rest;
}

void ParseCommandLine(const char* text, CommandLineSettings& settings) {
  std::string gameFile = settings.gameFile;
  settings = CommandLineSettings{};
  settings.gameFile = gameFile;
  if (text == nullptr) return;

  std::string token;
  std::string value;
  const char* at = text;
  auto nextValue = [&]() -> std::string {
    at = NextCommandLineToken(at, value, settings.arguments);
    return value;
  };
  while (true) {
    while (*at != '\0' && IsBlank(static_cast<unsigned char>(*at))) ++at;
    if (*at == '\0') break;
    at = NextCommandLineToken(at, token, settings.arguments);

    bool matched = false;
    for (const FlagSwitch& flag : kFlags) {
      if (token == flag.name) {
        settings.*flag.member = true;
        matched = true;
        break;
      }
    }
    if (matched) continue;
    for (const TextSwitch& sw : kTexts) {
      if (token == sw.name) {
        settings.*sw.member = nextValue();
        matched = true;
        break;
      }
    }
    if (matched) continue;

    if (token == "-debug") {
      if (settings.gameFile.empty()) {
        settings.debug = true;
        settings.debugFlags = 2;
      }
    } else if (token == "-noaudio") {
      settings.audio = false;
    } else if (token == "-audiodebug") {
      settings.debugFlags |= 0x10;
    } else if (token == "-profiledump") {
      settings.profileDumpFile = nextValue();
      settings.profileDumpFrames = std::atoi(nextValue().c_str());
    } else if (token == "-debugger" || token == "-debuggerannounce") {
      // A port from 0 to 65535; anything else leaves the setting off.
      const std::string port = nextValue();
      char* end = nullptr;
      const long value = std::strtol(port.c_str(), &end, 10);
      const bool number = !port.empty() && end != nullptr && *end == '\0';
      const int checked = number && value >= 0 && value <= 65535 ? static_cast<int>(value) : -1;
      (token == "-debugger" ? settings.debuggerPort : settings.debuggerAnnouncePort) = checked;
    } else if (token == "-sleepmargin") {
      settings.sleepMarginGiven = true;
      int margin = std::atoi(nextValue().c_str());
      settings.sleepMargin = margin < 0 ? 0 : margin;
    } else if (token.compare(0, 9, "kvplayer:") == 0) {
      settings.launchArguments = LaunchArgumentOf(token);
    }
  }
}

std::string JoinCommandLine(int argc, const char* const* argv) {
  std::string line;
  for (int i = 0; i < argc; ++i) {
    if (argv[i] == nullptr) continue;
    std::string arg;
    bool needsQuotes = argv[i][0] == '\0';
    for (const char* c = argv[i]; *c != '\0'; ++c) {
      if (*c == '"') continue;
      if (IsBlank(static_cast<unsigned char>(*c))) needsQuotes = true;
      arg += *c;
    }
    if (!line.empty()) line += ' ';
    if (needsQuotes) {
      line += '"' + arg + '"';
    } else {
      line += arg;
    }
  }
  return line;
}

}  // namespace kv
