// The game's definitions as archive descriptions: what the game test
// harness builds its small archives from and what the game's own archive
// (game.win) is made of.
//
//   const GameAssets& a = GameAssets::Get();
//   archive::ObjectDesc o = a.Object("obj_player");    // its object.json, or a bare object
//   archive::SpriteDesc s = a.Sprite("spr_player_idle"); // frames, size, origin, box where known
//   archive::ArchiveDesc whole = GameArchiveDesc();      // every object, room and resource
//
// Sprites: an entry of a resource list may give "frames", "size" [w, h],
// "origin" [x, y], "bbox" [left, top, right, bottom] and "precise"; every
// frame is a placeholder image (grey, one shade per frame). A sprite with no
// such entry is the marked default: one 16 x 16 magenta and black checker
// frame at origin 0, 0. Sounds are silent, fonts are built from generated
// block glyphs, shaders are pass-through programs (vertex colour times the
// texture; no uniforms of their own), rooms without a definition are empty
// 640 x 480 rooms at 60 steps per second. The declared extension functions
// form one package (the second store's, "GOG"): while its library is absent
// every call of them answers 0.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/archive/archive_desc.h"

namespace kv::gamearchive {

struct SpriteEntry {
  int frames = 1;
  int width = 16, height = 16;
  int origin_x = 0, origin_y = 0;
  bool has_bbox = false;
  int bbox_left = 0, bbox_top = 0, bbox_right = 0, bbox_bottom = 0;
  bool precise = false;
  bool placeholder = true;  // no sizes known: the marked default
};

class GameAssets {
 public:
  // The game's definitions (parsed once; a malformed file throws
  // archive::ArchiveBuildError naming it).
  static const GameAssets& Get();

  bool HasObject(const std::string& name) const;
  // The object's definition (a bare visible object when the game only
  // declares it). Throws for a name the game neither defines nor declares.
  archive::ObjectDesc Object(const std::string& name) const;
  bool HasRoom(const std::string& name) const;
  archive::RoomDesc Room(const std::string& name) const;
  archive::SpriteDesc Sprite(const std::string& name) const;
  archive::SoundDesc Sound(const std::string& name) const;
  archive::FontDesc Font(const std::string& name) const;
  archive::BackgroundDesc Background(const std::string& name) const;
  archive::ShaderDesc Shader(const std::string& name) const;
  const SpriteEntry* SpriteInfo(const std::string& name) const;  // null when the game has no such sprite

  const std::vector<std::string>& ObjectNames() const { return objects_; }
  const std::vector<std::string>& RoomNames() const { return rooms_; }   // the room order
  const std::vector<std::string>& SpriteNames() const { return sprites_; }
  const std::vector<std::string>& SoundNames() const { return sounds_; }
  const std::vector<std::string>& FontNames() const { return fonts_; }
  const std::vector<std::string>& BackgroundNames() const { return backgrounds_; }
  const std::vector<std::string>& ScriptNames() const { return scripts_; }
  const std::vector<std::string>& ShaderNames() const { return shaders_; }
  const std::vector<std::string>& ExtensionFunctionNames() const { return extensionFunctions_; }

 private:
  GameAssets();
  std::map<std::string, std::string> objectJson_, roomJson_;
  std::map<std::string, SpriteEntry> spriteInfo_;
  std::vector<std::string> objects_, rooms_, sprites_, sounds_, fonts_, backgrounds_, scripts_, shaders_;
  std::vector<std::string> extensionFunctions_;
  std::set<std::string> declaredObjects_, declaredRooms_;
};

// Adds an event to the object for every compiled function the game
// registers under its name (qvs_Object_<name>_<Kind>_<sub>), so the archive
// links them; collision events only with objects that `archive` holds.
void AddRegisteredEvents(archive::ObjectDesc& object, const archive::ArchiveDesc& archive);

// The game's whole archive: every object (with the events the game
// registers), room (the room order of the resource lists, room_init first),
// sprite, sound, font, background, shader, script and extension function;
// no code entries (everything links by name). The game's compiled functions must be registered first.
archive::ArchiveDesc GameArchiveDesc();

}  // namespace kv::gamearchive
