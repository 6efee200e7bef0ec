// The resource family: the built-ins of each resource kind, registered from
// the folders that own the kinds, and the lookup of any asset by name
// (asset_get_index, asset_get_type), which spans every kind.
#include "engine/runner/resources/resource_builtins.h"

#include <cstring>

#include "engine/audio/legacy/legacy_builtins.h"
#include "engine/audio/legacy/legacy_sound.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/constants.h"
#include "engine/graphics/shader.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/font_registry.h"
#include "engine/resources/sprite_registry.h"
#include "engine/world/object_table.h"
#include "engine/world/path_registry.h"
#include "engine/world/world_resource_builtins.h"
#include "engine/world/room_record.h"
#include "engine/world/script_registry.h"
#include "engine/world/timeline_registry.h"

namespace kv {
namespace {

// The first object of that exact name, or -1.
int Object_FindByName(const char* name) {
  const int count = Object_Count();
  for (int i = 0; i < count; ++i) {
    if (!Object_Exists(i)) continue;
    const char* n = Object_GetName(i);
    if (n != nullptr && std::strcmp(n, name) == 0) return i;
  }
  return -1;
}

}  // namespace

int Resource_FindIndex(const char* name) {
  if (name == nullptr) return -1;
  int (*const finders[])(const char*) = {
      Sprite_Find, Sound_FindByName, Object_FindByName, Audio_FindByName, Background_Find, Path_Find,
      Font_Find,   TimeLine_Find,    Script_Find,       Room_Find,        Shader_Find};
  for (auto find : finders) {
    const int index = find(name);
    if (index >= 0) return index;
  }
  return -1;
}

int Resource_FindType(const char* name) {
  if (name == nullptr) return -1;
  struct Kind {
    int (*find)(const char*);
    int type;
  };
  static const Kind kKinds[] = {{Object_FindByName, 0}, {Sprite_Find, 1},     {Sound_FindByName, 2},
                                {Audio_FindByName, 2},  {Background_Find, 4}, {Path_Find, 5},
                                {Font_Find, 7},         {TimeLine_Find, 8},   {Script_Find, 6},
                                {Room_Find, 3},         {Shader_Find, 10}};
  for (const Kind& k : kKinds) {
    if (k.find(name) >= 0) return k.type;
  }
  return -1;
}

namespace {

KV_BUILTIN(F_asset_get_index) {
  Result_Real(result, -1);
  Constant_Resolve(ArgToString(args, 0), &result);
}
KV_BUILTIN(F_asset_get_type) { Result_Real(result, Resource_FindType(ArgToString(args, 0))); }

constexpr BuiltinRow kAssetBuiltins[] = {
    {"asset_get_index", F_asset_get_index, 1, 1},
    {"asset_get_type", F_asset_get_type, 1, 1},
};

}  // namespace

void InitResourceFunctions() {
  LegacySound_RegisterResourceBuiltins();
  RegisterScriptBuiltins();
  RegisterPathBuiltins();
  RegisterTimelineBuiltins();
  RegisterObjectBuiltins();
  RegisterRoomEditBuiltins();
  RegisterBuiltinRows(kAssetBuiltins);
}

}  // namespace kv
