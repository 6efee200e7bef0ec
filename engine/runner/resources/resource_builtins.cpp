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

#define KV_BUILTIN(name)                                                                        \
  void name([[maybe_unused]] RValue& r, [[maybe_unused]] CInstance* self,                       \
            [[maybe_unused]] CInstance* other, [[maybe_unused]] int argc, [[maybe_unused]] RValue* a)

int32_t I(RValue* a, int i) { return ArgToInt32(a, i); }
float F(RValue* a, int i) { return static_cast<float>(ArgToReal(a, i)); }
void Real(RValue& r, double v) { MakeReal(&r, v); }
void Name(RValue& r, const char* n) { MakeString(&r, n != nullptr ? n : "<undefined>"); }
void Report(const char* text) { ShowError(text, false); }

// --- sounds (legacy table) --------------------------------------------------------
// The archive's option picks the newer audio engine; the kind and preload
// queries read the legacy records in both modes.
bool NewAudio() { return Options().newAudio; }
KV_BUILTIN(F_sound_exists) {
  const int i = I(a, 0);
  Real(r, (NewAudio() ? Audio_Exists(i) : Sound_Exists(i)) ? 1 : 0);
}
KV_BUILTIN(F_sound_name) {
  const int i = I(a, 0);
  if (NewAudio()) {
    MakeString(&r, Audio_GetName(i).c_str());
  } else {
    Name(r, Sound_GetName(i));
  }
}
KV_BUILTIN(F_sound_get_kind) {
  const CSound* s = Sound_Get(I(a, 0));
  Real(r, s != nullptr ? s->kind : -1);
}
KV_BUILTIN(F_sound_get_preload) {
  const CSound* s = Sound_Get(I(a, 0));
  Real(r, s != nullptr && s->preload ? 1 : 0);
}
// Frees or reloads what the sound hardware holds for a sound; the newer
// audio engine keeps its own buffers.
KV_BUILTIN(F_sound_discard) {
  if (NewAudio()) return;
  if (CSound* s = Sound_Get(I(a, 0))) s->Discard();
}
KV_BUILTIN(F_sound_restore) {
  if (NewAudio()) return;
  if (CSound* s = Sound_Get(I(a, 0))) s->Restore();
}
KV_BUILTIN(F_sound_add) {
  if (NewAudio()) return;
  Real(r, Sound_Add(ArgToString(a, 0), I(a, 1), ArgToBool(a, 2)));
}
KV_BUILTIN(F_sound_replace) {
  if (NewAudio()) return;
  const int i = I(a, 0);
  const std::string file = ArgToStdString(a, 1);
  Real(r, Sound_Exists(i) && Sound_Replace(i, file.c_str(), I(a, 2), ArgToBool(a, 3)) ? 1 : 0);
}
KV_BUILTIN(F_sound_delete) {
  if (NewAudio()) return;
  if (!Sound_Exists(I(a, 0))) {
    Report("Trying to delete non-existing sound.");
    Real(r, 0);
    return;
  }
  Real(r, Sound_Delete(I(a, 0)) ? 1 : 0);
}

// --- scripts ----------------------------------------------------------------------
KV_BUILTIN(F_script_exists) { Real(r, Script_Exists(I(a, 0)) ? 1 : 0); }
KV_BUILTIN(F_script_get_name) { Name(r, Script_Exists(I(a, 0)) ? Script_GetName(I(a, 0)) : nullptr); }
KV_BUILTIN(F_script_get_text) {
  const CScript* s = Script_Get(I(a, 0));
  MakeString(&r, s != nullptr ? s->source.c_str() : "");
}

constexpr int kScriptExecuteMaxArgs = 15;

KV_BUILTIN(F_script_execute) {
  const int index = I(a, 0);
  if (!Script_Exists(index)) {
    Report("Trying to execute non-existing script.");
    return;
  }
  int n = argc < 1 ? 0 : argc - 1;
  if (n > kScriptExecuteMaxArgs) n = kScriptExecuteMaxArgs;
  RValue args[kScriptExecuteMaxArgs + 1] = {};
  for (int i = 0; i < n; ++i) CopyValue(&args[i], &a[i + 1]);
  RValue result{};
  MakeUndefined(&result);
  ScriptArgumentFrame& frame = Script_ArgumentFrame();
  const ScriptArgumentFrame saved = frame;
  frame.args = args;
  frame.count = n;
  const bool ok = Script_Execute(index, self, other, n, &result, args);
  frame = saved;
  if (!ok) {
    const char* text = Script_ErrorText();
    if (text != nullptr && *text != '\0') Report(text);
  }
  for (RValue& v : args) FreeValue(&v);
  FreeValue(&r);
  r = result;
}

// --- paths --------------------------------------------------------------------------
CPath* P(RValue* a, int i = 0) { return Path_Get(I(a, i)); }
template <typename Fn>
void PathQuery(RValue& r, RValue* a, Fn fn) {
  const CPath* p = P(a);
  Real(r, p != nullptr ? static_cast<double>(fn(*p)) : -1.0);
}
template <typename Fn>
void PathEdit(RValue* a, Fn fn) {
  if (CPath* p = P(a)) fn(*p);
}
KV_BUILTIN(F_path_exists) { Real(r, Path_Exists(I(a, 0)) ? 1 : 0); }
KV_BUILTIN(F_path_name) { Name(r, Path_GetName(I(a, 0))); }
KV_BUILTIN(F_path_get_length) { PathQuery(r, a, [](const CPath& p) { return p.GetLength(); }); }
KV_BUILTIN(F_path_get_time) {
  const double factor = ArgToReal(a, 1);
  PathQuery(r, a, [factor](const CPath& p) { return p.GetTime() * factor; });
}
KV_BUILTIN(F_path_get_kind) { PathQuery(r, a, [](const CPath& p) { return p.kind; }); }
KV_BUILTIN(F_path_get_closed) { PathQuery(r, a, [](const CPath& p) { return p.closed ? 1 : 0; }); }
KV_BUILTIN(F_path_get_precision) { PathQuery(r, a, [](const CPath& p) { return p.precision; }); }
KV_BUILTIN(F_path_get_number) { PathQuery(r, a, [](const CPath& p) { return p.GetNumber(); }); }
template <typename Fn>
void PointQuery(RValue& r, RValue* a, Fn fn) {
  const int n = I(a, 1);
  PathQuery(r, a, [&](const CPath& p) {
    return (n >= 0 && n < p.GetNumber()) ? static_cast<double>(fn(p.GetPoint(n))) : 0.0;
  });
}
KV_BUILTIN(F_path_get_point_x) { PointQuery(r, a, [](const PathControlPoint& q) { return q.x; }); }
KV_BUILTIN(F_path_get_point_y) { PointQuery(r, a, [](const PathControlPoint& q) { return q.y; }); }
KV_BUILTIN(F_path_get_point_speed) { PointQuery(r, a, [](const PathControlPoint& q) { return q.speed; }); }
template <typename Fn>
void AtQuery(RValue& r, RValue* a, Fn fn) {
  const double pos = ArgToReal(a, 1);
  PathQuery(r, a, [&](const CPath& p) { return static_cast<double>(fn(p.PointAt(pos))); });
}
KV_BUILTIN(F_path_get_x) { AtQuery(r, a, [](const PathControlPoint& q) { return q.x; }); }
KV_BUILTIN(F_path_get_y) { AtQuery(r, a, [](const PathControlPoint& q) { return q.y; }); }
KV_BUILTIN(F_path_get_speed) { AtQuery(r, a, [](const PathControlPoint& q) { return q.speed; }); }
KV_BUILTIN(F_path_set_kind) { PathEdit(a, [&](CPath& p) { p.SetKind(I(a, 1)); }); }
KV_BUILTIN(F_path_set_closed) { PathEdit(a, [&](CPath& p) { p.SetClosed(ArgToBool(a, 1)); }); }
KV_BUILTIN(F_path_set_precision) { PathEdit(a, [&](CPath& p) { p.SetPrecision(I(a, 1)); }); }
KV_BUILTIN(F_path_add) { Real(r, Path_Add()); }
KV_BUILTIN(F_path_duplicate) {
  if (!Path_Exists(I(a, 0))) {
    Report("Trying to duplicate non-existing path.");
    Real(r, 0);
    return;
  }
  Real(r, Path_Duplicate(I(a, 0)));
}
KV_BUILTIN(F_path_assign) {
  if (!Path_Assign(I(a, 0), I(a, 1))) Report("Error assigning a path.");
}
KV_BUILTIN(F_path_append) {
  CPath* p = P(a);
  const CPath* tail = P(a, 1);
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
  if (!Path_Exists(I(a, 0))) {
    Report("Trying to delete non-existing path.");
    Real(r, 0);
    return;
  }
  Real(r, Path_Delete(I(a, 0)) ? 1 : 0);
}
KV_BUILTIN(F_path_add_point) { PathEdit(a, [&](CPath& p) { p.AddPoint(F(a, 1), F(a, 2), F(a, 3)); }); }
KV_BUILTIN(F_path_insert_point) {
  PathEdit(a, [&](CPath& p) { p.InsertPoint(I(a, 1), F(a, 2), F(a, 3), F(a, 4)); });
}
KV_BUILTIN(F_path_change_point) {
  PathEdit(a, [&](CPath& p) { p.ChangePoint(I(a, 1), F(a, 2), F(a, 3), F(a, 4)); });
}
KV_BUILTIN(F_path_delete_point) { PathEdit(a, [&](CPath& p) { p.DeletePoint(I(a, 1)); }); }
KV_BUILTIN(F_path_clear_points) { PathEdit(a, [](CPath& p) { p.Clear(); }); }
KV_BUILTIN(F_path_reverse) { PathEdit(a, [](CPath& p) { p.Reverse(); }); }
KV_BUILTIN(F_path_mirror) { PathEdit(a, [](CPath& p) { p.Mirror(); }); }
KV_BUILTIN(F_path_flip) { PathEdit(a, [](CPath& p) { p.Flip(); }); }
KV_BUILTIN(F_path_rotate) { PathEdit(a, [&](CPath& p) { p.Rotate(F(a, 1)); }); }
KV_BUILTIN(F_path_rescale) { PathEdit(a, [&](CPath& p) { p.Scale(F(a, 1), F(a, 2)); }); }
KV_BUILTIN(F_path_shift) { PathEdit(a, [&](CPath& p) { p.Shift(F(a, 1), F(a, 2)); }); }

// --- time lines ---------------------------------------------------------------------
KV_BUILTIN(F_timeline_exists) { Real(r, TimeLine_Exists(I(a, 0)) ? 1 : 0); }
KV_BUILTIN(F_timeline_name) { Name(r, TimeLine_Exists(I(a, 0)) ? TimeLine_GetName(I(a, 0)) : nullptr); }
KV_BUILTIN(F_timeline_add) { Real(r, TimeLine_Add()); }
KV_BUILTIN(F_timeline_delete) {
  if (!TimeLine_Exists(I(a, 0))) {
    Report("Trying to delete non-existing timeline.");
    Real(r, 0);
    return;
  }
  Real(r, TimeLine_Delete(I(a, 0)) ? 1 : 0);
}

KV_BUILTIN(F_timeline_size) {
  const CTimeLine* t = TimeLine_Get(I(a, 0));
  Real(r, t != nullptr ? t->GetMomentCount() : -1);
}
KV_BUILTIN(F_timeline_max_moment) {
  const CTimeLine* t = TimeLine_Get(I(a, 0));
  Real(r, t != nullptr ? t->GetMomentTime(t->GetMomentCount() - 1) : -1);
}
KV_BUILTIN(F_timeline_clear) {
  if (CTimeLine* t = TimeLine_Get(I(a, 0))) t->Clear();
}
KV_BUILTIN(F_timeline_moment_clear) {
  if (CTimeLine* t = TimeLine_Get(I(a, 0))) t->ClearMoment(I(a, 1));
}
KV_BUILTIN(F_timeline_moment_add_script) {
  CTimeLine* t = TimeLine_Get(I(a, 0));
  if (t == nullptr) return;
  const int step = I(a, 1);
  if (t->FindMomentIndex(step) >= 0) {
    t->SetMomentScript(step, I(a, 2));
  } else {
    t->AddMoment(step, I(a, 2));
  }
}
KV_BUILTIN(F_timeline_moment_add) { DebugConsole().Output("%s", "timeline_moment_add :: deprecated function\n"); }

// --- objects ------------------------------------------------------------------------
CObject* O(RValue* a, int i = 0) { return Object_Get(I(a, i)); }
template <typename Fn>
void ObjectQuery(RValue& r, RValue* a, Fn fn) {
  const CObject* o = O(a);
  Real(r, o != nullptr ? static_cast<double>(fn(*o)) : -1.0);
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
KV_BUILTIN(F_object_exists) { Real(r, Object_Exists(I(a, 0)) ? 1 : 0); }
KV_BUILTIN(F_object_name) { Name(r, Object_GetName(I(a, 0))); }
KV_BUILTIN(F_object_get_sprite) { ObjectQuery(r, a, [](const CObject& o) { return o.sprite; }); }
KV_BUILTIN(F_object_get_depth) { ObjectQuery(r, a, [](const CObject& o) { return o.depth; }); }
KV_BUILTIN(F_object_get_mask) { ObjectQuery(r, a, [](const CObject& o) { return o.mask; }); }
KV_BUILTIN(F_object_get_parent) { ObjectQuery(r, a, [](const CObject& o) { return o.parent; }); }
KV_BUILTIN(F_object_get_solid) { FlagQuery(r, a, OBJECT_SOLID); }
KV_BUILTIN(F_object_get_visible) { FlagQuery(r, a, OBJECT_VISIBLE); }
KV_BUILTIN(F_object_get_persistent) { FlagQuery(r, a, OBJECT_PERSISTENT); }
KV_BUILTIN(F_object_get_physics) { ObjectQuery(r, a, [](const CObject& o) { return o.uses_physics ? 1 : 0; }); }
KV_BUILTIN(F_object_is_ancestor) {
  Real(r, Object_Exists(I(a, 0)) && OnParentChain(I(a, 0), I(a, 1)) ? 1 : 0);
}
KV_BUILTIN(F_object_set_sprite) { if (CObject* o = O(a)) o->sprite = I(a, 1); }
KV_BUILTIN(F_object_set_depth) { if (CObject* o = O(a)) o->depth = I(a, 1); }
KV_BUILTIN(F_object_set_mask) { if (CObject* o = O(a)) o->mask = I(a, 1); }
KV_BUILTIN(F_object_set_solid) { FlagSet(a, OBJECT_SOLID); }
KV_BUILTIN(F_object_set_visible) { FlagSet(a, OBJECT_VISIBLE); }
KV_BUILTIN(F_object_set_persistent) { FlagSet(a, OBJECT_PERSISTENT); }
KV_BUILTIN(F_object_set_collisions) { FlagSet(a, OBJECT_COLLISIONS_ENABLED); }
KV_BUILTIN(F_object_set_parent) {
  const int object = I(a, 0);
  const int parent = I(a, 1);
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
  const CObject* o = O(a);
  const int type = I(a, 1);
  const int number = I(a, 2);
  if (o == nullptr || type < 0 || type >= kObjectEventTypes) return;
  const auto& events = o->events[type];
  if (number < 0 || static_cast<size_t>(number) >= events.size() || events[static_cast<size_t>(number)] == nullptr) return;
  ObjectLists_Rebuild();
}
KV_BUILTIN(F_object_event_add) { DebugConsole().Output("%s", "object_event_add :: deprecated function\n"); }
KV_BUILTIN(F_object_add) { Real(r, Object_Add()); }
KV_BUILTIN(F_object_delete) {
  if (!Object_Exists(I(a, 0))) {
    Report("Trying to delete non-existing object.");
    Real(r, 0);
    return;
  }
  Real(r, Object_Delete(I(a, 0)) ? 1 : 0);
}

// --- rooms --------------------------------------------------------------------------
KV_BUILTIN(F_room_exists) { Real(r, Room_Exists(I(a, 0)) ? 1 : 0); }
KV_BUILTIN(F_room_name) { Name(r, Room_Exists(I(a, 0)) ? Room_GetName(I(a, 0)) : nullptr); }
KV_BUILTIN(F_room_duplicate) { Real(r, Room_Exists(I(a, 0)) ? Room_Duplicate(I(a, 0)) : -1); }

CRoom* Rm(RValue* a) { return Room_Get(I(a, 0)); }
bool SlotOk(int slot) { return slot >= 0 && slot < kRoomViewSlots; }
KV_BUILTIN(F_room_set_width) { if (CRoom* m = Rm(a)) m->width = static_cast<uint32_t>(I(a, 1)); }
KV_BUILTIN(F_room_set_height) { if (CRoom* m = Rm(a)) m->height = static_cast<uint32_t>(I(a, 1)); }
KV_BUILTIN(F_room_set_persistent) { if (CRoom* m = Rm(a)) m->persistent = ArgToBool(a, 1); }
KV_BUILTIN(F_room_set_caption) {
  if (CRoom* m = Rm(a)) m->caption = ArgToStdString(a, 1);
}
KV_BUILTIN(F_room_set_background_colour) {
  CRoom* m = Rm(a);
  if (m == nullptr) return;
  m->colour = static_cast<uint32_t>(I(a, 1));
  m->drawColour = ArgToBool(a, 2);
}
KV_BUILTIN(F_room_set_background) {
  CRoom* m = Rm(a);
  const int slot = I(a, 1);
  if (m == nullptr || slot < 0 || slot >= kRoomBackgroundSlots) return;
  RoomBackground& b = m->backgrounds[static_cast<size_t>(slot)];
  b.visible = ArgToBool(a, 2);
  b.foreground = ArgToBool(a, 3);
  b.index = I(a, 4);
  b.x = F(a, 5);
  b.y = F(a, 6);
  b.tileHorizontal = ArgToBool(a, 7);
  b.tileVertical = ArgToBool(a, 8);
  b.hspeed = F(a, 9);
  b.vspeed = F(a, 10);
  b.alpha = F(a, 11);
  b.xscale = 1;
  b.yscale = 1;
}
RoomView* View(RValue* a) {
  CRoom* m = Rm(a);
  const int slot = I(a, 1);
  return (m != nullptr && SlotOk(slot)) ? &m->views[static_cast<size_t>(slot)] : nullptr;
}
KV_BUILTIN(F_room_set_view) {
  RoomView* v = View(a);
  if (v == nullptr) return;
  v->enabled = ArgToBool(a, 2);
  v->viewX = F(a, 3);
  v->viewY = F(a, 4);
  v->viewWidth = F(a, 5);
  v->viewHeight = F(a, 6);
  v->portX = I(a, 7);
  v->portY = I(a, 8);
  v->portWidth = I(a, 9);
  v->portHeight = I(a, 10);
  v->hborder = I(a, 11);
  v->vborder = I(a, 12);
  v->hspeed = I(a, 13);
  v->vspeed = I(a, 14);
  v->follow = I(a, 15);
}
KV_BUILTIN(F_room_set_viewport) {
  RoomView* v = View(a);
  if (v == nullptr) return;
  v->enabled = ArgToBool(a, 2);
  v->portX = I(a, 3);
  v->portY = I(a, 4);
  v->portWidth = I(a, 5);
  v->portHeight = I(a, 6);
}
KV_BUILTIN(F_room_get_viewport) {
  const RoomView* v = View(a);
  double parts[5] = {0, 0, 0, 0, 0};
  if (v != nullptr) {
    parts[0] = v->enabled ? 1 : 0;
    parts[1] = v->portX;
    parts[2] = v->portY;
    parts[3] = v->portWidth;
    parts[4] = v->portHeight;
  }
  FreeValue(&r);
  r.arr = CreateArrayRecord(&r);
  r.flags = 0;
  r.kind = KIND_ARRAY;
  for (int i = 4; i >= 0; --i) {
    RValue e;
    MakeReal(&e, parts[i]);
    ArraySetElement(&r, &e, i);
  }
}
KV_BUILTIN(F_room_set_view_enabled) { if (CRoom* m = Rm(a)) m->viewsEnabled = ArgToBool(a, 1); }
KV_BUILTIN(F_room_get_camera) {
  const RoomView* v = View(a);
  Real(r, v != nullptr ? v->camera : -1);
}
KV_BUILTIN(F_room_set_camera) { if (RoomView* v = View(a)) v->camera = I(a, 2); }
KV_BUILTIN(F_room_add) { Real(r, Room_Add()); }
KV_BUILTIN(F_room_assign) {
  if (!Room_Assign(I(a, 0), I(a, 1))) Report("Error assigning a room.");
}
KV_BUILTIN(F_room_instance_add) {
  CRoom* m = Rm(a);
  if (m == nullptr) {
    Real(r, -1);
    return;
  }
  RoomInstanceRecord rec;
  rec.x = I(a, 1);
  rec.y = I(a, 2);
  rec.object = I(a, 3);
  rec.id = static_cast<uint32_t>(Instance_NextId());
  m->instances.push_back(rec);
  Real(r, rec.id);
}
KV_BUILTIN(F_room_instance_clear) {}
void TileAdd(RValue& r, RValue* a, bool ext) {
  if (!Background_Exists(I(a, 1))) {
    Report("Background does not exist.");
    Real(r, -1);
    return;
  }
  CRoom* m = Rm(a);
  if (m == nullptr) {
    Real(r, -1);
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
  Real(r, t.id);
}
KV_BUILTIN(F_room_tile_add) { TileAdd(r, a, false); }
KV_BUILTIN(F_room_tile_add_ext) { TileAdd(r, a, true); }
KV_BUILTIN(F_room_tile_clear) { if (CRoom* m = Rm(a)) m->tiles.clear(); }

// --- asset lookup -------------------------------------------------------------------
KV_BUILTIN(F_asset_get_index) {
  FreeValue(&r);
  MakeReal(&r, -1);
  Constant_Resolve(ArgToString(a, 0), &r);
}
KV_BUILTIN(F_asset_get_type) { Real(r, Resource_FindType(ArgToString(a, 0))); }

}  // namespace

void InitResourceFunctions() {
  struct Entry {
    const char* name;
    BuiltinRoutine routine;
    int argc;
    uint8_t flag;
  };
  static const Entry kEntries[] = {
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
  for (const Entry& e : kEntries) {
    if (Builtin_FindIndex(e.name) < 0) RegisterBuiltin(e.name, e.routine, e.argc, e.flag);
  }
}

}  // namespace kv
