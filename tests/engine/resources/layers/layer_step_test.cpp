// The per-step layer work: scrolling, background and sprite animation
// (one correction per step), tile-map animation frames, and the walk
// ending at a deactivated instance.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/resources/background_registry.h"
#include "engine/resources/layers/layer_step.h"
#include "engine/resources/resources_reset.h"
#include "engine/resources/sprite_registry.h"
#include "engine/world/instance.h"
#include "engine/world/layers/layer_globals.h"
#include "engine/world/layers/layer_instances.h"
#include "engine/world/layers/layer_pools.h"
#include "engine/world/layers/room_layers.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

class LayerStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources_Reset();
    World_Modes().layerEra = true;
    World_InstanceServices().framesPerSecond = [] { return 30.0; };
    Sprite_ResetSlots(3);
    Sprite_SetSlot(0, "spr_three")->frameCount = 3;
    CSprite* skeleton = Sprite_SetSlot(1, "spr_skeleton");
    skeleton->spriteType = kSpriteSkeleton;
    skeleton->frameCount = 0x7FFFFFFF;
    Background_ResetSlots(1);
    CBackground* ts = Background_SetSlot(0, "ts_animated");
    ts->hasTileSet = true;
    ts->tileWidth = ts->tileHeight = 16;
    ts->framesPerTile = 4;
    ts->frameDuration = 500000;  // two frames a second
    layer = Room_CreateLayer(&room, 0, "l");
  }
  void TearDown() override {
    Room_FreeLayers(&room);  // the test's room gives its layers back
    Resources_Reset();
  }

  SpriteElement* AddSprite(int sprite, float speed, int32_t speedType) {
    SpriteElement* e = LayerPool_TakeSprite();
    e->sprite = sprite;
    e->imageSpeed = speed;
    e->speedType = speedType;
    Layer_AddElement(&room, layer, e, true);
    return e;
  }

  CRoom room;
  RoomLayer* layer = nullptr;
};

TEST_F(LayerStepTest, LayersScrollByTheirSpeedsEachStep) {
  layer->hspeed = 2;
  layer->vspeed = -0.5f;
  for (int i = 0; i < 3; ++i) Room_UpdateLayers(&room);
  EXPECT_FLOAT_EQ(layer->x, 6);
  EXPECT_FLOAT_EQ(layer->y, -1.5f);
  World_Modes().layerEra = false;  // nothing outside the layer era
  Room_UpdateLayers(&room);
  EXPECT_FLOAT_EQ(layer->x, 6);
}

TEST_F(LayerStepTest, ImageIndexesAdvanceAndWrapOncePerStep) {
  struct Case {
    const char* what;
    int sprite;
    float speed;
    int32_t speedType;
    std::vector<float> indexes;  // after each step
  } cases[] = {
      {"two frames a step on three frames", 0, 2, 1, {2, 1, 0, 2}},
      {"frames per second at 30 a second", 0, 15, 0, {0.5f, 1, 1.5f, 2}},
      {"backwards", 0, -1, 1, {2, 1, 0, 2}},
      {"one correction only", 0, 7, 1, {4, 8, 12, 16}},
      {"a skeleton wraps at one", 1, 0.75f, 1, {0.75f, 0.5f, 0.25f, 0}},
      {"a missing sprite never wraps", 2, 1, 1, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SpriteElement* e = AddSprite(c.sprite, c.speed, c.speedType);
    for (float want : c.indexes) {
      Room_UpdateLayers(&room);
      EXPECT_FLOAT_EQ(e->imageIndex, want) << c.what;
    }
    Layer_RemoveElement(&room, e->id, false, false);
  }
  BackgroundElement* b = LayerPool_TakeBackground();
  b->data.sprite = 0;
  b->data.imageSpeed = 2;
  b->data.speedType = 1;
  Layer_AddElement(&room, layer, b, true);
  Room_UpdateLayers(&room);
  Room_UpdateLayers(&room);
  EXPECT_FLOAT_EQ(b->data.imageIndex, 1);  // backgrounds the same way
}

TEST_F(LayerStepTest, TileMapsAdvanceTheirAnimationFrameByTheTileSetsFrameTime) {
  TilemapElement* map = LayerPool_TakeTilemap();
  map->tileSet = 0;
  Layer_AddElement(&room, layer, map, true);
  TilemapElement* plain = LayerPool_TakeTilemap();
  plain->tileSet = 5;  // no such tile set: no animation
  Layer_AddElement(&room, layer, plain, true);
  for (int i = 0; i < 15; ++i) Room_UpdateLayers(&room);  // half a second at 30 steps a second
  EXPECT_NEAR(map->frame, 1, 1e-5);
  for (int i = 0; i < 45; ++i) Room_UpdateLayers(&room);
  EXPECT_LT(std::min(map->frame, 4 - map->frame), 1e-3);  // four frames wrap back to 0
  EXPECT_LT(map->frame, 4);
  EXPECT_FLOAT_EQ(plain->frame, 0);
}

TEST_F(LayerStepTest, ADeactivatedInstanceEndsTheWalkOverItsLayer) {
  CInstance sleeper(0, 0, 100001, -1, false);
  sleeper.deactivated = true;
  Layer_AddInstance(&room, layer, &sleeper);
  SpriteElement* before = AddSprite(0, 1, 1);
  SpriteElement* after = LayerPool_TakeSprite();  // behind the deactivated instance
  after->sprite = 0;
  after->speedType = 1;
  after->id = Layer_TakeElementId();
  Layer_LinkElement(&room, layer, after, true);
  Room_UpdateLayers(&room);
  EXPECT_FLOAT_EQ(before->imageIndex, 1);
  EXPECT_FLOAT_EQ(after->imageIndex, 0);
  Layer_DetachInstance(&room, &sleeper);
}

}  // namespace
}  // namespace kv
