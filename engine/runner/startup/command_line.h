// The runner's command line: the tokenizer, the argument list scripts read
// (parameter_count / parameter_string) and the switch settings.
#pragma once
#include <string>
#include <vector>

namespace kv {

constexpr int kMaxArguments = 100;     // entries of the argument list
constexpr int kMaxTokenBytes = 4095;   // bytes a token keeps

struct CommandLineSettings {
  std::string gameFile;       // "-game" (or "data.win" beside the program, set before parsing)
  std::string exitGame;       // "-exit"
  std::string directory;      // "-dir" (kept; nothing reads it)
  bool debug = false;         // "-debug"
  unsigned debugFlags = 0;    // bit 1 debug mode, bit 4 audio debug
  bool trace = false;         // "-trace"
  bool vmTrace = false;       // "-vmtrace"
  bool noExternalCalls = false;  // "-ext"
  bool noErrors = false;      // "-noerrors"
  bool oldExec = false;       // "-oldexec"
  bool audio = true;          // off with "-noaudio"
  bool inAWindow = false;     // "-inawindow"
  std::string recordFile;     // "-record"
  std::string playbackFile;   // "-playback"
  bool steam = false;         // "-steam"
  bool software = false;      // "-software"
  bool intel = false;         // "-intel"
  bool networkDebug = false;  // "-networkdebug"
  bool vanillaGfx = false;    // "-vanillaGFX"
  std::string outputFile;     // "-output"
  std::string debugOutputFile;  // "-debugoutput"
  bool headless = false;      // "-headless"
  std::string profileDumpFile;  // "-profiledump" file
  int profileDumpFrames = 0;    // and frame count
  std::string launchArguments;  // "kvplayer:" token
  bool sleepMarginGiven = false;  // "-sleepmargin"
  int sleepMargin = 10;
  bool multiVb = false;       // "-multivb"
  bool noVb = false;          // "-novb"
  bool compressTextures = false;  // "-compresstextures"
  bool manualVsync = false;   // "-manualvsync"
  bool noDirectInput = false; // "-nodirectinput"
  int debuggerPort = -1;      // "-debugger <port>": the remote debugger's loopback port (-1 off, 0 any)
  bool debuggerWait = false;  // "-debuggerwait": hold the first room until a debugger resumes
  int debuggerAnnouncePort = -1;  // "-debuggerannounce <port>": announce the game to 127.0.0.1:port (-1 off)

  std::vector<std::string> arguments;  // every token, at most kMaxArguments
};

// Reads one token starting at `text`: blanks (bytes 0x01..0x20) are skipped,
// then bytes are taken up to the end or, outside quotes, the next blank. A
// double quote toggles quoting and is not copied; bytes above 0x7F are
// ordinary. A token keeps at most kMaxTokenBytes bytes (the rest is read and
// dropped). The token goes to `token` and, while there is room, to the
// argument list. Returns the position after the token.
const char* NextCommandLineToken(const char* text, std::string& token, std::vector<std::string>& arguments);

// Resets the switch settings (the game file is kept: "data.win" beside the
// program is found first) and reads every token. Tokens that match no
// switch are ignored; a switch with a value takes the next token. Null text
// only resets.
void ParseCommandLine(const char* text, CommandLineSettings& settings);

// The launch argument of a "kvplayer:" token: the text after "kvplayer://"
// (or "kvplayer:"), without one trailing '/'.
std::string LaunchArgumentOf(const std::string& token);

// Builds a command line from argv (the program path first): arguments with
// blanks or nothing in them are quoted. A double quote inside an argument
// cannot be carried by this syntax and is dropped.
std::string JoinCommandLine(int argc, const char* const* argv);

}  // namespace kv
