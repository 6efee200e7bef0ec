#include "engine/resources/layers/layer_builtin_support.h"

#include "engine/core/args.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/world/layers/layer_globals.h"
#include "engine/world/layers/layer_pools.h"
#include "engine/world/layers/room_layers.h"

namespace kv::layer_builtins {

void Error(const std::string& text) { ShowError(text.c_str(), false); }
void Say(const std::string& text) { DebugConsole().Output("%s", text.c_str()); }

bool CountIs(const char* name, int argc, int expected) {
  if (argc == expected) return true;
  Error(std::string(name) + "() - wrong number of arguments");
  return false;
}

CRoom* Room() { return Layer_GetTargetRoom(); }
bool RoomIsCurrent() { return Layer_TargetIsCurrentRoom(); }

RoomLayer* LayerArg(RValue* args, int i) {
  if (KindOf(&args[i]) == KIND_STRING) return Room_FindLayerByName(Room(), ArgToString(args, i));
  return Room_GetLayer(Room(), ArgToInt32(args, i));
}

LayerElement* ElementArg(RValue* args, int i, RoomLayer** layer) {
  return Room_FindElement(Room(), ArgToInt32(args, i), layer);
}

double IdByName(RValue* args, int nameArg, int kind) {
  RoomLayer* layer = LayerArg(args, 0);
  if (layer == nullptr) return -1;
  const LayerElement* e = Layer_FindElementByName(layer, ArgToString(args, nameArg));
  return e != nullptr && e->kind == kind ? e->id : -1;
}

double ExistsOnLayer(RValue* args, int kind) {
  RoomLayer* layer = LayerArg(args, 0);
  const LayerElement* e = Layer_FindElementById(layer, ArgToInt32(args, 1));
  return e != nullptr && e->kind == kind ? 1 : 0;
}

void DestroyElement(RValue* args) {
  Layer_RemoveElement(Room(), ArgToInt32(args, 0), true, false);
}

double AddToLayerArg(RValue* args, LayerElement* element, const char* missingText) {
  RoomLayer* layer = LayerArg(args, 0);
  if (layer == nullptr) {
    LayerPool_Give(element);
    Say(missingText);
    return -1;
  }
  return Layer_AddElement(Room(), layer, element, RoomIsCurrent());
}

}  // namespace kv::layer_builtins
