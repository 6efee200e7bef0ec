// The machine-wide visual options of the defaults file, and applying them:
// shaders only where the machine has them, full screen or the window scale,
// the vertex-buffer method, the alternate sync and vertical sync. The
// defaults file stays open for the whole step.
#include "game/core/api/api.h"
#include "game/core/startup/startup_steps.h"

namespace kv::game::startup {
namespace {

Val Visual(Ctx& c, const char* key, double fallback) { return bi::ini_read_real(c, "options_visual", key, fallback); }

// Full screen as saved: a change of mode, and the window scale whenever the
// game ends up in a window.
void ApplyFullscreen(Ctx& c) {
  if (!(global[v::fullscreen] == bi::window_get_fullscreen(c))) {
    if (truthy_int(global[v::fullscreen])) {
      scr::scr_fullscreen(c, true);
    } else {
      scr::scr_fullscreen(c, false);
      scr::scr_display_window_scale(c, global[v::windowScale], 1);
    }
  } else {
    scr::scr_display_window_scale(c, global[v::windowScale], 1);
  }
}

}  // namespace

void VisualOptions(Ctx& c) {
  scr::scr_save_default_open(c);
  global[v::colourblind] = Visual(c, "colourblind", 0);
  global[v::embers] = Visual(c, "embers", 1);
  c[v::backgroundSmoke] = 0;
  global[v::flashingWhenBurning] = Visual(c, "flashingWhenBurning", 1);
  global[v::hiddenOutlines] = Visual(c, "hiddenOutlines", 1);
  global[v::interactionTooltips] = Visual(c, "interactionTooltips", 1);
  global[v::fontSize] = Visual(c, "fontSize", 0);
  global[v::onScreenControls] = Visual(c, "onScreenControls", 0);
  global[v::buttonPrompts] = Visual(c, "buttonPrompts", 1);
  global[v::drawGUI] = Visual(c, "drawGUI", 1);
  global[v::drawDebugOverlay] = Visual(c, "drawDebugOverlay", 0);
  global[v::drawSpeechBoxes] = Visual(c, "drawSpeechBoxes", 1);
  global[v::drawAimingArrow] = Visual(c, "drawAimingArrow", 1);
  global[v::drawAimingTarget] = Visual(c, "drawAimingTarget", 1);
  global[v::visionCones] = Visual(c, "visionCones", 0);
  global[v::enemyTextSubtitle] = Visual(c, "enemyTextSubtitle", 1);
  global[v::textBoxColours] = Visual(c, "textBoxColours", 1);
  global[v::textBoxPulsing] = 1;
  global[v::awarenessSymbols] = Visual(c, "awarenessSymbols", 1);
  global[v::objectiveMarkers] = Visual(c, "objectiveMarkers", 1);
  global[v::drawExitMarker] = 1;
  global[v::vsync] = Visual(c, "vsync", 1);
  global[v::alternateVsync] = Visual(c, "alternateVsync", 0);
  global[v::vertexBufferMethod] = Visual(c, "vertexBufferMethod", 1);
  global[v::fluidDynamics] = Visual(c, "fluidDynamics", 1);
  global[v::fluidDynamicsFullscreen] = 0;
  global[v::heatHaze] = Visual(c, "heatHaze", 1);
  global[v::waterHaze] = 1;
  global[v::characterOutlines] = Visual(c, "characterOutlines", 1);
  global[v::drawCharmUse] = Visual(c, "drawCharmUse", 1);
  global[v::screenShake] = Visual(c, "screenShake", 1);
  global[v::pitchBlackDarkness] = Visual(c, "pitchBlackDarkness", 0);
  global[v::fullscreen] = Visual(c, "fullscreen", 1);
  global[v::thermometers] = Visual(c, "thermometers", 1);
  global[v::additionalControlPrompts] = Visual(c, "additionalControlPrompts", 1);
  global[v::windowScale] = Visual(c, "windowScale", 1);
  global[v::showStartupLogos] = Visual(c, "showStartupLogos", 1);

  if (truthy(bi::shaders_are_supported(c))) {
    global[v::shaders] = Visual(c, "shaders", 1);
  } else {
    global[v::shaders] = 0;
  }
  global[v::light] = k::noone;
  global[v::circleWipe] = k::noone;
  global[v::glow] = k::noone;

  ApplyFullscreen(c);
  if (truthy(global[v::vertexBufferMethod])) {
    bi::display_set_windows_vertex_buffer_method(c, 0);
  } else {
    bi::display_set_windows_vertex_buffer_method(c, 1);
  }
  bi::display_set_windows_alternate_sync(c, global[v::alternateVsync]);
  bi::display_reset(c, 0, global[v::vsync]);
  bi::ini_close(c);
}

}  // namespace kv::game::startup
