// Saving the window's picture as a PNG file (screen_save and the snapshot
// action).
#pragma once

namespace kv {

// Reads the window's pixels back at the window's size (the client size, or
// the back buffer's without a window) and writes them as an RGBA PNG at the
// name's save-area path. An empty or missing name is the non-fatal error
// "Trying to save screen to empty image file name.". False when nothing was
// written (no device, refused name, failed write).
bool Screen_Save(const char* name);

}  // namespace kv
