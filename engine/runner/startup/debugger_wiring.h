// The runner side of the remote debugger link: its packets from the debug
// server, the frame loop's last service and the hold before the first room,
// the error form's pause, console capture, tags, the dialogs' keep-alive,
// the interpreter's debugger hooks and the start-up step that makes the
// server when "-debugger <port>" was given.
#pragma once

namespace kv {

void Runner_InstallDebugger();

}  // namespace kv
