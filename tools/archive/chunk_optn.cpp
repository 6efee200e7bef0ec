// OPTN: the game options in the newer form (negative marker, format 2).
#include <string>

#include "tools/archive/chunk_writers.h"

namespace kv::archive {

void WriteOPTN(WriteContext& c) {
  const OptionsDesc& o = c.desc.options;
  ByteWriter& w = c.w;
  uint64_t flags = o.extra_flags;
  auto bit = [&](bool on, int b) { if (on) flags |= uint64_t{1} << b; };
  bit(o.fullscreen, 0);
  bit(o.new_audio, 2);
  bit(o.show_cursor, 4);
  bit(o.change_display_mode, 7);
  bit(o.alt_enter_fullscreen, 9);
  bit(o.freeze_when_inactive, 15);
  bit(o.every_error_aborts, 21);
  bit(o.collision_tree, 26);
  bit(o.round_bboxes, 27);
  w.U32(0x80000000u);
  w.U32(2);
  w.U64(flags);
  w.I32(o.scale);
  w.U32(o.window_colour);
  w.U32(o.colour_depth);
  w.U32(o.resolution);
  w.U32(o.frequency);
  w.Zeros(4 * 6);  // +36 .. +59: kept values, unused offset and flag
  std::vector<std::pair<std::string, std::string>> pairs;
  if (o.sleep_margin) pairs.emplace_back("@@SleepMargin", std::to_string(*o.sleep_margin));
  if (o.draw_colour) pairs.emplace_back("@@DrawColour", std::to_string(*o.draw_colour));
  pairs.insert(pairs.end(), o.constants.begin(), o.constants.end());
  w.U32(static_cast<uint32_t>(pairs.size()));
  for (const auto& [name, value] : pairs) {
    c.strings.Write(name);
    c.strings.Write(value);
  }
}

}  // namespace kv::archive
