// Game and room control: the built-ins with which the game changes room,
// ends or restarts, saves and loads its state, sleeps and tests points and
// rectangles against simple shapes (Function_Game_Register), the direct
// entries compiled code calls, saved games, and a few text helpers.
//
// Room changes, the end and the restart set the pending room code
// (World_NewRoomCode), which the frame loop acts on after the current
// stage. Saving and loading are the runner's (ControlServices hooks): a
// load is queued and applied by the frame loop at the start of the next
// step. Main thread only.
#pragma once
#include <cstdint>
#include <string>

namespace kv {

// Services of the runner and the window back end that these built-ins
// use. Every hook may be null: no sleep, no game-speed timer, no debugger
// link, no saved games, no window, no clipboard.
struct ControlServices {
  // Timing_Sleep: sleeps at most 3 seconds, pumping window messages.
  void (*sleepMicroseconds)(int64_t microseconds) = nullptr;
  // The game-speed timer's frames per second (0 or less: no speed set),
  // and FrameTimer_SetFPS.
  double (*getFramesPerSecond)() = nullptr;
  void (*setFramesPerSecond)(double fps) = nullptr;
  // The debugger link: adds a tag of a kind (1 text, 2 game flow) to the
  // frame's tags.
  void (*addDebuggerTag)(int kind, const char* text) = nullptr;
  // The archive is of the second generation and its debugger is not
  // switched off (show_debug_message and debug_event tags).
  bool (*debuggerTagsWanted)() = nullptr;
  // The archive header's debug byte is 0 (tags of the layer era).
  bool (*debugByteZero)() = nullptr;
  // Saved games (the runner's GameSave_Save, _SaveBuffer, _Load and
  // _LoadBuffer): game_save, game_save_buffer, game_load and
  // game_load_buffer call these; null hooks do nothing.
  bool (*gameSave)(const char* name) = nullptr;
  bool (*gameSaveBuffer)(int index) = nullptr;
  bool (*gameLoad)(const char* name) = nullptr;
  bool (*gameLoadBuffer)(int index) = nullptr;
  // The window back end: the native window handle and the device as
  // pointer values, process priority (-3 .. 3), window title, clipboard.
  void* (*windowHandle)() = nullptr;
  void* (*windowDevice)() = nullptr;
  void (*setProgramPriority)(int level) = nullptr;
  void (*setWindowTitle)(const char* text) = nullptr;
  bool (*clipboardHasText)() = nullptr;
  void (*clipboardSetText)(const char* text) = nullptr;
  std::string (*clipboardGetText)() = nullptr;
};
ControlServices& World_ControlServices();

// --- Direct entries ------------------------------------------------------
// Pending room code -100.
void Game_End();
// Pending room code -200; in the layer era with the debug byte 0 the
// debugger tag "Game restarted" too.
void Game_Restart();
// Room_GotoNext.
void Room_GotoNextCurrent();

// --- Shape tests (single precision) -----------------------------------
// Inside when the barycentric coordinates s, t of the point satisfy
// s >= 0, t >= 0 and s + t < 1 (the edge p2-p3 is outside); a degenerate
// triangle contains nothing.
bool PointInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3);

// --- Text helpers -----------------------------------------------------
// In the layer era: the text is left as it is and its length in UTF-8
// characters returned. Otherwise '#' becomes a carriage return, except
// that '#' right after '\' replaces that '\' by '#'; returns the number
// of characters of the result.
int Dialog_ConvertHashNewlines(std::string* text);
// Line breaks: a carriage return counts one, a line feed one unless it
// directly follows a carriage return. Null or empty: 0.
int Text_CountLines(const char* text);
// Vertex buffers copied into plain buffers need no conversion here.
constexpr bool VertexCopyNeedsConversion() { return false; }

// --- Registration ------------------------------------------------------
// Registers, in this order (argument count), flag 0: room_goto (1),
// room_goto_previous (0), room_goto_next (0), room_restart (0),
// room_previous (1), room_next (1), game_end (0), game_restart (0),
// game_save (1), game_load (1), game_save_buffer (1), game_load_buffer
// (1), transition_define (2), transition_exists (1), sleep (1),
// point_in_rectangle (6), point_in_circle (5), point_in_triangle (8),
// rectangle_in_rectangle (8), rectangle_in_circle (7),
// rectangle_in_triangle (10).
void Function_Game_Register();

}  // namespace kv
