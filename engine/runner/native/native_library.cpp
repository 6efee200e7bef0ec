// The table of defined native functions: definition, calls and freeing.
#include "engine/runner/native/native_library.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/runner/archive/extension_packages.h"
#include "engine/base/file_io.h"
#include "engine/base/save_area.h"
#include "engine/runner/native/native_call.h"
#include "engine/services/async/async_request.h"

namespace kv {
namespace {

// --- the system loader ------------------------------------------------------------

void* SystemOpen(const char* path, int* errorCode, std::string* errorText) {
  errno = 0;
  void* module = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    *errorCode = errno != 0 ? errno : ENOENT;
    const char* text = ::dlerror();
    *errorText = text != nullptr ? text : "";
  }
  return module;
}
void* SystemSymbol(void* module, const char* name) { return ::dlsym(module, name); }
void SystemClose(void* module) { ::dlclose(module); }

const NativeLoader kSystemLoader{SystemOpen, SystemSymbol, SystemClose};

struct Table {
  std::vector<std::unique_ptr<NativeFunction>> functions;
  NativeLoader loader = kSystemLoader;
};
Table& T() {
  static Table table;
  return table;
}

// --- engine callbacks offered to libraries -------------------------------------------

void CallbackPostMap(int map, int eventNumber) { AsyncEvent_PostMap(map, eventNumber); }

// count, then count triples {key, real, text}; a pair's value is its text
// when that is not null, else the real.
int CallbackCreateMapFromPairs(int count, ...) {
  std::vector<DsMapPair> pairs;
  va_list args;
  va_start(args, count);
  for (int i = 0; i < count && i < 65536; ++i) {
    DsMapPair p;
    p.key = va_arg(args, const char*);
    p.real = va_arg(args, double);
    p.text = va_arg(args, const char*);
    pairs.push_back(p);
  }
  va_end(args);
  return DsMap_CreateFromPairs(static_cast<int32_t>(pairs.size()), pairs.data());
}

void CallbackAddReal(int map, const char* key, double value) { DsMap_AddRealLocked(map, key, value); }
void CallbackAddString(int map, const char* key, const char* text) { DsMap_AddStringLocked(map, key, text); }

using RegisterCallbacksEntry = void (*)(void*, void*, void*, void*);

void OfferCallbacks(void* entry) {
  reinterpret_cast<RegisterCallbacksEntry>(entry)(
      reinterpret_cast<void*>(&CallbackPostMap), reinterpret_cast<void*>(&CallbackCreateMapFromPairs),
      reinterpret_cast<void*>(&CallbackAddReal), reinterpret_cast<void*>(&CallbackAddString));
}

// --- loading --------------------------------------------------------------------------

void* LoadLibraryAt(const std::string& path) {
  if (!NativeLibrary_Settings().allowLoading) {
    RuntimeConsole().Output("LoadLibraryA failed with error code %d\n", EACCES);
    RuntimeConsole().Output("DLL_Define :: loading native libraries is switched off (%s)\n", path.c_str());
    return nullptr;
  }
  int code = 0;
  std::string text;
  void* module = T().loader.open(path.c_str(), &code, &text);
  if (module == nullptr) {
    RuntimeConsole().Output("LoadLibraryA failed with error code %d\n", code);
    if (!text.empty()) RuntimeConsole().Output("%s\n", text.c_str());
  }
  return module;
}

// The module of the last definition made from exactly this path.
void* LoadedModule(const std::string& path) {
  const auto& fns = T().functions;
  for (auto it = fns.rbegin(); it != fns.rend(); ++it) {
    if ((*it)->libraryPath == path && (*it)->module != nullptr) return (*it)->module;
  }
  return nullptr;
}


}  // namespace

NativeLibrarySettings& NativeLibrary_Settings() {
  static NativeLibrarySettings settings;
  return settings;
}

void NativeLibrary_SetLoader(const NativeLoader* loader) { T().loader = loader != nullptr ? *loader : kSystemLoader; }

std::string NativeLibrary_ResolvePath(const char* library) {
  if (library == nullptr) return "";
  if (LoadSave_SaveFileExists(library)) return LoadSave_MapSavePath(library);
  if (LoadSave_BundleFileExists(library)) return LoadSave_MapReadPath(library);
  return library;
}

int DLL_Define(const char* library, const char* function, int /*callingConvention*/, int argCount,
               const int* argKinds17, bool resultIsString) {
  const char* name = function != nullptr ? function : "";
  if (argCount > kNativeMaxArgs) {
    RuntimeConsole().Output("ERROR :: DLL_Define :: function %s has too many parameters (limit 16) - has %d\n", name,
                            argCount);
    return -1;
  }
  if (argCount < 0) argCount = 0;
  bool anyString = false;
  for (int i = 0; i < argCount; ++i) anyString = anyString || (argKinds17 != nullptr && argKinds17[i] == 1);
  if (argCount > kNativeMaxStringArgs && anyString) {
    RuntimeConsole().Output(
        "ERROR :: DLL_Define :: function %s has more than 4 parameters and they are not all numbers\n", name);
    return -1;
  }
  std::string path = NativeLibrary_ResolvePath(library);
  if (path.size() > 1023) path.resize(1023);

  void* module = LoadedModule(path);
  if (module == nullptr) module = LoadLibraryAt(path);
  if (module == nullptr) return -1;

  auto record = std::make_unique<NativeFunction>();
  record->libraryPath = path;
  record->module = module;
  record->name = name;
  record->entry = T().loader.symbol(module, name);
  if (record->entry == nullptr) {
    int bytes = 0;
    for (int i = 0; i < argCount; ++i) bytes += argKinds17 != nullptr && argKinds17[i] == 1 ? 4 : 8;
    char decorated[1100];
    std::snprintf(decorated, sizeof decorated, "_%s@%d", name, bytes);
    record->entry = T().loader.symbol(module, decorated);
    record->decorated = true;
  }
  if (record->entry == nullptr) return -1;
  record->argCount = argCount;
  for (int i = 0; i <= kNativeMaxArgs; ++i) record->argKinds[i] = argKinds17 != nullptr && argKinds17[i] == 1 ? 1 : 0;
  record->resultIsString = resultIsString;
  void* entry = record->entry;
  T().functions.push_back(std::move(record));
  if (std::strstr(name, "RegisterCallbacks") != nullptr) OfferCallbacks(entry);
  return static_cast<int>(T().functions.size()) - 1;
}

void DLL_Call(int number, int argc, RValue* args, RValue* result) {
  Result_Real(*result, 0.0);
  const NativeFunction* f = DLL_Function(number);
  if (f == nullptr || argc != f->argCount || f->module == nullptr) return;
  double reals[kNativeMaxArgs + 1] = {};
  const char* texts[kNativeMaxArgs + 1] = {};
  unsigned mask = 0;
  for (int i = 0; i < argc; ++i) {
    RValue* a = &args[i];
    switch (KindOf(a)) {
      case KIND_NUMBER:
      case KIND_STRING:
      case KIND_OBJECT:
      case KIND_INT32:
      case KIND_INT64:
      case KIND_BOOL:
        reals[i] = ArgToReal(args, i);
        break;
      default:
        break;
    }
    if (KindOf(a) == KIND_STRING) {
      texts[i] = StringValueText(a);
    } else if (KindOf(a) == KIND_PTR) {
      texts[i] = static_cast<const char*>(a->ptr);
    }
    if (f->argKinds[i] == 1) mask |= 1u << i;
  }
  if (NativeLibrary_Settings().callsDisabled) return;
  NativeCallResult out;
  if (!NativeCall_Invoke(f->entry, argc, mask, reals, texts, f->resultIsString, &out)) return;
  if (f->resultIsString) {
    // The library keeps its text; the value gets a copy.
    AssignString(result, out.text);
  } else {
    Result_Real(*result, out.real);
  }
}

void DLL_Free(const char* library) {
  if (library == nullptr) return;
  bool freed = false;
  for (auto& f : T().functions) {
    if (f->module == nullptr || f->libraryPath != library) continue;
    if (!freed) {
      T().loader.close(f->module);
      freed = true;
    }
    f->module = nullptr;
  }
}

int DLL_DefinedCount() { return static_cast<int>(T().functions.size()); }

const NativeFunction* DLL_Function(int number) {
  if (number < 0 || number >= DLL_DefinedCount()) return nullptr;
  return T().functions[static_cast<size_t>(number)].get();
}

void DLL_Reset() {
  // Each loaded module once (definitions of one library share it).
  std::vector<void*> closed;
  for (auto& f : T().functions) {
    if (f->module == nullptr) continue;
    bool seen = false;
    for (void* m : closed) seen = seen || m == f->module;
    if (!seen) {
      T().loader.close(f->module);
      closed.push_back(f->module);
    }
  }
  T().functions.clear();
}

// --- extension packages -----------------------------------------------------------

namespace {

int DefineForExtension(const char* libraryPath, const char* externalName, int argCount, const int* argKinds17,
                       bool returnsString) {
  return DLL_Define(libraryPath, externalName, 0, argCount, argKinds17, returnsString);
}

int ExtensionKind(int index) { return Extension_CallKind(index); }

void CallExtensionLibrary(int index, int argc, RValue* args, RValue* result) {
  if (!Extension_Call(index, argc, args, result)) Result_Real(*result, 0.0);
}

}  // namespace

void NativeLibrary_InstallExtensionHooks() {
  ExtensionLibraryHooks hooks;
  hooks.define = DefineForExtension;
  hooks.call = DLL_Call;
  Extension_SetLibraryHooks(hooks);
  ExtensionCallHooks calls;
  calls.functionKind = ExtensionKind;
  calls.callLibrary = CallExtensionLibrary;
  Code_SetExtensionCallHooks(calls);
}

}  // namespace kv
