// Layers in saved games: written and read back, and cut-short data.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/data/buffer/buffer.h"
#include "engine/world/layers/layer_pools.h"
#include "engine/world/layers/layer_save.h"
#include "engine/world/room_save_stream.h"
#include "tests/engine/world/layers/layers_fixture.h"

namespace kv {
namespace {

using LayerSaveTest = LayersTest;

// A layer of every saved kind, plus an instance element that is not saved.
RoomLayer* FillLayer(CRoom& room) {
  RoomLayer* l = Room_CreateLayer(&room, 25, "Scenery");
  l->x = 3;
  l->vspeed = -1.5f;
  l->visible = false;
  l->shader = 4;
  BackgroundElement* b = LayerPool_TakeBackground();
  b->data.sprite = 2;
  b->data.htiled = true;
  b->data.blend = 0x00FF00;
  b->data.alpha = 0.5f;
  Layer_AddElement(&room, l, b, false);
  TilemapElement* m = LayerPool_TakeTilemap();
  m->name = "Ground";
  m->tileSet = 1;
  m->width = 3;
  m->height = 2;
  m->cells = {1, 2, 3, 0x10000004u, 5, 6};
  m->mask = 0xFF;
  m->frame = 1.5f;
  Layer_AddElement(&room, l, m, false);
  SpriteElement* s = LayerPool_TakeSprite();
  s->sprite = 7;
  s->imageIndex = 2;  // not saved: it restarts at 0
  s->blend = 0xFFFFFFFF;
  s->x = 40;
  Layer_AddElement(&room, l, s, false);
  TileElement* t = LayerPool_TakeTile();
  t->visible = true;
  t->sprite = 8;
  t->width = 16;
  t->blend = 0xFF0000;
  t->sourceTop = 32;
  Layer_AddElement(&room, l, t, false);
  InstanceElement* i = LayerPool_TakeInstance();
  i->instanceId = 100001;
  Layer_AddElement(&room, l, i, false);
  return l;
}

TEST_F(LayerSaveTest, ALayerReadsBackWithItsElementsUnderNewIds) {
  CRoom saved;
  const RoomLayer* from = FillLayer(saved);
  Buffer_Standard buffer(16, BUFFER_GROW, 1);
  Room_WriteLayers(&saved, &buffer);
  const int32_t end = buffer.Tell();
  buffer.Seek(BUFFER_SEEK_START, 0);
  SaveReader r(&buffer);
  ASSERT_EQ(r.Int(), 1);
  CRoom loaded;
  const int32_t nextBefore = Layer_Globals().nextElementId;
  ASSERT_TRUE(Room_ReadLayer(&loaded, &buffer));
  EXPECT_EQ(buffer.Tell(), end);  // exactly what was written, the 6 cells and the mask included
  const RoomLayer* l = Room_GetLayer(&loaded, from->id);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->name, "Scenery");
  EXPECT_EQ(l->depth, 25);
  EXPECT_FLOAT_EQ(l->x, 3);
  EXPECT_FLOAT_EQ(l->vspeed, -1.5f);
  EXPECT_FALSE(l->visible);
  EXPECT_EQ(l->shader, 4);
  EXPECT_EQ(l->count, 4);  // the instance element is not saved
  EXPECT_EQ(Layer_Globals().nextElementId, nextBefore + 4);
  int kinds[8] = {};
  for (LayerElement* e = l->first; e != nullptr; e = e->next) {
    ++kinds[e->kind];
    if (e->kind == kLayerElementBackground) {
      const LayerBackground& b = static_cast<BackgroundElement*>(e)->data;
      EXPECT_EQ(b.sprite, 2);
      EXPECT_TRUE(b.htiled);
      EXPECT_EQ(b.blend, 0x00FF00u);
      EXPECT_FLOAT_EQ(b.alpha, 0.5f);
    } else if (e->kind == kLayerElementTilemap) {
      const auto* m = static_cast<TilemapElement*>(e);
      EXPECT_EQ(m->name, "Ground");
      EXPECT_EQ(m->cells, (std::vector<uint32_t>{1, 2, 3, 0x10000004u, 5, 6}));
      EXPECT_EQ(m->mask, 0xFFu);
      EXPECT_FLOAT_EQ(m->frame, 1.5f);
    } else if (e->kind == kLayerElementSprite) {
      const auto* s = static_cast<SpriteElement*>(e);
      EXPECT_EQ(s->sprite, 7);
      EXPECT_FLOAT_EQ(s->imageIndex, 0);
      EXPECT_EQ(s->blend, 0xFFFFFFFFu);
      EXPECT_FLOAT_EQ(s->x, 40);
    } else if (e->kind == kLayerElementTile) {
      const auto* t = static_cast<TileElement*>(e);
      EXPECT_TRUE(t->visible);
      EXPECT_EQ(t->blend, 0xFF0000u);
      EXPECT_EQ(t->sourceTop, 32);
    }
  }
  EXPECT_EQ(kinds[kLayerElementBackground] + kinds[kLayerElementTilemap] + kinds[kLayerElementSprite] +
                kinds[kLayerElementTile],
            4);
  // The same id twice in one room is corrupt.
  buffer.Seek(BUFFER_SEEK_START, 4);
  EXPECT_FALSE(Room_ReadLayer(&loaded, &buffer));
}

TEST_F(LayerSaveTest, CutShortOrImpossibleDataIsRefused) {
  CRoom saved;
  FillLayer(saved);
  Buffer_Standard full(16, BUFFER_GROW, 1);
  Room_WriteLayers(&saved, &full);
  const int32_t size = full.Tell();
  // Every cut through the layer fails without crashing.
  for (int32_t cut = 4; cut < size; cut += 3) {
    Buffer_Standard part(cut, BUFFER_FIXED, 1);
    std::memcpy(part.Data(), full.Data(), static_cast<size_t>(cut));
    part.Seek(BUFFER_SEEK_START, 4);
    CRoom loaded;
    EXPECT_FALSE(Room_ReadLayer(&loaded, &part)) << "cut at " << cut;
  }
  // A tile map claiming more cells than the data holds.
  Buffer_Standard bad(16, BUFFER_GROW, 1);
  SaveWriter w(&bad);
  w.Int(1);
  w.String("x");
  for (int i = 0; i < 4; ++i) w.Int(0);  // depth, x, y, hspeed (as values)
  w.Float(0);
  w.Bool(true);
  w.Bool(false);
  w.Int(-1);
  w.Int(-1);
  w.Int(-1);
  w.Int(0);  // backgrounds
  w.Int(1);  // tile maps
  w.Int(0);
  w.String("");
  w.Float(0);
  w.Float(0);
  w.Int(100000);
  w.Int(100000);
  w.Float(0);
  bad.Seek(BUFFER_SEEK_START, 0);
  CRoom loaded;
  EXPECT_FALSE(Room_ReadLayer(&loaded, &bad));
  // A null room reads the layer and keeps nothing.
  full.Seek(BUFFER_SEEK_START, 4);
  EXPECT_TRUE(Room_ReadLayer(nullptr, &full));
}

}  // namespace
}  // namespace kv
