// The read-only bounding-box variables: the box is brought up to date
// before it is read.
#include "engine/core/builtin_variables.h"
#include "engine/world/bbox.h"
#include "engine/world/instance.h"

namespace kv {
namespace {

template <int32_t CInstance::*Side>
bool GetSide(CInstance* self, int, RValue* out) {
  ClearValue(out);
  if (!self) return false;
  Instance_RefreshBoundingBox(self);
  MakeReal(out, self->*Side);
  return true;
}

}  // namespace

void InstallBoundingBoxVariableAccessors() {
  BuiltinVariable_SetAccessors("bbox_left", GetSide<&CInstance::bbox_left>, nullptr);
  BuiltinVariable_SetAccessors("bbox_right", GetSide<&CInstance::bbox_right>, nullptr);
  BuiltinVariable_SetAccessors("bbox_top", GetSide<&CInstance::bbox_top>, nullptr);
  BuiltinVariable_SetAccessors("bbox_bottom", GetSide<&CInstance::bbox_bottom>, nullptr);
}

}  // namespace kv
