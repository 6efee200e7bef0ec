#include "engine/core/script_ref.h"

#include "engine/core/variable_names.h"

namespace kv {

CScriptRef::CScriptRef(int slotCount, uint32_t defaultKind) : TWObjectBase(slotCount, defaultKind) {
  objectClass = OBJECT_CLASS_SCRIPT_REF;
  MakeUnset(&boundSelf);
  MakeUnset(&capturedScope);
  tableIndex = ObjectTable_Add(this);
}

CScriptRef::~CScriptRef() {
  FreeValue(&boundSelf);
  FreeValue(&capturedScope);
}

CScriptRef* CreateScriptRefValue(RValue* v) {
  auto* ref = new CScriptRef(Variable_InstanceNameCount(), KIND_UNSET);
  MakeObject(v, ref);
  return ref;
}

void CreateObjectValue(RValue* v) {
  MakeObject(v, AllocObjectBase(Variable_InstanceNameCount(), KIND_UNSET, false));
}

TWObjectBase* NewLocalsObject(int slotCount) {
  TWObjectBase* locals = AllocObjectBase(slotCount, KIND_UNSET, true);
  locals->className = "Locals";
  locals->scopeLink = nullptr;
  return locals;
}

}  // namespace kv
