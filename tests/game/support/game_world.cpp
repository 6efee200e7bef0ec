// The game harness: construction, teardown and the archive a world builds.
#include "tests/game/support/game_world.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "engine/base/save_area.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/random.h"
#include "engine/runner/startup/compiled_game.h"
#include "game/core/api/registry.h"
#include "tests/game/support/game_world_state.h"
#include "tools/gamearchive/game_assets.h"

namespace kv::game::test {
namespace {

bool HasObject(const archive::ArchiveDesc& d, const std::string& name) {
  return std::any_of(d.objects.begin(), d.objects.end(), [&](const archive::ObjectDesc& o) { return o.name == name; });
}

bool HasSprite(const archive::ArchiveDesc& d, const std::string& name) {
  return std::any_of(d.sprites.begin(), d.sprites.end(), [&](const archive::SpriteDesc& s) { return s.name == name; });
}

// A room's views from the test's view list (views on).
void SetViews(archive::RoomDesc& room, const std::vector<ViewSpec>& views) {
  room.views_enabled = true;
  room.views.clear();
  for (const ViewSpec& v : views) {
    archive::RoomViewDesc d;
    d.enabled = true;
    d.view_x = v.x;
    d.view_y = v.y;
    d.view_w = v.width;
    d.view_h = v.height;
    d.port_x = v.port_x;
    d.port_y = v.port_y;
    d.port_w = v.port_width;
    d.port_h = v.port_height;
    room.views.push_back(d);
  }
}

archive::RoomDesc* FindRoom(archive::ArchiveDesc& d, const std::string& name) {
  for (archive::RoomDesc& r : d.rooms) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

}  // namespace

GameWorld::GameWorld() {
  if (CurrentWorld() != nullptr) ADD_FAILURE() << "only one GameWorld may exist at a time";
  CurrentWorld() = this;
  ResetEngineForWorld();
  SetFatalErrorHook(ThrowScriptErrorHook);
  CapturedDebugText().clear();
  GetConsoleSettings().debuggerSink = [](const char* text) { CapturedDebugText() += text; };
  Game_RegisterCompiledGameWith(detail::GeneratedForTests());

  std::string base = std::filesystem::temp_directory_path() / "kv_game_test_XXXXXX";
  std::vector<char> path(base.begin(), base.end());
  path.push_back('\0');
  if (mkdtemp(path.data()) != nullptr) saveDir_ = path.data();

  desc_.header.game_name = "game_test";
  desc_.code_chunk = false;  // the game's archive has no code entries: everything links by derived name
  desc_.pages.size = 256;
  archive::RoomDesc room;
  room.name = "room_test";
  room.width = 640;
  room.height = 480;
  room.speed = 60;
  desc_.rooms.push_back(room);
}

GameWorld::~GameWorld() {
  EndWorldRun(loaded_);
  ResetEngineForWorld();
  SetFatalErrorHook(nullptr);
  if (!saveDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(saveDir_, ec);
  }
  CurrentWorld() = nullptr;
}

GameWorld& GameWorld::UseObject(const std::string& name) {
  if (HasObject(desc_, name)) return *this;
  const gamearchive::GameAssets& assets = gamearchive::GameAssets::Get();
  archive::ObjectDesc o;
  if (assets.HasObject(name)) {
    o = assets.Object(name);
  } else {
    o.name = name;  // an object of the test's own
  }
  desc_.objects.push_back(o);
  if (o.parent.byName()) UseObject(o.parent.name);
  if (o.sprite.byName()) AddSprite(o.sprite.name);
  if (o.mask.byName()) AddSprite(o.mask.name);
  return *this;
}

GameWorld& GameWorld::UseRoom(const std::string& name) {
  if (FindRoom(desc_, name) != nullptr) return *this;
  const gamearchive::GameAssets& assets = gamearchive::GameAssets::Get();
  if (!assets.HasRoom(name)) {
    ADD_FAILURE() << name << " is not a room of the game";
    return *this;
  }
  archive::RoomDesc r = assets.Room(name);
  for (const archive::InstanceDesc& in : r.instances) {
    if (in.object.byName()) UseObject(in.object.name);
  }
  if (!r.creation_code && CompiledGame_Find(("qvs_Room_" + name + "_Create").c_str()) != nullptr) {
    r.creation_code = true;
  }
  desc_.rooms.push_back(std::move(r));
  return *this;
}

GameWorld& GameWorld::AddSprite(const std::string& name) {
  if (HasSprite(desc_, name)) return *this;
  desc_.sprites.push_back(gamearchive::GameAssets::Get().Sprite(name));
  return *this;
}

GameWorld& GameWorld::AddSprite(const std::string& name, uint32_t width, uint32_t height) {
  SpriteSpec spec;
  spec.name = name;
  spec.width = width;
  spec.height = height;
  return AddSprite(spec);
}

GameWorld& GameWorld::AddSprite(const SpriteSpec& spec) {
  if (HasSprite(desc_, spec.name)) return *this;
  archive::SpriteDesc s;
  s.name = spec.name;
  s.width = spec.width;
  s.height = spec.height;
  s.origin_x = spec.origin_x;
  s.origin_y = spec.origin_y;
  if (spec.bbox) {
    s.has_bbox = true;
    s.bbox_left = (*spec.bbox)[0];
    s.bbox_top = (*spec.bbox)[1];
    s.bbox_right = (*spec.bbox)[2];
    s.bbox_bottom = (*spec.bbox)[3];
  }
  s.precise = spec.precise;
  for (int f = 0; f < std::max(spec.frames, 1); ++f) s.frames.push_back(archive::ImageDesc{});
  desc_.sprites.push_back(s);
  return *this;
}

GameWorld& GameWorld::AddObject(const ObjectSpec& spec) {
  if (HasObject(desc_, spec.name)) {
    ADD_FAILURE() << spec.name << " is in the archive already";
    return *this;
  }
  archive::ObjectDesc o;
  o.name = spec.name;
  if (!spec.parent.empty()) {
    UseObject(spec.parent);
    o.parent = spec.parent;
  }
  if (!spec.sprite.empty()) {
    AddSprite(spec.sprite);
    o.sprite = spec.sprite;
  }
  if (!spec.mask.empty()) {
    AddSprite(spec.mask);
    o.mask = spec.mask;
  }
  o.depth = spec.depth;
  o.visible = spec.visible;
  o.solid = spec.solid;
  o.persistent = spec.persistent;
  desc_.objects.push_back(o);
  return *this;
}

GameWorld& GameWorld::AddRoom(const RoomSpec& spec) {
  archive::RoomDesc r;
  r.name = spec.name;
  r.width = spec.width;
  r.height = spec.height;
  r.speed = spec.speed;
  r.persistent = spec.persistent;
  if (!spec.views.empty()) SetViews(r, spec.views);
  desc_.rooms.push_back(r);
  return *this;
}

GameWorld& GameWorld::AddFont(const std::string& name) {
  const bool there = std::any_of(desc_.fonts.begin(), desc_.fonts.end(),
                                 [&](const archive::FontDesc& f) { return f.name == name; });
  if (!there) desc_.fonts.push_back(gamearchive::GameAssets::Get().Font(name));
  return *this;
}

GameWorld& GameWorld::AddBackground(const std::string& name) {
  const bool there = std::any_of(desc_.backgrounds.begin(), desc_.backgrounds.end(),
                                 [&](const archive::BackgroundDesc& b) { return b.name == name; });
  if (!there) desc_.backgrounds.push_back(gamearchive::GameAssets::Get().Background(name));
  return *this;
}

GameWorld& GameWorld::AddSound(const std::string& name) {
  const bool there = std::any_of(desc_.sounds.begin(), desc_.sounds.end(),
                                 [&](const archive::SoundDesc& s) { return s.name == name; });
  if (!there) desc_.sounds.push_back(gamearchive::GameAssets::Get().Sound(name));
  return *this;
}

GameWorld& GameWorld::UseNullAudio() {
  nullAudio_ = true;
  return *this;
}

GameWorld& GameWorld::AddShader(const std::string& name) {
  const bool there = std::any_of(desc_.shaders.begin(), desc_.shaders.end(),
                                 [&](const archive::ShaderDesc& s) { return s.name == name; });
  if (!there) desc_.shaders.push_back(gamearchive::GameAssets::Get().Shader(name));
  return *this;
}

GameWorld& GameWorld::Place(const std::string& object, int32_t x, int32_t y, int64_t id) {
  UseObject(object);
  archive::InstanceDesc in;
  in.object = object;
  in.x = x;
  in.y = y;
  if (id != 0) in.id = id;
  room().instances.push_back(in);
  return *this;
}

GameWorld& GameWorld::Views(const std::vector<ViewSpec>& views) {
  SetViews(room(), views);
  return *this;
}

void GameWorld::AddEventsFor(archive::ObjectDesc& object) { gamearchive::AddRegisteredEvents(object, desc_); }

void GameWorld::Seed(int seed) { RandomSetSeed(seed); }

}  // namespace kv::game::test
