// Modal message boxes over SDL, and the note of whether the main window
// exists. Dialogs are shown only while a window exists, so headless runs and
// tests never block on a box.
#pragma once

namespace kv {

enum class MessageBoxButtons { Ok, Abort, AbortIgnore, YesNo };
enum class MessageBoxIcon { Error, Warning, Information };
enum class MessageBoxResult { Ok, Abort, Ignore, Yes, No, NotShown };

// Set by the window code when the main window is made (pass the SDL_Window*)
// and cleared (nullptr) when it is destroyed.
void SetMainWindowForDialogs(void* sdlWindow);
bool MainWindowExists();
// The window dialogs are centred over and owned by (the SDL_Window*), or null.
void* MainWindowForDialogs();

// Shows a modal box parented to the main window. Returns NotShown when the
// box could not be shown (no video subsystem, no display). Closing the box
// with the window's close button counts as the last button (Abort, Ok or No).
MessageBoxResult ShowMessageBox(const char* title, const char* text, MessageBoxIcon icon,
                                MessageBoxButtons buttons);

}  // namespace kv
