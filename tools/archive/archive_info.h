// Reads any data archive without trusting it: every count, offset and string
// reference is bounds-checked, and the first problem found is reported with
// the tag of the chunk it lies in and its file offset. Used by archive-info
// and by the tests of the archive writer.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kv::archive {

struct InfoProblem {
  std::string chunk;    // tag of the chunk ("FORM" for the container itself)
  uint32_t offset = 0;  // file offset of the bad field or record
  std::string message;
};

struct InfoChunk {
  std::string tag;
  uint32_t offset = 0;  // of the tag
  uint32_t size = 0;    // of the data
};

struct InfoResourceList {
  std::string tag;                 // chunk the list comes from
  std::vector<std::string> names;  // by index; "" for an empty slot
};

struct InfoSprite {
  std::string name;
  uint32_t offset = 0, record_size = 0;  // record start; bytes up to the end of the last mask
  uint32_t width = 0, height = 0;
  int32_t frame_count = 0;               // -1: extended form
  uint32_t mask_count = 0, mask_offset = 0;
  std::vector<uint32_t> frames;          // offsets of their texture-page entries
};

struct InfoPageEntry {
  uint32_t offset = 0;
  uint16_t src_x = 0, src_y = 0, src_w = 0, src_h = 0, bound_w = 0, bound_h = 0;
  int16_t page = 0;
};

struct InfoTexture {
  uint32_t flags = 0;
  uint32_t png_offset = 0, png_size = 0;
  uint32_t width = 0, height = 0;
};

struct InfoEvent {
  uint32_t type = 0, sub = 0;
  int64_t code = -1;
};

struct InfoObject {
  int32_t index = 0;
  std::string name;
  uint32_t sprite_raw = 0;
  int32_t parent = -100;
  std::vector<InfoEvent> events;
};

struct InfoInstance {
  int32_t x = 0, y = 0, object = 0;
  uint32_t id = 0;
  int32_t creation_code = -1;
};

struct InfoRoom {
  std::string name;
  uint32_t width = 0, height = 0;
  int32_t creation_code = -1;
  std::vector<InfoInstance> instances;
  uint32_t tile_count = 0;
};

struct InfoShader {
  std::string name;
  uint32_t type = 0;          // without the extended bit
  bool extended = false;
  uint32_t version = 0;       // extended layout only
  std::array<bool, 8> sources{};  // four languages, vertex then fragment
  std::vector<std::string> attributes;
};

struct InfoSound {
  std::string name, file;
  uint32_t kind = 0, group = 0;
  int32_t audo_index = -1;
};

struct ArchiveInfo {
  uint64_t file_size = 0;
  uint32_t form_length = 0;
  std::vector<InfoChunk> chunks;

  bool has_header = false;
  uint8_t version = 0;
  uint32_t major = 0;
  std::string game_name, display_name, config;
  uint32_t window_width = 0, window_height = 0;
  std::vector<uint32_t> room_order;

  std::vector<InfoResourceList> resources;  // in chunk order
  std::vector<std::pair<uint32_t, std::string>> strings;  // {text offset, text}
  std::vector<std::string> code_names;
  std::vector<InfoSprite> sprites;
  std::vector<InfoPageEntry> page_entries;
  std::vector<InfoTexture> textures;
  std::vector<InfoObject> objects;
  std::vector<InfoRoom> rooms;
  std::vector<InfoShader> shaders;
  std::vector<InfoSound> sounds;
  std::vector<uint32_t> audio_entries;  // sizes of the AUDO entries

  std::optional<InfoProblem> problem;
  bool ok() const { return !problem.has_value(); }
  const InfoChunk* FindChunk(const std::string& tag) const;
  const InfoResourceList* FindResources(const std::string& tag) const;
};

ArchiveInfo InspectArchive(const uint8_t* data, size_t size);
inline ArchiveInfo InspectArchive(const std::vector<uint8_t>& d) { return InspectArchive(d.data(), d.size()); }

// "chunk SPRT at offset 0x000001A4 (420): <message>"
std::string FormatProblem(const InfoProblem& p);

// The report of archive-info: chunks, header, counts, names (when asked) and
// every shader, then "result: ok" or "result: problem ...".
void PrintArchiveInfo(std::ostream& out, const ArchiveInfo& info, bool with_names);

}  // namespace kv::archive
