#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/console.h"
#include "engine/core/core_reset.h"

namespace kv {
namespace {

TEST(TErrStreamConsole, KeepsLongMessagesWholeAndGrows) {
  TErrStreamConsole stream;
  EXPECT_STREQ(stream.text(), "");
  EXPECT_EQ(stream.capacity(), TErrStreamConsole::kInitialCapacity);

  const std::string big(20000, 'q');
  stream.Output("<%s>", big.c_str());
  EXPECT_EQ(stream.text(), "<" + big + ">");

  // Fill past the first capacity: the text must stay whole and in order.
  std::string expected = "<" + big + ">";
  for (int i = 0; i < 6; ++i) {
    stream.Output("%d:%s\n", i, big.c_str());
    expected += std::to_string(i) + ":" + big + "\n";
  }
  EXPECT_GT(stream.capacity(), TErrStreamConsole::kInitialCapacity);
  EXPECT_EQ(stream.length(), static_cast<int>(expected.size()));
  EXPECT_EQ(std::string(stream.text()), expected);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class ConsoleFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string base = ::testing::TempDir() + "kv_console_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    output_ = base + "_output.txt";
    debugOutput_ = base + "_debugoutput.txt";
    std::remove(output_.c_str());
    std::remove(debugOutput_.c_str());
    Core_Reset();
  }
  void TearDown() override {
    Core_Reset();
    std::remove(output_.c_str());
    std::remove(debugOutput_.c_str());
  }
  std::string output_, debugOutput_;
};

TEST_F(ConsoleFiles, EachConsoleWritesItsOwnFile) {
  ConsoleSettings& s = GetConsoleSettings();
  s.headless = true;

  // No "-debugoutput": the start-up console is silent.
  s.outputFile = output_;
  StartupConsole().Output("startup %d\n", 0);
  EXPECT_EQ(ReadFile(output_), "");

  s.debugOutputFile = debugOutput_;
  DebugConsole().Output("debug %d\n", 1);
  DebugConsole().Output("debug %d\n", 2);
  RuntimeConsole().Output("runtime %s\n", "x");
  StartupConsole().Output("startup %d\n", 3);  // now prints like the debug console
  DebugConsole().Output(nullptr);

  EXPECT_EQ(ReadFile(output_), "debug 1\ndebug 2\nstartup 3\n");
  EXPECT_EQ(ReadFile(debugOutput_), "runtime x\n");
}

TEST_F(ConsoleFiles, StandardOutputFollowsHeadlessAndLayerEra) {
  ConsoleSettings& s = GetConsoleSettings();
  s.outputFile.clear();
  s.debugOutputFile.clear();
  struct Case {
    bool headless;
    bool layerEra;
    const char* text;
    const char* stdoutText;
  } cases[] = {
      {false, false, "a\r\nb\n", "a\r\nb\n"},
      {true, false, "a\r\nb\n", ""},
      {false, true, "a\r\nb\n\rc\n\nd", "a\rb\nc\n\nd"},
      {true, true, "a\r\nb", ""},
  };
  for (const Case& c : cases) {
    s.headless = c.headless;
    s.layerEra = c.layerEra;
    testing::internal::CaptureStdout();
    DebugConsole().Output("%s", c.text);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.stdoutText) << c.headless << c.layerEra;
  }
}

std::string g_sent;
TEST_F(ConsoleFiles, ConnectedDebuggerReceivesText) {
  ConsoleSettings& s = GetConsoleSettings();
  s.headless = true;
  g_sent.clear();
  s.debuggerSink = [](const char* text) { g_sent += text; };
  RuntimeConsole().Output("hello %d", 5);
  EXPECT_EQ(g_sent, "hello 5");
}

TEST(DummyConsole, DiscardsAndAcceptsOpen) {
  DummyConsole quiet;
  EXPECT_TRUE(quiet.Open(1, 2));
  testing::internal::CaptureStdout();
  quiet.Output("nothing %d", 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace kv
