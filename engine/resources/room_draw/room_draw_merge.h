// The depth merge of a room without layers: instances (from the greatest
// depth), legacy tiles (sorted, greatest depth first) and automatically
// drawn particle systems, drawn in one back-to-front order. At equal depth
// an instance comes first, then particle systems, then a tile.
#pragma once

namespace kv {

class CInstance;
struct InstanceList;
class RoomTileArray;
struct RoomTile;

// Depths beyond this are drawn at it (the near end of the depth range).
constexpr float kRoomDrawMaxVertexDepth = 11000.0f;
float RoomDraw_VertexDepth(float depth);

// What the merge draws through. Unset entries are skipped; with no particle
// queries there are no particle systems.
struct RoomDrawSink {
  void* context = nullptr;
  void (*setDepth)(void* context, float z) = nullptr;
  void (*drawInstance)(void* context, CInstance* instance) = nullptr;
  void (*drawTile)(void* context, const RoomTile& tile) = nullptr;
  void (*drawParticles)(void* context, float depth) = nullptr;
  float (*maxParticleDepth)(void* context) = nullptr;            // -1e9 when none
  float (*nextParticleDepth)(void* context, float depth) = nullptr;  // below depth, -1e9 when none
};

// Instances that are marked, deactivated or invisible and invisible tiles
// are stepped over. The vertex depth is set before each drawn thing.
void Room_DrawByDepth(InstanceList& instances, const RoomTileArray* tiles, const RoomDrawSink& sink);

// Whether an instance takes part in the drawing passes.
bool RoomDraw_InstanceDrawn(const CInstance* instance);

}  // namespace kv
