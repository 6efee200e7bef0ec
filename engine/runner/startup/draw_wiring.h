// The runner side of the room drawing: the frame loop's draw step, the
// application-surface switches, window colour, cursor sprite, mouse and
// frame counter the drawing reads, and the GUI view over the window.
#pragma once

namespace kv {

void Runner_InstallDrawing();

// The GUI view: viewport over the window, orthographic projection, the GUI
// space scaled onto the area showing the application surface (or by the
// maximise scales). Stores the GUI draw rectangle. Exposed for tests.
struct GR_Rect;
void Runner_ApplyGuiView(GR_Rect* drawRect);
// The GUI space's scale onto the window and the window position of its
// origin: a window point (x, y) is GUI point ((x - left) / scaleX,
// (y - top) / scaleY).
void Runner_GuiScaleAndOffset(float* scaleX, float* scaleY, float* left, float* top);

}  // namespace kv
