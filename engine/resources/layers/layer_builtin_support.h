// What the layer, layer-element and tile-map built-ins share: the result
// defaults, the argument-count check, the room they work on (the layer
// target room), layer arguments by name or id, element arguments by id,
// and the field families of the element kinds. Main thread only.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/builtin_result.h"
#include "engine/core/value.h"
#include "engine/world/layers/layer_types.h"

namespace kv {

class CInstance;
class CRoom;

namespace layer_builtins {

// A non-fatal error (the error form) and a debug-console line.
void Error(const std::string& text);
void Say(const std::string& text);

// False, after the error "<name>() - wrong number of arguments", unless
// argc is `expected`.
bool CountIs(const char* name, int argc, int expected);

CRoom* Room();                 // the room the built-ins work on
bool RoomIsCurrent();          // that room is the current room (elements made there are prepared)

// A layer argument: by name when the value is a string (ignoring case,
// first in depth order), by id otherwise; null when missing.
RoomLayer* LayerArg(RValue* args, int i);
// An element argument by id (null when missing); its layer to `layer`.
LayerElement* ElementArg(RValue* args, int i, RoomLayer** layer = nullptr);
// The element when it is of that kind, else null.
template <class E>
E* KindArg(RValue* args, int i, int kind) {
  LayerElement* e = ElementArg(args, i);
  return e != nullptr && e->kind == kind ? static_cast<E*>(e) : nullptr;
}
// The element of layer L (args[0]) found by the name in args[nameArg]
// when it is of that kind: its id, else -1.
double IdByName(RValue* args, int nameArg, int kind);
// 1 when the first element of layer L (args[0]) with id args[1] is of
// that kind, else 0 (also without the layer).
double ExistsOnLayer(RValue* args, int kind);
// Deletes the element of id args[0] whatever its kind (no instance is
// destroyed), and its layer when that is dynamic and now empty.
void DestroyElement(RValue* args);
// Adds a new element to layer args[0]: its id, or -1 (the record goes
// back) after `missingText` on the debug console when the layer is missing.
double AddToLayerArg(RValue* args, LayerElement* element, const char* missingText);

// A setter of a kind's field: (E, value); nothing when the element is
// missing or of another kind; the result stays -1.
template <class E, class Store>
void SetField(RValue& result, int argc, RValue* args, const char* name, int kind, Store store) {
  Result_Real(result, -1);
  if (!CountIs(name, argc, 2)) return;
  if (E* e = KindArg<E>(args, 0, kind)) store(*e, args);
}
// A getter: -1 on a wrong count, else the default, then the field when the
// element exists and is of the kind.
template <class E, class Read>
void GetField(RValue& result, int argc, RValue* args, const char* name, int kind, double fallback, Read read) {
  Result_Real(result, -1);
  if (!CountIs(name, argc, 1)) return;
  Result_Real(result, fallback);
  if (E* e = KindArg<E>(args, 0, kind)) Result_Real(result, read(*e));
}

// Red and blue bytes exchanged (bits 0-7 and 16-23).
inline uint32_t SwapRedBlue(uint32_t c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

}  // namespace layer_builtins
}  // namespace kv
