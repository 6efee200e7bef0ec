// The vector-shape built-ins: collision_shape, draw_shape, draw_shape_string.
#pragma once

namespace kv {

void InitVectorShapeFunctions();

}  // namespace kv
