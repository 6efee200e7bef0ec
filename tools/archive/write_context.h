// State shared by the chunk writers while one archive is written: the byte
// writer, the string pool, the texture atlas, the code table, name lookups
// and the data prepared from the description before the first chunk.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/archive/archive_desc.h"
#include "tools/archive/byte_writer.h"
#include "tools/archive/string_pool.h"
#include "tools/archive/texture_atlas.h"

namespace kv::archive {

// Resource names of one kind and their numbers.
class NameTable {
 public:
  explicit NameTable(std::string kind) : kind_(std::move(kind)) {}
  void Add(const std::string& name, int64_t index);  // throws on an empty or repeated name
  bool Find(const std::string& name, int64_t* index) const;
  const std::string& Kind() const { return kind_; }

 private:
  std::string kind_;
  std::unordered_map<std::string, int64_t> map_;
};

// Code entries in order of first use; equal names share an entry. A code
// may also be placed at a chosen number (entries skipped on the way stay
// unused).
class CodeTable {
 public:
  uint32_t Add(const std::string& name);
  // Throws when the number holds another code or the name has another number.
  uint32_t AddAt(const std::string& name, uint32_t number);
  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::vector<std::string> names_;
  std::unordered_map<std::string, uint32_t> index_;
};

struct SpritePrep {
  uint32_t width = 0, height = 0;
  int32_t bbox_left = 0, bbox_right = 0, bbox_top = 0, bbox_bottom = 0;
  std::vector<Label> frames;
  std::vector<std::vector<uint8_t>> masks;
};

struct FontPrep {
  Label page = 0;
  std::vector<GlyphDesc> glyphs;
};

struct SoundPrep {
  uint32_t kind = 101;
  std::string type, file;
  uint32_t group = 0;
  int32_t audo_index = -1;
};

struct WriteContext {
  explicit WriteContext(const ArchiveDesc& d);

  const ArchiveDesc& desc;
  ByteWriter w;
  StringPool strings;
  TextureAtlas atlas;
  CodeTable code;

  NameTable sprite_names{"sprite"}, background_names{"background"}, path_names{"path"},
      script_names{"script"}, shader_names{"shader"}, font_names{"font"}, timeline_names{"timeline"},
      object_names{"object"}, room_names{"room"}, sound_names{"sound"}, group_names{"audio group"};

  std::vector<SpritePrep> sprites;
  std::vector<Label> backgrounds;
  std::vector<FontPrep> fonts;
  std::vector<SoundPrep> sounds;
  std::vector<std::vector<std::vector<uint8_t>>> audo;  // [group][entry] bytes
  std::vector<const ObjectDesc*> object_slots;          // by object number; null = gap
  std::vector<std::vector<int64_t>> instance_ids, tile_ids;  // [room][i]
  std::vector<std::vector<int64_t>> layer_ids;               // [room][layer]
  int64_t last_instance_id = 100000, last_tile_id = 10000000;
  // Where CODE placed each bytecode entry's instructions (archive offsets,
  // by index into desc.bytecode); VARI and FUNC patch their chains there.
  std::vector<size_t> bytecode_at;

  // Renders images, packs pages, numbers objects, instances, tiles and
  // sounds, and checks names. Runs before the first chunk.
  void Prepare();

  // A reference resolved to the number that is written. `where` names the
  // field in error messages.
  int64_t Resolve(const Ref& ref, const NameTable& table, const std::string& where) const;
  // Writes a resolved reference as a 32-bit word.
  void WriteRef(const Ref& ref, const NameTable& table, const std::string& where);

  uint8_t Version() const { return desc.header.version; }
  bool LayerEra() const { return desc.header.major >= 2; }
  size_t GroupCount() const { return desc.audio_groups.empty() ? 1 : desc.audio_groups.size(); }

 private:
  void PrepareNames();
  void PrepareSprites();
  void PrepareBackgrounds();
  void PrepareFonts();
  void PrepareSounds();
  void PrepareObjects();
  void PrepareRooms();
  void PrepareLayers();
};

// Writes a list {u32 n; offset[n]} whose offsets are filled when the
// returned labels are placed. An element with present[i] false gets 0.
std::vector<Label> WriteList(ByteWriter& w, size_t n);
std::vector<Label> WriteList(ByteWriter& w, const std::vector<bool>& present);

// Checks that v fits a 32-bit field (signed or unsigned) and returns its bits.
uint32_t Word(int64_t v, const std::string& where);

}  // namespace kv::archive
