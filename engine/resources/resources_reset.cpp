#include "engine/resources/resources_reset.h"

#include "engine/graphics/graphics_reset.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/font_registry.h"
#include "engine/resources/fonts/font_builtins.h"
#include "engine/resources/fonts/font_file.h"
#include "engine/resources/fonts/text_draw.h"
#include "engine/resources/fonts/text_layout.h"
#include "engine/resources/particles/particle_effects.h"
#include "engine/resources/particles/particle_services.h"
#include "engine/resources/particles/particle_system.h"
#include "engine/resources/room_draw/camera.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/resources/room_draw/view_mapping.h"
#include "engine/resources/skeleton/kit/skeleton_kit.h"
#include "engine/resources/skeleton/skeleton_sprite.h"
#include "engine/resources/sprite_registry.h"
#include "engine/resources/vector/vector_sprite.h"
#include "engine/world/world_reset.h"

namespace kv {

void Resources_ResetState() {
  Particle_Shutdown();
  Effect_ResetState();
  Particle_Services() = ParticleServices{};
  Font_FreeOwnTextures();
  GR_Text_Shutdown();
  GR_Text_SetTimingHooks(TextTimingHooks{});
  Font_FreeAll();
  Font_ResetSettings();
  Font_SetFrameCounter(nullptr);
  Font_SetFileReader(nullptr);
  Text_ClearLayoutCache();
  Sprite_FreeAll();
  VectorSprite_ClearCaches();
  Background_FreeAll();
  Camera_Manager().Reset();
  Camera_DefaultId() = -1;
  Camera_ClearPool();
  Camera_Services() = CameraServices{};
  Window_ResetViewMappings();
  RoomDraw_Reset();  // after the mappings, which mark the application surface in use
  RoomDraw_Hooks() = RoomDrawHooks{};
  SkeletonContextInstance() = nullptr;
  skelkit::SetYDown(false);
  skelkit::SetErrorHook(nullptr);
}

void Resources_Reset() {
  Resources_ResetState();
  Graphics_ResetState();
  World_Reset();
}

}  // namespace kv
