// The per-step layer work of the layer era (once per frame, before the
// begin step): every layer scrolls by its speeds, background and sprite
// elements advance their image index, tile maps their animation frame.
// Nothing outside the layer era. Main thread only.
#pragma once

namespace kv {

class CRoom;

void Room_UpdateLayers(CRoom* room);

}  // namespace kv
