#include "engine/runner/startup/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

std::vector<std::string> Tokens(const char* text) {
  std::vector<std::string> args;
  std::string token;
  const char* at = text;
  while (true) {
    while (*at != '\0' && static_cast<unsigned char>(*at) <= 0x20) ++at;  // trailing blanks make no token
    if (*at == '\0') break;
    at = NextCommandLineToken(at, token, args);
  }
  return args;
}

TEST(CommandLineTokenizer, SplitsLikeTheRunner) {
  struct Case {
    const char* text;
    std::vector<std::string> tokens;
  } cases[] = {
      {"runner -game \"/my games/a b.win\" -debug", {"runner", "-game", "/my games/a b.win", "-debug"}},
      {"  \t-a\x01-b  ", {"-a", "-b"}},
      {"-game \"unterminated path with blanks", {"-game", "unterminated path with blanks"}},
      {"-game /sp\xC3\xA9l/\xE6\x97\xA5.win", {"-game", "/sp\xC3\xA9l/\xE6\x97\xA5.win"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"\"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST(CommandLineTokenizer, TokenAndListSizesAreBounded) {
  std::string longToken(5000, 'x');
  std::vector<std::string> args = Tokens(longToken.c_str());
  ASSERT_EQ(args.size(), 1u);
  EXPECT_EQ(args[0].size(), static_cast<size_t>(kMaxTokenBytes));

  std::string many;
  for (int i = 0; i < 150; ++i) many += "t" + std::to_string(i) + " ";
  many += "-headless";
  CommandLineSettings s;
  ParseCommandLine(many.c_str(), s);
  EXPECT_EQ(s.arguments.size(), static_cast<size_t>(kMaxArguments));
  EXPECT_TRUE(s.headless) << "switches past the argument list are still read";
}

TEST(CommandLineSwitches, DebugOnlyBeforeAGameFile) {
  CommandLineSettings s;
  ParseCommandLine("runner -game f.win -debug", s);
  EXPECT_EQ(s.gameFile, "f.win");
  EXPECT_FALSE(s.debug);
  EXPECT_EQ(s.debugFlags, 0u);

  s = CommandLineSettings{};
  ParseCommandLine("runner -debug -game f.win", s);
  EXPECT_TRUE(s.debug);
  EXPECT_EQ(s.debugFlags, 2u);

  s = CommandLineSettings{};
  s.gameFile = "/opt/game/data.win";  // found beside the program before parsing
  ParseCommandLine("runner -debug", s);
  EXPECT_FALSE(s.debug);
  EXPECT_EQ(s.gameFile, "/opt/game/data.win");
}

TEST(CommandLineSwitches, ValuesFlagsAndLaunchArguments) {
  CommandLineSettings s;
  ParseCommandLine(
      "runner -game a.win -game b.win -exit back.win -headless -noaudio -audiodebug -sleepmargin 3 "
      "-output out.txt -debugoutput dbg.txt -manualvsync -novb -inawindow kvplayer://abc/ -unknown",
      s);
  EXPECT_EQ(s.gameFile, "b.win");
  EXPECT_EQ(s.exitGame, "back.win");
  EXPECT_TRUE(s.headless);
  EXPECT_FALSE(s.audio);
  EXPECT_EQ(s.debugFlags, 0x10u);
  EXPECT_TRUE(s.sleepMarginGiven);
  EXPECT_EQ(s.sleepMargin, 3);
  EXPECT_EQ(s.outputFile, "out.txt");
  EXPECT_EQ(s.debugOutputFile, "dbg.txt");
  EXPECT_TRUE(s.manualVsync);
  EXPECT_TRUE(s.noVb);
  EXPECT_TRUE(s.inAWindow);
  EXPECT_EQ(s.launchArguments, "abc");
  EXPECT_EQ(s.arguments.front(), "runner");
  EXPECT_EQ(s.arguments.back(), "-unknown");

  // A second parse starts from the defaults again.
  ParseCommandLine("runner -profiledump prof.txt", s);
  EXPECT_TRUE(s.audio);
  EXPECT_FALSE(s.headless);
  EXPECT_EQ(s.profileDumpFile, "prof.txt");
  EXPECT_EQ(s.profileDumpFrames, 0) << "a missing number gives 0 frames";
}

TEST(CommandLineSwitches, LaunchArgumentForms) {
  EXPECT_EQ(LaunchArgumentOf("kvplayer://abc/"), "abc");
  EXPECT_EQ(LaunchArgumentOf("kvplayer:abc"), "abc");
  EXPECT_EQ(LaunchArgumentOf("kvplayer://a/b"), "a/b");
  EXPECT_EQ(LaunchArgumentOf("other:abc"), "");
}

TEST(CommandLineSwitches, JoinedArgvParsesBackToTheSameTokens) {
  const char* argv[] = {"/usr/bin/runner", "-game", "/home/me/My Games/x.win", "", "-headless"};
  std::string line = JoinCommandLine(5, argv);
  CommandLineSettings s;
  ParseCommandLine(line.c_str(), s);
  EXPECT_EQ(s.gameFile, "/home/me/My Games/x.win");
  EXPECT_TRUE(s.headless);
  ASSERT_EQ(s.arguments.size(), 5u);
  EXPECT_EQ(s.arguments[3], "");
}

}  // namespace
}  // namespace kv
