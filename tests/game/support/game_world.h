// The game test harness: a small archive built in memory from the game's
// definitions, loaded and started through the runner's own start-up (every
// built-in family, the global built-in variables, collisions, sprite
// geometry; the recording graphics device and no audio output unless the
// test asks for the null one), and run headless frame by frame.
//
//   GameWorld w;
//   w.UseObject("obj_player").UseObject("obj_shrine_destroyed");
//   w.Place("obj_player", 0, 0);
//   w.Load();                                  // first room started
//   CInstance* shrine = w.Create("obj_shrine_destroyed", 100, 0);
//   w.Set(shrine, v::selfFireYOffset, 7);
//   w.RunEvent(player, ev::Step);              // one event through PerformEvent
//   w.Step();                                  // one frame of event passes
//   w.GoToRoom("room_village_movement2");      // a room of the game, placed instances and codes
//
// Objects come with their definition file (object.json beside the game
// code), their parents and an archive event for every function the game
// registers for them; sprites come from the game's resource lists. Fatal
// script errors throw kv::ScriptError; reading a built-in variable that
// nothing provides is such an error. The engine is reset when a world is
// made and when it goes, so one test may make several worlds in turn (one
// at a time).
#pragma once
#include <array>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/api/api_core.h"
#include "tools/archive/archive_desc.h"

namespace kv::game::test {

// Events by name for RunEvent: a kind and a sub-number.
struct Event {
  int kind;
  int sub;
};
namespace ev {
inline constexpr Event Create{0, 0}, Destroy{1, 0}, Step{3, 0}, BeginStep{3, 1}, EndStep{3, 2};
inline constexpr Event Draw{8, 0}, DrawGui{8, 64}, DrawBegin{8, 72}, DrawEnd{8, 73}, DrawGuiBegin{8, 74},
    DrawGuiEnd{8, 75};
inline constexpr Event RoomStart{7, 4}, RoomEnd{7, 5}, CleanUp{12, 0}, PreCreate{14, 0};
inline constexpr Event Alarm(int n) { return {2, n}; }
inline constexpr Event User(int n) { return {7, 10 + n}; }  // user events 0..15
inline constexpr Event Async(int n) { return {7, n}; }      // asynchronous events from 60
// Raw kinds, for events the names above do not cover.
constexpr int kCreate = 0, kDestroy = 1, kAlarm = 2, kStep = 3, kCollision = 4, kOther = 7, kDraw = 8;
constexpr int kCleanUp = 12, kPreCreate = 14;
constexpr int kOtherRoomStart = 4, kOtherRoomEnd = 5;
}  // namespace ev

// What a spied built-in or script saw.
struct BuiltinCall {
  std::vector<Val> args;
  Val result;
};
using ScriptCall = BuiltinCall;

// One call of a draw_* built-in: its name, arguments and result.
struct DrawCall {
  std::string name;
  std::vector<Val> args;
};

using BuiltinFake = std::function<Val(const Ctx& c, const std::vector<Val>& args)>;
using EventFake = std::function<void(Ctx& c)>;
using ScriptFake = std::function<Val(Ctx& c, Args args)>;
using StageFake = std::function<Flow(Ctx& c)>;

// Builders of the test's own resources (the game's come from its definitions).
struct SpriteSpec {
  std::string name{};
  int frames = 1;
  uint32_t width = 16, height = 16;
  int32_t origin_x = 0, origin_y = 0;
  // The collision box [left, top, right, bottom]; empty: the whole image.
  std::optional<std::array<int32_t, 4>> bbox{};
  bool precise = false;
};
struct ObjectSpec {
  std::string name{};
  std::string parent{}, sprite{}, mask{};
  int32_t depth = 0;
  bool visible = true, solid = false, persistent = false;
};
struct ViewSpec {
  int32_t x = 0, y = 0, width = 640, height = 480;
  int32_t port_x = 0, port_y = 0, port_width = 640, port_height = 480;
};
struct RoomSpec {
  std::string name{};
  uint32_t width = 640, height = 480, speed = 60;
  std::vector<ViewSpec> views{};  // none: views off
  bool persistent = false;
};

class GameWorld {
 public:
  GameWorld();
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // --- the archive (before Load) -------------------------------------------
  archive::ArchiveDesc& desc() { return desc_; }
  // The start room, "room_test" (640 x 480 at 60 steps), the first of the room order.
  archive::RoomDesc& room() { return desc_.rooms.front(); }
  // The game's object (its definition file, or a bare object when the game
  // only declares it) with its parents, sprites and registered events; a
  // name the game does not know becomes a bare object of the test's own.
  GameWorld& UseObject(const std::string& name);
  // The game's room from its definition file, with the objects it places
  // (their ids, positions, scales and creation-code numbers as defined).
  GameWorld& UseRoom(const std::string& name);
  // The game's sprite (frames, size, origin and box as the game's resource
  // lists give them; the marked default otherwise).
  GameWorld& AddSprite(const std::string& name);
  // A sprite of the test's own: one plain frame of this size.
  GameWorld& AddSprite(const std::string& name, uint32_t width, uint32_t height);
  GameWorld& AddSprite(const SpriteSpec& spec);
  GameWorld& AddObject(const ObjectSpec& spec);
  GameWorld& AddRoom(const RoomSpec& spec);
  GameWorld& AddFont(const std::string& name);
  // The game's sound (the archive's silent placeholder).
  GameWorld& AddSound(const std::string& name);
  // The game's background (the archive's 64 x 64 placeholder; a test may
  // change its size through desc()).
  GameWorld& AddBackground(const std::string& name);
  // Runs the game with sound on the null output (voices play, loop and stop
  // as on a card; nothing is heard) instead of with no audio at all.
  GameWorld& UseNullAudio();
  // The game's shader (the archive's placeholder program).
  GameWorld& AddShader(const std::string& name);
  // A placed instance of the start room (the object is used first); an id
  // of 0 takes the next one.
  GameWorld& Place(const std::string& object, int32_t x, int32_t y, int64_t id = 0);
  // Views of the start room (view 0 first); turns views on.
  GameWorld& Views(const std::vector<ViewSpec>& views);

  // --- stand-ins (before or after Load) -------------------------------------
  // Runs `fake` for the built-in (registering it when the engine has none).
  // A built-in that game code calls straight into engine code (bi_direct.h)
  // is refused: the fake would never be seen.
  void FakeBuiltin(const std::string& name, BuiltinFake fake);
  // Records every call of the built-in through the dispatcher (refused, as
  // above, for the built-ins game code calls directly).
  const std::vector<BuiltinCall>& SpyBuiltin(const std::string& name);
  // Stands in for the game's function of that event / script (before Load
  // for events, since the archive's events are made from the functions).
  void FakeEvent(const std::string& object, const std::string& kind, const std::string& sub, EventFake fake);
  void FakeScript(const std::string& script, ScriptFake fake);
  // Stands in for a stage of a long event (by its function's name, as
  // GAME_STAGE names it) whose body belongs to code not written yet: the
  // event runs `fake` in its place and follows its Flow.
  void FakeStage(const std::string& stage, StageFake fake);
  // Records every call of the script (arguments and result); the script
  // (or its stub) still runs. Asked again, it gives the same record.
  const std::vector<ScriptCall>& SpyScript(const std::string& script);
  // Pins a built-in variable's value (also a read-only one such as fps_real)
  // until the world goes. After Load.
  void PinBuiltinVariable(const std::string& name, const Val& value);

  // The random generator's seed (the same seed, the same numbers).
  void Seed(int seed);

  // --- files -----------------------------------------------------------------
  // A temporary save area for this world (removed with it); working_directory
  // reads it.
  const std::string& SaveDir() const { return saveDir_; }
  void WriteSave(const std::string& file, const std::string& text);  // its folders made as needed
  std::optional<std::string> ReadSave(const std::string& file) const;
  // A key of an ini file of the save area, as written (quotes removed).
  std::optional<std::string> ReadIni(const std::string& file, const std::string& section,
                                     const std::string& key) const;

  // --- loading ---------------------------------------------------------------
  // Builds the archive and starts the game through the runner's start-up in
  // the first room (placed instances, their creation codes, the room's
  // creation code, room start). Fails the test (and returns false) when the
  // load fails.
  bool Load();
  // The same; false with the runner's message.
  bool LoadOnly(std::string* error);
  const std::vector<uint8_t>& ArchiveBytes() const { return bytes_; }

  // --- running ----------------------------------------------------------------
  CInstance* Create(const std::string& object, double x, double y);
  void RunEvent(CInstance* self, Event event, CInstance* other = nullptr);
  void RunEvent(CInstance* self, int kind, int sub, CInstance* other = nullptr);
  // Whole frames (begin step .. draw), with a pending room change carried out.
  void Step(int frames = 1);
  // Goes to the room now: the current room ends and that room starts.
  void GoToRoom(const std::string& room);
  std::string CurrentRoom() const;
  int Frame() const { return frame_; }  // frames run since Load
  // Runs `action` before the given frame (counted from Load, the first
  // frame being 1); a frame already run is refused.
  void BeforeFrame(int frame, std::function<void(GameWorld&)> action);

  // Input, seen by the next frame: keys by virtual-key code, mouse buttons
  // 1 left, 2 right, 3 middle at a window position.
  void KeyDown(int vk);
  void KeyUp(int vk);
  void MouseDown(int button, int x = 0, int y = 0);
  void MouseUp(int button, int x = 0, int y = 0);
  void MouseMove(int x, int y);

  // --- access ------------------------------------------------------------------
  Ctx CtxOf(CInstance* self, CInstance* other = nullptr) const { return Ctx{self, other != nullptr ? other : self}; }
  Val Get(CInstance* self, VarSlot slot) const;
  void Set(CInstance* self, VarSlot slot, const Val& value);
  Val Get(CInstance* self, BuiltinVar variable) const;
  void Set(CInstance* self, BuiltinVar variable, const Val& value);
  // Whether the instance's own variable was ever set (game code reads one
  // that was not as undefined).
  bool IsSet(CInstance* self, VarSlot slot) const;
  bool IsSet(CInstance* self, const std::string& name) const;
  // By name (own variables and built-in variables alike).
  Val Var(CInstance* self, const std::string& name) const;
  void SetVar(CInstance* self, const std::string& name, const Val& value);
  Val Global(VarSlot slot) const;
  void SetGlobal(VarSlot slot, const Val& value);
  Val Global(const std::string& name) const;  // a game global or a global built-in variable
  void SetGlobal(const std::string& name, const Val& value);
  // Every game global the global object holds a cell for, as one JSON
  // object with the names sorted: numbers (shortest round-trip digits),
  // texts, arrays as lists (one with several rows as a list of rows) and
  // {"kind": "..."} for any other value ("unset" for a cell never assigned).
  std::string GlobalsJson() const;
  // Calls a built-in by name through the dispatcher, as self (may be null).
  Val Call(const std::string& builtin, const std::vector<Val>& args = {}, CInstance* self = nullptr);
  // Calls a script of the game by name (its function, stub or stand-in).
  Val CallScript(const std::string& script, const std::vector<Val>& args = {}, CInstance* self = nullptr);

  int ObjectIndex(const std::string& name) const;   // -1 when none
  int SpriteIndex(const std::string& name) const;   // -1 when none
  int RoomIndex(const std::string& name) const;     // -1 when none
  CInstance* Find(double id) const;                 // live or not; null when gone
  bool Alive(double id) const;                      // exists, not marked, not deactivated
  // Live instances whose object is exactly this one, in the object's list order.
  std::vector<CInstance*> InstancesOf(const std::string& object) const;

  // Text the debug console received since construction.
  const std::string& DebugOutput() const;
  // Calls of draw_* built-ins since Load (or the last ClearDrawLog).
  const std::vector<DrawCall>& DrawLog() const;
  void ClearDrawLog();

 private:
  friend struct WorldHooks;
  struct Hook;
  void InstallHook(Hook& hook);
  void InstallBuiltinHooks();
  void InstallScriptSpies();
  void AddEventsFor(archive::ObjectDesc& object);
  void Step1();
  Hook& HookFor(const std::string& name);

  archive::ArchiveDesc desc_;
  std::vector<uint8_t> bytes_;
  std::map<std::string, std::unique_ptr<Hook>> hooks_;
  std::map<std::string, std::vector<ScriptCall>> scriptCalls_;
  std::set<std::string> spiedScripts_;  // scripts whose stand-in records calls
  std::map<int, std::vector<std::function<void(GameWorld&)>>> beforeFrame_;
  std::string saveDir_;
  bool loaded_ = false;
  bool nullAudio_ = false;
  int frame_ = 0;
};

}  // namespace kv::game::test
