// Resource built-ins: scripts, paths, time lines, objects, rooms, legacy
// sounds, asset lookup and script_execute.
#include "engine/runner/resources/resource_builtins.h"

#include <cstring>
#include <string>

#include "engine/audio/legacy/legacy_sound.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/console.h"
#include "engine/core/constants.h"
#include "engine/core/error_report.h"
#include "engine/graphics/shader.h"
#include "engine/resources/background_registry.h"
#include "engine/runner/archive/game_options.h"
#include "engine/runner/startup/global_variables.h"
#include "engine/resources/font_registry.h"
#include "engine/resources/sprite_registry.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_lists.h"
#include "engine/world/object_table.h"
#include "engine/world/path_registry.h"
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

int32_t I(RValue* a, int i) { return ArgToInt32(a, i); }
float F(RValue* a, int i) { return static_cast<float>(ArgToReal(a, i)); }
void Name(RValue& r, const char* n) { MakeString(&r, n != nullptr ? n : "<undefined>"); }
void Report(const char* text) { ShowError(text, false); }

// --- sounds (legacy table) --------------------------------------------------------
// The archive's option picks the newer audio engine; the kind and preload
// queries read the legacy records in both modes.
bool NewAudio() { return Options().newAudio; }
KV_BUILTIN(F_sound_exists) {
  const int i = I(args, 0);
  Result_Real(result, (NewAudio() ? Audio_Exists(i) : Sound_Exists(i)) ? 1 : 0);
}
KV_BUILTIN(F_sound_name) {
  const int i = I(args, 0);
  if (NewAudio()) {
    Result_String(result, Audio_GetName(i).c_str());
  } else {
    Name(result, Sound_GetName(i));
  }
}
KV_BUILTIN(F_sound_get_kind) {
  const CSound* s = Sound_Get(I(args, 0));
  Result_Real(result, s != nullptr ? s->kind : -1);
}
KV_BUILTIN(F_sound_get_preload) {
  const CSound* s = Sound_Get(I(args, 0));
  Result_Flag(result, s != nullptr && s->preload);
}
// Frees or reloads what the sound hardware holds for a sound; the newer
// audio engine keeps its own buffers.
KV_BUILTIN(F_sound_discard) {
  if (NewAudio()) return;
  if (CSound* s = Sound_Get(I(args, 0))) s->Discard();
}
KV_BUILTIN(F_sound_restore) {
  if (NewAudio()) return;
  if (CSound* s = Sound_Get(I(args, 0))) s->Restore();
}
KV_BUILTIN(F_sound_add) {
  if (NewAudio()) return;
  Result_Real(result, Sound_Add(ArgToString(args, 0), I(args, 1), ArgToBool(args, 2)));
}
KV_BUILTIN(F_sound_replace) {
  if (NewAudio()) return;
  const int i = I(args, 0);
  const std::string file = ArgToStdString(args, 1);
  Result_Flag(result, Sound_Exists(i) && Sound_Replace(i, file.c_str(), I(args, 2), ArgToBool(args, 3)));
}
KV_BUILTIN(F_sound_delete) {
  if (NewAudio()) return;
  if (!Sound_Exists(I(args, 0))) {
    Report("Trying to delete non-existing sound.");
    Result_Real(result, 0);
    return;
  }
  Result_Flag(result, Sound_Delete(I(args, 0)));
}

// --- scripts ----------------------------------------------------------------------
KV_BUILTIN(F_script_exists) { Result_Flag(result, Script_Exists(I(args, 0))); }
KV_BUILTIN(F_script_get_name) { Name(result, Script_Exists(I(args, 0)) ? Script_GetName(I(args, 0)) : nullptr); }
KV_BUILTIN(F_script_get_text) {
  const CScript* s = Script_Get(I(args, 0));
  Result_String(result, s != nullptr ? s->source.c_str() : "");
}

constexpr int kScriptExecuteMaxArgs = 15;

KV_BUILTIN(F_script_execute) {
  const int index = I(args, 0);
  if (!Script_Exists(index)) {
    Report("Trying to execute non-existing script.");
    return;
  }
  int n = argc < 1 ? 0 : argc - 1;
  if (n > kScriptExecuteMaxArgs) n = kScriptExecuteMaxArgs;
  RValue scriptArgs[kScriptExecuteMaxArgs + 1] = {};
  for (int i = 0; i < n; ++i) CopyValue(&scriptArgs[i], &args[i + 1]);
  RValue scriptResult{};
  MakeUndefined(&scriptResult);
  ScriptArgumentFrame& frame = Script_ArgumentFrame();
  const ScriptArgumentFrame saved = frame;
  frame.args = scriptArgs;
  frame.count = n;
  const bool ok = Script_Execute(index, self, other, n, &scriptResult, scriptArgs);
  frame = saved;
  if (!ok) {
    const char* text = Script_ErrorText();
    if (text != nullptr && *text != '\0') Report(text);
  }
  for (RValue& v : scriptArgs) FreeValue(&v);
  FreeValue(&result);
  result = scriptResult;
}

// --- paths --------------------------------------------------------------------------
CPath* P(RValue* a, int i = 0) { return Path_Get(I(a, i)); }
template <typename Fn>
void PathQuery(RValue& r, RValue* a, Fn fn) {
  const CPath* p = P(a);
  Result_Real(r, p != nullptr ? static_cast<double>(fn(*p)) : -1.0);
}
template <typename Fn>
void PathEdit(RValue* a, Fn fn) {
  if (CPath* p = P(a)) fn(*p);
}
KV_BUILTIN(F_path_exists) { Result_Flag(result, Path_Exists(I(args, 0))); }
KV_BUILTIN(F_path_name) { Name(result, Path_GetName(I(args, 0))); }
KV_BUILTIN(F_path_get_length) { PathQuery(result, args, [](const CPath& p) { return p.GetLength(); }); }
KV_BUILTIN(F_path_get_time) {
  const double factor = ArgToReal(args, 1);
  PathQuery(result, args, [factor](const CPath& p) { return p.GetTime() * factor; });
}
KV_BUILTIN(F_path_get_kind) { PathQuery(result, args, [](const CPath& p) { return p.kind; }); }
KV_BUILTIN(F_path_get_closed) { PathQuery(result, args, [](const CPath& p) { return p.closed ? 1 : 0; }); }
KV_BUILTIN(F_path_get_precision) { PathQuery(result, args, [](const CPath& p) { return p.precision; }); }
KV_BUILTIN(F_path_get_number) { PathQuery(result, args, [](const CPath& p) { return p.GetNumber(); }); }
template <typename Fn>
void PointQuery(RValue& r, RValue* a, Fn fn) {
  const int n = I(a, 1);
  PathQuery(r, a, [&](const CPath& p) {
    return (n >= 0 && n < p.GetNumber()) ? static_cast<double>(fn(p.GetPoint(n))) : 0.0;
  });
}
KV_BUILTIN(F_path_get_point_x) { PointQuery(result, args, [](const PathControlPoint& q) { return q.x; }); }
KV_BUILTIN(F_path_get_point_y) { PointQuery(result, args, [](const PathControlPoint& q) { return q.y; }); }
KV_BUILTIN(F_path_get_point_speed) { PointQuery(result, args, [](const PathControlPoint& q) { return q.speed; }); }
template <typename Fn>
void AtQuery(RValue& r, RValue* a, Fn fn) {
  const double pos = ArgToReal(a, 1);
  PathQuery(r, a, [&](const CPath& p) { return static_cast<double>(fn(p.PointAt(pos))); });
}
KV_BUILTIN(F_path_get_x) { AtQuery(result, args, [](const PathControlPoint& q) { return q.x; }); }
KV_BUILTIN(F_path_get_y) { AtQuery(result, args, [](const PathControlPoint& q) { return q.y; }); }
KV_BUILTIN(F_path_get_speed) { AtQuery(result, args, [](const PathControlPoint& q) { return q.speed; }); }
KV_BUILTIN(F_path_set_kind) { PathEdit(args, [&](CPath& p) { p.SetKind(I(args, 1)); }); }
KV_BUILTIN(F_path_set_closed) { PathEdit(args, [&](CPath& p) { p.SetClosed(ArgToBool(args, 1)); }); }
KV_BUILTIN(F_path_set_precision) { PathEdit(args, [&](CPath& p) { p.SetPrecision(I(args, 1)); }); }
KV_BUILTIN(F_path_add) { Result_Real(result, Path_Add()); }
KV_BUILTIN(F_path_duplicate) {
  if (!Path_Exists(I(args, 0))) {
    Report("Trying to duplicate non-existing path.");
    Result_Real(result, 0);
    return;
  }
  Result_Real(result, Path_Duplicate(I(args, 0)));
}
KV_BUILTIN(F_path_assign) {
  if (!Path_Assign(I(args, 0), I(args, 1))) Report("Error assigning a path.");
}
KV_BUILTIN(F_path_append) {
  CPath* p = P(args);
  const CPath* tail = P(args, 1);
  if (p == nullptr) {
    Report("Appending to non-existing path.");
    Report("Appending a non-existing path.");
    return;
  }
  if (tail == nullptr) {
    Report("Appending a non-existing path.");
    return;
  }
  p->Append(tail);
}
KV_BUILTIN(F_path_delete) {
  if (!Path_Exists(I(args, 0))) {
    Report("Trying to delete non-existing path.");
    Result_Real(result, 0);
    return;
  }
  Result_Flag(result, Path_Delete(I(args, 0)));
}
KV_BUILTIN(F_path_add_point) { PathEdit(args, [&](CPath& p) { p.AddPoint(F(args, 1), F(args, 2), F(args, 3)); }); }
KV_BUILTIN(F_path_insert_point) {
  PathEdit(args, [&](CPath& p) { p.InsertPoint(I(args, 1), F(args, 2), F(args, 3), F(args, 4)); });
}
KV_BUILTIN(F_path_change_point) {
  PathEdit(args, [&](CPath& p) { p.ChangePoint(I(args, 1), F(args, 2), F(args, 3), F(args, 4)); });
}
KV_BUILTIN(F_path_delete_point) { PathEdit(args, [&](CPath& p) { p.DeletePoint(I(args, 1)); }); }
KV_BUILTIN(F_path_clear_points) { PathEdit(args, [](CPath& p) { p.Clear(); }); }
KV_BUILTIN(F_path_reverse) { PathEdit(args, [](CPath& p) { p.Reverse(); }); }
KV_BUILTIN(F_path_mirror) { PathEdit(args, [](CPath& p) { p.Mirror(); }); }
KV_BUILTIN(F_path_flip) { PathEdit(args, [](CPath& p) { p.Flip(); }); }
KV_BUILTIN(F_path_rotate) { PathEdit(args, [&](CPath& p) { p.Rotate(F(args, 1)); }); }
KV_BUILTIN(F_path_rescale) { PathEdit(args, [&](CPath& p) { p.Scale(F(args, 1), F(args, 2)); }); }
KV_BUILTIN(F_path_shift) { PathEdit(args, [&](CPath& p) { p.Shift(F(args, 1), F(args, 2)); }); }

// --- time lines ---------------------------------------------------------------------
KV_BUILTIN(F_timeline_exists) { Result_Flag(result, TimeLine_Exists(I(args, 0))); }
KV_BUILTIN(F_timeline_name) { Name(result, TimeLine_Exists(I(args, 0)) ? TimeLine_GetName(I(args, 0)) : nullptr); }
KV_BUILTIN(F_timeline_add) { Result_Real(result, TimeLine_Add()); }
KV_BUILTIN(F_timeline_delete) {
  if (!TimeLine_Exists(I(args, 0))) {
    Report("Trying to delete non-existing timeline.");
    Result_Real(result, 0);
    return;
  }
  Result_Flag(result, TimeLine_Delete(I(args, 0)));
}

KV_BUILTIN(F_timeline_size) {
  const CTimeLine* t = TimeLine_Get(I(args, 0));
  Result_Real(result, t != nullptr ? t->GetMomentCount() : -1);
}
KV_BUILTIN(F_timeline_max_moment) {
  const CTimeLine* t = TimeLine_Get(I(args, 0));
  Result_Real(result, t != nullptr ? t->GetMomentTime(t->GetMomentCount() - 1) : -1);
}
KV_BUILTIN(F_timeline_clear) {
  if (CTimeLine* t = TimeLine_Get(I(args, 0))) t->Clear();
}
KV_BUILTIN(F_timeline_moment_clear) {
  if (CTimeLine* t = TimeLine_Get(I(args, 0))) t->ClearMoment(I(args, 1));
}
KV_BUILTIN(F_timeline_moment_add_script) {
  CTimeLine* t = TimeLine_Get(I(args, 0));
  if (t == nullptr) return;
  const int step = I(args, 1);
  if (t->FindMomentIndex(step) >= 0) {
    t->SetMomentScript(step, I(args, 2));
  } else {
    t->AddMoment(step, I(args, 2));
  }
}
KV_BUILTIN(F_timeline_moment_add) { DebugConsole().Output("%s", "timeline_moment_add :: deprecated function\n"); }

// --- objects ------------------------------------------------------------------------
CObject* O(RValue* a, int i = 0) { return Object_Get(I(a, i)); }
template <typename Fn>
void ObjectQuery(RValue& r, RValue* a, Fn fn) {
  const CObject* o = O(a);
  Result_Real(r, o != nullptr ? static_cast<double>(fn(*o)) : -1.0);
}
void FlagQuery(RValue& r, RValue* a, uint8_t bit) {
  ObjectQuery(r, a, [bit](const CObject& o) { return (o.flags & bit) != 0 ? 1 : 0; });
}
void FlagSet(RValue* a, uint8_t bit) {
  CObject* o = O(a);
  if (o == nullptr) return;
  if (ArgToBool(a, 1)) {
    o->flags = static_cast<uint8_t>(o->flags | bit);
  } else {
    o->flags = static_cast<uint8_t>(o->flags & ~bit);
  }
}
// True when `ancestor` is on the chain of parents above `object` (the object
// itself does not count). The chain ends at the first parent that is not an
// existing object, which counts as -1. A walk longer than the table is cut
// short so a loop cannot hang it.
bool OnParentChain(int object, int ancestor) {
  const CObject* o = Object_Get(object);
  for (int steps = 0; o != nullptr && steps <= Object_Count(); ++steps) {
    const int parent = o->parent;
    if (parent >= 0 && parent == ancestor) return true;
    if (parent < 0 || !Object_Exists(parent)) return ancestor == -1;
    o = Object_Get(parent);
  }
  return false;
}
KV_BUILTIN(F_object_exists) { Result_Flag(result, Object_Exists(I(args, 0))); }
KV_BUILTIN(F_object_name) { Name(result, Object_GetName(I(args, 0))); }
KV_BUILTIN(F_object_get_sprite) { ObjectQuery(result, args, [](const CObject& o) { return o.sprite; }); }
KV_BUILTIN(F_object_get_depth) { ObjectQuery(result, args, [](const CObject& o) { return o.depth; }); }
KV_BUILTIN(F_object_get_mask) { ObjectQuery(result, args, [](const CObject& o) { return o.mask; }); }
KV_BUILTIN(F_object_get_parent) { ObjectQuery(result, args, [](const CObject& o) { return o.parent; }); }
KV_BUILTIN(F_object_get_solid) { FlagQuery(result, args, OBJECT_SOLID); }
KV_BUILTIN(F_object_get_visible) { FlagQuery(result, args, OBJECT_VISIBLE); }
KV_BUILTIN(F_object_get_persistent) { FlagQuery(result, args, OBJECT_PERSISTENT); }
KV_BUILTIN(F_object_get_physics) { ObjectQuery(result, args, [](const CObject& o) { return o.uses_physics ? 1 : 0; }); }
KV_BUILTIN(F_object_is_ancestor) {
  Result_Flag(result, Object_Exists(I(args, 0)) && OnParentChain(I(args, 0), I(args, 1)));
}
KV_BUILTIN(F_object_set_sprite) { if (CObject* o = O(args)) o->sprite = I(args, 1); }
KV_BUILTIN(F_object_set_depth) { if (CObject* o = O(args)) o->depth = I(args, 1); }
KV_BUILTIN(F_object_set_mask) { if (CObject* o = O(args)) o->mask = I(args, 1); }
KV_BUILTIN(F_object_set_solid) { FlagSet(args, OBJECT_SOLID); }
KV_BUILTIN(F_object_set_visible) { FlagSet(args, OBJECT_VISIBLE); }
KV_BUILTIN(F_object_set_persistent) { FlagSet(args, OBJECT_PERSISTENT); }
KV_BUILTIN(F_object_set_collisions) { FlagSet(args, OBJECT_COLLISIONS_ENABLED); }
KV_BUILTIN(F_object_set_parent) {
  const int object = I(args, 0);
  const int parent = I(args, 1);
  CObject* o = Object_Get(object);
  if (object == parent || o == nullptr) return;
  if (parent < 0) {
    o->parent = -1;
  } else if (!Object_Exists(parent)) {
    Report("Setting a non-existing parent.");
    return;
  } else if (OnParentChain(parent, object)) {
    Report("Creating a cycle in the parent relation.");
    return;
  } else {
    o->parent = parent;
  }
  Object_LinkParents();
  ObjectLists_Rebuild();
}
// The event's own clear operation is empty in this engine (the event keeps
// its code); the lookup and the rebuild of the object lists still happen.
KV_BUILTIN(F_object_event_clear) {
  const CObject* o = O(args);
  const int type = I(args, 1);
  const int number = I(args, 2);
  if (o == nullptr || type < 0 || type >= kObjectEventTypes) return;
  const auto& events = o->events[type];
  if (number < 0 || static_cast<size_t>(number) >= events.size() || events[static_cast<size_t>(number)] == nullptr) return;
  ObjectLists_Rebuild();
}
KV_BUILTIN(F_object_event_add) { DebugConsole().Output("%s", "object_event_add :: deprecated function\n"); }
KV_BUILTIN(F_object_add) { Result_Real(result, Object_Add()); }
KV_BUILTIN(F_object_delete) {
  if (!Object_Exists(I(args, 0))) {
    Report("Trying to delete non-existing object.");
    Result_Real(result, 0);
    return;
  }
  Result_Flag(result, Object_Delete(I(args, 0)));
}

// --- rooms --------------------------------------------------------------------------
KV_BUILTIN(F_room_exists) { Result_Flag(result, Room_Exists(I(args, 0))); }
KV_BUILTIN(F_room_name) { Name(result, Room_Exists(I(args, 0)) ? Room_GetName(I(args, 0)) : nullptr); }
KV_BUILTIN(F_room_duplicate) { Result_Real(result, Room_Exists(I(args, 0)) ? Room_Duplicate(I(args, 0)) : -1); }

CRoom* Rm(RValue* a) { return Room_Get(I(a, 0)); }
bool SlotOk(int slot) { return slot >= 0 && slot < kRoomViewSlots; }
KV_BUILTIN(F_room_set_width) { if (CRoom* m = Rm(args)) m->width = static_cast<uint32_t>(I(args, 1)); }
KV_BUILTIN(F_room_set_height) { if (CRoom* m = Rm(args)) m->height = static_cast<uint32_t>(I(args, 1)); }
KV_BUILTIN(F_room_set_persistent) { if (CRoom* m = Rm(args)) m->persistent = ArgToBool(args, 1); }
KV_BUILTIN(F_room_set_caption) {
  if (CRoom* m = Rm(args)) m->caption = ArgToStdString(args, 1);
}
KV_BUILTIN(F_room_set_background_colour) {
  CRoom* m = Rm(args);
  if (m == nullptr) return;
  m->colour = static_cast<uint32_t>(I(args, 1));
  m->drawColour = ArgToBool(args, 2);
}
KV_BUILTIN(F_room_set_background) {
  CRoom* m = Rm(args);
  const int slot = I(args, 1);
  if (m == nullptr || slot < 0 || slot >= kRoomBackgroundSlots) return;
  RoomBackground& b = m->backgrounds[static_cast<size_t>(slot)];
  b.visible = ArgToBool(args, 2);
  b.foreground = ArgToBool(args, 3);
  b.index = I(args, 4);
  b.x = F(args, 5);
  b.y = F(args, 6);
  b.tileHorizontal = ArgToBool(args, 7);
  b.tileVertical = ArgToBool(args, 8);
  b.hspeed = F(args, 9);
  b.vspeed = F(args, 10);
  b.alpha = F(args, 11);
  b.xscale = 1;
  b.yscale = 1;
}
RoomView* View(RValue* a) {
  CRoom* m = Rm(a);
  const int slot = I(a, 1);
  return (m != nullptr && SlotOk(slot)) ? &m->views[static_cast<size_t>(slot)] : nullptr;
}
KV_BUILTIN(F_room_set_view) {
  RoomView* v = View(args);
  if (v == nullptr) return;
  v->enabled = ArgToBool(args, 2);
  v->viewX = F(args, 3);
  v->viewY = F(args, 4);
  v->viewWidth = F(args, 5);
  v->viewHeight = F(args, 6);
  v->portX = I(args, 7);
  v->portY = I(args, 8);
  v->portWidth = I(args, 9);
  v->portHeight = I(args, 10);
  v->hborder = I(args, 11);
  v->vborder = I(args, 12);
  v->hspeed = I(args, 13);
  v->vspeed = I(args, 14);
  v->follow = I(args, 15);
}
KV_BUILTIN(F_room_set_viewport) {
  RoomView* v = View(args);
  if (v == nullptr) return;
  v->enabled = ArgToBool(args, 2);
  v->portX = I(args, 3);
  v->portY = I(args, 4);
  v->portWidth = I(args, 5);
  v->portHeight = I(args, 6);
}
KV_BUILTIN(F_room_get_viewport) {
  const RoomView* v = View(args);
  double parts[5] = {0, 0, 0, 0, 0};
  if (v != nullptr) {
    parts[0] = v->enabled ? 1 : 0;
    parts[1] = v->portX;
    parts[2] = v->portY;
    parts[3] = v->portWidth;
    parts[4] = v->portHeight;
  }
  FreeValue(&result);
  result.arr = CreateArrayRecord(&result);
  result.flags = 0;
  result.kind = KIND_ARRAY;
  for (int i = 4; i >= 0; --i) {
    RValue e;
    MakeReal(&e, parts[i]);
    ArraySetElement(&result, &e, i);
  }
}
KV_BUILTIN(F_room_set_view_enabled) { if (CRoom* m = Rm(args)) m->viewsEnabled = ArgToBool(args, 1); }
KV_BUILTIN(F_room_get_camera) {
  const RoomView* v = View(args);
  Result_Real(result, v != nullptr ? v->camera : -1);
}
KV_BUILTIN(F_room_set_camera) { if (RoomView* v = View(args)) v->camera = I(args, 2); }
KV_BUILTIN(F_room_add) { Result_Real(result, Room_Add()); }
KV_BUILTIN(F_room_assign) {
  if (!Room_Assign(I(args, 0), I(args, 1))) Report("Error assigning a room.");
}
KV_BUILTIN(F_room_instance_add) {
  CRoom* m = Rm(args);
  if (m == nullptr) {
    Result_Real(result, -1);
    return;
  }
  RoomInstanceRecord rec;
  rec.x = I(args, 1);
  rec.y = I(args, 2);
  rec.object = I(args, 3);
  rec.id = static_cast<uint32_t>(Instance_NextId());
  m->instances.push_back(rec);
  Result_Real(result, rec.id);
}
KV_BUILTIN(F_room_instance_clear) {}
void TileAdd(RValue& r, RValue* a, bool ext) {
  if (!Background_Exists(I(a, 1))) {
    Report("Background does not exist.");
    Result_Real(r, -1);
    return;
  }
  CRoom* m = Rm(a);
  if (m == nullptr) {
    Result_Real(r, -1);
    return;
  }
  RoomTileRecord t;
  t.background = I(a, 1);
  t.sourceX = I(a, 2);
  t.sourceY = I(a, 3);
  t.width = I(a, 4);
  t.height = I(a, 5);
  t.x = I(a, 6);
  t.y = I(a, 7);
  t.depth = I(a, 8);
  Room_SetLastTileId(Room_LastTileId() + 1);
  t.id = Room_LastTileId();
  if (ext) {
    t.xscale = F(a, 9);
    t.yscale = F(a, 10);
    double alpha = ArgToReal(a, 11);
    if (!(alpha >= 0)) alpha = 0;
    if (alpha > 1) alpha = 1;
    t.colour = (static_cast<uint32_t>(alpha * 255) << 24) | 0xFFFFFFu;
  }
  m->tiles.push_back(t);
  Result_Real(r, t.id);
}
KV_BUILTIN(F_room_tile_add) { TileAdd(result, args, false); }
KV_BUILTIN(F_room_tile_add_ext) { TileAdd(result, args, true); }
KV_BUILTIN(F_room_tile_clear) { if (CRoom* m = Rm(args)) m->tiles.clear(); }

// --- asset lookup -------------------------------------------------------------------
KV_BUILTIN(F_asset_get_index) {
  FreeValue(&result);
  Result_Real(result, -1);
  Constant_Resolve(ArgToString(args, 0), &result);
}
KV_BUILTIN(F_asset_get_type) { Result_Real(result, Resource_FindType(ArgToString(args, 0))); }

}  // namespace

void InitResourceFunctions() {
  static const BuiltinRow kResourceBuiltins[] = {
      {"sound_name", F_sound_name, 1, 0},
      {"sound_exists", F_sound_exists, 1, 0},
      {"sound_get_name", F_sound_name, 1, 0},
      {"sound_get_kind", F_sound_get_kind, 1, 0},
      {"sound_get_preload", F_sound_get_preload, 1, 0},
      {"sound_discard", F_sound_discard, 1, 0},
      {"sound_restore", F_sound_restore, 1, 0},
      {"sound_add", F_sound_add, 3, 1},
      {"sound_replace", F_sound_replace, 4, 1},
      {"sound_delete", F_sound_delete, 1, 1},
      {"audio_delete", F_sound_delete, 1, 1},
      {"script_exists", F_script_exists, 1, 0},
      {"script_get_name", F_script_get_name, 1, 0},
      {"script_get_text", F_script_get_text, 1, 0},
      {"script_execute", F_script_execute, kBuiltinVariableArgs, 0},
      {"path_name", F_path_name, 1, 0},
      {"path_exists", F_path_exists, 1, 0},
      {"path_get_name", F_path_name, 1, 0},
      {"path_get_length", F_path_get_length, 1, 0},
      {"path_get_time", F_path_get_time, 2, 0},
      {"path_get_kind", F_path_get_kind, 1, 0},
      {"path_get_closed", F_path_get_closed, 1, 0},
      {"path_get_precision", F_path_get_precision, 1, 0},
      {"path_get_number", F_path_get_number, 1, 0},
      {"path_get_point_x", F_path_get_point_x, 2, 0},
      {"path_get_point_y", F_path_get_point_y, 2, 0},
      {"path_get_point_speed", F_path_get_point_speed, 2, 0},
      {"path_get_x", F_path_get_x, 2, 0},
      {"path_get_y", F_path_get_y, 2, 0},
      {"path_get_speed", F_path_get_speed, 2, 0},
      {"path_set_kind", F_path_set_kind, 2, 1},
      {"path_set_closed", F_path_set_closed, 2, 1},
      {"path_set_precision", F_path_set_precision, 2, 1},
      {"path_add", F_path_add, 0, 1},
      {"path_duplicate", F_path_duplicate, 1, 1},
      {"path_assign", F_path_assign, 2, 1},
      {"path_append", F_path_append, 2, 1},
      {"path_delete", F_path_delete, 1, 1},
      {"path_add_point", F_path_add_point, 4, 1},
      {"path_insert_point", F_path_insert_point, 5, 1},
      {"path_change_point", F_path_change_point, 5, 1},
      {"path_delete_point", F_path_delete_point, 2, 1},
      {"path_clear_points", F_path_clear_points, 1, 1},
      {"path_reverse", F_path_reverse, 1, 1},
      {"path_mirror", F_path_mirror, 1, 1},
      {"path_flip", F_path_flip, 1, 1},
      {"path_rotate", F_path_rotate, 2, 1},
      {"path_rescale", F_path_rescale, 3, 1},
      {"path_shift", F_path_shift, 3, 1},
      {"timeline_name", F_timeline_name, 1, 0},
      {"timeline_exists", F_timeline_exists, 1, 0},
      {"timeline_get_name", F_timeline_name, 1, 0},
      {"timeline_add", F_timeline_add, 0, 1},
      {"timeline_delete", F_timeline_delete, 1, 1},
      {"timeline_moment_clear", F_timeline_moment_clear, 2, 1},
      {"timeline_moment_add_script", F_timeline_moment_add_script, 3, 1},
      {"timeline_size", F_timeline_size, 1, 1},
      {"timeline_max_moment", F_timeline_max_moment, 1, 1},
      {"timeline_clear", F_timeline_clear, 1, 1},
      {"timeline_moment_add", F_timeline_moment_add, 3, 1},
      {"object_name", F_object_name, 1, 0},
      {"object_exists", F_object_exists, 1, 0},
      {"object_get_name", F_object_name, 1, 0},
      {"object_get_sprite", F_object_get_sprite, 1, 0},
      {"object_get_solid", F_object_get_solid, 1, 0},
      {"object_get_visible", F_object_get_visible, 1, 0},
      {"object_get_depth", F_object_get_depth, 1, 0},
      {"object_get_persistent", F_object_get_persistent, 1, 0},
      {"object_get_mask", F_object_get_mask, 1, 0},
      {"object_get_parent", F_object_get_parent, 1, 0},
      {"object_get_physics", F_object_get_physics, 1, 0},
      {"object_is_ancestor", F_object_is_ancestor, 2, 0},
      {"object_set_sprite", F_object_set_sprite, 2, 1},
      {"object_set_solid", F_object_set_solid, 2, 1},
      {"object_set_visible", F_object_set_visible, 2, 1},
      {"object_set_depth", F_object_set_depth, 2, 1},
      {"object_set_persistent", F_object_set_persistent, 2, 1},
      {"object_set_mask", F_object_set_mask, 2, 1},
      {"object_set_parent", F_object_set_parent, 2, 1},
      {"object_set_collisions", F_object_set_collisions, 2, 1},
      {"object_add", F_object_add, 0, 1},
      {"object_delete", F_object_delete, 1, 1},
      {"object_event_clear", F_object_event_clear, 3, 1},
      {"object_event_add", F_object_event_add, 4, 1},
      {"room_name", F_room_name, 1, 0},
      {"room_exists", F_room_exists, 1, 0},
      {"room_get_name", F_room_name, 1, 0},
      {"room_set_width", F_room_set_width, 2, 1},
      {"room_set_height", F_room_set_height, 2, 1},
      {"room_set_persistent", F_room_set_persistent, 2, 1},
      {"room_set_caption", F_room_set_caption, 2, 1},
      {"room_set_background_colour", F_room_set_background_colour, 3, 1},
      {"room_set_background_color", F_room_set_background_colour, 3, 1},
      {"room_set_background", F_room_set_background, 12, 1},
      {"room_set_view", F_room_set_view, 16, 1},
      {"room_set_viewport", F_room_set_viewport, 7, 1},
      {"room_get_viewport", F_room_get_viewport, 2, 1},
      {"room_set_view_enabled", F_room_set_view_enabled, 2, 1},
      {"room_get_camera", F_room_get_camera, 2, 1},
      {"room_set_camera", F_room_set_camera, 3, 1},
      {"room_add", F_room_add, 0, 1},
      {"room_duplicate", F_room_duplicate, 1, 1},
      {"room_assign", F_room_assign, 2, 1},
      {"room_instance_add", F_room_instance_add, 4, 1},
      {"room_instance_clear", F_room_instance_clear, 1, 1},
      {"room_tile_add", F_room_tile_add, 9, 1},
      {"room_tile_add_ext", F_room_tile_add_ext, 12, 1},
      {"room_tile_clear", F_room_tile_clear, 1, 1},
      {"asset_get_index", F_asset_get_index, 1, 1},
      {"asset_get_type", F_asset_get_type, 1, 1},
  };
  RegisterBuiltinRows(kResourceBuiltins);
}

}  // namespace kv
