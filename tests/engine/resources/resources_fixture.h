// The graphics back-end fixture on an engine whose resource layer (and
// every layer below it) is reset before and after each test, and sprites
// made for drawing tests.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/resources_reset.h"
#include "engine/resources/sprite_record.h"
#include "engine/resources/sprite_registry.h"
#include "tests/engine/graphics/gr_fixture.h"

namespace kv::test {

class ResourcesTest : public GraphicsTest {
 protected:
  void ResetEngine() override { Resources_Reset(); }
};

// The only sprite of the table, "spr_strip": a frame for each texel of
// `texels`, all on one texture that holds them in a row (frame i is texel
// i). The frames' page entries are kept in `entries`.
inline CSprite* MakeStripSprite(std::span<const uint32_t> texels, std::vector<TexturePageEntry>& entries) {
  const int count = static_cast<int>(texels.size());
  const int texture = GR_Texture_Create(count, 1, texels.data(), texels.size_bytes());
  entries.assign(texels.size(), TexturePageEntry{});
  Sprite_ResetSlots(1);
  CSprite* sprite = Sprite_SetSlot(0, "spr_strip");
  for (int i = 0; i < count; ++i) {
    TexturePageEntry& e = entries[static_cast<size_t>(i)];
    e.sourceX = static_cast<uint16_t>(i);
    e.sourceWidth = e.sourceHeight = e.targetWidth = e.targetHeight = e.boundingWidth = e.boundingHeight = 1;
    e.page = static_cast<int16_t>(texture);
    sprite->frames.push_back(&e);
  }
  sprite->frameCount = count;
  return sprite;
}

}  // namespace kv::test
