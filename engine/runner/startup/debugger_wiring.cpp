#include "engine/runner/startup/debugger_wiring.h"

#include <string>

#include "engine/core/collector.h"
#include "engine/core/error_report.h"
#include "engine/data/buffer/buffer.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/surface.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/debugger/debug_commands.h"
#include "engine/runner/debugger/debug_link.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/timing.h"
#include "engine/runner/overlay/debug_overlay.h"
#include "engine/runner/startup/runner_process.h"
#include "engine/runner/startup/startup_services.h"
#include "engine/services/async/dialog_builtins.h"
#include "engine/services/network/net_server.h"
#include "engine/services/network/net_socket.h"
#include "engine/vm/debug_values.h"
#include "engine/vm/vm_breakpoints.h"
#include "engine/vm/vm_debugger.h"
#include "engine/world/game_builtins.h"

namespace kv {

namespace {

bool ProcessPacket(twSocket* client, Buffer* reply, const uint8_t* data, int size) {
  return ProcessDebugPacket(client, reply, data, size);
}

void MalformedData(twSocket*, int size) {
  Debugger_Log("Debugger: malformed packet: %d bytes that are not a debugger packet\n", size);
}

void ClientConnected() {
  DebuggerDestroyIPSocket();
  Debugger_SetConnected(true);
}

void ClientDisconnected() {
  Debugger_ClearBreakpoints();
  Debugger_SetPaused(false);
  Debugger_SetConnected(false);
}

// The error form while a debugger is connected: the laid-out text waits
// for the debugger and the game pauses instead of showing the form.
void ErrorPause(const char* text) {
  DebugError_Set(LayoutErrorFormText(text, "\n").c_str());
  Debugger_PauseLoop();
}

// The state packet's texts: what the console wrote and the pending error,
// each handed out once.
const char* ScriptOutput() {
  static std::string text;
  text = DebugOutput_Take();
  return text.c_str();
}

const char* PendingMessage() {
  static std::string text;
  text = DebugError_Take();
  return text.c_str();
}

void Surfaces(Buffer* b) { Debug_WriteSurfaces(b, true); }

// u32 38, the 35 cached render states, the draw colour, the draw alpha
// (0 to 255) and the kind of the primitive being built (0: none).
void RenderState(Buffer* b) {
  uint8_t words[35 * 4] = {};
  const int count = RenderStates().WriteRenderStates(words);
  Debug_WriteU32(b, 38);
  for (int i = 0; i < 35; ++i) {
    uint32_t w = 0;
    for (int k = 0; k < 4 && i < count; ++k) w |= static_cast<uint32_t>(words[i * 4 + k]) << (8 * k);
    Debug_WriteU32(b, w);
  }
  Debug_WriteU32(b, Draw_GetColour());
  Debug_WriteU32(b, static_cast<uint32_t>(Draw_GetAlpha() * 255.0f + 0.5f));
  Debug_WriteU32(b, static_cast<uint32_t>(Draw().primitiveKind & 0xFF));
}

void DialogTag(const char* text) { Debug_AddTag(1, text); }

bool DebugByteZero() { return Loader().header.noDebug == 0; }

// The start-up step: the server exists only when the switch asked for it.
void InitRemoteInterface() {
  const CommandLineSettings& settings = RunnerProcess().settings;
  DebugWriterHooks writers;
  writers.renderState = RenderState;
  writers.surfaces = Surfaces;
  writers.scriptOutput = ScriptOutput;
  writers.pendingMessage = PendingMessage;
  writers.globalNameWanted = DebugNames_MarkSent;
  writers.scriptObjectMode = Collector_Mode();
  Debug_SetWriterHooks(writers);
  if (settings.debuggerPort < 0) return;
  if (!Debugger_StartServer(settings.debuggerPort)) return;
  Debugger_SetWaitForDebugger(settings.debuggerWait);
  if (settings.debuggerAnnouncePort > 0) Debugger_StartAnnouncing(settings.debuggerAnnouncePort);
}

}  // namespace

void Runner_InstallDebugger() {
  NetworkDebuggerHooks& net = Network_DebuggerHooks();
  net.processPacket = ProcessPacket;
  net.malformedData = MalformedData;
  net.clientConnected = ClientConnected;
  net.clientDisconnected = ClientDisconnected;

  LoopServices& loop = Loop_Services();
  loop.tickDebugger = TickDebugger;
  loop.debuggerHoldsStart = Debugger_WaitingForDebugger;
  Startup_Services().initRemoteInterface = InitRemoteInterface;

  ErrorFormHooks& errors = GetErrorFormHooks();
  errors.debuggerConnected = Debugger_IsConnected;
  errors.debuggerPauseLoop = ErrorPause;

  ControlServices& control = World_ControlServices();
  control.addDebuggerTag = Debug_AddTag;
  control.debuggerTagsWanted = Debug_TagsKept;
  control.debugByteZero = DebugByteZero;

  DialogSettings& dialogs = GetDialogSettings();
  dialogs.debuggerConnected = Debugger_IsConnected;
  dialogs.startKeepAlive = Debugger_StartKeepAlive;
  dialogs.stopKeepAlive = Debugger_StopKeepAlive;
  dialogs.debuggerTag = DialogTag;

  DebugOverlay_Hooks().debuggerPaused = Debugger_IsPaused;
  Surface_Hooks().debuggerTag = Debug_AddTag;

  VMDebuggerHooks vm;
  vm.tick = TickDebugger;
  vm.lastServiceTime = Debugger_LastServiceTime;
  vm.now = Timing_Microseconds;
  vm.paused = Debugger_IsPaused;
  vm.breakHere = Debugger_BreakHere;
  VM_SetDebuggerHooks(vm);
  Breakpoint_SetPauseHook(Debugger_BreakHere);
}

}  // namespace kv
