// JSON text to new maps and lists (json-c parses).
#include <json-c/json.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_list.h"
#include "engine/data/ds/ds_map.h"
#include "engine/data/files/json.h"

namespace kv {

namespace {

struct JsonFree {
  void operator()(json_object* o) const { json_object_put(o); }
};
using JsonPtr = std::unique_ptr<json_object, JsonFree>;

int32_t NewMap() {
  const int32_t h = DsMap_AllocIndex();
  DsMapTable().Set(h, new CDS_Map());
  return h;
}

int32_t NewList() {
  const int32_t h = DsList_AllocIndex();
  DsListTable().Set(h, new CDS_List());
  return h;
}

void MakeMarked(RValue* out, int32_t handle, uint32_t mark) {
  MakeReal(out, handle);
  out->kind = KIND_NUMBER | mark;
}

void FillMap(json_object* object, CDS_Map* map);
void FillList(json_object* array, CDS_List* list);

// The engine value of a JSON value; objects and arrays become new marked
// structures. False for null (the caller decides what null means).
bool ToValue(json_object* j, RValue* out) {
  switch (json_object_get_type(j)) {
    case json_type_null:
      return false;
    case json_type_boolean:
      MakeReal(out, json_object_get_boolean(j) ? 1.0 : 0.0);
      return true;
    case json_type_double:
    case json_type_int:
      MakeReal(out, json_object_get_double(j));
      return true;
    case json_type_string:
      MakeString(out, json_object_get_string(j));
      return true;
    case json_type_object: {
      const int32_t h = NewMap();
      FillMap(j, DsMap_Get(h));
      MakeMarked(out, h, kDsMapMark);
      return true;
    }
    case json_type_array: {
      const int32_t h = NewList();
      FillList(j, DsList_Get(h));
      MakeMarked(out, h, kDsListMark);
      return true;
    }
  }
  return false;
}

void FillMap(json_object* object, CDS_Map* map) {
  json_object_object_foreach(object, name, member) {
    RValue value;
    if (!ToValue(member, &value)) continue;  // a null member is left out
    RValue key;
    MakeString(&key, name);
    // A key the map already has keeps its value; a structure made for the
    // refused value would belong to nobody, so it goes at once.
    if (!map->Add(&key, &value)) Ds_DestroyMarkedChild(&value);
    FreeValue(&key);
    FreeValue(&value);
  }
}

void FillList(json_object* array, CDS_List* list) {
  const size_t n = json_object_array_length(array);
  for (size_t i = 0; i < n; ++i) {
    RValue value;
    if (!ToValue(json_object_array_get_idx(array, i), &value)) MakeReal(&value, 0);
    list->Add(&value);
    FreeValue(&value);
  }
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

int32_t Json_DecodeInto(const char* text, int32_t mapIndex) {
  if (text == nullptr) return -1;
  JsonPtr parsed(json_tokener_parse(text));
  if (!parsed || json_object_get_type(parsed.get()) != json_type_object) return -1;
  DsMutexLock lock;
  if (mapIndex < 0) {
    const int32_t h = NewMap();
    FillMap(parsed.get(), DsMap_Get(h));
    return h;
  }
  if (CDS_Map* map = DsMap_Get(mapIndex)) FillMap(parsed.get(), map);
  return -1;
}

int32_t Json_Decode(const char* text) {
  if (text == nullptr) text = "";
  const size_t length = std::strlen(text);
  size_t first = 0;
  while (first < length && IsSpace(text[first])) ++first;
  size_t last = length;
  while (last > first && IsSpace(text[last - 1])) --last;

  std::string wrapped;
  if (last - first >= 1 && text[first] == '{' && text[last - 1] == '}') {
    wrapped = text;
  } else if (last - first >= 1 && text[first] == '[' && text[last - 1] == ']') {
    wrapped = std::string("{ \"default\" : ") + text + " }";
  } else {
    wrapped = std::string("{ \"default\" : \"") + text + "\" }";
  }
  int32_t h = Json_DecodeInto(wrapped.c_str(), -1);
  if (h < 0) {
    const std::string again = "{ \"default\" : \"" + wrapped + "\" }";
    h = Json_DecodeInto(again.c_str(), -1);
  }
  return h;
}

}  // namespace kv
