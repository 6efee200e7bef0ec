// A world for the tests of the controller's GUI events: a forest level room
// (2000 x 1000) whose view 0 shows 480 x 270 room pixels from (100, 50), a
// controller created there and settled (the room-entry counter at its end,
// nothing paused or open, the HUD options on), and a display controller
// with a 960 x 540 GUI at zoom 2, so that a room point (x, y) lands on the
// GUI at (2x - 200, 2y - 100).
//
// The scripts the GUI events call that belong to later parts of the game
// run as their logging stubs; the tests spy on them (SpyScript), and the
// on-screen test's scr_inview has a stand-in that answers as it is to: the
// NPC's own position strictly inside view 0 grown by the margin.
#pragma once
#include <string>
#include <vector>

#include "tests/game/core/controller_world.h"
#include "tests/game/ui/text_world.h"

namespace kv::game::test {

inline constexpr double kGuiWidth = 960, kGuiHeight = 540, kZoom = 2;
inline constexpr double kViewX = 100, kViewY = 50, kViewWidth = 480, kViewHeight = 270;

// The GUI place of a room point.
inline double GuiX(double x) { return kZoom * x - kZoom * kViewX; }
inline double GuiY(double y) { return kZoom * y - kZoom * kViewY; }

struct HudWorld {
  HudWorld();
  // Load, the seeded globals and the HUD's options, the room, the settled
  // controller and the display controller. False (with a failure) when
  // something fails.
  bool Start();
  // Goes to the room (a fresh start of it, views as the room defines them)
  // with a new settled controller and display controller.
  bool Enter(const std::string& room);

  // An NPC (obj_enemy) at a room point with the awareness fields of a new
  // guard: awake, patrolling, healthy, at its resting temperature.
  CInstance* Npc(double x, double y, double state = 1, const std::string& object = "obj_enemy");

  // The text controller (the world's, see ControllerWorld), its texts
  // replaced by these when some are given.
  CInstance* TextController(const std::vector<LanguageEntry>& texts = {});

  // One run of the controller's event with a fresh draw log.
  const std::vector<DrawCall>& DrawGuiBegin();
  const std::vector<DrawCall>& DrawGui();
  const std::vector<DrawCall>& DrawGuiEnd();
  // The calls of one built-in in the last log.
  std::vector<DrawCall> Calls(const std::string& name) const;
  double Sprite(const std::string& name) const { return w.SpriteIndex(name); }
  double Id(CInstance* i) const { return static_cast<double>(i->id); }

  ControllerWorld cw;
  GameWorld& w = cw.w;
  CInstance* controller = nullptr;
  CInstance* display = nullptr;

 private:
  bool started_ = false;
};

// Numbers of a draw call's arguments.
std::vector<double> Numbers(const DrawCall& call);

}  // namespace kv::game::test
