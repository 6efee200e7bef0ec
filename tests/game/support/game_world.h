// The game test harness: a tiny archive built in memory with the archive
// builder, loaded through the real loader and the runner's link by name,
// run headless.
//
//   GameWorld w;
//   w.UseObject("obj_player").UseObject("obj_shrine_destroyed");
//   w.Place("obj_player", 0, 0);
//   w.Load();                                  // first room started
//   CInstance* shrine = w.Create("obj_shrine_destroyed", 100, 0);
//   w.Set(shrine, v::selfFireYOffset, 7);
//   w.RunEvent(player, ev::kStep, 0);          // one event through PerformEvent
//   w.Step();                                  // one frame of event passes
//
// Objects come with their definition file (object.json beside the game
// code) and their parents, and get an archive event for every function the
// game registers for them; sprites they name are made as small placeholders.
// Fatal script errors throw kv::ScriptError. One GameWorld at a time: it
// owns the engine's global state from construction to destruction.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tools/archive/archive_desc.h"

namespace kv::game::test {

// Event kinds for RunEvent.
namespace ev {
constexpr int kCreate = 0, kDestroy = 1, kAlarm = 2, kStep = 3, kCollision = 4, kOther = 7, kDraw = 8;
constexpr int kCleanUp = 12, kPreCreate = 14;
constexpr int kOtherRoomStart = 4, kOtherRoomEnd = 5;
}  // namespace ev

// What a spied or faked built-in saw.
struct BuiltinCall {
  std::vector<Val> args;
  Val result;
};

using BuiltinFake = std::function<Val(const Ctx& c, const std::vector<Val>& args)>;
using EventFake = std::function<void(Ctx& c)>;
using ScriptFake = std::function<Val(Ctx& c, Args args)>;

class GameWorld {
 public:
  GameWorld();
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // --- the archive (before Load) -------------------------------------------
  archive::ArchiveDesc& desc() { return desc_; }
  // The start room, "room_test" (640 x 480); more rooms via desc().rooms.
  archive::RoomDesc& room() { return desc_.rooms.front(); }
  // Adds the object from its definition file (a bare object when it has
  // none) with its parents and its registered events.
  GameWorld& UseObject(const std::string& name);
  // The game's sprite (frames, size, origin and box as the game's resource
  // lists give them; the marked default otherwise).
  GameWorld& AddSprite(const std::string& name);
  // A sprite of the test's own: one plain frame of this size.
  GameWorld& AddSprite(const std::string& name, uint32_t width, uint32_t height);
  // A placed instance of the start room (the object is used first).
  GameWorld& Place(const std::string& object, int32_t x, int32_t y);

  // --- stand-ins (before or after Load) -------------------------------------
  // Runs `fake` for the built-in (registering it when the engine has none).
  void FakeBuiltin(const std::string& name, BuiltinFake fake);
  // Records every call of the built-in (after the engine's routine or the fake).
  const std::vector<BuiltinCall>& SpyBuiltin(const std::string& name);
  // Stands in for the game's function of that event / script (before Load
  // for events, since the archive's events are made from the functions).
  void FakeEvent(const std::string& object, const std::string& kind, const std::string& sub, EventFake fake);
  void FakeScript(const std::string& script, ScriptFake fake);

  // The random generator's seed (the same seed, the same numbers).
  void Seed(int seed);
  // A temporary save area for this world (removed with it).
  const std::string& SaveDir() const { return saveDir_; }

  // --- loading ---------------------------------------------------------------
  // Builds the archive, loads and links it, and starts the game in the first
  // room (placed instances, their creation codes, the room's creation code,
  // room start). Fails the test (and returns false) when the load fails.
  bool Load();
  // The same without starting the game; false with the loader's message.
  bool LoadOnly(std::string* error);
  const std::vector<uint8_t>& ArchiveBytes() const { return bytes_; }

  // --- running ----------------------------------------------------------------
  CInstance* Create(const std::string& object, double x, double y);
  void RunEvent(CInstance* self, int kind, int sub, CInstance* other = nullptr);
  // Whole frames of event passes (begin step .. end step, removals), with a
  // pending room change carried out.
  void Step(int frames = 1);

  Ctx CtxOf(CInstance* self, CInstance* other = nullptr) const { return Ctx{self, other != nullptr ? other : self}; }
  Val Get(CInstance* self, VarSlot slot) const;
  void Set(CInstance* self, VarSlot slot, const Val& value);
  Val Get(CInstance* self, BuiltinVar variable) const;
  void Set(CInstance* self, BuiltinVar variable, const Val& value);

  int ObjectIndex(const std::string& name) const;   // -1 when none
  int SpriteIndex(const std::string& name) const;   // -1 when none
  CInstance* Find(double id) const;                 // live or not; null when gone
  bool Alive(double id) const;                      // exists, not marked, not deactivated
  // Live instances whose object is exactly this one, in the object's list order.
  std::vector<CInstance*> InstancesOf(const std::string& object) const;

  // Text the debug console received since construction.
  const std::string& DebugOutput() const;

 private:
  struct Hook;
  void InstallBuiltinHooks();
  void InstallHook(Hook& hook);
  void AddEventsFor(archive::ObjectDesc& object);

  archive::ArchiveDesc desc_;
  std::vector<uint8_t> bytes_;
  std::map<std::string, std::unique_ptr<Hook>> hooks_;
  std::string saveDir_;
  bool loaded_ = false;
};

}  // namespace kv::game::test
