// Saved games on a loaded game: round trips through files and buffers, the
// queued load, and images that must be refused without touching the game.
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "tests/engine/runner/commands/commands_fixture.h"

namespace kv::commands_test {
namespace {

using Bytes = std::vector<uint8_t>;

class GameSaveTest : public CommandsTest {
 protected:
  // A state that differs from the start in every saved part.
  void MakeSavedState() {
    GameValues& v = Game_Values();
    v.score = 1234;
    v.lives = 3;
    v.health = 42.5;
    v.showLives = true;
    v.captionsChanged = true;
    v.scoreCaption = "Points: ";
    v.livesCaption = "Men: ";
    v.healthCaption = "HP: ";
    v.cursorSprite = 2;
    Loop().drawEnabled = false;
    Loop().stepCount = 17;
    SetGlobal(0, 9);
    FirstOf(kPlayer)->SetPosition(77, 88);
    VirtualButton* b = IO_AllocVirtualButton();
    b->flags = kVirtualButtonInUse;
    b->x = 5;
    b->key = 65;
  }
  // Changes all of it again.
  void Disturb() {
    Game_Values() = GameValues{};
    Loop().drawEnabled = true;
    SetGlobal(0, 1);
    IO_FreeAllVirtualButtons();
    Room_SwitchTo(kRoomB);
  }
  void ExpectSavedState() {
    const GameValues& v = Game_Values();
    EXPECT_EQ(v.score, 1234);
    EXPECT_EQ(v.lives, 3);
    EXPECT_DOUBLE_EQ(v.health, 42.5);
    EXPECT_TRUE(v.showLives);
    EXPECT_TRUE(v.captionsChanged);
    EXPECT_EQ(v.scoreCaption, "Points: ");
    EXPECT_EQ(v.livesCaption, "Men: ");
    EXPECT_EQ(v.healthCaption, "HP: ");
    EXPECT_EQ(v.cursorSprite, 2);
    EXPECT_FALSE(Loop().drawEnabled);
    EXPECT_EQ(Global(0), 9);
    EXPECT_EQ(World_CurrentRoomIndex(), kRoomA);
    CInstance* player = FirstOf(kPlayer);
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->x, 77);
    EXPECT_EQ(Instance_Find(player->id), player);
    EXPECT_EQ(IO_VirtualButtonTable()[0].x, 5);
    EXPECT_EQ(IO_VirtualButtonTable()[0].key, 65);
  }

  // The image as the game would save it into a buffer.
  Bytes Image() {
    const int index = Buffer_Create(64, BUFFER_GROW, 1);
    EXPECT_TRUE(GameSave_SaveBuffer(index));
    Buffer* b = Buffer_Get(index);
    Bytes bytes(b->Data(), b->Data() + b->Tell());
    Buffer_Delete(index);
    return bytes;
  }
  void WriteSave(const std::string& name, const Bytes& bytes) {
    std::ofstream out(P("save/" + name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  Bytes ReadSave(const std::string& name) {
    std::ifstream in(P("save/" + name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(GameSaveTest, FileRoundTripRestoresValuesGlobalsRoomsAndButtonsAtTheNextStep) {
  MakeSavedState();
  const int playerId = FirstOf(kPlayer)->id;
  ASSERT_EQ(Room_Live(kRoomB), nullptr);
  ASSERT_TRUE(GameSave_Save("slots/one.sav"));
  EXPECT_FALSE(ReadSave("slots/one.sav").empty());

  Disturb();
  ASSERT_NE(Room_Live(kRoomB), nullptr);  // persistent, kept
  ASSERT_TRUE(GameSave_Load("slots/one.sav"));
  EXPECT_EQ(World_CurrentRoomIndex(), kRoomB);  // nothing before the step
  Step();
  ExpectSavedState();
  EXPECT_EQ(FirstOf(kPlayer)->id, playerId);
  EXPECT_EQ(Room_Live(kRoomB), nullptr);  // empty at save time, empty again
  EXPECT_EQ(Loop().stepCount, 18);        // the saved count, then this step
  EXPECT_TRUE(Created().empty());         // loaded instances are not created again
  EXPECT_FALSE(GameSave_LoadPending());
}

TEST_F(GameSaveTest, BufferRoundTripIsACopyTakenAtTheCall) {
  MakeSavedState();
  const int index = Buffer_Create(16, BUFFER_GROW, 4);  // the image ignores the alignment
  ASSERT_TRUE(GameSave_SaveBuffer(index));
  Disturb();
  Buffer_Get(index)->Seek(BUFFER_SEEK_START, 0);
  ASSERT_TRUE(GameSave_LoadBuffer(index));
  Buffer_Delete(index);  // the queued load keeps its own copy
  Step();
  ExpectSavedState();

  EXPECT_FALSE(GameSave_LoadBuffer(index));
  EXPECT_NE(DebugText().find("WARNING: No buffer available for " + std::to_string(index) + "\n"), std::string::npos);
}

TEST_F(GameSaveTest, SaveDuringARoomChangeContinuesTheChangeAfterTheLoad) {
  Room_Goto(kRoomB);
  const Bytes image = Image();
  World_NewRoomCode() = -1;
  WriteSave("changing.sav", image);
  ASSERT_TRUE(GameSave_Load("changing.sav"));
  Step();
  EXPECT_EQ(World_CurrentRoomIndex(), kRoomA);
  EXPECT_EQ(World_NewRoomCode(), kRoomB);  // the frame loop goes there next
}

TEST_F(GameSaveTest, SecondLoadInOneStepIsRefusedAndTheFirstWins) {
  MakeSavedState();
  WriteSave("first.sav", Image());
  Game_Values().score = 5;
  WriteSave("second.sav", Image());
  Disturb();
  EXPECT_TRUE(GameSave_Load("first.sav"));
  EXPECT_FALSE(GameSave_Load("second.sav"));
  const int index = Buffer_Create(8, BUFFER_GROW, 1);
  EXPECT_FALSE(GameSave_LoadBuffer(index));
  Buffer_Delete(index);
  EXPECT_NE(DebugText().find("WARNING: Load game being ignored due to load game already queued\n"),
            std::string::npos);
  Step();
  EXPECT_EQ(Game_Values().score, 1234);
  EXPECT_FALSE(GameSave_Load("missing.sav"));
  EXPECT_NE(DebugText().find("WARNING: Game load failed, missing.sav not found\n"), std::string::npos);
  EXPECT_FALSE(GameSave_Load(nullptr));
  EXPECT_NE(DebugText().find("WARNING: Game load failed, null filename passed\n"), std::string::npos);
}

TEST_F(GameSaveTest, OnlyAQueuedFileLoadHoldsOffAnother) {
  MakeSavedState();
  const Bytes first = Image();
  Game_Values().score = 5;
  WriteSave("second.sav", Image());
  Disturb();
  // A queued buffer load is replaced by the newer request.
  const int index = Buffer_Create(static_cast<int32_t>(first.size()), BUFFER_GROW, 1);
  std::memcpy(Buffer_Get(index)->Data(), first.data(), first.size());
  EXPECT_TRUE(GameSave_LoadBuffer(index));
  EXPECT_TRUE(GameSave_Load("second.sav"));
  // A queued file load holds off a buffer load.
  EXPECT_FALSE(GameSave_LoadBuffer(index));
  Buffer_Delete(index);
  Step();
  EXPECT_EQ(Game_Values().score, 5);
}

// Offset of the globals count: eight s32, the score caption, two s32, the
// lives caption, an f64, an s32, the health caption and three s32.
size_t GlobalsOffset(const GameValues& v) {
  return 32 + v.scoreCaption.size() + 1 + 8 + v.livesCaption.size() + 1 + 8 + 4 + v.healthCaption.size() + 1 + 12;
}
void PutS32(Bytes& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); }

TEST_F(GameSaveTest, BadImagesAreRefusedAndTheGameGoesOn) {
  const Bytes good = Image();
  const size_t globals = GlobalsOffset(Game_Values());
  struct Case {
    const char* what;
    Bytes bytes;
  };
  std::vector<Case> cases;
  Bytes marker = good;
  PutS32(marker, 0, 850);
  cases.push_back({"other marker", marker});
  Bytes pending = good;
  PutS32(pending, 12, 99);  // no room 99
  cases.push_back({"pending room that does not exist", pending});
  Bytes current = good;
  PutS32(current, 8, 5);  // saved current room slot 5
  cases.push_back({"current room that does not exist", current});
  const size_t buttons = good.size() - (8 + 128 * 44);  // the last block
  for (size_t cut : {size_t{0}, size_t{3}, globals - 1, globals + 6, buttons - 10, buttons, good.size() - 1}) {
    cases.push_back({"cut short", Bytes(good.begin(), good.begin() + static_cast<long>(cut))});
  }

  MakeSavedState();  // what must survive every refused load
  const int playerId = FirstOf(kPlayer)->id;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.bytes.size()));
    DebugText().clear();
    WriteSave("bad.sav", c.bytes);
    ASSERT_TRUE(GameSave_Load("bad.sav"));
    Step();
    EXPECT_NE(DebugText().find("WARNING: Game load failed, the data is not a saved game\n"), std::string::npos);
    ExpectSavedState();
    EXPECT_EQ(FirstOf(kPlayer)->id, playerId);
    EXPECT_EQ(Instance_Find(playerId), FirstOf(kPlayer));
  }
}

TEST_F(GameSaveTest, DifferentGlobalCountIsAFormatErrorThatChangesNothing) {
  Bytes image = Image();
  PutS32(image, GlobalsOffset(Game_Values()), Variable_GlobalNameCount() + 1);
  MakeSavedState();
  WriteSave("old.sav", image);
  ASSERT_TRUE(GameSave_Load("old.sav"));
  try {
    Step();
    ADD_FAILURE() << "no error";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.message(), "Save game format has changed");
  }
  ExpectSavedState();
  EXPECT_FALSE(GameSave_LoadPending());
}

TEST_F(GameSaveTest, FailedSavesAreReportedAndWriteNothing) {
  const int fixed = Buffer_Create(32, BUFFER_FIXED, 1);
  EXPECT_FALSE(GameSave_SaveBuffer(fixed));
  EXPECT_EQ(Buffer_Get(fixed)->Tell(), 0);
  EXPECT_EQ(Buffer_Get(fixed)->Data()[0], 0);
  EXPECT_NE(DebugText().find("WARNING: Game save failed, buffer " + std::to_string(fixed) + " is too small\n"),
            std::string::npos);
  Buffer_Delete(fixed);
  EXPECT_FALSE(GameSave_SaveBuffer(fixed));  // deleted

  // Outside the save area, and over a folder.
  EXPECT_FALSE(GameSave_Save(P("elsewhere/x.sav").c_str()));
  EXPECT_FALSE(kv::testing::Exists(P("elsewhere/x.sav")));
  ASSERT_TRUE(Directory_Create(P("save/folder.sav")));
  EXPECT_FALSE(GameSave_Save("folder.sav"));
  EXPECT_NE(DebugText().find("WARNING: Game save failed, folder.sav could not be written\n"), std::string::npos);
  EXPECT_FALSE(GameSave_Save(nullptr));
}

}  // namespace
}  // namespace kv::commands_test
