// Accessors of the runner-owned global built-in variables. Setters take the
// value as a real; "rounded" is the nearest integer with halves to even,
// "flag" stores whether the rounded value is above 0.5. The getters and
// setters ignore `self`.
#include "engine/runner/startup/global_variables.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <type_traits>

#include "engine/core/builtin_variables.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/surface.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/base/file_system.h"
#include "engine/base/os/system_info.h"
#include "engine/base/os/temp_directory.h"
#include "engine/base/save_area.h"
#include "engine/runner/builtins/display_settings.h"
#include "engine/runner/loop/timing.h"
#include "engine/base/input/io_state.h"
#include "engine/runner/commands/game_values.h"
#include "engine/runner/loop/frame_timer.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/resources/background_record.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/fonts/font_builtins.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/resources/sprite_record.h"
#include "engine/resources/sprite_registry.h"
#include "engine/services/purchase/iap_requests.h"
#include "engine/world/date_builtins.h"
#include "engine/world/instance.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/room_live.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {

namespace {

constexpr int kOtherEvent = 7;
constexpr int kNoMoreLives = 6;
constexpr int kNoMoreHealth = 9;

inline bool PutNumber(RValue* out, double d) {
  FreeValue(out);
  out->real = d;
  out->flags = 0;
  out->kind = KIND_NUMBER;
  return true;
}
inline bool PutText(RValue* out, const std::string& text) {
  FreeValue(out);
  MakeString(out, text.c_str());
  return true;
}
inline bool PutUndefined(RValue* out) {
  ClearValue(out);
  return true;
}
inline double RealOf(const RValue* v) { return KindOf(v) == KIND_NUMBER ? v->real : ValueToReal(v); }
inline int32_t Rounded(const RValue* v) { return TruncateToInt32(std::nearbyint(RealOf(v))); }
inline bool Flag(const RValue* v) { return std::nearbyint(RealOf(v)) > 0.5; }
// A string value's text; any other kind stores its printed form, so the
// caption and error texts always hold a string.
inline std::string TextOf(const RValue* v) {
  if (KindOf(v) == KIND_STRING) {
    const char* t = StringValueText(v);
    return t ? t : "";
  }
  if (KindOf(v) == KIND_NUMBER) {
    char buf[64];
    const double d = v->real;
    if (d == std::floor(d) && std::fabs(d) < 1e15)
      std::snprintf(buf, sizeof buf, "%.0f", d);
    else
      std::snprintf(buf, sizeof buf, "%.2f", d);
    return buf;
  }
  return "";
}
inline bool LayerMode() { return Loop().layerEra; }

// --- Arguments --------------------------------------------------------------

constexpr const char* kIllegalArgument = "illegal access of argument, argument is not provided to script";
constexpr const char* kArgumentWrite = "illegal write of argument, argument is not provided to script";

bool Get_argument_relative(CInstance*, int, RValue* out) {
  return PutNumber(out, Action_RelativeFlag() ? 1 : 0);
}
bool Get_argument_count(CInstance*, int, RValue* out) { return PutNumber(out, Script_ArgumentFrame().count); }
bool Get_argument(CInstance*, int i, RValue* out) {
  const ScriptArgumentFrame& f = Script_ArgumentFrame();
  if (i < 0 || i >= f.count || !f.args) {
    PutUndefined(out);
    ShowError(kIllegalArgument, true);
    return false;
  }
  FreeValue(out);
  CopyValue(out, &f.args[i]);
  return true;
}
// Writes land only inside the passed arguments; the list has no room
// beyond argument_count, so such a write is reported instead.
bool WriteArgument(int n, RValue* v, int subscript) {
  ScriptArgumentFrame& f = Script_ArgumentFrame();
  if (n < 0 || n >= f.count || !f.args) {
    ShowError(kArgumentWrite, true);
    return false;
  }
  WriteValueIndexed(&f.args[n], v, subscript);
  return true;
}
bool Set_argument(CInstance*, int i, RValue* v) { return WriteArgument(i >= 0 && i < 16 ? i : 0, v, kNoArrayIndex); }

template <int N>
bool Get_argumentN(CInstance*, int subscript, RValue* out) {
  ScriptArgumentFrame& f = Script_ArgumentFrame();
  if (N >= f.count || !f.args) return PutUndefined(out);
  ClearValue(out);
  ReadValueIndexed(out, &f.args[N], subscript);
  return true;
}
template <int N>
bool Set_argumentN(CInstance*, int subscript, RValue* v) {
  return WriteArgument(N, v, subscript);
}

// --- Game values --------------------------------------------------------------

bool Get_score(CInstance*, int, RValue* out) { return PutNumber(out, Game_Values().score); }
bool Set_score(CInstance*, int, RValue* v) {
  Game_Values().score = Rounded(v);
  return true;
}
bool Get_lives(CInstance*, int, RValue* out) { return PutNumber(out, Game_Values().lives); }
bool Set_lives(CInstance*, int, RValue* v) {
  const int32_t old = Game_Values().lives;
  Game_Values().lives = Rounded(v);
  if (old > 0 && Game_Values().lives <= 0) PerformEventAll(kOtherEvent, kNoMoreLives);
  return true;
}
bool Get_health(CInstance*, int, RValue* out) { return PutNumber(out, Game_Values().health); }
bool Set_health(CInstance*, int, RValue* v) {
  const double old = Game_Values().health;
  Game_Values().health = RealOf(v);
  if (old > 0 && Game_Values().health <= 0) PerformEventAll(kOtherEvent, kNoMoreHealth);
  return true;
}
bool Get_cursor_sprite(CInstance*, int, RValue* out) { return PutNumber(out, Game_Values().cursorSprite); }
bool Set_cursor_sprite(CInstance*, int, RValue* v) {
  Game_Values().cursorSprite = Rounded(v);
  return true;
}
bool Get_show_score(CInstance*, int, RValue* out) { return PutNumber(out, Game_Values().showScore); }
bool Set_show_score(CInstance*, int, RValue* v) {
  Game_Values().showScore = Flag(v);
  Game_Values().captionsChanged = true;
  return true;
}
bool Get_show_lives(CInstance*, int, RValue* out) { return PutNumber(out, Game_Values().showLives); }
bool Set_show_lives(CInstance*, int, RValue* v) {
  Game_Values().showLives = Flag(v);
  return true;
}
bool Get_show_health(CInstance*, int, RValue* out) { return PutNumber(out, Game_Values().showHealth); }
bool Set_show_health(CInstance*, int, RValue* v) {
  Game_Values().showHealth = Flag(v);
  return true;
}

template <std::string GameValues::*M>
bool GetCaption(CInstance*, int, RValue* out) {
  return PutText(out, Game_Values().*M);
}
template <std::string GameValues::*M>
bool SetCaption(CInstance*, int, RValue* v) {
  Game_Values().*M = TextOf(v);
  return true;
}

bool Get_transition_kind(CInstance*, int, RValue* out) { return PutNumber(out, Game_Values().transitionKind); }
bool Set_transition_kind(CInstance*, int, RValue* v) {
  Game_Values().transitionKind = Rounded(v);
  RuntimeConsole().Output(
      "BUG: Room transitions don't function well - setting to 0 - look at Variable_BuiltIn SV_TransitionKind() .\n");
  Game_Values().transitionKind = 0;
  return true;
}
bool Get_transition_steps(CInstance*, int, RValue* out) { return PutNumber(out, 0); }
bool Set_transition_steps(CInstance*, int, RValue*) { return true; }

bool Get_error_occurred(CInstance*, int, RValue* out) { return PutNumber(out, ErrorOccurred() ? 1 : 0); }
bool Set_error_occurred(CInstance*, int, RValue* v) {
  ErrorOccurred() = RealOf(v) >= 0.5;
  return true;
}
bool Get_error_last(CInstance*, int, RValue* out) { return PutText(out, LastErrorText()); }
bool Set_error_last(CInstance*, int, RValue* v) {
  // The error text is the error module's own string; it is writable here.
  const_cast<std::string&>(LastErrorText()) = TextOf(v);
  return true;
}

// --- Room ---------------------------------------------------------------------

bool Get_room(CInstance*, int, RValue* out) { return PutNumber(out, World_CurrentRoomIndex()); }
bool Set_room(CInstance*, int, RValue* v) {
  Room_Goto(Rounded(v));
  return true;
}
bool Get_room_first(CInstance*, int, RValue* out) { return PutNumber(out, Room_First()); }
bool Get_room_last(CInstance*, int, RValue* out) { return PutNumber(out, Room_Last()); }

template <typename F>
bool WithRoom(RValue* out, F f) {
  CRoom* r = World_CurrentRoom();
  if (!r) return PutUndefined(out);
  return f(*r);
}

bool Get_room_width(CInstance*, int, RValue* out) {
  return WithRoom(out, [&](CRoom& r) { return PutNumber(out, r.width); });
}
bool Set_room_width(CInstance*, int, RValue* v) {
  if (CRoom* r = World_CurrentRoom()) r->width = static_cast<uint32_t>(Rounded(v));
  return World_CurrentRoom() != nullptr;
}
bool Get_room_height(CInstance*, int, RValue* out) {
  return WithRoom(out, [&](CRoom& r) { return PutNumber(out, r.height); });
}
bool Set_room_height(CInstance*, int, RValue* v) {
  if (CRoom* r = World_CurrentRoom()) r->height = static_cast<uint32_t>(Rounded(v));
  return World_CurrentRoom() != nullptr;
}
bool Get_room_caption(CInstance*, int, RValue* out) {
  return WithRoom(out, [&](CRoom& r) { return PutText(out, r.caption); });
}
bool Set_room_caption(CInstance*, int, RValue* v) {
  CRoom* r = World_CurrentRoom();
  if (!r) return false;
  r->caption = KindOf(v) == KIND_STRING && StringValueText(v) ? StringValueText(v) : "";
  return true;
}
bool Get_room_persistent(CInstance*, int, RValue* out) {
  return WithRoom(out, [&](CRoom& r) { return PutNumber(out, r.persistent); });
}
bool Set_room_persistent(CInstance*, int, RValue* v) {
  CRoom* r = World_CurrentRoom();
  if (!r) return false;
  r->persistent = Flag(v);
  return true;
}
bool Get_room_speed(CInstance*, int, RValue* out) {
  if (LayerMode()) return PutNumber(out, FrameTimer_GetFPS());
  return WithRoom(out, [&](CRoom& r) { return PutNumber(out, r.speed); });
}
bool Set_room_speed(CInstance*, int, RValue* v) {
  const double real = RealOf(v);
  const int32_t n = TruncateToInt32(std::nearbyint(real));
  if (n <= 0) {
    ShowError("Trying to set the room speed to a value <= 0.", false);
    return false;
  }
  if (LayerMode()) {
    FrameTimer_SetFPS(real);
  } else if (CRoom* r = World_CurrentRoom()) {
    r->speed = static_cast<uint32_t>(n);
  }
  return true;
}
bool Get_view_enabled(CInstance*, int, RValue* out) {
  return WithRoom(out, [&](CRoom& r) { return PutNumber(out, r.viewsEnabled); });
}
bool Set_view_enabled(CInstance*, int, RValue* v) {
  CRoom* r = World_CurrentRoom();
  if (!r) return false;
  r->viewsEnabled = Flag(v);
  return true;
}

// Background and view arrays: a subscript outside 0..7 selects slot 0.
inline int Slot(int i) { return i >= 0 && i < 8 ? i : 0; }

template <typename T>
double AsNumber(T value) {
  return static_cast<double>(value);
}
template <typename T>
void Store(T& field, const RValue* v) {
  if constexpr (std::is_same_v<T, float>)
    field = static_cast<float>(RealOf(v));
  else if constexpr (std::is_same_v<T, bool>)
    field = Flag(v);
  else if constexpr (std::is_same_v<T, uint32_t>)  // colours: the low 32 bits
    field = static_cast<uint32_t>(TruncateToInt64(std::nearbyint(RealOf(v))));
  else
    field = static_cast<T>(Rounded(v));
}

template <auto M>
bool GetBackground(CInstance*, int i, RValue* out) {
  return WithRoom(out, [&](CRoom& r) { return PutNumber(out, AsNumber(r.backgrounds[Slot(i)].*M)); });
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
  return WithRoom(out, [&](CRoom& r) { return PutNumber(out, AsNumber(r.views[Slot(i)].*M)); });
}
template <auto M, bool kGeometry>
bool SetView(CInstance*, int i, RValue* v) {
  CRoom* r = World_CurrentRoom();
  if (!r) return false;
  Store(r->views[Slot(i)].*M, v);
  if (kGeometry) GR_InvalidateCullRect();
  return true;
}
bool Get_background_color(CInstance*, int, RValue* out) {
  return WithRoom(out, [&](CRoom& r) { return PutNumber(out, r.colour); });
}
bool Set_background_color(CInstance*, int, RValue* v) {
  CRoom* r = World_CurrentRoom();
  if (!r) return false;
  Store(r->colour, v);
  return true;
}
bool Get_background_showcolor(CInstance*, int, RValue* out) {
  return WithRoom(out, [&](CRoom& r) { return PutNumber(out, r.drawColour); });
}
bool Set_background_showcolor(CInstance*, int, RValue* v) {
  CRoom* r = World_CurrentRoom();
  if (!r) return false;
  r->drawColour = Flag(v);
  return true;
}

// The image size of a background slot's resource; 0 when it has none.
template <bool kHeight>
bool GetBackgroundSize(CInstance*, int i, RValue* out) {
  return WithRoom(out, [&](CRoom& r) {
    const int index = r.backgrounds[Slot(i)].index;
    const CBackground* b = Background_Exists(index) ? Background_Get(index) : nullptr;
    return PutNumber(out, b ? (kHeight ? b->GetHeight() : b->GetWidth()) : 0);
  });
}

// --- Input --------------------------------------------------------------------

bool Get_mouse_button(CInstance*, int, RValue* out) { return PutNumber(out, IO_GetMouseButton(0)); }
bool Set_mouse_button(CInstance*, int, RValue* v) {
  IO_SetMouseButton(Rounded(v), 0);
  return true;
}
bool Get_mouse_lastbutton(CInstance*, int, RValue* out) { return PutNumber(out, IO_GetMouseLastButton(0)); }
bool Set_mouse_lastbutton(CInstance*, int, RValue* v) {
  IO_SetMouseLastButton(Rounded(v), 0);
  return true;
}
bool Get_keyboard_key(CInstance*, int, RValue* out) { return PutNumber(out, IO_GetCurrentKey()); }
bool Set_keyboard_key(CInstance*, int, RValue* v) {
  IO_SetCurrentKey(Rounded(v));
  return true;
}
bool Get_keyboard_lastkey(CInstance*, int, RValue* out) { return PutNumber(out, IO_GetLastKey()); }
bool Set_keyboard_lastkey(CInstance*, int, RValue* v) {
  IO_SetLastKey(Rounded(v));
  return true;
}
bool Get_keyboard_lastchar(CInstance*, int, RValue* out) {
  const unsigned c = static_cast<uint16_t>(IO_GetLastChar());
  char buf[4] = {};
  if (c < 0x80) {
    buf[0] = static_cast<char>(c);
  } else if (c < 0x800) {
    buf[0] = static_cast<char>(0xC0 | (c >> 6));
    buf[1] = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    buf[0] = static_cast<char>(0xE0 | (c >> 12));
    buf[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    buf[2] = static_cast<char>(0x80 | (c & 0x3F));
  }
  return PutText(out, buf);
}
bool Set_keyboard_lastchar(CInstance*, int, RValue* v) {
  const char* t = KindOf(v) == KIND_STRING ? StringValueText(v) : nullptr;
  if (t && *t) IO_SetLastChar(static_cast<unsigned char>(*t));
  return true;
}
bool Get_keyboard_string(CInstance*, int, RValue* out) {
  const char* t = IO_GetKeyboardString();
  return PutText(out, t ? t : "");
}
bool Set_keyboard_string(CInstance*, int, RValue* v) {
  const char* t = KindOf(v) == KIND_STRING ? StringValueText(v) : nullptr;
  IO_SetKeyboardString(t ? t : "");
  return true;
}

// --- Clock and sprite size ------------------------------------------------------

bool Get_fps(CInstance*, int, RValue* out) { return PutNumber(out, Loop().shownFps); }
bool Get_delta_time(CInstance*, int, RValue* out) { return PutNumber(out, static_cast<double>(Loop().deltaTime)); }

// The instance's sprite size and origin scaled by its image scale; 0
// without an instance or a sprite.
template <int kWhich>
bool GetSpriteSize(CInstance* self, int, RValue* out) {
  const CSprite* s = self && Sprite_Exists(self->sprite_index) ? Sprite_Get(self->sprite_index) : nullptr;
  if (!s) return PutNumber(out, 0);
  const double xs = self->image_xscale, ys = self->image_yscale;
  switch (kWhich) {
    case 0: return PutNumber(out, static_cast<double>(s->width) * xs);
    case 1: return PutNumber(out, static_cast<double>(s->height) * ys);
    case 2: return PutNumber(out, static_cast<double>(s->xOrigin) * xs);
    default: return PutNumber(out, static_cast<double>(s->yOrigin) * ys);
  }
}

// --- Game, folders, clock, events -------------------------------------------------

bool Get_debug_mode(CInstance*, int, RValue* out) { return PutNumber(out, (Loader_Header().noDebug & 1) ? 0 : 1); }
bool Get_game_id(CInstance*, int, RValue* out) { return PutNumber(out, Loader_Header().gameId); }
bool Get_game_display_name(CInstance*, int, RValue* out) { return PutText(out, Loader_Header().displayName); }
bool Get_game_project_name(CInstance*, int, RValue* out) { return PutText(out, Loader_Header().gameName); }

// Folder texts end in a separator: a backslash is added unless the text
// already ends in a slash or a backslash. An empty text stays empty (no
// folder is known, so none is invented).
inline bool PutFolder(RValue* out, std::string text) {
  if (!text.empty() && text.back() != '/' && text.back() != '\\') text += '\\';
  return PutText(out, text);
}
bool Get_game_save_id(CInstance*, int, RValue* out) { return PutFolder(out, GetSavePrePend()); }
bool Get_working_directory(CInstance*, int, RValue* out) { return PutFolder(out, SaveArea_WorkingDirectory()); }
bool Get_temp_directory(CInstance*, int, RValue* out) { return PutFolder(out, TempDirectory_Get()); }
bool Get_program_directory(CInstance*, int, RValue* out) { return PutFolder(out, FileName_Path(GetProgramPath())); }

bool Get_current_time(CInstance*, int, RValue* out) {
  return PutNumber(out, static_cast<double>(Timing_Microseconds() / 1000));
}
// The date parts of the time now, in local time or UTC by the date
// built-ins' time-zone setting.
template <int kPart>
bool GetDatePart(CInstance*, int, RValue* out) {
  const std::tm t = Date_Now();
  const int parts[] = {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday, t.tm_hour, t.tm_min, t.tm_sec};
  return PutNumber(out, parts[kPart]);
}

bool Get_event_type(CInstance*, int, RValue* out) { return PutNumber(out, Event_CurrentKind()); }
bool Get_event_number(CInstance*, int, RValue* out) { return PutNumber(out, Event_CurrentSub()); }
bool Get_event_object(CInstance*, int, RValue* out) { return PutNumber(out, Event_CurrentObject()); }
// Compiled events run as one action.
bool Get_event_action(CInstance*, int, RValue* out) { return PutNumber(out, 0); }

bool Get_application_surface(CInstance*, int, RValue* out) { return PutNumber(out, Surface_AppSurface().id); }
// One setting with font_set_dynamic_texture_size.
bool Get_font_texture_page_size(CInstance*, int, RValue* out) { return PutNumber(out, Font_DynamicTextureSize()); }
bool Set_font_texture_page_size(CInstance*, int, RValue* v) {
  Font_SetDynamicTextureSize(ValueToInt32(v));
  return true;
}
// The map of the purchase answer whose event runs (the last one's afterwards).
bool Get_iap_data(CInstance*, int, RValue* out) { return PutNumber(out, IAP_DataMap()); }

bool Get_mouse_x(CInstance*, int, RValue* out) {
  const auto hook = RunnerBuiltins_DisplayHooks().viewsMouseX;
  return PutNumber(out, hook ? hook(0) : 0);
}
bool Get_mouse_y(CInstance*, int, RValue* out) {
  const auto hook = RunnerBuiltins_DisplayHooks().viewsMouseY;
  return PutNumber(out, hook ? hook(0) : 0);
}

// The view the room drawing pass is drawing (0 outside it).
bool Get_view_current(CInstance*, int, RValue* out) { return PutNumber(out, RoomDraw_State().currentView); }
// The anti-aliasing levels the display device offers (a bit set).
bool Get_display_aa(CInstance*, int, RValue* out) { return PutNumber(out, GR_State().antialiasSupport); }

struct Row {
  const char* name;
  BuiltinGetter get;
  BuiltinSetter set;
};

#define KV_RW(n) {#n, Get_##n, Set_##n}
#define KV_RO(n) {#n, Get_##n, nullptr}
#define KV_ARG(n) {"argument" #n, Get_argumentN<n>, Set_argumentN<n>}
#define KV_BG(n, m) {"background_" #n, GetBackground<&RoomBackground::m>, SetBackground<&RoomBackground::m>}
#define KV_VIEW(n, m, geo) {"view_" #n, GetView<&RoomView::m>, SetView<&RoomView::m, geo>}

const Row kRows[] = {
    KV_RO(argument_relative), KV_RW(argument), KV_ARG(0), KV_ARG(1), KV_ARG(2), KV_ARG(3), KV_ARG(4), KV_ARG(5),
    KV_ARG(6), KV_ARG(7), KV_ARG(8), KV_ARG(9), KV_ARG(10), KV_ARG(11), KV_ARG(12), KV_ARG(13), KV_ARG(14),
    KV_ARG(15), KV_RO(argument_count),
    // room and game
    KV_RW(room), KV_RO(room_first), KV_RO(room_last), KV_RW(transition_kind), KV_RW(transition_steps),
    KV_RW(score), KV_RW(lives), KV_RW(health), KV_RW(room_width), KV_RW(room_height), KV_RW(room_caption),
    KV_RW(room_speed), KV_RW(room_persistent),
    // backgrounds and views
    KV_RW(background_color), {"background_colour", Get_background_color, Set_background_color},
    KV_RW(background_showcolor), {"background_showcolour", Get_background_showcolor, Set_background_showcolor},
    KV_BG(visible, visible), KV_BG(foreground, foreground), KV_BG(index, index), KV_BG(x, x), KV_BG(y, y),
    KV_BG(htiled, tileHorizontal), KV_BG(vtiled, tileVertical), KV_BG(xscale, xscale), KV_BG(yscale, yscale),
    KV_BG(hspeed, hspeed), KV_BG(vspeed, vspeed), KV_BG(blend, blend), KV_BG(alpha, alpha),
    {"background_width", GetBackgroundSize<false>, nullptr}, {"background_height", GetBackgroundSize<true>, nullptr},
    KV_RW(view_enabled), KV_VIEW(visible, enabled, false), KV_VIEW(xview, viewX, true),
    KV_VIEW(yview, viewY, true), KV_VIEW(wview, viewWidth, true), KV_VIEW(hview, viewHeight, true),
    KV_VIEW(xport, portX, true), KV_VIEW(yport, portY, true), KV_VIEW(wport, portWidth, true),
    KV_VIEW(hport, portHeight, true), KV_VIEW(angle, angle, true), KV_VIEW(hborder, hborder, false),
    KV_VIEW(vborder, vborder, false), KV_VIEW(hspeed, hspeed, false), KV_VIEW(vspeed, vspeed, false),
    KV_VIEW(object, follow, false), KV_VIEW(surface_id, surface, false), KV_VIEW(camera, camera, false),
    // input
    KV_RW(mouse_button), KV_RW(mouse_lastbutton), KV_RW(keyboard_key), KV_RW(keyboard_lastkey),
    KV_RW(keyboard_lastchar), KV_RW(keyboard_string),
    // captions and errors
    KV_RW(cursor_sprite), KV_RW(show_score), KV_RW(show_lives), KV_RW(show_health),
    {"caption_score", GetCaption<&GameValues::scoreCaption>, SetCaption<&GameValues::scoreCaption>},
    {"caption_lives", GetCaption<&GameValues::livesCaption>, SetCaption<&GameValues::livesCaption>},
    {"caption_health", GetCaption<&GameValues::healthCaption>, SetCaption<&GameValues::healthCaption>},
    KV_RW(error_occurred), KV_RW(error_last), KV_RO(fps), KV_RO(delta_time),
    {"sprite_width", GetSpriteSize<0>, nullptr}, {"sprite_height", GetSpriteSize<1>, nullptr},
    KV_RO(debug_mode), KV_RO(game_id), KV_RO(game_display_name), KV_RO(game_project_name), KV_RO(game_save_id),
    KV_RO(working_directory), KV_RO(temp_directory), KV_RO(program_directory), KV_RO(current_time),
    {"current_year", GetDatePart<0>, nullptr}, {"current_month", GetDatePart<1>, nullptr},
    {"current_day", GetDatePart<2>, nullptr}, {"current_weekday", GetDatePart<3>, nullptr},
    {"current_hour", GetDatePart<4>, nullptr}, {"current_minute", GetDatePart<5>, nullptr},
    {"current_second", GetDatePart<6>, nullptr}, KV_RO(event_type), KV_RO(event_number), KV_RO(event_object),
    KV_RO(event_action), KV_RO(application_surface), KV_RW(font_texture_page_size), KV_RO(iap_data),
    KV_RO(mouse_x), KV_RO(mouse_y), KV_RO(view_current), KV_RO(display_aa),
    {"sprite_xoffset", GetSpriteSize<2>, nullptr}, {"sprite_yoffset", GetSpriteSize<3>, nullptr},
};

#undef KV_RW
#undef KV_RO
#undef KV_ARG
#undef KV_BG
#undef KV_VIEW

}  // namespace

int GlobalVariables_Install() {
  int installed = 0;
  for (const Row& row : kRows) {
    const int id = BuiltinVariable_Find(row.name);
    if (id < 0 || !BuiltinVariable_IsPlaceholder(id)) continue;
    if (BuiltinVariable_SetAccessors(id, row.get, row.set)) ++installed;
  }
  return installed;
}

}  // namespace kv
