// Functions of native libraries that game code and extension packages call:
// the table of defined functions, loading a library, finding an export
// (plain, then decorated "_name@bytes"), turning script values into native
// arguments and the native result back into a script value, freeing, and
// the engine callbacks a library may register for.
//
// Loading is off by default: the archive names the libraries, and this
// platform cannot run the Windows libraries a game was built with. Until
// NativeLibrary_Settings().allowLoading is set, every definition fails as a
// library that does not load (-1), so an extension function answers real 0,
// whatever its declared result kind. Main thread only.
//
//   int f = DLL_Define("libm.so.6", "hypot", 0, 2, kinds, false);
//   DLL_Call(f, 2, args, &result);   // result: real
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/value.h"

namespace kv {

constexpr int kNativeMaxArgs = 16;
constexpr int kNativeMaxStringArgs = 4;  // strings only in functions of at most 4 arguments

struct NativeLibrarySettings {
  // Libraries are loaded only when this is set.
  bool allowLoading = false;
  // "-ext": every call does nothing and gives real 0.
  bool callsDisabled = false;
};
NativeLibrarySettings& NativeLibrary_Settings();

// How libraries are opened (dlopen by default; tests give a fake table).
struct NativeLoader {
  void* (*open)(const char* path, int* errorCode, std::string* errorText) = nullptr;
  void* (*symbol)(void* module, const char* name) = nullptr;
  void (*close)(void* module) = nullptr;
};
// Null restores the system loader.
void NativeLibrary_SetLoader(const NativeLoader* loader);

// One defined function.
struct NativeFunction {
  std::string libraryPath;   // the path the library was loaded from
  void* module = nullptr;    // null after DLL_Free
  std::string name;
  void* entry = nullptr;
  bool decorated = false;    // found as "_name@bytes" (called as stdcall where that exists)
  int argCount = 0;
  int argKinds[kNativeMaxArgs + 1] = {};  // 1 string (a text pointer), 0 real (a double)
  bool resultIsString = false;
};

// Defines a function; its number, or -1 (logged on the runtime console).
// The calling convention argument is not used: it follows from the lookup.
int DLL_Define(const char* library, const char* function, int callingConvention, int argCount, const int* argKinds17,
               bool resultIsString);
// Calls function `number`; the result is always written (real 0 for an
// unknown number, a wrong count, a freed library or "-ext").
void DLL_Call(int number, int argc, RValue* args, RValue* result);
// Frees the library loaded under exactly this path; its functions then do
// nothing.
void DLL_Free(const char* library);

int DLL_DefinedCount();
const NativeFunction* DLL_Function(int number);
// Forgets every definition and frees their libraries (tests, restart).
void DLL_Reset();

// The library path a definition uses: the save-area path when the file is
// there, else the read path when it is beside the program, else the name.
std::string NativeLibrary_ResolvePath(const char* library);

// Makes this layer the extension packages' library layer and routes
// extension calls from compiled code to them.
void NativeLibrary_InstallExtensionHooks();

}  // namespace kv
