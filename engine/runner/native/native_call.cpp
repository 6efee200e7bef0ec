// Call sites for every argument combination, generated from templates.
#include "engine/runner/native/native_call.h"

#include <cstddef>
#include <utility>

namespace kv {
namespace {

using Text = const char*;

// Appends argument I as a double or a text pointer, then calls with the
// complete list once all N are placed.
template <typename R, int N, int I, typename... A>
R CallMixed(void* entry, unsigned mask, const double* reals, const Text* texts, A... placed) {
  if constexpr (I == N) {
    return reinterpret_cast<R (*)(A...)>(entry)(placed...);
  } else {
    if ((mask >> I) & 1u) return CallMixed<R, N, I + 1>(entry, mask, reals, texts, placed..., texts[I]);
    return CallMixed<R, N, I + 1>(entry, mask, reals, texts, placed..., reals[I]);
  }
}

template <typename R>
R CallUpToFour(void* entry, int argc, unsigned mask, const double* reals, const Text* texts) {
  switch (argc) {
    case 0:
      return CallMixed<R, 0, 0>(entry, mask, reals, texts);
    case 1:
      return CallMixed<R, 1, 0>(entry, mask, reals, texts);
    case 2:
      return CallMixed<R, 2, 0>(entry, mask, reals, texts);
    case 3:
      return CallMixed<R, 3, 0>(entry, mask, reals, texts);
    default:
      return CallMixed<R, 4, 0>(entry, mask, reals, texts);
  }
}

template <size_t>
using Real = double;

template <typename R, size_t... I>
R CallReals(void* entry, const double* reals, std::index_sequence<I...>) {
  return reinterpret_cast<R (*)(Real<I>...)>(entry)(reals[I]...);
}

template <typename R, size_t N>
R Reals(void* entry, const double* reals) {
  return CallReals<R>(entry, reals, std::make_index_sequence<N>{});
}

template <typename R>
R CallFiveToSixteen(void* entry, int argc, const double* reals) {
  switch (argc) {
    case 5: return Reals<R, 5>(entry, reals);
    case 6: return Reals<R, 6>(entry, reals);
    case 7: return Reals<R, 7>(entry, reals);
    case 8: return Reals<R, 8>(entry, reals);
    case 9: return Reals<R, 9>(entry, reals);
    case 10: return Reals<R, 10>(entry, reals);
    case 11: return Reals<R, 11>(entry, reals);
    case 12: return Reals<R, 12>(entry, reals);
    case 13: return Reals<R, 13>(entry, reals);
    case 14: return Reals<R, 14>(entry, reals);
    case 15: return Reals<R, 15>(entry, reals);
    default: return Reals<R, 16>(entry, reals);
  }
}

template <typename R>
R Dispatch(void* entry, int argc, unsigned mask, const double* reals, const Text* texts) {
  if (argc <= 4) return CallUpToFour<R>(entry, argc, mask, reals, texts);
  return CallFiveToSixteen<R>(entry, argc, reals);
}

}  // namespace

bool NativeCall_Invoke(void* entry, int argc, unsigned stringMask, const double* reals, const char* const* texts,
                       bool resultIsString, NativeCallResult* out) {
  if (entry == nullptr || argc < 0 || argc > 16) return false;
  if (argc > 4 && (stringMask & 0xFFFFu) != 0) return false;
  if (argc <= 4) stringMask &= (1u << argc) - 1u;
  if (resultIsString) {
    out->text = Dispatch<Text>(entry, argc, stringMask, reals, texts);
  } else {
    out->real = Dispatch<double>(entry, argc, stringMask, reals, texts);
  }
  return true;
}

}  // namespace kv
