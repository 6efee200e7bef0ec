// Store cloud files: files the client keeps for the user and the game,
// written from texts or local files, read, deleted, tested, measured and
// shared, and the publishing of a cloud file (with an optional preview) as a
// workshop item: share the file(s), then publish once every share answered.
// Share and publish outcomes are only logged. Main thread only.
#pragma once
#include <string>

namespace kv {

// Each answers while the store runs (the built-ins answer -1 / "" otherwise).
double Steam_IsCloudEnabledForApp();
double Steam_IsCloudEnabledForAccount();
double Steam_FilePersisted(const char* name);
double Steam_GetQuotaTotal();
double Steam_GetQuotaFree();
// At most the text's bytes and its terminator are written.
double Steam_FileWrite(const char* name, const char* text, int32_t byteCount);
double Steam_FileWriteFile(const char* name, const char* localName);
// The text up to the file's first zero byte; empty on any failure.
std::string Steam_FileRead(const char* name);
double Steam_FileDelete(const char* name);
double Steam_FileExists(const char* name);
double Steam_FileSize(const char* name);
double Steam_FileShare(const char* name);
double Steam_PublishWorkshopFile(const char* file, const char* preview, const char* title, const char* description);

// Start-up and shutdown steps of the store layer.
void Steam_RemoteStorage_Init();
void Steam_RemoteStorage_Shutdown();
bool Steam_PublishInProgress();

}  // namespace kv
