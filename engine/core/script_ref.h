// CScriptRef: a method value, the object (class 3) behind a value of kind 6
// that refers to a built-in routine, a script's code or a script-object
// function, with an optional bound self and captured scope.
#pragma once

#include "engine/core/builtin_function.h"
#include "engine/core/object_base.h"
#include "engine/core/value.h"

namespace kv {

class CCode;
class CScript;  // script resource (engine/resources)

class CScriptRef : public TWObjectBase {
 public:
  // The base with class 3; both bound values unset; then an object-table
  // index.
  CScriptRef(int slotCount, uint32_t defaultKind);
  ~CScriptRef() override;

  CCode* code = nullptr;             // code run by the method, or null
  BuiltinRoutine routine = nullptr;  // built-in run by the method, or null
  RValue boundSelf;                  // kind 6 when bound, else unset
  RValue capturedScope;              // kind 6 when captured, else unset
  CScript* script = nullptr;         // script resource of a script method, or null
  int argCount = 0;                  // declared argument count (informative)
  int tag = 0;                       // free for the script-object runtime
  // The script-object runtime's instance test (0 false, 1 true, 2 a throw
  // is unwinding) and construct routine (run by `new`), or null.
  int (*hasInstance)(CScriptRef* function, const RValue* value) = nullptr;
  BuiltinRoutine construct = nullptr;
};

// `v` (fresh storage, nothing released) becomes kind 6 holding a new
// CScriptRef made with as many slots as there are instance variables; the
// caller fills in what it refers to.
CScriptRef* CreateScriptRefValue(RValue* v);

// `v` (fresh storage) becomes kind 6 holding a new plain object from
// AllocObjectBase with the instance-variable count as slot count, kind
// unset and no slot array.
void CreateObjectValue(RValue* v);

// A plain object for a call's local variables: a slot array of `slotCount`
// unset slots, class name "Locals", no scope link.
TWObjectBase* NewLocalsObject(int slotCount);

}  // namespace kv
