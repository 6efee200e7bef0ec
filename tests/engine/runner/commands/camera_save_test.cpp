// Cameras in saved games through the runner's camera wiring: the camera
// block round trip and a refused image that leaves the cameras as they were.
#include <algorithm>
#include <iterator>

#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/graphics/surface.h"
#include "engine/resources/room_draw/camera.h"
#include "engine/runner/startup/camera_wiring.h"
#include "tests/engine/runner/commands/commands_fixture.h"

namespace kv::commands_test {
namespace {

class CameraSaveTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    Runner_InstallCameras();
  }
  std::vector<uint8_t> Image() {
    const int index = Buffer_Create(64, BUFFER_GROW, 1);
    EXPECT_TRUE(GameSave_SaveBuffer(index));
    Buffer* b = Buffer_Get(index);
    std::vector<uint8_t> bytes(b->Data(), b->Data() + b->Tell());
    Buffer_Delete(index);
    return bytes;
  }
  void Load(const std::vector<uint8_t>& bytes) {
    const int index = Buffer_Create(static_cast<int32_t>(bytes.size()), BUFFER_FIXED, 1);
    std::copy(bytes.begin(), bytes.end(), Buffer_Get(index)->Data());
    ASSERT_TRUE(GameSave_LoadBuffer(index));
    Buffer_Delete(index);
    Step();
  }
};

TEST_F(CameraSaveTest, CamerasComeBackWithTheGameAndABadImageLeavesThem) {
  CCameraManager& m = Camera_Manager();
  for (int i = 0; i < 5; ++i) m.Destroy(m.CreateCamera()->GetId());  // a telling id
  CCamera* a = m.CreateCamera();
  a->SetViewPos(15, 25);
  a->SetViewSize(320, 240);
  a->SetBeginScript(3);
  a->Rebuild();
  const int aId = a->GetId();
  const std::vector<uint8_t> image = Image();

  m.Destroy(aId);
  const int bId = m.CreateCamera()->GetId();
  Load(image);
  CCamera* back = m.Find(aId);
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ(back->ViewX(), 15);
  EXPECT_FLOAT_EQ(back->ViewHeight(), 240);
  EXPECT_EQ(back->BeginScript(), 3);
  EXPECT_EQ(m.Find(bId), nullptr);
  EXPECT_EQ(m.Count(), 1);

  // Cut inside the camera's record (found by its count, flag and id).
  const uint8_t head[] = {1, 0, 0, 0, 1, 0, 0, 0, static_cast<uint8_t>(aId), 0, 0, 0};
  const auto at = std::search(image.begin(), image.end(), std::begin(head), std::end(head));
  ASSERT_NE(at, image.end());
  const std::vector<uint8_t> cut(image.begin(), at + 100);
  const int cId = m.CreateCamera()->GetId();
  DebugText().clear();
  Load(cut);
  EXPECT_NE(DebugText().find("WARNING: Game load failed, the data is not a saved game\n"), std::string::npos);
  EXPECT_NE(m.Find(cId), nullptr);
  EXPECT_EQ(m.Count(), 2);
}

}  // namespace
}  // namespace kv::commands_test
