#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/input/io_record.h"
#include "input_fixture.h"
#include "tests/engine/base/save_area_fixture.h"

namespace kv::testing {
namespace {

// The input fixture inside a scratch save area.
class RecordTest : public SaveAreaTest {
 protected:
  void SetUp() override {
    SaveAreaTest::SetUp();
    input_.Start();
  }
  void TearDown() override {
    input_.Stop();
    SaveAreaTest::TearDown();
  }
  void Restart(const InputInitOptions& options) {
    input_.Stop();
    input_.Start(options);
  }

  InputEnvironment input_;
};

// Everything a step shows the game, as text.
std::string Snapshot() {
  std::string s;
  for (int k = 0; k < kIoKeyCount; ++k) {
    if (IO_KeyDown(k) || IO_KeyPressed(k) || IO_KeyReleased(k)) s += std::to_string(k) + Edges(k) + " ";
  }
  for (int b = 1; b <= 3; ++b) s += "m" + std::to_string(b) + MouseEdges(b) + " ";
  s += IO_WheelUp(0) ? "wu " : "";
  s += IO_WheelDown(0) ? "wd " : "";
  s += "last " + std::to_string(IO_GetLastKey()) + " cur " + std::to_string(IO_GetCurrentKey());
  s += " text '" + std::string(IO_GetKeyboardString()) + "' at " + std::to_string(IO_MouseX(0)) + "," +
       std::to_string(IO_MouseY(0));
  return s;
}

// One scripted session: different input before each of 8 steps.
void Session(int step) {
  switch (step) {
    case 0: Down(SDL_SCANCODE_A); break;
    case 1: Text("hi"); Down(SDL_SCANCODE_LALT); break;
    case 2: Up(SDL_SCANCODE_A); Button(true, SDL_BUTTON_LEFT, 3, 4); break;
    case 3: Down(SDL_SCANCODE_B); Up(SDL_SCANCODE_B); Move(100, 50); break;
    case 4: Button(false, SDL_BUTTON_LEFT, 3, 4); Wheel(-1); break;
    case 5: Up(SDL_SCANCODE_LALT); Down(SDL_SCANCODE_SPACE); break;
    default: break;
  }
}

TEST_F(RecordTest, PlayingBackARecordingReproducesEveryStep) {
  constexpr int kSteps = 8;
  Restart({"session.rec", ""});  // its first step is recorded too
  ASSERT_TRUE(IO_IsRecording());
  std::vector<std::string> recorded = {Snapshot()};
  for (int i = 0; i < kSteps; ++i) {
    Session(i);
    IO_StartStep();
    recorded.push_back(Snapshot());
  }
  Restart({});
  struct stat st {};
  ASSERT_EQ(::stat(P("save/session.rec").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, (kSteps + 1) * kIoRecordSize);

  // Played back, whatever the devices do meanwhile.
  Restart({"ignored.rec", "session.rec"});
  ASSERT_TRUE(IO_IsPlayingBack());
  EXPECT_FALSE(IO_IsRecording());
  std::vector<std::string> played = {Snapshot()};
  for (int i = 0; i < kSteps; ++i) {
    Down(SDL_SCANCODE_Z);
    Text("noise");
    IO_StartStep();
    played.push_back(Snapshot());
  }
  EXPECT_EQ(played, recorded);
  EXPECT_FALSE(Exists(P("save/ignored.rec")));

  // Past the end the last held state stays and no edges occur.
  IO_StartStep();
  EXPECT_TRUE(IO_KeyDown(' '));
  EXPECT_FALSE(IO_KeyPressed(' '));
  EXPECT_FALSE(IO_KeyDown('Z'));
}

TEST_F(RecordTest, ARecordingReplacesTheOldFileOnlyWhenItIsClosed) {
  // A run killed while recording (kill -9) used to leave a half-written
  // recording over the old one: the file is now replaced when it closes.
  WriteText(P("save/session.rec"), "previous recording");
  Restart({"session.rec", ""});
  ASSERT_TRUE(IO_IsRecording());
  for (int i = 0; i < 3; ++i) {
    Session(i);
    IO_StartStep();
    EXPECT_EQ(ReadText(P("save/session.rec")), "previous recording") << "step " << i;
  }
  Restart({});
  struct stat st {};
  ASSERT_EQ(::stat(P("save/session.rec").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 4 * kIoRecordSize);
  EXPECT_EQ(FolderNames(P("save")), std::vector<std::string>{"session.rec"}) << "no temporary file is left";
}

TEST_F(RecordTest, RecordFieldsSitAtTheirOffsets) {
  StepBank bank;
  bank.lastChar = 0x1234;
  bank.text[0] = 'x';
  bank.text[1024] = 0x0BAD;
  bank.lastKey = 65;
  bank.currentKey = 66;
  bank.held[7] = 1;
  bank.released[8] = 1;
  bank.pressed[9] = 1;
  bank.lastButton[9] = 3;
  bank.button[1] = 2;
  bank.mouseHeld[29] = 1;
  bank.mouseReleased[0] = 1;
  bank.mousePressed[1] = 1;
  bank.wheelUp[2] = 1;
  bank.wheelDown[9] = 1;
  bank.cursorX = -2;
  bank.cursorY = 0x01020304;
  bank.windowMouseX = 640;
  bank.windowMouseY = 480;
  uint8_t r[kIoRecordSize];
  std::memset(r, 0xEE, sizeof r);
  IO_EncodeRecord(bank, r);
  auto u16 = [&](int o) { return r[o] | (r[o + 1] << 8); };
  auto i32 = [&](int o) { return static_cast<int32_t>(r[o] | (r[o + 1] << 8) | (r[o + 2] << 16) | (uint32_t{r[o + 3]} << 24)); };
  EXPECT_EQ(u16(0), 0x1234);
  EXPECT_EQ(u16(2), 'x');
  EXPECT_EQ(u16(2 + 2 * 1024), 0x0BAD);
  EXPECT_EQ(i32(2052), 65);
  EXPECT_EQ(i32(2056), 66);
  EXPECT_EQ(r[2060 + 7], 1);
  EXPECT_EQ(r[2316 + 8], 1);
  EXPECT_EQ(r[2572 + 9], 1);
  EXPECT_EQ(i32(2828 + 36), 3);
  EXPECT_EQ(i32(2868 + 4), 2);
  EXPECT_EQ(r[2908 + 29], 1);
  EXPECT_EQ(r[2938], 1);
  EXPECT_EQ(r[2968 + 1], 1);
  EXPECT_EQ(r[2998 + 2], 1);
  EXPECT_EQ(r[3008 + 9], 1);
  EXPECT_EQ(i32(3018), -2);
  EXPECT_EQ(i32(3022), 0x01020304);
  EXPECT_EQ(i32(3026), 640);
  EXPECT_EQ(i32(3030), 480);

  StepBank back;
  IO_DecodeRecord(r, &back);
  EXPECT_EQ(back.text[1024], 0);  // a decoded text always ends
  back.text[1024] = 0x0BAD;
  uint8_t again[kIoRecordSize];
  IO_EncodeRecord(back, again);
  EXPECT_EQ(std::memcmp(r, again, sizeof r), 0);
}

TEST_F(RecordTest, FilesThatCannotBeOpenedLeaveTheDevicesInCharge) {
  Restart({"", "missing.rec"});
  EXPECT_FALSE(IO_IsPlayingBack());
  Restart({"../../elsewhere/out.rec", ""});  // outside the save area: refused
  EXPECT_FALSE(IO_IsRecording());
  EXPECT_FALSE(Exists(P("elsewhere/out.rec")));
  IO_StartStep();
  Down(SDL_SCANCODE_A);
  IO_StartStep();
  EXPECT_TRUE(IO_KeyPressed('A'));

  // A truncated file plays its whole records and then freezes.
  std::string file(kIoRecordSize + 100, '\0');
  file[2060 + 'Q'] = 1;  // held Q
  WriteText(P("save/short.rec"), file);
  Restart({"", "short.rec"});  // the start-up step reads the one whole record
  ASSERT_TRUE(IO_IsPlayingBack());
  EXPECT_TRUE(IO_KeyDown('Q'));
  EXPECT_FALSE(IO_ReadRecordedStep());
  IO_StartStep();
  EXPECT_TRUE(IO_KeyDown('Q'));
}

}  // namespace
}  // namespace kv::testing
