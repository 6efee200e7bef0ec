// JSON and the data structures: json_encode turns a ds_map (with the lists
// and maps nested in it through marked values) into JSON text, json_decode
// turns JSON text into new nested ds_maps and ds_lists.
//
// Parsing is json-c's tokener (its default nesting limit of 32 applies: a
// deeper text does not parse). The text is written by this module's own
// serialiser in this form:
//   object  "{ }" when empty, else "{" then ` "name": value` per member,
//           separated by ",", then " }"      e.g. { "a": 1.000000, "b": "x" }
//   array   "[ ]" when empty, else "[ " elements separated by ", " " ]"
//   numbers "%f" (1 -> 1.000000); int32 and int64 (its low 32 bits) "%d";
//           NaN and the infinities as NaN, Infinity, -Infinity (which the
//           parser reads back)
//   strings escaped \b \n \r \t \" \\ \/, other bytes below 0x20 as \u00xx.
//
// Values to JSON: a value marked as a map (list) becomes the object (array)
// of that structure; numbers, strings, int32, int64, bools as above; an
// array becomes one JSON array of all its rows' elements in order; a pointer
// the string of "%p"; undefined null; a script object the object of its
// properties (see Json_SetObjectMembersHook). Anything else, a mark naming no
// live structure, a structure already being encoded further up (a cycle) and
// nesting deeper than kJsonMaxEncodeDepth give no value: the member or
// element is left out. A map member's name is the key's text for a string
// key and the key truncated to an integer for a number key; other keys are
// left out; when two members get one name the later one replaces the earlier
// and moves to the end.
//
// JSON to values: an object becomes a new map stored as its handle marked
// as a map, an array a new list marked as a list; numbers of either JSON
// kind become numbers; true and false 1 and 0; strings strings; null inside
// an array 0; a null member is left out.
//
// Every conversion holds DsMutex while it touches the map table.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/value.h"

namespace kv {

class CDS_Map;

constexpr int kJsonMaxEncodeDepth = 512;

// The JSON text of one value, or nothing when it gives no value.
std::optional<std::string> Json_EncodeValue(const RValue* value);
// The JSON text of a map (its object).
std::string Json_EncodeMap(const CDS_Map* map);
// The text of the map named by a handle; false (text untouched) when the
// handle names no live map.
bool Json_EncodeMapText(int32_t mapIndex, std::string* text);

// Parses text as JSON. A parse error gives -1. A negative map index makes a
// new map holding the object's members and returns its handle; otherwise
// the members are added to that map (keys it already has keep their values)
// and -1 is returned. Text whose top level is not an object gives -1.
int32_t Json_DecodeInto(const char* text, int32_t mapIndex);

// json_decode of a text: a text that is not an object ("{...}" once white
// space is trimmed) is wrapped first, an array as { "default" : text }, any
// other text as { "default" : "text" } (inserted as it stands); a text that
// still does not parse is wrapped once more as a string. The new map's
// handle, or -1.
int32_t Json_Decode(const char* text);

// How script objects are encoded: the script-object runtime installs a hook
// that calls visit(context, name, value) for each property to encode. Without
// one an object encodes as its property map, names from the variable-name
// tables. Null restores that default.
using JsonMemberVisitor = void (*)(void* context, const char* name, const RValue* value);
using JsonObjectMembersHook = void (*)(TWObjectBase* object, JsonMemberVisitor visit, void* context);
void Json_SetObjectMembersHook(JsonObjectMembersHook hook);

}  // namespace kv
