#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/memory.h"
#include "engine/core/runtime_helpers.h"

namespace kv {
namespace {

__attribute__((noinline)) char* CaptureHere() { return CaptureStackTraceText(); }

TEST(StackTraceText, OneNumberedLinePerFrameAfterTheFirst) {
  char* text = CaptureHere();
  ASSERT_NE(text, nullptr);
  const std::string s(text);
  MemFree(text);
  ASSERT_FALSE(s.empty());
  // Lines end with CR LF, numbers count down to 0 (the outermost frame).
  std::istringstream in(s);
  std::string line;
  int expected = -1;
  int lines = 0;
  while (std::getline(in, line)) {
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\r');
    const int number = std::stoi(line);
    if (expected >= 0) {
      EXPECT_EQ(number, expected);
    }
    expected = number - 1;
    EXPECT_NE(line.find(" - 0x"), std::string::npos) << line;
    ++lines;
  }
  EXPECT_EQ(expected, -1);
  EXPECT_GE(lines, 2);
  // Exported symbols are named (the program's own functions only when it
  // is linked with -rdynamic); the C library's start routine always is.
  EXPECT_NE(s.find(": __libc_start_main - 0x"), std::string::npos) << s;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Record(const std::string& text) {
  std::string r = "EVNT";
  const uint32_t n = static_cast<uint32_t>(text.size());
  r.append(reinterpret_cast<const char*>(&n), 4);
  return r + text;
}

TEST(EventTrace, WritesRecordsOnlyWhileOpen) {
  const std::string path = ::testing::TempDir() + "kv_event_trace.bin";
  std::remove(path.c_str());
  EventTrace_Log("ignored %d", 1);  // no file open
  EXPECT_EQ(ReadAll(path), "");

  for (size_t buffer : {size_t{0}, size_t{40}}) {
    std::remove(path.c_str());
    ASSERT_TRUE(EventTrace_Open(path.c_str(), buffer));
    EventTrace_Log("step %d", 1);
    EventTrace_Log("%s", std::string(600, 'x').c_str());  // cut to 511 bytes
    EventTrace_Log("draw");
    EventTrace_Close();
    EXPECT_EQ(ReadAll(path), Record("step 1") + Record(std::string(511, 'x')) + Record("draw")) << buffer;
  }
  EXPECT_FALSE(EventTrace_IsOpen());
  std::remove(path.c_str());
}

}  // namespace
}  // namespace kv
