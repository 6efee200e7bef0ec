#include "engine/base/input/virtual_buttons.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/core/buffer_interface.h"
#include "engine/core/constants.h"
#include "input_fixture.h"

namespace kv::testing {
namespace {

class VirtualButtonTest : public InputTest {
 protected:
  // A button at (x, y, w, h) in the given slot.
  static VirtualButton& Place(int slot, int x, int y, int w, int h, int key, int mouse = 0) {
    VirtualButton& b = IO_VirtualButtonTable()[slot];
    b.flags = kVirtualButtonInUse;
    b.x = x;
    b.y = y;
    b.width = w;
    b.height = h;
    b.right = x + w;
    b.bottom = y + h;
    b.key = key;
    b.mouseButton = mouse;
    return b;
  }
  // One frame and step with the mouse at (x, y).
  static void Frame() {
    IO_CopyPointerSlots();
    Step();
  }
};

TEST_F(VirtualButtonTest, TouchedButtonsActAsKeysInEverySlot) {
  for (int slot : {0, 31, 32, 127}) {
    IO_FreeAllVirtualButtons();
    IO_Clear();
    Place(slot, 100, 100, 50, 20, 'K');
    std::vector<std::string> seen;
    Move(120, 110);
    Button(true, SDL_BUTTON_LEFT, 120, 110);
    for (int i = 0; i < 3; ++i) {
      Frame();
      seen.push_back(Edges('K'));
    }
    Button(false, SDL_BUTTON_LEFT, 120, 110);
    Frame();
    seen.push_back(Edges('K'));
    Frame();
    seen.push_back(Edges('K'));
    EXPECT_EQ(seen, (std::vector<std::string>{"p--", "-h-", "-h-", "--r", "---"})) << "slot " << slot;
  }
}

TEST_F(VirtualButtonTest, HitTestUsesTheGuiTransformAndExclusiveEdges) {
  IO_Services().windowToGui = [](float m[16]) {
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = 0.5f;  // X = x / 2 + 10
    m[5] = 0.5f;  // Y = y / 2
    m[10] = m[15] = 1;
    m[12] = 10;
    return true;
  };
  Place(0, 10, 0, 10, 10, 'L');
  struct Case {
    int x, y;
    bool hit;
  } cases[] = {{0, 0, true}, {19, 19, true}, {20, 0, false}, {0, 20, false}, {-1, 0, false} /* 9.5 cut to 9 */};
  for (const Case& c : cases) {
    IO_Clear();
    IO_StepBank().virtualTouchMask.reset();
    Move(c.x, c.y);
    Button(true, SDL_BUTTON_LEFT, c.x, c.y);
    Frame();
    EXPECT_EQ(IO_KeyPressed('L'), c.hit) << c.x << "," << c.y;
    Button(false, SDL_BUTTON_LEFT, c.x, c.y);
    Frame();
  }
}

TEST_F(VirtualButtonTest, MouseButtonsAndCodesWithoutAnEntry) {
  Place(0, 0, 0, 10, 10, 0, 2);    // right mouse button
  Place(1, 0, 0, 10, 10, 300);     // no key array entry: ignored
  Place(2, 0, 0, 10, 10, -4);      // likewise
  Place(3, 0, 0, 10, 10, 0, 7);    // no such mouse button
  Move(5, 5);
  Button(true, SDL_BUTTON_LEFT, 5, 5);
  Frame();
  EXPECT_TRUE(IO_MousePressed(2, 0));
  Frame();
  EXPECT_TRUE(IO_MouseDown(2, 0));
  EXPECT_FALSE(IO_MousePressed(2, 0));
}

TEST_F(VirtualButtonTest, AllocationAndFreeing) {
  for (int i = 0; i < kIoVirtualButtons; ++i) {
    VirtualButton* b = IO_AllocVirtualButton();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->id, i);
    b->flags = kVirtualButtonInUse;
  }
  EXPECT_EQ(IO_AllocVirtualButton(), nullptr);
  IO_FreeVirtualButton(77);
  IO_FreeVirtualButton(-1);
  IO_FreeVirtualButton(128);
  EXPECT_EQ(IO_AllocVirtualButton()->id, 77);
  IO_FreeAllVirtualButtons();
  EXPECT_EQ(IO_AllocVirtualButton()->id, 0);
}

class FakeIni : public InputIniSource {
 public:
  std::map<std::string, std::string> values;  // "SECTION/KEY"
  int ReadInt(const char* section, const char* key, int fallback) override {
    auto it = values.find(std::string(section) + "/" + key);
    return it == values.end() ? fallback : std::stoi(it->second);
  }
  std::string ReadString(const char* section, const char* key, const char* fallback) override {
    auto it = values.find(std::string(section) + "/" + key);
    return it == values.end() ? fallback : it->second;
  }
};

TEST_F(VirtualButtonTest, OptionsFileButtons) {
  Constant_AddReal("vk_left", 37);
  Constant_AddReal("vk_wide", 0x1FF);
  Constant_AddReal("mb_right", 2);
  FakeIni ini;
  ini.values = {{"IO_VIRTUAL_BUTTONS/NUM_BUTTONS", "6"}, {"IO_VIRTUAL_BUTTONS/TEXTURE", "pad.png"},
                {"IO_BUTTON_0/X", "10"},   {"IO_BUTTON_0/W", "5"},           {"IO_BUTTON_0/KEY", "VK_LEFT"},
                {"IO_BUTTON_1/KEY", "a"},  {"IO_BUTTON_2/KEY", "MB_RIGHT"},  {"IO_BUTTON_2/BUTTON", "MB_RIGHT"},
                {"IO_BUTTON_3/KEY", " x"}, {"IO_BUTTON_4/KEY", "VK_NOPE"},   {"IO_BUTTON_5/KEY", "VK_WIDE"}};
  IO_FreeVirtualButton(0);
  IO_VirtualButtonTable()[0].flags = kVirtualButtonInUse;  // slot 0 taken: the first goes to slot 1
  IO_LoadVirtualButtonsIni(ini);
  const VirtualButton* t = IO_VirtualButtonTable();
  EXPECT_EQ(IO_VirtualButtonTexture(), "pad.png");
  EXPECT_EQ(t[1].x, 10);
  EXPECT_EQ(t[1].right, 15);
  EXPECT_EQ(t[1].key, 37);
  EXPECT_EQ(t[1].flags, kVirtualButtonInUse);
  EXPECT_EQ(t[2].key, 'a');
  EXPECT_EQ(t[3].key, 0);
  EXPECT_EQ(t[3].mouseButton, 2);
  EXPECT_EQ(t[4].key, 0);
  EXPECT_EQ(t[5].key, 0);
  EXPECT_EQ(t[6].key, 0xFF);  // cut to 8 bits
  EXPECT_EQ(t[7].flags, 0);
  Constant_FreeAll();
}

// A typed buffer over a vector of (type, value) cells.
class CellBuffer : public IBuffer {
 public:
  std::vector<std::pair<int, double>> cells;
  size_t cursor = 0;
  int Write(int type, const RValue* value) override {
    cells.emplace_back(type, value->real);
    return 0;
  }
  int Read(int type, RValue* out) override {
    if (cursor >= cells.size()) {
      MakeReal(out, 0);
      return -1;
    }
    EXPECT_EQ(cells[cursor].first, type);
    MakeReal(out, cells[cursor++].second);
    return 0;
  }
  int64_t BytesLeft() const override {
    int64_t n = 0;
    for (size_t i = cursor; i < cells.size(); ++i) n += cells[i].first == 4 ? 2 : 4;
    return n;
  }
};

TEST_F(VirtualButtonTest, SavedGamesRoundTripAndRejectBadBlocks) {
  Place(5, 1, 2, 3, 4, 'Z').flags |= kVirtualButtonVisible;
  IO_VirtualButtonTable()[5].u = -7;
  CellBuffer saved;
  IO_SaveVirtualButtons(&saved);
  ASSERT_EQ(saved.cells.size(), 2u + 128u * 12u);
  EXPECT_EQ(saved.cells[0].second, 851);
  EXPECT_EQ(saved.BytesLeft(), 8 + 5632);

  auto reload = [](CellBuffer buffer) {
    IO_FreeAllVirtualButtons();
    IO_VirtualButtonTable()[9].flags = 1;  // must be overwritten only by a good block
    return IO_LoadVirtualButtons(&buffer);
  };
  ASSERT_TRUE(reload(saved));
  const VirtualButton& b = IO_VirtualButtonTable()[5];
  EXPECT_EQ(b.flags, kVirtualButtonInUse | kVirtualButtonVisible);
  EXPECT_EQ(b.right, 4);
  EXPECT_EQ(b.u, -7);
  EXPECT_EQ(b.key, 'Z');
  EXPECT_EQ(IO_VirtualButtonTable()[9].flags, 0);

  CellBuffer badMarker = saved;
  badMarker.cells[0].second = 852;
  CellBuffer tooMany = saved;
  tooMany.cells[1].second = 129;
  CellBuffer negative = saved;
  negative.cells[1].second = -1;
  CellBuffer shortData = saved;
  shortData.cells.resize(shortData.cells.size() - 1);
  for (CellBuffer* bad : {&badMarker, &tooMany, &negative, &shortData}) {
    EXPECT_FALSE(reload(*bad));
    EXPECT_EQ(IO_VirtualButtonTable()[9].flags, 1);
    EXPECT_EQ(IO_VirtualButtonTable()[5].flags, 0);
  }
}

TEST_F(VirtualButtonTest, VisibleButtonsAreDrawnInTheApplicationArea) {
  static std::vector<VirtualButtonVertex> drawn;
  drawn.clear();
  IO_Services().virtualButtonSpace = [](VirtualButtonSpace* s) {
    s->windowWidth = 1000;
    s->windowHeight = 600;
    s->offsetX = 100;  // a 800 x 600 area
    s->guiWidth = 400;
    s->guiHeight = -1;  // unset: the window's
  };
  IO_Services().drawVirtualButtons = [](const VirtualButtonVertex* v, int n) { drawn.assign(v, v + n); };
  Place(3, 10, 20, 30, 40, 'A');
  IO_DrawVirtualButtons();
  EXPECT_TRUE(drawn.empty());  // none visible: nothing drawn
  IO_VirtualButtonTable()[3].flags |= kVirtualButtonVisible;
  IO_DrawVirtualButtons();
  ASSERT_EQ(drawn.size(), 6u);
  EXPECT_FLOAT_EQ(drawn[0].x, 10 / 400.f * 800 + 100);
  EXPECT_FLOAT_EQ(drawn[0].y, 20);
  EXPECT_FLOAT_EQ(drawn[2].x, 40 / 400.f * 800 + 100);
  EXPECT_FLOAT_EQ(drawn[2].y, 60);
  EXPECT_EQ(drawn[4].colour, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(drawn[4].z, 0.5f);
}

}  // namespace
}  // namespace kv::testing
