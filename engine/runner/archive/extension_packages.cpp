// EXTN reader, routing tables and name lookup of extension functions.
#include "engine/runner/archive/extension_packages.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/function_table.h"
#include "engine/core/random.h"
#include "engine/world/script_registry.h"

namespace kv {

namespace {

struct ExtensionState {
  std::vector<std::unique_ptr<CExtensionPackage>> packages;
  ExtensionLibraryHooks hooks;
  int maxId = 0;
  std::vector<int> libraryCall{-1};  // M + 1 entries
  std::vector<int> callKind{-1};
};

ExtensionState& S() {
  static ExtensionState state;
  return state;
}

std::string Text(const ArchiveBytes& a, uint64_t at, const char* what) { return a.StrOrEmpty(at, what); }

}  // namespace

std::vector<std::unique_ptr<CExtensionPackage>>& ExtensionPackages() { return S().packages; }

void Extension_FreeAll() {
  ExtensionState& s = S();
  s.packages.clear();
  s.maxId = 0;
  s.libraryCall.assign(1, -1);
  s.callKind.assign(1, -1);
}

bool Chunk_EXTN(const ArchiveBytes& a, uint32_t data, uint32_t length) {
  const ArchiveBytes chunk(a.base(), static_cast<size_t>(data) + length);
  auto& packages = S().packages;
  packages.clear();
  const uint32_t n = chunk.ListCount(data, "extension list");
  packages.resize(n);
  for (uint32_t p = 0; p < n; ++p) {
    const uint32_t at = chunk.ListElement(data, p, "extension package offset");
    if (at == 0) continue;
    auto pkg = std::make_unique<CExtensionPackage>();
    pkg->idName = Text(a, at, "package identifying name");
    pkg->name = Text(a, at + 4ull, "package name");
    pkg->thirdName = Text(a, at + 8ull, "package third name");
    const uint32_t files = a.U32(at + 12ull, "extension file count");
    a.NeedArray(at + 16ull, files, 4, "extension file offsets");
    for (uint32_t f = 0; f < files; ++f) {
      const uint32_t fa = a.U32(at + 16ull + 4ull * f, "extension file offset");
      auto file = std::make_unique<CExtensionFile>();
      file->fileName = Text(a, fa, "extension file name");
      file->finalName = Text(a, fa + 4ull, "finalisation function name");
      file->initName = Text(a, fa + 8ull, "initialisation function name");
      file->kind = a.I32(fa + 12ull, "extension file kind");
      const uint32_t k = a.U32(fa + 16ull, "extension function count");
      a.NeedArray(fa + 20ull, k, 4, "extension function offsets");
      for (uint32_t i = 0; i < k; ++i) {
        const uint32_t ua = a.U32(fa + 20ull + 4ull * i, "extension function offset");
        auto fn = std::make_unique<CExtensionFunction>();
        fn->name = Text(a, ua, "extension function name");
        fn->id = a.I32(ua + 4ull, "extension function id");
        fn->kind = a.I32(ua + 8ull, "extension function kind");
        fn->returnType = a.I32(ua + 12ull, "extension return type");
        fn->externalName = Text(a, ua + 16ull, "extension external name");
        const uint32_t argc = a.U32(ua + 20ull, "extension argument count");
        a.NeedArray(ua + 24ull, argc, 4, "extension argument types");
        fn->argCount = static_cast<int>(argc & 0x7FFFFFFF);
        fn->argTypes.fill(2);
        for (uint32_t t = 0; t < argc && t < kExtensionArgTypes; ++t) {
          fn->argTypes[t] = a.I32(ua + 24ull + 4ull * t, "extension argument type");
        }
        file->functions.push_back(std::move(fn));
      }
      pkg->files.push_back(std::move(file));
    }
    packages[p] = std::move(pkg);
  }
  return true;
}

void Extension_SetLibraryHooks(const ExtensionLibraryHooks& hooks) { S().hooks = hooks; }
const ExtensionLibraryHooks& Extension_LibraryHooks() { return S().hooks; }

std::array<int, 17> Extension_ArgKinds(const CExtensionFunction& f) {
  std::array<int, 17> kinds{};
  for (int i = 0; i < 17; ++i) kinds[static_cast<size_t>(i)] = f.ArgType(i) == 1 ? 1 : 0;
  return kinds;
}

// Ids above this are treated as corrupt rather than sizing huge tables.
static constexpr int kMaxExtensionId = 1 << 20;

bool Extension_Prepare(const std::string& basePath) {
  ExtensionState& s = S();
  for (auto& p : s.packages) {
    if (p && p->idName == "Tarnwick") p.reset();
  }
  s.maxId = 0;
  for (auto& p : s.packages) {
    if (!p) continue;
    for (auto& f : p->files) {
      for (auto& fn : f->functions) s.maxId = std::max(s.maxId, std::min(fn->id, kMaxExtensionId));
    }
  }
  s.libraryCall.assign(static_cast<size_t>(s.maxId) + 1, -1);
  s.callKind.assign(static_cast<size_t>(s.maxId) + 1, -1);
  for (auto& p : s.packages) {
    if (!p) continue;
    for (auto& f : p->files) {
      char path[1024];
      std::snprintf(path, sizeof path, "%s%s", basePath.c_str(), f->fileName.c_str());
      for (auto& fn : f->functions) {
        fn->package = p.get();
        if (fn->id < 0 || fn->id > s.maxId) continue;
        const std::array<int, 17> kinds = Extension_ArgKinds(*fn);
        int call = -1;
        if (s.hooks.define != nullptr) {
          call = s.hooks.define(path, fn->externalName.c_str(), fn->argCount, kinds.data(), fn->returnType == 1);
        }
        s.libraryCall[static_cast<size_t>(fn->id)] = call;
        s.callKind[static_cast<size_t>(fn->id)] = 0;
      }
    }
  }
  return true;
}

int Extension_MaxId() { return S().maxId; }

int Extension_CallKind(int id) {
  const ExtensionState& s = S();
  return id >= 0 && static_cast<size_t>(id) < s.callKind.size() ? s.callKind[static_cast<size_t>(id)] : -1;
}

int Extension_LibraryCall(int id) {
  const ExtensionState& s = S();
  return id >= 0 && static_cast<size_t>(id) < s.libraryCall.size() ? s.libraryCall[static_cast<size_t>(id)] : -1;
}

bool Extension_Call(int id, int argc, RValue* args, RValue* result) {
  if (id < 0 || id > S().maxId || Extension_CallKind(id) != 0) return false;
  if (S().hooks.call != nullptr) {
    S().hooks.call(Extension_LibraryCall(id), argc, args, result);
  } else {
    MakeReal(result, 0.0);
  }
  return true;
}

bool Extension_CallById(int callableId, int argc, RValue* args, RValue* result) {
  return Extension_Call(callableId - kExtensionIdBase, argc, args, result);
}

int Extension_FindFunction(const char* name) {
  if (name == nullptr) return -1;
  for (auto& p : S().packages) {
    if (!p) continue;
    for (auto& f : p->files) {
      for (auto& fn : f->functions) {
        if (fn->name == name) return fn->id;
      }
    }
  }
  return -1;
}

namespace {

bool RunFileFunctions(CInstance* self, bool init, std::string* error) {
  RValue result;
  MakeReal(&result, 0.0);
  bool ok = true;
  for (auto& p : S().packages) {
    if (!p || !ok) continue;
    for (auto& f : p->files) {
      const std::string& name = init ? f->initName : f->finalName;
      if (name.empty()) continue;
      FreeValue(&result);
      MakeReal(&result, 0.0);
      const int script = Script_Find(name.c_str());
      if (script >= 0) {
        if (!Script_Execute(script, self, self, 0, &result, nullptr)) {
          if (error != nullptr) *error = Script_ErrorText();
          ok = false;
          break;
        }
        continue;
      }
      const CExtensionFunction* found = nullptr;
      for (auto& file : p->files) {
        for (auto& fn : file->functions) {
          if (found == nullptr && fn->name == name) found = fn.get();
        }
      }
      if (found == nullptr) {
        char text[1024];
        std::snprintf(text, sizeof text, init ? "Could not locate initialization function %s"
                                              : "Could not locate finalization function %s",
                      name.c_str());
        if (error != nullptr) *error = text;
        ok = false;
        break;
      }
      Extension_Call(found->id, 0, nullptr, &result);
    }
  }
  FreeValue(&result);
  return ok;
}

}  // namespace

bool Extension_RunInit(CInstance* self, std::string* error) { return RunFileFunctions(self, true, error); }
bool Extension_RunFinal(CInstance* self, std::string* error) { return RunFileFunctions(self, false, error); }

void Extension_InstallFunctionSource() {
  FunctionNameSource source;
  source.find = [](const char* name) { return Extension_FindFunction(name); };
  source.nameOf = [](int id) -> const char* {
    for (auto& p : S().packages) {
      if (!p) continue;
      for (auto& f : p->files) {
        for (auto& fn : f->functions) {
          if (fn->id == id) return fn->name.c_str();
        }
      }
    }
    return nullptr;
  };
  Function_SetExtensionSource(source);
}

// --- record operations -----------------------------------------------------------

namespace {

template <class T>
void ResizeList(std::vector<std::unique_ptr<T>>& list, int n) {
  const size_t count = n > 0 ? static_cast<size_t>(n) : 0;
  const size_t old = list.size();
  list.resize(count);
  for (size_t i = old; i < count; ++i) list[i] = std::make_unique<T>();
}

template <class T>
T* At(const std::vector<std::unique_ptr<T>>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace

void CExtensionFile::SetFunctionCount(int n) { ResizeList(functions, n); }
void CExtensionFile::SetConstantCount(int n) { ResizeList(constants, n); }
CExtensionFunction* CExtensionFile::GetFunction(int index) const { return At(functions, index); }
CExtensionConstant* CExtensionFile::GetConstant(int index) const { return At(constants, index); }

CExtensionFunction* CExtensionFile::FindFunction(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const auto& f : functions)
    if (f != nullptr && f->name == name) return f.get();
  return nullptr;
}

void CExtensionPackage::Clear() {
  name.clear();
  thirdName.clear();
  char origin[16];
  std::snprintf(origin, sizeof origin, "temp%u", static_cast<unsigned>(RandomNext() % 999u));
  idName = origin;
  files.clear();
}

void CExtensionPackage::SetFileCount(int n) { ResizeList(files, n); }
CExtensionFile* CExtensionPackage::GetFile(int index) const { return At(files, index); }

CExtensionFunction* CExtensionPackage::FindFunction(const char* name) const {
  for (const auto& file : files) {
    if (file == nullptr) continue;
    if (CExtensionFunction* f = file->FindFunction(name)) return f;
  }
  return nullptr;
}

}  // namespace kv
