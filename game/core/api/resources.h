// Resources that game code names (obj::, spr::, snd::, rm::, bg::, fnt::,
// sh::, pth::, tl::). Each name used in the game sources gets one cell
// (generated); the cell's index is filled by name after the archive is
// loaded, and is -1 when the archive has no resource of that name (an
// object: noone, -4, so that no instance test or with-statement takes it
// for self; such names are listed once at start-up). In expressions a cell is its index,
// a real number.
#pragma once
#include <cstdint>

namespace kv::game {

enum class ResourceKind : uint8_t {
  kObject,
  kSprite,
  kSound,
  kRoom,
  kBackground,
  kFont,
  kShader,
  kPath,
  kTimeline,
};

struct ResCell {
  const char* name;
  ResourceKind kind;
  int index;  // -1 until resolved, or when missing (objects: -4)
};

// One generated namespace of resource cells.
struct ResourceGroup {
  const char* ns;  // "obj", "spr", ...
  ResCell* cells;
  int count;
};

}  // namespace kv::game
