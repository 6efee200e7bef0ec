// The piece tables of interior stone (the back wall of houses, caves and
// palace rooms), shared by the interior tiling scripts and the interior
// block's own first tiling at creation.
//
// Neighbours are interior blocks one sprite width away on both axes. The
// edge table gives top, bottom, left and right edges and the four outer
// corners (in snow rooms the animated snow pieces); the inner table, which
// needs all four sides, gives the inner corner of the first open diagonal
// (lower-left, lower-right, upper-right, upper-left) or the centre. A block
// matching no row keeps its look.
#pragma once
#include "game/core/api/api_core.h"

namespace kv::game::bodies {

// The piece families, written into the block's interior variables.
void StoneInteriorFamily(Ctx& c);
void ForestInteriorFamily(Ctx& c);
void CaveInteriorFamily(Ctx& c);
void SnowInteriorFamily(Ctx& c);

struct InteriorNeighbours {
  bool below, right, left, above, belowLeft, belowRight, aboveRight, aboveLeft;
};
InteriorNeighbours ProbeInteriorNeighbours(Ctx& c);

// The pieces a table shows: the block's own interior variables (the family
// its environment chose), or the plain stone family given directly.
struct InteriorPieces {
  Val top, bottom, left, right, corners, inner, center;
  Val cornerNW, cornerNE, cornerSE, cornerSW;  // the snow family's outer corners
};
InteriorPieces InteriorPiecesOf(Ctx& c);
InteriorPieces StoneInteriorPieces();

struct InteriorLook {
  bool snow = false;         // the snow branches (and `animated`) apply
  bool centreFrame = true;   // the centre shows frame 1 (else keeps its frame)
};
void ApplyInteriorTables(Ctx& c, const InteriorNeighbours& n, const InteriorPieces& pieces, InteriorLook look);

}  // namespace kv::game::bodies
