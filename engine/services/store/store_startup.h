// Start-up, per-frame pump and shutdown of the store layer. The layer talks
// to the store client through StoreClient (platform/store); the product's
// client is the absent library, so a game that names a store application
// logs the failed start and runs on with every steam_* built-in giving its
// not-initialised answer. Main thread only.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/console.h"
#include "platform/store/store_client.h"

namespace kv {

// The client the layer uses (null restores the absent library) and the
// console its lines go to (null restores the debug console).
void Store_SetClient(StoreClient* client);
StoreClient& Store_Client();
void Store_SetConsole(tagIConsole* console);
tagIConsole& Store_Console();

// Starts the store for application id `appId` (0: silently nothing).
// `programDirectory` ends with its separator; the id file is written there
// (a failure to write it is logged and start-up goes on).
void Steam_Init(uint32_t appId, const std::string& programDirectory);
bool Steam_Initialised();
bool Steam_InitFailed();
const char* Steam_ErrorText();  // null when no start-up step failed

// Once per frame after the begin-step events: delivers the client's
// notifications and issues the pending statistics store.
void Steam_Update();
// Ends the store when it runs.
void Steam_Shutdown();

// Back to the state at load (tests; a new process).
void Steam_ResetState();

}  // namespace kv
