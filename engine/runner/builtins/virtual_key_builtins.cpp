// virtual_key_add, _delete, _show and _hide over the virtual-button table.
#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"
#include "engine/base/input/virtual_buttons.h"
#include "engine/runner/builtins/runner_builtin_routines.h"

namespace kv {
namespace {

// The button of a script handle (id + 1), or null after reporting a handle
// outside the table.
VirtualButton* ButtonOfHandle(RValue* args) {
  const int id = ArgToInt32(args, 0) - 1;
  if (id < 0 || id >= kIoVirtualButtons) {
    ShowError("Illegal virtual key handle", false);
    return nullptr;
  }
  VirtualButton* table = IO_VirtualButtonTable();
  return table != nullptr ? &table[id] : nullptr;
}

}  // namespace

KV_BUILTIN(F_VirtualKeyAdd) {
  const int32_t x = ArgToInt32(args, 0), y = ArgToInt32(args, 1);
  const int32_t w = ArgToInt32(args, 2), h = ArgToInt32(args, 3);
  const int32_t key = ArgToInt32(args, 4);
  VirtualButton* b = IO_AllocVirtualButton();
  if (b == nullptr) return Result_Real(result, -1.0);
  b->x = x;
  b->y = y;
  b->width = w;
  b->height = h;
  // Wrapping sums: a script may pass any 32-bit values.
  b->right = static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(w));
  b->bottom = static_cast<int32_t>(static_cast<uint32_t>(y) + static_cast<uint32_t>(h));
  b->key = key;
  b->u = b->v = 0;
  b->mouseButton = 0;
  b->flags = kVirtualButtonInUse;
  Result_Real(result, static_cast<double>(b->id) + 1.0);
}

KV_BUILTIN(F_VirtualKeyDelete) {
  if (VirtualButton* b = ButtonOfHandle(args)) IO_FreeVirtualButton(b->id);
}

KV_BUILTIN(F_VirtualKeyShow) {
  if (VirtualButton* b = ButtonOfHandle(args)) b->flags = static_cast<uint16_t>(b->flags | kVirtualButtonVisible);
}

KV_BUILTIN(F_VirtualKeyHide) {
  if (VirtualButton* b = ButtonOfHandle(args)) b->flags = static_cast<uint16_t>(b->flags & ~kVirtualButtonVisible);
}

}  // namespace kv
