// The remote debugger link: one TCP server in debugger mode through which a
// debugger program attaches to the running game. The debugger sends command
// packets (debug_commands.h); the link answers queries, sends the game's
// structure (debug_structure.h), pauses and resumes the game, steps the
// interpreter, keeps breakpoints and restarts the game.
//
// Off unless the runner is started with "-debugger <port>" (port 0: the
// system picks one, printed on the runner console): only then is a server
// made, and it listens on the loopback address alone and takes one client
// at a time. "-debuggerwait" holds the game before its first room until a
// debugger resumes it.
//
// The link is serviced once per frame (TickDebugger, the frame loop's last
// service), from long-running bytecode (the interpreter calls it every
// 20000 instructions when half a second has passed), from the pause loop
// while the game is held at a breakpoint, a completed step or an error, and
// from a keep-alive thread while a blocking dialog is open. The game is
// paused through the frame loop's debuggerWait flag (no step, no drawing);
// the room-speed wait is the loop's waitEnabled flag.
//
// Main thread only, except the keep-alive thread, which services the link
// while the main thread is blocked in a dialog (the two never touch the link
// at the same time).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

class Buffer;
class twServer;
class twSocket;
struct Breakpoint;

// --- the server ------------------------------------------------------------------
// Makes the debug server on the loopback address at `port` (0: any free
// port). False (and a runner-console line) when it cannot listen. A second
// call while a server exists does nothing and returns true.
bool Debugger_StartServer(int port);
// The port the server listens on, -1 without a server.
int Debugger_Port();
bool Debugger_HasServer();
twServer* Debugger_Server();
// Closes the server and its client and forgets every link state
// (shutdown, engine reset).
void Debugger_Shutdown();

// --- announcements -----------------------------------------------------------------
// While no debugger has connected, "KVT:Ping" goes out every half second as
// one framed datagram to the loopback address at `port`, so a debugger
// waiting there learns that a game runs. The datagram socket is the link's
// own (it takes none of the scripts' socket ids). False when the port is not
// a port or the socket cannot be made.
bool Debugger_StartAnnouncing(int port);
bool Debugger_Announcing();
// Sends one announcement unless the last went less than half a second ago.
void PingIP();
// Closes the announcement socket (a debugger connected) and stops announcing.
void DebuggerDestroyIPSocket();
constexpr int64_t kDebugAnnounceMicroseconds = 500000;

// --- per frame and the pause state ----------------------------------------------
void TickDebugger();
bool Debugger_IsConnected();
void Debugger_SetConnected(bool connected);
bool Debugger_IsPaused();
void Debugger_SetPaused(bool paused);
void Debugger_ClearBreakpoints();
// Holds the caller until the debugger resumes or steps; true when a step
// command arrived. Also returns when the process is asked to quit.
bool Debugger_PauseLoop();
// A breakpoint (entry) or a completed step (null) was reached by the
// interpreter: conditions are evaluated, then the game pauses until the
// debugger resumes it.
void Debugger_BreakHere(const Breakpoint* entry);
void Debugger_PickInstance();
int Debugger_PickedInstance();

// The wait-for-debugger flag: set, the game start does not start the first
// room and the game stays paused until a debugger resumes it.
void Debugger_SetWaitForDebugger(bool wait);
bool Debugger_WaitingForDebugger();
bool Debugger_BreakpointsReceived();
void Debugger_MarkBreakpointsReceived();
bool Debugger_QuitRequested();
void Debugger_Quit();

// --- the keep-alive thread around blocking dialogs ------------------------------------
void Debugger_StartKeepAlive();
void Debugger_StopKeepAlive();
bool Debugger_KeepAliveRunning();
// True on the keep-alive thread (commands that need the graphics device
// answer "missing" there).
bool Debugger_OnKeepAliveThread();

// --- captured console output, tags, the pending error ---------------------------------
// The runner console's text while a debugger is connected; at most 32,766
// characters are held, text that would pass that is dropped whole.
constexpr size_t kDebugOutputLimit = 32766;
constexpr size_t kDebugOutputCapacity = 32768;
void DebugOutput_Append(const char* text);
bool DebugOutput_Exists();  // the capture was ever made (its capacity counts as used memory)
// Writes the captured text as a debug string and empties the capture.
void DebugOutput_Write(Buffer* b);
std::string DebugOutput_Take();

// Tags of the frame (kept only for archives of the layer era whose debug
// byte is 0): at most 4096 per frame, texts of at most 511 characters.
constexpr int kDebugTagLimit = 4096;
struct DebugTag {
  int kind;
  std::string text;
};
void Debug_AddTag(int kind, const char* text);
bool Debug_TagsKept();
// Writes the u16 count and each tag {u16 kind, debug string} and empties the list.
void Debug_WriteTags(Buffer* b);
const std::vector<DebugTag>& Debug_Tags();

// The error text laid out while a debugger is connected; written once.
void DebugError_Set(const char* text);
void DebugError_Write(Buffer* b);
std::string DebugError_Take();

// --- frame-rate samples -----------------------------------------------------------
constexpr int kDebugFrameSamples = 128;
// Writes the frame-rate part of the frame-data reply and empties the samples.
void Debug_WriteFrameRate(Buffer* b);
void Debug_RecordFrameRate(double fps);

// --- names already sent --------------------------------------------------------
// Restarts the sent-name record, sized for `globalCount` global slots.
void DebugNames_Reset(int globalCount);
// True when the variable id's name should go out now (ids of 100000 and
// more always; without a record always; otherwise the first time).
bool DebugNames_MarkSent(int id);

// --- sending ---------------------------------------------------------------------
// Sends bytes unframed on the debugger client's socket.
void DebugConnection_Send(twSocket* connection, const uint8_t* data, int length);
// Patches the total length at offset 4 and sends bytes 0 .. cursor.
void DebugConnection_SendReply(twSocket* connection, Buffer* reply);

// --- the link's state for the commands ------------------------------------------------
// Memory in use as the frame-data and state replies report it.
uint32_t Debug_MemoryInUse();
// The archive is of the layer era (major version 2 and above).
bool Debug_LayerEra();
// The link's own clock (microseconds) and its last service time.
int64_t Debugger_LastServiceTime();
// Runs one server pass with the break words taken out of the code (the
// commands see and set the code as loaded), unless a pass is running.
void Debugger_ServePass();
// The link's message lines (runner console).
[[gnu::format(printf, 1, 2)]] void Debugger_Log(const char* format, ...);

}  // namespace kv
