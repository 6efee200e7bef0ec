#include "engine/runner/profiler/profiler.h"
#include "engine/runner/startup/engine_reset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kv {
namespace {

// A clock the test sets; each read then moves it on by `g_step`.
int64_t g_now = 0;
int64_t g_step = 0;
int64_t FakeClock() {
  int64_t t = g_now;
  g_now += g_step;
  return t;
}

std::string g_output;
std::string g_writtenPath, g_writtenText;
bool g_writeOk = true;
int g_writes = 0;

class ProfilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine_Reset();
    g_now = 0;
    g_step = 0;
    g_output.clear();
    g_writtenPath.clear();
    g_writtenText.clear();
    g_writeOk = true;
    g_writes = 0;
    ProfilerServices s;
    s.microseconds = FakeClock;
    s.debugOutput = [](const char* text) { g_output += text; };
    s.builtinName = [](int index) -> const char* { return index == 5 ? "draw_sprite" : nullptr; };
    s.codeCount = [] { return 3; };
    s.codeName = [](int index) -> const char* {
      static const char* const names[] = {"script_alpha", "script_bravo", ""};
      return index >= 0 && index < 3 ? names[index] : nullptr;
    };
    s.gameFile = [] { return std::string("/games/demo.win"); };
    s.osType = [] { return 0; };
    s.mapSavePath = [](const char* name) { return std::string("/save/") + name; };
    s.writeFile = [](const std::string& path, const std::string& text) {
      ++g_writes;
      if (!g_writeOk) return false;
      g_writtenPath = path;
      g_writtenText = text;
      return true;
    };
    Profiler_Services() = s;
  }
  void TearDown() override { Engine_Reset(); }

  static void At(int64_t t) { g_now = t; }
  static void Section(uint32_t kind, uint32_t id, int64_t from, int64_t to) {
    At(from);
    Profiler_Push(kind, id);
    At(to);
    Profiler_Pop();
  }
  static uint32_t Key(uint32_t kind, uint32_t id) { return kind << 28 | id; }
};

TEST_F(ProfilerTest, NestedSectionsBuildATreePerParentAndTimeInclusively) {
  Profiler_Init(nullptr, 0, 2);
  Profiler_SetEnabled(true);
  At(100);
  Profiler_TickBegin();
  ASSERT_TRUE(Profiler_IsActive());
  At(110);
  Profiler_Push(kProfileMarker, kMarkerHandleStep);
  Section(kProfileBuiltin, 5, 120, 150);
  Section(kProfileBuiltin, 5, 160, 170);
  At(200);
  Profiler_Pop();
  At(200);
  Profiler_Push(kProfileCode, 3);
  Section(kProfileBuiltin, 5, 210, 215);
  At(220);
  Profiler_Pop();
  At(250);
  Profiler_TickEnd();

  const ProfilerState& s = Profiler_State();
  ASSERT_EQ(s.nodes.size(), 5u);
  struct Expected {
    uint32_t key;
    uint64_t calls, time;
    int32_t firstChild, nextSibling;
  } expected[] = {
      {0, 0, 0, 1, -1},
      {Key(6, 4), 1, 90, 2, 3},
      {Key(0, 5), 2, 40, -1, -1},
      {Key(1, 3), 1, 20, 4, -1},
      {Key(0, 5), 1, 5, -1, -1},  // same built-in, other parent: its own node
  };
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.nodes[i].key, expected[i].key);
    EXPECT_EQ(s.nodes[i].calls, expected[i].calls);
    EXPECT_EQ(s.nodes[i].time, expected[i].time);
    EXPECT_EQ(s.nodes[i].firstChild, expected[i].firstChild);
    EXPECT_EQ(s.nodes[i].nextSibling, expected[i].nextSibling);
  }
  EXPECT_EQ(s.frameCount, 1);
  EXPECT_EQ(s.totalTickTime, 150u);
  EXPECT_TRUE(s.stack.empty());
  EXPECT_EQ(s.current, 0u);

  // An unpaired pop leaves everything as it was.
  Profiler_Pop();
  EXPECT_EQ(Profiler_State().nodes[1].calls, 1u);
}

TEST_F(ProfilerTest, TimeSpentOpeningSectionsIsTakenOutAndHandedOn) {
  Profiler_Init(nullptr, 0, 2);
  Profiler_SetEnabled(true);
  At(1000);
  Profiler_TickBegin();  // one clock read
  g_step = 7;            // every read moves the clock: each push costs 7
  Profiler_Push(kProfileMarker, kMarkerHandleStep);  // reads 1000, 1007: start 1000
  Profiler_Push(kProfileBuiltin, 5);                  // reads 1014, 1021: start 1007
  Profiler_Pop();                                     // reads 1028 - 14 = 1014
  Profiler_Pop();                                     // reads 1035 - 14 = 1021
  EXPECT_EQ(Profiler_State().nodes[2].time, 7u);
  EXPECT_EQ(Profiler_State().nodes[1].time, 21u);
  Profiler_TickEnd();  // reads 1042: tick = 1042 - 14 - 1000
  EXPECT_EQ(Profiler_State().totalTickTime, 28u);
  g_step = 0;
  Profiler_TickBegin();
  EXPECT_EQ(Profiler_PreviousTickOverhead(), 14u);
  EXPECT_EQ(Profiler_State().overhead, 0u);
}

TEST_F(ProfilerTest, NothingIsRecordedWhileOffPausedOrUninitialised) {
  // Never initialised: every entry finds it disabled.
  Profiler_SetEnabled(true);
  Profiler_TickBegin();
  EXPECT_FALSE(Profiler_IsActive());
  { ProfilerScope scope(kProfileMarker, kMarkerHandleStep); }
  EXPECT_TRUE(Profiler_State().nodes.empty());

  // Initialised without a path starts disabled.
  Profiler_Init(nullptr, 0, 2);
  At(100);
  Profiler_TickBegin();
  EXPECT_FALSE(Profiler_IsActive());
  { ProfilerScope scope(kProfileMarker, kMarkerHandleStep); }
  Profiler_TickEnd();
  EXPECT_EQ(Profiler_State().nodes.size(), 1u);
  EXPECT_EQ(Profiler_State().frameCount, 0);

  // Enabled: the next tick starts a period; a paused tick breaks it.
  Profiler_SetEnabled(true);
  At(100);
  Profiler_TickBegin();
  Profiler_TickEnd();
  Profiler_SetPaused(true);
  At(200);
  Profiler_TickBegin();
  EXPECT_FALSE(Profiler_IsActive());
  { ProfilerScope scope(kProfileMarker, kMarkerHandleStep); }
  Profiler_TickEnd();
  Profiler_SetPaused(false);
  At(300);
  Profiler_TickBegin();
  Profiler_TickEnd();
  EXPECT_EQ(Profiler_State().totalTickPeriod, 0u);
  EXPECT_EQ(Profiler_State().nodes.size(), 1u);
  EXPECT_EQ(Profiler_State().frameCount, 2);
  At(450);
  Profiler_TickBegin();
  EXPECT_EQ(Profiler_State().totalTickPeriod, 150u);

  // Disabling mid-tick stops recording at once; the open scope closes nothing.
  {
    ProfilerScope scope(kProfileMarker, kMarkerHandleStep);
    Profiler_SetEnabled(false);
    EXPECT_FALSE(Profiler_IsActive());
  }
  EXPECT_EQ(Profiler_State().nodes[1].calls, 0u);
}

TEST_F(ProfilerTest, ReportHasTheExactLayoutWithTotalsSummedAndSorted) {
  Profiler_Init("profile.txt", 0, 2);
  EXPECT_EQ(Profiler_State().dumpPath, "/save/profile.txt");
  ASSERT_TRUE(Profiler_State().enabled);

  At(1000);
  Profiler_TickBegin();
  Profiler_FrameStart();
  At(1100);
  Profiler_Push(kProfileCode, 0);
  Section(kProfileBuiltin, 5, 1200, 1500);
  At(1600);
  Profiler_Pop();
  Profiler_Push(kProfileCode, 1);
  Section(kProfileBuiltin, 5, 1700, 1800);
  At(1950);
  Profiler_Pop();
  At(2000);
  Profiler_FrameEnd();
  At(3000);
  Profiler_TickEnd();

  At(5000);
  Profiler_TickBegin();
  Profiler_FrameStart();
  At(5500);
  Profiler_FrameEnd();
  Section(kProfileMarker, kMarkerSoundTick, 5600, 5800);
  Section(kProfileBuiltin, 999, 5800, 5810);  // no such built-in
  At(6000);
  Profiler_TickEnd();
  EXPECT_EQ(Profiler_State().totalStepTime, 1500u);
  EXPECT_EQ(Profiler_State().lastStepTime, 500u);

  ASSERT_TRUE(Profiler_Dump());
  EXPECT_EQ(g_output, "Dumping profile data to /save/profile.txt\n");
  EXPECT_EQ(g_writtenPath, "/save/profile.txt");
  EXPECT_EQ(g_writtenText,
            "/games/demo.win (Win32)\n"
            "\n"
            "Frame Count:                   2\n"
            "Frame total ms:                3\n"
            "Average frame time(ms):        1.50\n"
            "Average step time(ms):         0.75\n"
            "\n"
            "CALL                                               MS/FRAME     MS/CALL      CALLS/FRAME\n"
            "[DoAStep]                                          0.750        0.750        1.000\n"
            "script_alpha                                       0.250        0.500        0.500\n"
            "draw_sprite                                        0.200        0.200        1.000\n"
            "script_bravo                                       0.175        0.350        0.500\n"
            "[SoundTick]                                        0.100        0.200        0.500\n"
            "<?>                                                0.005        0.010        0.500\n");

  // A dump keeps the statistics; a failed one says so and keeps them too.
  EXPECT_EQ(Profiler_State().frameCount, 2);
  g_output.clear();
  g_writeOk = false;
  EXPECT_FALSE(Profiler_Dump());
  EXPECT_EQ(g_output, "Dumping profile data to /save/profile.txt\n...FAILED to open file\n");
  EXPECT_EQ(Profiler_State().nodes.size(), 8u);
}

TEST_F(ProfilerTest, UnknownNamesAndAnEmptyRunStillGiveAReport) {
  Profiler_Init("/tmp/out/p.txt", 0, 2);
  EXPECT_EQ(Profiler_State().dumpPath, "/tmp/out/p.txt");  // a folder part is kept as given
  At(10);
  Profiler_TickBegin();
  Section(kProfileCode, 2, 10, 20);   // a code entry without a name
  Section(kProfileCode, 40, 20, 30);  // beyond the code table
  Section(9, 1, 30, 40);              // a kind that is not used
  // The tick never ends: the report at exit has no counted frame.
  Profiler_DumpAtExit();
  ASSERT_EQ(g_writes, 1);
  EXPECT_NE(g_writtenText.find("Average frame time(ms):        0.00\n"), std::string::npos);
  size_t unknown = 0;
  for (size_t at = 0; (at = g_writtenText.find("<?> ", at)) != std::string::npos; ++at) ++unknown;
  EXPECT_EQ(unknown, 3u);
  EXPECT_EQ(g_writtenText.find("nan"), std::string::npos);

  // Without a dump path there is no report at exit.
  Profiler_Init(nullptr, 0, 2);
  Profiler_DumpAtExit();
  EXPECT_EQ(g_writes, 1);
}

TEST_F(ProfilerTest, PeriodicDumpsFollowTheInterval) {
  Profiler_Init("p.txt", 2, 2);
  const int64_t ends[] = {1000000, 2500000, 3000001, 3500000, 5000002};
  const int writesAfter[] = {0, 0, 1, 1, 2};
  for (size_t i = 0; i < 5; ++i) {
    At(ends[i] - 10);
    Profiler_TickBegin();
    At(ends[i]);
    Profiler_TickEnd();
    EXPECT_EQ(g_writes, writesAfter[i]) << "tick " << i;
  }
}

uint32_t U32At(const std::vector<uint8_t>& b, size_t word) {
  uint32_t v;
  std::memcpy(&v, b.data() + 4 * word, 4);
  return v;
}
float F32At(const std::vector<uint8_t>& b, size_t word) {
  float v;
  std::memcpy(&v, b.data() + 4 * word, 4);
  return v;
}

TEST_F(ProfilerTest, DebuggerBlockCarriesStatsAndFrameRecordsThenResets) {
  Profiler_Init(nullptr, 0, 1);  // old archive, no path: per-frame records kept
  ASSERT_TRUE(Profiler_State().collectForDebugger);
  Profiler_SetEnabled(true);

  std::vector<uint8_t> out;
  Profiler_WriteDebugData(out);  // no counted frame yet
  EXPECT_EQ(out, std::vector<uint8_t>(4, 0));

  // A frame with only the root: one record of three entries.
  At(1000);
  Profiler_TickBegin();
  At(1250);
  Profiler_TickEnd();
  // A frame with a section.
  At(2000);
  Profiler_TickBegin();
  Section(kProfileMarker, kMarkerHandleStep, 2000, 2040);
  At(2100);
  Profiler_TickEnd();

  // Asked inside a tick: nothing, nothing reset.
  Profiler_TickBegin();
  out.clear();
  Profiler_WriteDebugData(out);
  EXPECT_EQ(out.size(), 4u);
  Profiler_TickEnd();  // a third frame of 0 microseconds

  out.clear();
  Profiler_WriteDebugData(out);
  EXPECT_EQ(U32At(out, 0), 3u);
  EXPECT_FLOAT_EQ(F32At(out, 1), 0.35f);  // 250 + 100 + 0 microseconds
  EXPECT_FLOAT_EQ(F32At(out, 2), 0.0f);
  EXPECT_FLOAT_EQ(F32At(out, 3), 1.1f);  // 1000 to 2000, 2000 to 2100
  ASSERT_EQ(U32At(out, 4), 2u);
  const uint32_t nodes[] = {0, 0, 0, 1, 0xFFFFFFFFu,  // root
                            600004, 1, 40, 0xFFFFFFFFu, 0xFFFFFFFFu};
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(U32At(out, 5 + i), nodes[i]) << i;
  EXPECT_EQ(U32At(out, 15), 1u);
  const uint32_t records[] = {
      250, 0, 1,                                      // root only: no node entries
      100, 0, 2, 0, 0, 0xFFFF0001u, 600004, 40, 0xFFFFFFFFu,
      0, 0, 2, 0, 0, 0xFFFF0001u, 600004, 0, 0xFFFFFFFFu,  // frame times were reset
  };
  ASSERT_EQ(out.size(), 4 * (16 + std::size(records)));
  for (size_t i = 0; i < std::size(records); ++i) EXPECT_EQ(U32At(out, 16 + i), records[i]) << i;

  // Everything was reset: the next block has N = 1 and no node records.
  EXPECT_EQ(Profiler_State().nodes.size(), 1u);
  EXPECT_TRUE(Profiler_State().records.empty());
  At(3000);
  Profiler_TickBegin();
  Profiler_TickEnd();
  out.clear();
  Profiler_WriteDebugData(out);
  ASSERT_EQ(out.size(), 4u * 9);
  EXPECT_EQ(U32At(out, 0), 1u);
  EXPECT_EQ(U32At(out, 4), 1u);
  EXPECT_EQ(U32At(out, 5), 1u);
  EXPECT_EQ(U32At(out, 6), 0u);
}

TEST_F(ProfilerTest, MarkerNamesMapToTheirIds) {
  EXPECT_EQ(Profiler_MarkerIndex("HandleCollision"), 0);
  EXPECT_EQ(Profiler_MarkerIndex("DrawTheRoom"), 13);
  EXPECT_EQ(Profiler_MarkerIndex("End_Frame"), 26);
  EXPECT_EQ(Profiler_MarkerIndex("DrawRoomX"), -1);
  EXPECT_EQ(Profiler_MarkerIndex(nullptr), -1);
}

}  // namespace
}  // namespace kv
