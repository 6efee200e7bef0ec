// The abilities screen's backdrop in the controller's Draw GUI Begin event,
// under what the menu's own objects draw: the upgrade-symbol pulse (a
// counter climbing to 60 and back, the pop scale renewed at each turn),
// the cursor's last grid row and column, a darkening light drawn twice,
// the four element counters with the flash clock, and for each unlocked
// element a glow and a band, the highlighted row's taller and in the glow
// colour. Locked elements leave no gap: the later rows move up.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/draw_gui_begin_stages.h"

namespace kv::game::controller {
namespace {

constexpr int kRows = 4;             // fire, water, earth, spirit
constexpr double kNoRow = 6;         // selectedRow when no row is highlighted
constexpr double kBeyondGrid = 6;    // cursor columns from here lie beyond the grid
constexpr double kFirstRowTop = 128;
constexpr double kRowPitch = 96;     // 94 high, 2 between

struct RowColours {
  int glow[3];
  int band[3];
};
constexpr RowColours kRowColours[kRows] = {
    {{232, 91, 12}, {205, 69, 9}},
    {{85, 137, 184}, {68, 123, 154}},
    {{82, 155, 33}, {36, 146, 25}},
    {{0, 179, 110}, {2, 144, 89}},
};

void PulseUpgradeSymbol(Ctx& c) {
  if (truthy(c[v::upgradeSymbolLight])) {
    if (c[v::upgradeSymbolTimer] < c[v::upgradeSymbolTimerMax]) {
      c[v::upgradeSymbolTimer] += 1;
    } else {
      c[v::upgradeSymbolLight] = !truthy(c[v::upgradeSymbolLight]);
      c[v::upgradeSymbolScale] = c[v::upgradeSymbolScaleMax];
    }
  } else {
    if (c[v::upgradeSymbolTimer] > 0) {
      c[v::upgradeSymbolTimer] -= 1;
    } else {
      c[v::upgradeSymbolLight] = !truthy(c[v::upgradeSymbolLight]);
      c[v::upgradeSymbolScale] = c[v::upgradeSymbolScaleMax];
    }
  }
  if (c[v::upgradeSymbolScale] > c[v::upgradeSymbolScaleDefault]) c[v::upgradeSymbolScale] -= c[v::upgradeSymbolScaleRate];
}

}  // namespace

Flow StageAbilitiesBackdrop(Ctx& c, DrawGuiBeginLocals& l) {
  PulseUpgradeSymbol(c);

  for (int i = 0; i < 2; ++i) {
    bi::draw_sprite_ext(c, spr::spr_light_black, 0, l.guiWidthHalf, l.guiHeightHalf, 2, 1.5, 0, k::c_white, 1);
  }

  // The lit row: the cursor's row, or the remembered one while the cursor is on no row.
  Val rowAlpha[kRows] = {0.1, 0.1, 0.1, 0.1};
  Val selectedRow = kNoRow;
  const Val height = global[v::menuUpgradeHeight];
  if (c[v::previousMenuLength] < kBeyondGrid) {
    for (int r = 0; r < kRows; ++r) {
      if (height == r || (height == -1 && c[v::previousMenuHeight] == r)) {
        rowAlpha[r] = 0.25;
        if (height == r) c[v::previousMenuHeight] = r;
        selectedRow = r;
        break;
      }
    }
  }
  const Val length = global[v::menuUpgradeLength];
  if (length >= kBeyondGrid) {
    for (Val& alpha : rowAlpha) alpha = 0.1;
    c[v::previousMenuLength] = kBeyondGrid;
    selectedRow = kNoRow;
  } else if (-1 < length && length < kBeyondGrid) {
    c[v::previousMenuLength] = length;
  }

  bi::draw_set_colour(c, 4210752);
  bi::draw_set_font(c, global[v::fontLarge]);
  bi::draw_set_halign(c, k::fa_center);
  bi::draw_set_valign(c, k::fa_middle);
  bi::draw_set_alpha(c, 1);
  if (c[v::upgradePointFlashTimer] < c[v::upgradePointFlashTimerMax]) {
    c[v::upgradePointFlashTimer] += 1;
  } else {
    c[v::upgradePointFlashTimer] = 0;
  }
  for (int element = 0; element < kRows; ++element) scr::scr_menu_abilities_element_icons(c, element);
  bi::d3d_set_fog(c, 0, k::c_white, 0, 0);

  bi::draw_set_blend_mode(c, k::bm_add);
  Val rowTop = kFirstRowTop;
  for (int r = 0; r < kRows; ++r) {
    if (!(global[v::abilities].at(r, 0) > 0)) continue;
    const RowColours& colours = kRowColours[r];
    const Val glow = bi::make_colour_rgb(c, colours.glow[0], colours.glow[1], colours.glow[2]);
    const Val band = bi::make_colour_rgb(c, colours.band[0], colours.band[1], colours.band[2]);
    const Val rowCentreY = rowTop + 47;
    bi::draw_sprite_ext(c, spr::spr_menu_abilities_background_glow, 0, l.guiWidthHalf - 480, rowCentreY, 1, 1, 0, glow,
                        rowAlpha[r]);
    bi::draw_set_alpha(c, rowAlpha[r]);
    const bool selected = selectedRow == r;
    const Val bandHalfHeight = selected ? 45 : 15;
    bi::draw_set_colour(c, selected ? glow : band);
    bi::draw_rectangle(c, 0, rowCentreY - 6 - bandHalfHeight, 653, rowCentreY - 6 + bandHalfHeight, 0);
    rowTop += kRowPitch;
  }
  bi::draw_set_colour(c, k::c_white);
  bi::draw_set_alpha(c, 1);
  bi::draw_set_blend_mode(c, k::bm_normal);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
