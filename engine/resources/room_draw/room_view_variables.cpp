// The background and view variables of the current room: the room colour,
// the eight background slots and their image sizes, the eight views and
// the view being drawn. A subscript outside 0..7 selects slot 0.
#include <type_traits>

#include "engine/core/builtin_variable_values.h"
#include "engine/core/builtin_variables.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/resources/background_record.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

// Undefined without a current room.
template <typename F>
bool WithRoom(RValue* out, F f) {
  CRoom* r = World_CurrentRoom();
  if (!r) return Var_PutUndefined(out);
  return f(*r);
}

inline int Slot(int i) { return i >= 0 && i < 8 ? i : 0; }

template <typename T>
double AsNumber(T value) {
  return static_cast<double>(value);
}
// The field's type picks the storage: float, flag, colour (the low 32 bits)
// or rounded.
template <typename T>
void Store(T& field, const RValue* v) {
  if constexpr (std::is_same_v<T, float>)
    field = static_cast<float>(Var_Real(v));
  else if constexpr (std::is_same_v<T, bool>)
    field = Var_Flag(v);
  else if constexpr (std::is_same_v<T, uint32_t>)
    field = static_cast<uint32_t>(TruncateToInt64(std::nearbyint(Var_Real(v))));
  else
    field = static_cast<T>(Var_Rounded(v));
}

template <auto M>
bool GetBackground(CInstance*, int i, RValue* out) {
  return WithRoom(out, [&](CRoom& r) { return Var_PutNumber(out, AsNumber(r.backgrounds[Slot(i)].*M)); });
}
template <auto M>
bool SetBackground(CInstance*, int i, RValue* v) {
  CRoom* r = World_CurrentRoom();
  if (!r) return false;
  Store(r->backgrounds[Slot(i)].*M, v);
  return true;
}
template <auto M>
bool GetView(CInstance*, int i, RValue* out) {
  return WithRoom(out, [&](CRoom& r) { return Var_PutNumber(out, AsNumber(r.views[Slot(i)].*M)); });
}
// Geometry changes invalidate the cull rectangle.
template <auto M, bool kGeometry>
bool SetView(CInstance*, int i, RValue* v) {
  CRoom* r = World_CurrentRoom();
  if (!r) return false;
  Store(r->views[Slot(i)].*M, v);
  if (kGeometry) GR_InvalidateCullRect();
  return true;
}
bool Get_background_color(CInstance*, int, RValue* out) {
  return WithRoom(out, [&](CRoom& r) { return Var_PutNumber(out, r.colour); });
}
bool Set_background_color(CInstance*, int, RValue* v) {
  CRoom* r = World_CurrentRoom();
  if (!r) return false;
  Store(r->colour, v);
  return true;
}
bool Get_background_showcolor(CInstance*, int, RValue* out) {
  return WithRoom(out, [&](CRoom& r) { return Var_PutNumber(out, r.drawColour); });
}
bool Set_background_showcolor(CInstance*, int, RValue* v) {
  CRoom* r = World_CurrentRoom();
  if (!r) return false;
  r->drawColour = Var_Flag(v);
  return true;
}
bool Get_view_enabled(CInstance*, int, RValue* out) {
  return WithRoom(out, [&](CRoom& r) { return Var_PutNumber(out, r.viewsEnabled); });
}
bool Set_view_enabled(CInstance*, int, RValue* v) {
  CRoom* r = World_CurrentRoom();
  if (!r) return false;
  r->viewsEnabled = Var_Flag(v);
  return true;
}

// The image size of a background slot's resource; 0 when it has none.
template <bool kHeight>
bool GetBackgroundSize(CInstance*, int i, RValue* out) {
  return WithRoom(out, [&](CRoom& r) {
    const int index = r.backgrounds[Slot(i)].index;
    const CBackground* b = Background_Exists(index) ? Background_Get(index) : nullptr;
    return Var_PutNumber(out, b ? (kHeight ? b->GetHeight() : b->GetWidth()) : 0);
  });
}

// The view the room drawing pass is drawing (0 outside it).
bool Get_view_current(CInstance*, int, RValue* out) { return Var_PutNumber(out, RoomDraw_State().currentView); }

#define KV_BG(n, m) {"background_" #n, GetBackground<&RoomBackground::m>, SetBackground<&RoomBackground::m>}
#define KV_VIEW(n, m, geo) {"view_" #n, GetView<&RoomView::m>, SetView<&RoomView::m, geo>}
const BuiltinVariableRow kRows[] = {
    {"background_color", Get_background_color, Set_background_color},
    {"background_colour", Get_background_color, Set_background_color},
    {"background_showcolor", Get_background_showcolor, Set_background_showcolor},
    {"background_showcolour", Get_background_showcolor, Set_background_showcolor},
    KV_BG(visible, visible), KV_BG(foreground, foreground), KV_BG(index, index), KV_BG(x, x), KV_BG(y, y),
    KV_BG(htiled, tileHorizontal), KV_BG(vtiled, tileVertical), KV_BG(xscale, xscale), KV_BG(yscale, yscale),
    KV_BG(hspeed, hspeed), KV_BG(vspeed, vspeed), KV_BG(blend, blend), KV_BG(alpha, alpha),
    {"background_width", GetBackgroundSize<false>, nullptr},
    {"background_height", GetBackgroundSize<true>, nullptr},
    {"view_enabled", Get_view_enabled, Set_view_enabled},
    KV_VIEW(visible, enabled, false), KV_VIEW(xview, viewX, true), KV_VIEW(yview, viewY, true),
    KV_VIEW(wview, viewWidth, true), KV_VIEW(hview, viewHeight, true), KV_VIEW(xport, portX, true),
    KV_VIEW(yport, portY, true), KV_VIEW(wport, portWidth, true), KV_VIEW(hport, portHeight, true),
    KV_VIEW(angle, angle, true), KV_VIEW(hborder, hborder, false), KV_VIEW(vborder, vborder, false),
    KV_VIEW(hspeed, hspeed, false), KV_VIEW(vspeed, vspeed, false), KV_VIEW(object, follow, false),
    KV_VIEW(surface_id, surface, false), KV_VIEW(camera, camera, false),
    {"view_current", Get_view_current, nullptr},
};
#undef KV_BG
#undef KV_VIEW

}  // namespace

int RoomViewVariables_Install() { return BuiltinVariable_InstallRows(kRows); }

}  // namespace kv
