// The remote debugger link: the server, the per-frame service, the pause
// state and loop, picking, the keep-alive thread, console capture, tags and
// the sent-name record.
#include "engine/runner/debugger/debug_link.h"

#include <malloc.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/base/input/io_banks.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/console.h"
#include "engine/core/threads.h"
#include "engine/core/value.h"
#include "engine/data/buffer/buffer.h"
#include "engine/resources/room_draw/view_mapping.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/debugger/debug_commands.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/loop/timing.h"
#include "engine/runner/profiler/profiler.h"
#include "engine/services/network/net_server.h"
#include "engine/services/network/net_socket.h"
#include "engine/vm/debug_values.h"
#include "engine/vm/vm_breakpoints.h"
#include "engine/vm/vm_debugger.h"
#include "engine/world/collision_tests.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"
#include "platform/window/main_window.h"

namespace kv {

namespace {

// The most characters a tag keeps.
constexpr size_t kTagTextLimit = 511;
// The pause loop's wait between two passes (milliseconds).
constexpr uint32_t kPauseLoopSleepMs = 1;

struct LinkState {
  std::unique_ptr<twServer> server;
  bool connected = false;
  bool waitForDebugger = false;
  bool breakpointsReceived = false;
  bool quit = false;
  int64_t lastService = 0;
  int passDepth = 0;  // server passes running (the link never nests one)
  int pickedId = -1;
  uint8_t lastMouse = 0;
  // Frame-rate samples: a running sum before the layer era, an array of
  // at most 128 samples from it on.
  double fpsSum = 0;
  int fpsCount = 0;
  std::vector<float> samples;
  std::vector<DebugTag> tags;
  bool tagLimitPrinted = false;
  bool captureMade = false;
  std::string capture;
  bool errorPending = false;
  std::string errorText;
  std::vector<uint8_t> sentNames;
  bool sentNamesMade = false;
  std::unique_ptr<Thread> keepAlive;
  // Announcements: the target port on the loopback address, the socket,
  // the last announcement's time.
  bool announcing = false;
  int announcePort = -1;
  std::unique_ptr<twSocket> announceSocket;
  int64_t lastAnnounce = 0;
};

LinkState& L() {
  static LinkState state;
  return state;
}

thread_local bool t_onKeepAlive = false;

double BuiltinNumber(const char* name) {
  const int id = BuiltinVariable_Find(name);
  if (id < 0) return 0;
  RValue v;
  MakeUndefined(&v);
  double d = 0;
  if (BuiltinVariable_Read(nullptr, id, kNoArrayIndex, &v)) d = ValueToReal(&v);
  FreeValue(&v);
  return d;
}

void WriteNumber(Buffer* b, int type, double value) {
  RValue v;
  MakeReal(&v, value);
  b->Write(type, &v);
}

// The process was asked to quit (a quit message while paused).
bool QuitRequested() { return Loop().quitReceived || Loop().runFlag == 0; }

int KeepAliveBody(Thread* thread) {
  t_onKeepAlive = true;
  for (;;) {
    Debugger_ServePass();
    if (thread->StopRequested()) break;
    Thread_Sleep(16);
  }
  t_onKeepAlive = false;
  return 0;
}

}  // namespace

void Debugger_Log(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  RuntimeConsole().Output("%s", text);
}

// --- the server ------------------------------------------------------------------------

bool Debugger_StartServer(int port) {
  LinkState& l = L();
  if (l.server) return true;
  if (port < 0 || port > 65535) {
    Debugger_Log("Debugger: port %d is not a port\n", port);
    return false;
  }
  auto server = std::make_unique<twServer>(false);
  server->loopbackOnly = true;
  if (server->ServerStart(0 /* stream */, port, 1, true) != 0) {
    Debugger_Log("Debugger: cannot listen on 127.0.0.1 port %d\n", port);
    return false;
  }
  l.server = std::move(server);
  l.lastService = Timing_Microseconds();
  VM_SetDebuggerActive(true);
  ArrayRecords_Track(true);
  Debugger_Log("Debugger listening on 127.0.0.1 port %d\n", l.server->listening->port);
  return true;
}

int Debugger_Port() {
  const LinkState& l = L();
  return l.server && l.server->listening ? l.server->listening->port : -1;
}

bool Debugger_HasServer() { return L().server != nullptr; }
twServer* Debugger_Server() { return L().server.get(); }

void Debugger_Shutdown() {
  Debugger_StopKeepAlive();
  DebuggerDestroyIPSocket();
  LinkState& l = L();
  if (l.connected) GetConsoleSettings().debuggerSink = nullptr;
  if (l.server) {
    l.server->ServerClose();
    l.server.reset();
  }
  Breakpoint_ClearAll();
  VM_SetDebuggerActive(false);
  VM_StepState() = VMStepState{};
  ArrayRecords_Track(false);
  l = LinkState{};
}

// --- announcements ----------------------------------------------------------------------

namespace {
constexpr char kLoopbackText[] = "127.0.0.1";
constexpr char kAnnouncement[] = "KVT:Ping";  // sent without its terminating zero
}  // namespace

bool Debugger_StartAnnouncing(int port) {
  LinkState& l = L();
  if (port <= 0 || port > 65535) {
    Debugger_Log("Debugger: %d is not a port to announce to\n", port);
    return false;
  }
  auto socket = std::make_unique<twSocket>(kSocketDatagram);
  if (!socket->SocketCreateHandle()) {
    Debugger_Log("Debugger: the announcement socket could not be made\n");
    return false;
  }
  l.announceSocket = std::move(socket);
  l.announcePort = port;
  l.announcing = true;
  l.lastAnnounce = 0;
  return true;
}

bool Debugger_Announcing() { return L().announcing; }

void PingIP() {
  LinkState& l = L();
  const int64_t now = Timing_Microseconds();
  if (l.lastAnnounce != 0 && now <= l.lastAnnounce + kDebugAnnounceMicroseconds) return;
  l.lastAnnounce = now;
  Debugger_Log("PingIP %s Port:%d\n", kLoopbackText, l.announcePort);
  if (l.announceSocket == nullptr) return;
  const int sent = l.announceSocket->SocketSendDatagram(
      kLoopbackText, l.announcePort, reinterpret_cast<const uint8_t*>(kAnnouncement), sizeof kAnnouncement - 1, true);
  DebugConsole().Output("---sent= %d\n", sent);
}

void DebuggerDestroyIPSocket() {
  LinkState& l = L();
  if (l.announceSocket != nullptr) {
    Debugger_Log("DebuggerDestroyIPSocket %d\n", l.announcePort);
    l.announceSocket->SocketClose();
    l.announceSocket.reset();
  }
  l.announcing = false;
}

// --- per frame ----------------------------------------------------------------------

void Debugger_ServePass() {
  LinkState& l = L();
  if (!l.server || l.passDepth > 0) return;
  ++l.passDepth;
  // Commands see the code as loaded: the break words come out for the pass.
  Breakpoints_Restore();
  l.server->ServerPoll();
  Breakpoints_Insert();
  --l.passDepth;
}

void TickDebugger() {
  LinkState& l = L();
  if (!l.server) return;
  l.lastService = Timing_Microseconds();
  Debugger_ServePass();
  if (l.waitForDebugger && !Debugger_IsPaused()) {
    // The game start held the first room back in every mode (this runner's
    // global initialisation does not wait for the debugger): start it now.
    l.waitForDebugger = false;
    RoomStart(Room_First(), true);
    Loop().debuggerWait = false;
  }
  if (l.announcing) PingIP();
  if (Debugger_IsPaused()) Debugger_PickInstance();
  if (!Debugger_IsPaused()) Debug_RecordFrameRate(BuiltinNumber("fps_real"));
  if (!l.connected && l.quit && l.server) {
    Debugger_Log("Killing debug server\n");
    l.quit = false;
    l.server->ServerClose();
    l.server.reset();
    Breakpoint_ClearAll();
    VM_SetDebuggerActive(false);
  }
}

bool Debugger_IsConnected() { return L().connected; }

void Debugger_SetConnected(bool connected) {
  LinkState& l = L();
  l.connected = connected;
  if (connected) {
    Debugger_Log("Debugger connected\n");
    // The debugger sees the console's text from now on, and every global
    // name once.
    GetConsoleSettings().debuggerSink = DebugOutput_Append;
    L().sentNames.clear();
    L().sentNamesMade = false;
  } else {
    GetConsoleSettings().debuggerSink = nullptr;
    Debugger_Log("Debugger disconnected\n");
    Loop().waitEnabled = true;
    Profiler_SetEnabled(false);
  }
}

bool Debugger_IsPaused() { return Loop().debuggerWait; }

void Debugger_SetPaused(bool paused) {
  Profiler_SetPaused(paused);
  Loop().debuggerWait = paused;
  VM_ClearStepPlace();
  if (!paused) window::Window_BringToFront();
}

void Debugger_ClearBreakpoints() { Breakpoint_ClearAll(); }

bool Debugger_PauseLoop() {
  LinkState& l = L();
  Loop().debuggerWait = true;
  // Inside a server pass (an expression a command evaluates) nothing could
  // resume the game: do not hold.
  if (!l.server || l.passDepth > 0) return false;
  for (;;) {
    Debugger_PickInstance();
    l.lastService = Timing_Microseconds();
    ProcessMessages();
    Debugger_ServePass();
    if (VM_StepState().mode >= 0) return true;
    if (!Loop().debuggerWait || QuitRequested() || !l.server) return false;
    Thread_Sleep(kPauseLoopSleepMs);
  }
}

void Debugger_BreakHere(const Breakpoint* entry) {
  LinkState& l = L();
  if (!l.server || VM_DebuggerEvaluating() || l.passDepth > 0 || t_onKeepAlive) return;
  if (entry != nullptr && !entry->condition.empty() && Debug_LayerEra()) {
    // Break only when the condition failed or holds (a number above 0.5).
    RValue result;
    MakeUndefined(&result);
    const bool ok = Debug_EvaluateCondition(entry->condition.data(), entry->condition.size(), &result);
    const bool holds = ok && ValueToReal(&result) > 0.5;
    FreeValue(&result);
    if (ok && !holds) return;
  }
  Profiler_SetPaused(true);
  Breakpoints_Restore();
  Debugger_PauseLoop();
  Breakpoints_Insert();
}

void Debugger_PickInstance() {
  LinkState& l = L();
  // The window's own mouse state: while the game is paused no step copies
  // it into the state the game reads.
  const WindowBank& mouse = IO_WindowBank();
  const uint8_t button = static_cast<uint8_t>(mouse.button);
  if (button == l.lastMouse) return;
  l.lastMouse = button;
  if (button == 0) return;
  l.pickedId = -1;
  if (World_CurrentRoom() == nullptr) return;
  int x = 0, y = 0;
  Window_ToRoomCoords(mouse.mouseX, mouse.mouseY, &x, &y);
  for (CInstance* i = World_RoomLists().active.head; i != nullptr; i = i->next_in_room) {
    if (i->marked || i->deactivated) continue;
    if (Instance_CollisionPoint(i, static_cast<float>(x), static_cast<float>(y), true)) {
      l.pickedId = i->id;
      return;
    }
  }
}

int Debugger_PickedInstance() { return L().pickedId; }

void Debugger_SetWaitForDebugger(bool wait) { L().waitForDebugger = wait; }
bool Debugger_WaitingForDebugger() { return L().waitForDebugger && L().server != nullptr; }
bool Debugger_BreakpointsReceived() { return L().breakpointsReceived; }
void Debugger_MarkBreakpointsReceived() { L().breakpointsReceived = true; }
bool Debugger_QuitRequested() { return L().quit; }

void Debugger_Quit() {
  Debugger_Log("Got Debugger quit command\n");
  L().quit = true;
}

// --- the keep-alive thread -------------------------------------------------------------

void Debugger_StartKeepAlive() {
  Profiler_SetPaused(true);
  LinkState& l = L();
  if (l.keepAlive || !l.server) return;
  auto thread = std::make_unique<Thread>();
  if (!thread->Start(KeepAliveBody, nullptr, Thread::kPriorityNormal)) {
    Debugger_Log("Debugger: the keep-alive thread could not start\n");
    return;
  }
  l.keepAlive = std::move(thread);
}

void Debugger_StopKeepAlive() {
  Profiler_SetPaused(false);
  LinkState& l = L();
  if (!l.keepAlive) return;
  l.keepAlive->Stop();  // the stop request under its lock, then the wait
  l.keepAlive.reset();
}

bool Debugger_KeepAliveRunning() { return L().keepAlive != nullptr; }
bool Debugger_OnKeepAliveThread() { return t_onKeepAlive; }

// --- capture, tags, error ---------------------------------------------------------------

void DebugOutput_Append(const char* text) {
  if (text == nullptr) return;
  LinkState& l = L();
  if (!l.captureMade) {
    l.capture.reserve(kDebugOutputCapacity);
    l.captureMade = true;
  }
  const size_t n = std::strlen(text);
  if (l.capture.size() + n > kDebugOutputLimit) return;  // dropped whole
  l.capture.append(text, n);
}

bool DebugOutput_Exists() { return L().captureMade; }

std::string DebugOutput_Take() {
  std::string text;
  text.swap(L().capture);
  if (L().captureMade) L().capture.reserve(kDebugOutputCapacity);
  return text;
}

void DebugOutput_Write(Buffer* b) { Debug_WriteText(b, DebugOutput_Take().c_str()); }

bool Debug_TagsKept() { return Debug_LayerEra() && Loader().header.noDebug == 0; }

void Debug_AddTag(int kind, const char* text) {
  LinkState& l = L();
  if (!Debug_TagsKept()) return;
  if (l.tags.size() >= static_cast<size_t>(kDebugTagLimit)) {
    if (!l.tagLimitPrinted) {
      Debugger_Log("Tag name array exceeds max length of %i per frame (reduce calls to debug_event)\n",
                   kDebugTagLimit);
      l.tagLimitPrinted = true;
    }
    return;
  }
  if (l.tags.capacity() == 0) l.tags.reserve(64);
  std::string copy = text != nullptr ? text : "";
  if (copy.size() > kTagTextLimit) copy.resize(kTagTextLimit);
  l.tags.push_back({kind, std::move(copy)});
}

void Debug_WriteTags(Buffer* b) {
  LinkState& l = L();
  WriteNumber(b, BUFFER_U16, static_cast<double>(l.tags.size()));
  for (const DebugTag& t : l.tags) {
    WriteNumber(b, BUFFER_U16, static_cast<double>(static_cast<uint16_t>(t.kind)));
    Debug_WriteText(b, t.text.c_str());
  }
  std::vector<DebugTag>().swap(l.tags);
  l.tagLimitPrinted = false;
}

const std::vector<DebugTag>& Debug_Tags() { return L().tags; }

void DebugError_Set(const char* text) {
  L().errorPending = true;
  L().errorText = text != nullptr ? text : "";
}

std::string DebugError_Take() {
  LinkState& l = L();
  std::string text;
  if (l.errorPending) text.swap(l.errorText);
  l.errorPending = false;
  l.errorText.clear();
  return text;
}

void DebugError_Write(Buffer* b) { Debug_WriteText(b, DebugError_Take().c_str()); }

// --- frame rate ------------------------------------------------------------------------

void Debug_RecordFrameRate(double fps) {
  LinkState& l = L();
  if (Debug_LayerEra()) {
    if (l.samples.size() < static_cast<size_t>(kDebugFrameSamples)) {
      if (l.samples.capacity() == 0) l.samples.reserve(kDebugFrameSamples);
      l.samples.push_back(static_cast<float>(fps));
    }
  } else {
    l.fpsSum += static_cast<float>(fps);
    ++l.fpsCount;
  }
}

void Debug_WriteFrameRate(Buffer* b) {
  LinkState& l = L();
  if (Debug_LayerEra()) {
    Debug_WriteU32(b, static_cast<uint32_t>(l.samples.size()));
    for (float s : l.samples) Debug_WriteF32(b, s);
    Debug_WriteS32(b, static_cast<int32_t>(BuiltinNumber("fps")));
    l.samples.clear();
  } else {
    // No sample since the last query: 0 (there is no rate to report).
    const double average = l.fpsCount > 0 ? l.fpsSum / l.fpsCount : 0;
    Debug_WriteS32(b, static_cast<int32_t>(std::clamp(average, -2147483648.0, 2147483647.0)));
    l.fpsSum = 0;
    l.fpsCount = 0;
  }
}

// --- names ---------------------------------------------------------------------------

void DebugNames_Reset(int globalCount) {
  LinkState& l = L();
  l.sentNames.assign(static_cast<size_t>(std::max(globalCount, 0)), 0);
  l.sentNamesMade = true;
}

bool DebugNames_MarkSent(int id) {
  LinkState& l = L();
  if (id >= 100000 || !l.sentNamesMade) return true;
  if (id < 0) return true;
  if (static_cast<size_t>(id) >= l.sentNames.size()) l.sentNames.resize(static_cast<size_t>(id) + 64, 0);
  if (l.sentNames[static_cast<size_t>(id)] != 0) return false;
  l.sentNames[static_cast<size_t>(id)] = 1;
  return true;
}

// --- sending -------------------------------------------------------------------------

void DebugConnection_Send(twSocket* connection, const uint8_t* data, int length) {
  if (connection == nullptr || data == nullptr || length <= 0) return;
  if (connection->SocketSend(data, length) < 0) {
    Debugger_Log("Debugger: a reply of %d bytes could not be sent\n", length);
  }
}

void DebugConnection_SendReply(twSocket* connection, Buffer* reply) {
  if (reply == nullptr) return;
  const int32_t length = reply->Tell();
  reply->Seek(BUFFER_SEEK_START, 4);
  Debug_WriteU32(reply, static_cast<uint32_t>(length));
  reply->Seek(BUFFER_SEEK_START, length);
  DebugConnection_Send(connection, reply->Data(), length);
}

// --- state for the commands ------------------------------------------------------------

uint32_t Debug_MemoryInUse() {
  const struct mallinfo2 info = mallinfo2();
  int64_t used = static_cast<int64_t>(info.uordblks) + static_cast<int64_t>(info.hblkhd);
  const LinkState& l = L();
  if (l.server) used -= static_cast<int64_t>(l.server->datagramBuffer.capacity());
  used -= l.server ? l.server->replyBufferSize : 0;
  if (l.captureMade) used -= static_cast<int64_t>(kDebugOutputCapacity);
  return static_cast<uint32_t>(std::clamp<int64_t>(used, 0, UINT32_MAX));
}

bool Debug_LayerEra() { return Loader().header.LayerEra(); }
int64_t Debugger_LastServiceTime() { return L().lastService; }

}  // namespace kv
