// external_define*, external_call*, external_free.
#include "engine/runner/native/external_builtins.h"

#include <string>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"
#include "engine/runner/native/native_library.h"

namespace kv {
namespace {

constexpr int kFirstTypeArg = 5;  // external_define: library, name, call type, result type, count, types...
constexpr int kMaxSlots = kFirstTypeArg + kNativeMaxArgs;

// A copy of the first `count` argument slots; slots past argc read as
// undefined, so a built-in given fewer arguments than it reads never runs
// off the caller's array. The values are borrowed, never released.
struct ArgSlots {
  RValue v[kMaxSlots];
  ArgSlots(int argc, const RValue* args, int count) {
    for (int i = 0; i < count && i < kMaxSlots; ++i) {
      if (i < argc && args != nullptr) {
        v[i] = args[i];
      } else {
        MakeUndefined(&v[i]);
      }
    }
  }
};

// Hands a definition to the library table and reports a failure.
void Define(RValue& result, RValue* args, int nameIndex, int callType, int argCount, const int* kinds17,
            int resultType) {
  const std::string library = ArgToStdString(args, nameIndex);
  const std::string function = ArgToStdString(args, nameIndex + 1);
  int flags[kNativeMaxArgs + 1] = {};
  for (int i = 0; i < argCount && i < kNativeMaxArgs; ++i) flags[i] = kinds17[i] == kExternalTypeString ? 1 : 0;
  const int id = DLL_Define(library.c_str(), function.c_str(), callType, argCount, flags,
                            resultType == kExternalTypeString);
  Result_Real(result, id);
  if (id == -1) ShowError("Error defining an external function.", false);
}

KV_BUILTIN(F_ExternalDefine) {
  Result_Real(result, -1);
  if (argc <= 4) {
    ShowError("Wrong number of arguments to external_define()", false);
    return;
  }
  const int64_t count = ArgToInt32(args, 4);
  if (count + kFirstTypeArg != argc) {
    ShowError("Wrong number of arguments to external_define()", false);
    return;
  }
  if (count > kNativeMaxArgs) {
    ShowError("DLL functions can have at most 16 arguments", false);
    return;
  }
  int kinds[kNativeMaxArgs + 1] = {};
  for (int i = 0; i < count; ++i) kinds[i] = ArgToInt32(args, kFirstTypeArg + i);
  if (count > kNativeMaxStringArgs) {
    for (int i = 0; i < count; ++i) {
      if (kinds[i] != 0) {
        ShowError("DLL functions with more than 4 arguments cannot have string arguments", false);
        return;
      }
    }
  }
  const int callType = ArgToInt32(args, 2);
  const int resultType = ArgToInt32(args, 3);
  Define(result, args, 0, callType, static_cast<int>(count), kinds, resultType);
}

// external_define0..4: library, name, N type codes, result type.
// external_define5..8: library, name, result type; every argument real.
template <int N>
KV_BUILTIN(F_ExternalDefineN) {
  constexpr int kTypedArgs = N <= kNativeMaxStringArgs ? N : 0;
  ArgSlots slots(argc, args, 2 + kTypedArgs + 1);
  int kinds[kNativeMaxArgs + 1] = {};
  for (int i = 0; i < kTypedArgs; ++i) kinds[i] = ArgToInt32(slots.v, 2 + i);
  const int resultType = ArgToInt32(slots.v, 2 + kTypedArgs);
  Define(result, slots.v, 0, 0, N, kinds, resultType);
}

KV_BUILTIN(F_ExternalCall) {
  const int id = argc >= 1 ? ArgToInt32(args, 0) : -1;
  if (id < 0) {
    Result_Real(result, -1);
    return;
  }
  // A count above 16 matches no definition, so the call gives real 0.
  DLL_Call(id, argc - 1, args + 1, &result);
}

// external_call0..8: id, then N arguments.
template <int N>
KV_BUILTIN(F_ExternalCallN) {
  ArgSlots slots(argc, args, N + 1);
  DLL_Call(ArgToInt32(slots.v, 0), N, slots.v + 1, &result);
}

KV_BUILTIN(F_ExternalFree) {
  ArgSlots slots(argc, args, 1);
  const std::string library = ArgToStdString(slots.v, 0);
  DLL_Free(library.c_str());
}

constexpr uint8_t kFlag = 1;

// define0..4 take library, name, their type codes and the result type;
// define5..8 take library, name and the result type.
template <int N>
constexpr BuiltinRow DefineRow(const char* name) {
  return {name, F_ExternalDefineN<N>, N <= kNativeMaxStringArgs ? N + 3 : 3, kFlag};
}
template <int N>
constexpr BuiltinRow CallRow(const char* name) {
  return {name, F_ExternalCallN<N>, N + 1, kFlag};
}

constexpr BuiltinRow kExternalBuiltins[] = {
    {"external_define", F_ExternalDefine, kBuiltinVariableArgs, kFlag},
    {"external_call", F_ExternalCall, kBuiltinVariableArgs, kFlag},
    {"external_free", F_ExternalFree, 1, kFlag},
    DefineRow<0>("external_define0"), CallRow<0>("external_call0"),
    DefineRow<1>("external_define1"), CallRow<1>("external_call1"),
    DefineRow<2>("external_define2"), CallRow<2>("external_call2"),
    DefineRow<3>("external_define3"), CallRow<3>("external_call3"),
    DefineRow<4>("external_define4"), CallRow<4>("external_call4"),
    DefineRow<5>("external_define5"), CallRow<5>("external_call5"),
    DefineRow<6>("external_define6"), CallRow<6>("external_call6"),
    DefineRow<7>("external_define7"), CallRow<7>("external_call7"),
    DefineRow<8>("external_define8"), CallRow<8>("external_call8"),
};

}  // namespace

void ExternalBuiltins_Register(bool restricted) {
  if (!restricted) RegisterBuiltinRows(kExternalBuiltins);
}

}  // namespace kv
