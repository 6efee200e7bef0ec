// Drawing a layer-era room layer by layer: from the deepest layer to the
// nearest, each visible layer with its shader and its begin and end
// scripts around its elements (backgrounds, instances, sprites, tile maps,
// particle systems, tiles) in list order; and the draw-event passes that
// walk the layers the same way. Main thread only.
#pragma once

#include "engine/graphics/gr_view_area.h"

namespace kv {

class CRoom;
struct RoomLayer;
struct BackgroundElement;
struct InstanceElement;
struct SpriteElement;
struct TileElement;

// Every visible layer of the room, at the layer's depth (or the forced
// depth while forcing is on).
void Room_DrawLayers(CRoom* room, const GR_Rect& drawRect);

// A layer's begin or end script (-1: none) with the layer's id as the
// current event object and the event being drawn as the current event,
// self and other the global object when scripts run on it, else the layer
// script instance (no run without one).
void Layer_RunScript(int layerId, int script, int eventType, int subtype);
// shader_set / shader_reset around a layer with a shader (-1: nothing).
void Layer_SetShader(int shader);
void Layer_ResetShader(int shader);

void Layer_DrawBackgroundElement(CRoom* room, const GR_Rect& drawRect, const RoomLayer& layer,
                                 const BackgroundElement& element);
// False when the instance is deactivated (the rest of the layer is not drawn).
bool Layer_DrawInstanceElement(const InstanceElement& element);
void Layer_DrawSpriteElement(const RoomLayer& layer, const SpriteElement& element);
void Layer_DrawTileElement(const GR_Rect& drawRect, const RoomLayer& layer, const TileElement& element);

// A draw event (kind 8, `subtype`) for the instances on the room's layers:
// layer by layer in drawing order, each visible layer with its shader and
// scripts, its instances that are not marked, are visible and have the
// event (a deactivated instance ends the layer). With `shortcut`, while no
// layer script instance exists, nothing runs when no object with the event
// has an instance, and only that instance's layer when exactly one object
// has the event with exactly one instance. `beforeFirst` (may be null) runs
// once just before the first handler.
void Room_LayerEventPass(CRoom* room, int subtype, bool shortcut, void (*beforeFirst)(void* context), void* context);

}  // namespace kv
