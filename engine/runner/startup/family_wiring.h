// The built-in families of the data, input, service and drawing modules,
// and the start-up hooks that join those modules to each other: the value
// layer's object hooks and the shared asynchronous request ids.
#pragma once

namespace kv {

// Adds the families in their fixed order (math, data structures, buffers,
// files, input, gamepads, gestures, asynchronous services, draw state,
// primitives, vertex formats) and installs the hooks. The achievement and
// cloud built-ins come with the runner's own family.
void Runner_InstallFamilies();

// The frame's buffer save/load pass: runs the queued requests and posts
// each finished one as asynchronous event 72 through the request list.
void Runner_PostBufferAsyncEvents();

}  // namespace kv
