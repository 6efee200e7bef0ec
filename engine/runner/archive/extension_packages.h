// The extension package table (EXTN): packages of native libraries with
// their files and functions, the routing of extension-function ids to
// library calls, and the lookup of extension functions by name (callable id
// 500000 + id). Main thread only.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/runner/archive/archive_bytes.h"

namespace kv {

class CExtensionPackage;
class CInstance;

constexpr int kExtensionArgTypes = 16;

// A named constant text of an extension file.
class CExtensionConstant {
 public:
  std::string name;
  std::string value;
};

class CExtensionFunction {
 public:
  CExtensionFunction() { argTypes.fill(2); }
  // Type of argument i (0-based); 2 (real) beyond the sixteenth.
  int ArgType(int i) const { return i >= 0 && i < kExtensionArgTypes ? argTypes[static_cast<size_t>(i)] : 2; }
  // Stores the type of argument i (0 to 15; other indexes change nothing).
  void SetArgType(int i, int type) {
    if (i >= 0 && i < kExtensionArgTypes) argTypes[static_cast<size_t>(i)] = type;
  }

  std::string name;
  std::string externalName;
  int kind = 0;
  int id = 0;
  int argCount = -1;
  std::array<int, kExtensionArgTypes> argTypes{};  // 1 text, 2 number
  int returnType = 2;  // 1 string, 2 real
  CExtensionPackage* package = nullptr;  // set by Extension_Prepare
};

class CExtensionFile {
 public:
  std::string fileName;
  std::string initName;
  std::string finalName;
  int kind = 0;
  std::vector<std::unique_ptr<CExtensionFunction>> functions;
  std::vector<std::unique_ptr<CExtensionConstant>> constants;

  // Resizes a list: entries past n are destroyed, new ones get their
  // initial values (a negative n counts as 0).
  void SetFunctionCount(int n);
  void SetConstantCount(int n);
  // The entry at index, or null outside the list.
  CExtensionFunction* GetFunction(int index) const;
  CExtensionConstant* GetConstant(int index) const;
  // The first function, in file order, named exactly `name`, or null.
  CExtensionFunction* FindFunction(const char* name) const;
};

class CExtensionPackage {
 public:
  CExtensionPackage() { Clear(); }
  // No texts, the origin "temp<n>" (n a random number below 999), no files.
  void Clear();
  void SetFileCount(int n);
  CExtensionFile* GetFile(int index) const;
  // The first match over the files in order, or null.
  CExtensionFunction* FindFunction(const char* name) const;

  std::string idName;     // the origin text, compared at preparation
  std::string name;
  std::string thirdName;
  std::vector<std::unique_ptr<CExtensionFile>> files;
};

// The package table; a null entry is a dropped package or a null list entry.
std::vector<std::unique_ptr<CExtensionPackage>>& ExtensionPackages();
void Extension_FreeAll();

bool Chunk_EXTN(const ArchiveBytes& archive, uint32_t data, uint32_t length);

// The library-call layer: defines a function of a native library and
// returns its call number (-1 when it cannot be defined), and makes calls.
// Until it is installed every function stays undefined (-1).
struct ExtensionLibraryHooks {
  int (*define)(const char* libraryPath, const char* externalName, int argCount, const int* argKinds17,
                bool returnsString) = nullptr;
  void (*call)(int libraryCall, int argc, RValue* args, RValue* result) = nullptr;
};
void Extension_SetLibraryHooks(const ExtensionLibraryHooks& hooks);
const ExtensionLibraryHooks& Extension_LibraryHooks();

// Drops packages named "Tarnwick", sizes the routing tables to the highest
// function id + 1, and defines every function of the kept packages with
// the library path <basePath><file name>. True.
bool Extension_Prepare(const std::string& basePath);
// The highest function id over the kept packages (0 when none).
int Extension_MaxId();
int Extension_CallKind(int id);       // 0 library function, -1 undefined
int Extension_LibraryCall(int id);    // -1 when none
// The call-kind and argument-kind arrays a definition received (tests).
std::array<int, 17> Extension_ArgKinds(const CExtensionFunction& function);
bool Extension_Call(int id, int argc, RValue* args, RValue* result);
bool Extension_CallById(int callableId, int argc, RValue* args, RValue* result);
// The id of the first function of that name (packages, files and functions
// in order), or -1.
int Extension_FindFunction(const char* name);
// Runs every file's initialisation (or finalisation) function, packages and
// files in order, skipping empty names: a script of that name runs through
// Script_Execute; otherwise the package's extension function of that name is
// called. False, with "Could not locate initialization function %s" (or
// "finalization") or the failing script's error in *error, at the first
// failure. `self` is the temporary instance that serves as self and other.
bool Extension_RunInit(CInstance* self, std::string* error);
bool Extension_RunFinal(CInstance* self, std::string* error);

// Registers the table as the function-name source of extension functions.
void Extension_InstallFunctionSource();

}  // namespace kv
