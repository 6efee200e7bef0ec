// GEN8: the general header. The field set grows with the version byte; the
// room-order list follows the last field of that version.
#include "tools/archive/archive_error.h"
#include "tools/archive/chunk_writers.h"

namespace kv::archive {

void WriteGEN8(WriteContext& c) {
  const HeaderDesc& h = c.desc.header;
  ByteWriter& w = c.w;
  const uint8_t v = h.version;
  w.U8(h.debug_disabled ? 1 : 0);
  w.U8(v);
  w.U16(0);
  if (v >= 8) {
    c.strings.Write(h.file_name);
    c.strings.Write(h.config);
    w.U32(Word(c.last_instance_id, "header.last_instance_id"));
    w.U32(Word(c.last_tile_id, "header.last_tile_id"));
    w.U32(h.game_id);
    w.Bytes(h.guid.data(), h.guid.size());
    c.strings.Write(h.game_name);
    w.U32(h.major);
    w.U32(h.minor);
    w.U32(h.release);
    w.U32(h.build);
    w.U32(h.window_width);
    w.U32(h.window_height);
    w.U32(h.flags);
    w.U32(0);   // +72
    w.U64(0);   // +76
    w.U64(0);   // +84
    w.U32(h.build_time);
    w.U32(0);   // +96
    if (v >= 10) c.strings.Write(h.display_name.empty() ? h.game_name : h.display_name);
    if (v >= 11) w.U64(0);
    if (v >= 12) w.U64(h.feature_flags);
    if (v >= 13) w.I32(h.store_app_id);
    if (v >= 14) w.U32(0);
  } else {
    w.Zeros(32);  // the room count stands at 36 in older headers
  }
  std::vector<uint32_t> order;
  if (h.room_order.empty()) {
    for (size_t i = 0; i < c.desc.rooms.size(); ++i) order.push_back(static_cast<uint32_t>(i));
  } else {
    for (const Ref& r : h.room_order) order.push_back(Word(c.Resolve(r, c.room_names, "header.room_order"), "header.room_order"));
  }
  w.U32(static_cast<uint32_t>(order.size()));
  for (uint32_t r : order) w.U32(r);
  if (v >= 14 && h.major >= 2) {
    w.Zeros(40);  // identity data
    w.F32(h.game_speed);
    w.U32(0);
    w.Zeros(16);
  }
}

}  // namespace kv::archive
