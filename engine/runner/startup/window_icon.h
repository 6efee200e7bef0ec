// The program's icon for the game window: a dark rounded square with the
// letter K of the engine's font sheet, drawn twice as large.
#pragma once
#include <cstdint>
#include <vector>

namespace kv {

constexpr int kWindowIconSize = 32;

// kWindowIconSize x kWindowIconSize pixels, 0xAARRGGBB, row by row.
const std::vector<uint32_t>& Runner_WindowIcon();

}  // namespace kv
