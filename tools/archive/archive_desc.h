// Description of a data archive to write: a plain struct tree that tests fill
// in C++ and that the JSON front-end (archive_json.h) fills from a file.
// WriteArchive (archive_writer.h) turns it into the archive's bytes.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tools/archive/bytecode_desc.h"

namespace kv::archive {

// A reference to another resource: by name (looked up in that resource's
// table when the archive is written) or by raw number (written as given, so
// tests can store values such as -1, -100 or 0x80000005).
struct Ref {
  std::string name;
  int64_t value = -1;

  Ref() = default;
  template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
  Ref(T v) : value(static_cast<int64_t>(v)) {}  // NOLINT: implicit on purpose
  Ref(const char* n) : name(n) {}
  Ref(std::string n) : name(std::move(n)) {}
  bool byName() const { return !name.empty(); }
};

// Pixels of one image. Colours are 0xRRGGBBAA.
struct ImageDesc {
  enum class Kind { Solid, Checker, HGradient, VGradient, Circle, Pixels, PngFile };
  Kind kind = Kind::Solid;
  uint32_t colour = 0xFFFFFFFF;   // Solid, Circle: the colour; Checker, gradients: first colour
  uint32_t colour2 = 0x00000000;  // Checker, gradients: second colour; Circle: outside colour
  uint32_t cell = 4;              // Checker cell size in pixels
  std::string path;               // PngFile: file to read
  uint32_t width = 0, height = 0; // Pixels: size of rgba; others: 0 = size of the owner
  std::vector<uint8_t> rgba;      // Pixels: width*height*4 bytes, rows top to bottom
};

struct HeaderDesc {
  uint8_t version = 16;          // format version byte of the general header
  bool debug_disabled = true;    // byte 0
  std::string file_name = "game";
  std::string config = "Default";
  int64_t last_instance_id = -1; // -1: highest instance id written
  int64_t last_tile_id = -1;     // -1: highest tile id written
  uint32_t game_id = 0;
  std::array<uint8_t, 16> guid{};
  std::string game_name = "game";
  std::string display_name;      // empty: the game name
  uint32_t major = 1, minor = 0, release = 0, build = 0;
  uint32_t window_width = 640, window_height = 480;
  uint32_t flags = 0x20;         // bit 5: show the cursor
  uint32_t build_time = 0;       // seconds since 1970 (0 keeps archives reproducible)
  uint64_t feature_flags = ~uint64_t{0};
  int32_t store_app_id = 0;
  float game_speed = 60.0f;      // written with version 14+ and major 2+
  std::vector<Ref> room_order;   // room names or numbers; empty: every room in index order
};

struct OptionsDesc {
  bool fullscreen = false;
  bool new_audio = true;
  bool show_cursor = true;
  bool change_display_mode = false;
  bool alt_enter_fullscreen = true;
  bool freeze_when_inactive = false;
  bool every_error_aborts = false;
  bool collision_tree = false;
  bool round_bboxes = false;
  uint64_t extra_flags = 0;      // OR-ed into the flag word as given
  int32_t scale = 100;
  uint32_t window_colour = 0x000000;
  uint32_t colour_depth = 0, resolution = 0, frequency = 0;
  std::optional<int32_t> sleep_margin;    // "@@SleepMargin"
  std::optional<uint32_t> draw_colour;    // "@@DrawColour"
  std::vector<std::pair<std::string, std::string>> constants;  // named options, in order
};

struct LanguageEntryDesc {
  std::string name, region;
  std::vector<std::string> texts;  // one per entry id
};

struct LanguageDesc {
  std::vector<std::string> entry_ids;
  std::vector<LanguageEntryDesc> languages;
};

struct ExtensionFunctionDesc {
  std::string name;
  std::string external_name;    // empty: the name
  int64_t id = -1;              // -1: next free id
  uint32_t kind = 11;
  uint32_t return_type = 2;     // 1 string, 2 real
  std::vector<uint32_t> arg_types;
};

struct ExtensionFileDesc {
  std::string name;
  std::string init_function, final_function;
  uint32_t kind = 1;
  std::vector<ExtensionFunctionDesc> functions;
};

struct ExtensionPackageDesc {
  std::string id_name;          // identifying name
  std::string name;             // package name
  std::string extra_name;       // third name
  std::vector<ExtensionFileDesc> files;
};

// The bytes of a sound in AUDO: a file, raw bytes, or a generated WAVE tone.
struct SoundDataDesc {
  enum class Kind { None, Bytes, File, Tone };
  Kind kind = Kind::None;
  std::vector<uint8_t> bytes;   // Bytes
  std::string path;             // File
  uint32_t sample_rate = 22050; // Tone: 16-bit mono PCM
  uint32_t samples = 2205;
  double frequency = 440.0;     // 0: silence
};

struct SoundDesc {
  std::string name;
  int64_t kind = -1;            // -1: 101 with data, 100 without
  std::string type;             // empty: ".wav" for 101, ".ogg" otherwise
  std::string file;             // empty: name + type
  uint32_t effects = 0;
  float volume = 1.0f, pitch = 1.0f;
  Ref group = Ref(0);  // audio-group name or number
  SoundDataDesc data;           // None: streamed from its file (AUDO index -1)
};

struct SpriteDesc {
  std::string name;
  uint32_t width = 0, height = 0;  // 0: size of the first frame image
  int32_t origin_x = 0, origin_y = 0;
  bool has_bbox = false;           // false: the whole image
  int32_t bbox_left = 0, bbox_right = 0, bbox_top = 0, bbox_bottom = 0;
  uint32_t bbox_mode = 0;
  bool transparent = true, smooth = false, preload = true;
  bool precise = false;            // collision kind 1
  std::vector<ImageDesc> frames;
  int64_t mask_count = -1;         // -1: one per frame when precise, else 1
};

// A tile set on a background (layer era): tiles of tile_width x
// tile_height in `columns` columns, each with a border of border_x /
// border_y pixels on every side; tile 0 is the empty tile. `frames` lists,
// for every tile index and animation frame, the tile drawn (tile_count x
// frames_per_tile entries); empty: tile i shows tile i in every frame.
struct TileSetDesc {
  uint32_t tile_width = 16, tile_height = 16;
  uint32_t border_x = 0, border_y = 0;
  uint32_t columns = 1;
  uint32_t tile_count = 1;
  uint32_t frames_per_tile = 1;
  uint64_t frame_duration = 1000000;  // microseconds per animation frame
  std::vector<uint32_t> frames;
};

struct BackgroundDesc {
  std::string name;
  uint32_t width = 0, height = 0;  // 0: size of the image (Pixels, PngFile)
  bool transparent = false, smooth = false, preload = true;
  ImageDesc image;
  std::optional<TileSetDesc> tile_set;  // layer-era archives only
};

struct PathPointDesc { float x = 0, y = 0, speed = 100; };

struct PathDesc {
  std::string name;
  uint32_t kind = 0;               // 1 smooth, otherwise straight
  bool closed = false;
  uint32_t precision = 4;
  std::vector<PathPointDesc> points;
};

struct ScriptDesc {
  std::string name;
  std::string code_name;           // empty: "qvs_Script_" + name
};

struct ShaderDesc {
  std::string name;
  int32_t type = 1;
  bool extended = true;
  uint32_t version = 2;            // extended layout version
  std::array<std::optional<std::string>, 8> sources;  // four languages, vertex then fragment
  std::vector<std::string> attributes;
};

struct GlyphDesc {
  uint16_t character = 0;
  uint16_t x = 0, y = 0, width = 0, height = 0;  // on the font's image
  int16_t shift = 0, offset = 0;
  std::vector<std::pair<int16_t, int16_t>> kerning;  // {other character, amount}
};

struct FontDesc {
  std::string name;
  std::string face = "Arial";
  uint32_t size = 12;
  bool bold = false, italic = false;
  uint16_t first = 32;
  uint32_t last = 127;
  uint8_t charset = 0;
  uint8_t antialias = 0;          // 0: not set; else level + 1 is stored
  float scale_x = 1.0f, scale_y = 1.0f;
  // Explicit glyphs need an image (width/height or Pixels/PngFile). With no
  // glyphs, one block glyph per character first..last is generated, each
  // glyph_width x glyph_height (0: size/2 and size), 16 to a row.
  std::vector<GlyphDesc> glyphs;
  uint32_t glyph_width = 0, glyph_height = 0;
  uint32_t image_width = 0, image_height = 0;
  ImageDesc image;
};

struct TimelineMomentDesc {
  uint32_t step = 0;
  std::string code_name;          // empty: "qvs_Timeline_" + timeline + "_" + step
};

struct TimelineDesc {
  std::string name;
  std::vector<TimelineMomentDesc> moments;
};

struct PhysicsDesc {
  bool enabled = false, sensor = false;
  uint32_t shape = 0;
  float density = 0.5f, restitution = 0.1f;
  int32_t group = 0;
  float linear_damping = 0.1f, angular_damping = 0.1f, friction = 0.2f;
  bool awake = true, kinematic = false;
  std::vector<std::pair<float, float>> points;
};

enum EventType : uint32_t {
  kEvCreate = 0, kEvDestroy, kEvAlarm, kEvStep, kEvCollision, kEvKeyboard, kEvMouse, kEvOther,
  kEvDraw, kEvKeyPress, kEvKeyRelease, kEvTrigger, kEvCleanUp, kEvGesture, kEvPreCreate,
  kEventTypeCount
};

struct EventDesc {
  uint32_t type = kEvCreate;
  Ref sub = Ref(0);      // number, or an object name for collisions
  std::string code_name;          // empty: "qvs_Object_<object>_<Type>_<sub>"
};

struct ObjectDesc {
  std::string name;
  int64_t index = -1;             // -1: after the previous object; gaps stay empty
  Ref sprite;                     // name, or raw value (marker bit 31 allowed)
  bool visible = true, solid = false, persistent = false;
  int32_t depth = 0;
  Ref parent = Ref(-100);
  Ref mask;
  PhysicsDesc physics;
  std::vector<EventDesc> events;
  // The variables the object's Create sets (game definition files name
  // them for the game-code checks); the archive does not carry them.
  std::vector<std::string> fields;
};

struct RoomBackgroundDesc {
  bool visible = false, foreground = false;
  Ref background;
  int32_t x = 0, y = 0;
  bool htiled = true, vtiled = true;
  int32_t hspeed = 0, vspeed = 0;
  bool stretch = false;
};

struct RoomViewDesc {
  bool enabled = false;
  int32_t view_x = 0, view_y = 0, view_w = 640, view_h = 480;
  int32_t port_x = 0, port_y = 0, port_w = 640, port_h = 480;
  int32_t hborder = 32, vborder = 32, hspeed = -1, vspeed = -1;
  Ref follow;
};

struct InstanceDesc {
  int32_t x = 0, y = 0;
  Ref object;
  int64_t id = -1;                // -1: next instance id
  bool creation_code = false;
  std::string creation_code_name; // empty: "qvs_RoomCC_<room>_<id-100000>_Create"
                                  // (with a code number: "qvs_RoomCC_<room>_<number>_Create")
  int64_t creation_code_number = -1;  // >= 0: the creation code's code number (its code entry)
  std::string pre_create_code_name;  // empty: none
  float scale_x = 1, scale_y = 1;
  uint32_t colour = 0xFFFFFFFF;   // blend colour, alpha in the top byte
  float angle = 0;
};

struct TileDesc {
  int32_t x = 0, y = 0;
  Ref background;
  int32_t source_x = 0, source_y = 0, width = 16, height = 16;
  int32_t depth = 1000000;
  int64_t id = -1;                // -1: next tile id
  float scale_x = 1, scale_y = 1;
  uint32_t colour = 0xFFFFFFFF;
};

// Layers of a layer-era room. Colours are as the archive keeps them:
// backgrounds and tiles 0xAARRGGBB, sprites 0xAABBGGRR (the game's order);
// tiles and sprites take the low 24 bits as their blend unchanged.
struct LayerBackgroundDesc {
  bool visible = true, foreground = false;
  Ref sprite;
  bool htiled = false, vtiled = false, stretch = false;
  uint32_t colour = 0xFFFFFFFF;
  float image_index = 0, image_speed = 0;
  int32_t speed_type = 0;
};

struct LayerTileDesc {
  int32_t x = 0, y = 0;
  Ref sprite;
  int32_t source_x = 0, source_y = 0, width = 16, height = 16;
  float scale_x = 1, scale_y = 1;
  uint32_t colour = 0xFFFFFFFF;
};

struct LayerSpriteDesc {
  std::string name;
  Ref sprite;
  int32_t x = 0, y = 0;
  float scale_x = 1, scale_y = 1;
  uint32_t colour = 0xFFFFFFFF;  // 0xAABBGGRR
  float image_speed = 0;
  int32_t speed_type = 0;
  float image_index = 0, angle = 0;
};

struct LayerDesc {
  enum Kind : int32_t { kBackground = 1, kInstances = 2, kAssets = 3, kTilemap = 4 };
  std::string name;
  int64_t id = -1;                // -1: one above every layer id of the archive so far
  int32_t kind = kBackground;     // any other value is written as given (a layer with no elements)
  int32_t depth = 0;
  float x = 0, y = 0, hspeed = 0, vspeed = 0;
  bool visible = true;
  LayerBackgroundDesc background;        // kBackground
  std::vector<uint32_t> instances;       // kInstances: positions in the room's instance list
  std::vector<LayerTileDesc> tiles;      // kAssets
  std::vector<LayerSpriteDesc> sprites;  // kAssets
  Ref tile_set;                          // kTilemap: a background with a tile set
  uint32_t map_width = 0, map_height = 0;
  std::vector<uint32_t> cells;           // kTilemap: map_width x map_height, row by row; empty: all 0
};

struct RoomDesc {
  std::string name, caption;
  uint32_t width = 640, height = 480, speed = 30;
  bool persistent = false;
  uint32_t colour = 0xC0C0C0;     // 0xBBGGRR
  bool draw_colour = true;
  bool creation_code = false;
  std::string creation_code_name; // empty: "qvs_Room_<room>_Create"
  bool views_enabled = false;
  bool clear_window_colour = false;   // flags bit 1
  bool keep_display_buffer = false;   // flags bit 2
  uint16_t layer_format = 0;          // flags bits 16-31 (0xFFFF reads as -1); 0 with layers: 2
  std::vector<LayerDesc> layers;      // written with a layer format of 2 or more (format > 5 archives)
  std::vector<RoomBackgroundDesc> backgrounds;  // up to 8; the rest default
  std::vector<RoomViewDesc> views;              // up to 8; the rest default
  std::vector<InstanceDesc> instances;
  std::vector<TileDesc> tiles;
  bool physics_world = false;
  int32_t physics_top = 0, physics_left = 0, physics_right = 640, physics_bottom = 480;
  float gravity_x = 0, gravity_y = 10, pixels_to_metres = 0.1f;
};

struct TexturePageOptions {
  uint32_t size = 1024;           // square pages; a larger image gets a page of its own
  uint32_t padding = 1;           // empty pixels between images
};

struct ArchiveDesc {
  HeaderDesc header;
  OptionsDesc options;
  LanguageDesc language;
  std::vector<ExtensionPackageDesc> extensions;
  std::vector<std::string> audio_groups;  // empty: one group "audiogroup_default"
  std::vector<SoundDesc> sounds;
  std::vector<SpriteDesc> sprites;
  std::vector<BackgroundDesc> backgrounds;
  std::vector<PathDesc> paths;
  std::vector<ScriptDesc> scripts;
  std::vector<std::string> global_init;   // code names run at start, in order
  std::vector<ShaderDesc> shaders;
  std::vector<FontDesc> fonts;
  std::vector<TimelineDesc> timelines;
  std::vector<ObjectDesc> objects;
  std::vector<RoomDesc> rooms;
  TexturePageOptions pages;
  bool code_chunk = true;         // CODE chunk naming every code entry
  // Code entries that carry bytecode (format version 15 and later); with
  // any, the archive also gets VARI and FUNC chunks.
  std::vector<BytecodeDesc> bytecode;
};

}  // namespace kv::archive
