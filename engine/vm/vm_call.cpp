// call: built-in functions, bytecode scripts (a new call level on the same
// stack), compiled scripts, extension functions and method values.
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/core/context_stack.h"
#include "engine/core/object_base.h"
#include "engine/core/script_ref.h"
#include "engine/vm/vm_internal.h"
#include "engine/world/instance.h"
#include "engine/world/script_registry.h"

namespace kv {

namespace {

constexpr int kMaxCallDepth = 100000;

// Releases the argc arguments at `args` and leaves `result` in the slot of
// the last one (pushed when there are none). Returns the new sp.
RValue* PlaceResult(VMFrame* f, RValue* args, int argc, RValue* result) {
  for (int i = 0; i < argc; ++i) FreeValue(&args[i]);
  RValue* slot = args + argc - 1;
  *slot = *result;
  SetSize(f, slot, 16);
  return slot;
}

// A compiled script called from bytecode: the arguments are passed by
// pointer, as compiled code passes them.
RValue* CallCompiled(VMFrame* f, RValue* args, int argc, const CompiledFunctionRow* row) {
  std::vector<RValue*> pointers(static_cast<size_t>(argc));
  for (int i = 0; i < argc; ++i) pointers[static_cast<size_t>(i)] = &args[i];
  RValue result;
  MakeUndefined(&result);
  row->script(f->self, f->other, &result, argc, pointers.data());
  VM_CurrentFrame = f;
  return PlaceResult(f, args, argc, &result);
}

}  // namespace

void VM_CallBuiltin(VMFrame* f, RValue* args, int argc, int id, RValue* result) {
  MakeUndefined(result);
  BuiltinFunction* entry = Builtin_Entry(id);
  if (entry == nullptr || entry->routine == nullptr) {
    VM_Fail(f, "Unable to call function %d: no such built-in", id);
    return;
  }
  // Bit copies (borrowed) and spare undefined slots, so that a missing
  // argument reads as undefined rather than as older stack items.
  constexpr int kInline = 24;
  RValue inlineCopies[kInline];
  std::vector<RValue> heap;
  RValue* copies = inlineCopies;
  const int slots = argc + kBuiltinSpareArgs;
  if (slots > kInline) {
    heap.resize(static_cast<size_t>(slots));
    copies = heap.data();
  }
  for (int i = 0; i < argc; ++i) copies[i] = args[i];
  for (int i = argc; i < slots; ++i) MakeUndefined(&copies[i]);
  {
    ScopedScriptFrame frame(entry->name);
    frame.SetLine(-1);
    BuiltinCallScope scope(entry);
    entry->routine(*result, f->self, f->other, argc, copies);
  }
  VM_CurrentFrame = f;
}

RValue* VM_CallScriptCode(VMFrame* f, RValue* sp, CCode* code, int argc, TWObjectBase* locals, bool freeLocals) {
  if (f->abort) {
    if (locals != nullptr && freeLocals) FreeObjectBase(locals);
    return sp;
  }
  RValue* args = sp;
  if (code != nullptr && code->compiledRow != nullptr && code->compiledRow->script != nullptr)
    return CallCompiled(f, args, argc, code->compiledRow);
  if (code == nullptr || code->vmBuffer == nullptr) {
    RValue zero;
    MakeReal(&zero, 0.0);
    return PlaceResult(f, args, argc, &zero);
  }
  if (f->callDepth >= kMaxCallDepth) {
    VM_Fail(f, "Stack overflow detected - %s", f->name);
    return sp;
  }
  if (g_vmEnv.trace) RuntimeConsole().Output("script call = %s\n", code->name != nullptr ? code->name : "");
  sp = VM_Reserve(f, sp, 64);
  if (f->abort) return sp;
  args = sp;
  VMStack* s = f->stack;
  RValue* end = s->End();
  VMCallRecord r;
  r.savedPc = f->pc;
  r.savedCurrent = f->pc - 1;
  r.savedArgCount = VM_ArgumentCount;
  r.savedArgsFromEnd = end - VM_Arguments;
  r.savedFloorFromEnd = end - f->floor;
  r.savedSelf = f->self;
  r.savedOther = f->other;
  r.savedBuffer = f->buffer;
  r.savedCode = f->ccode;
  r.savedLocals = f->locals;
  r.savedLocalsGiven = f->localsGiven;
  r.argsFromEnd = end - args;
  r.argc = argc;
  r.withDepth = s->withs.size();
  s->calls.push_back(r);

  VMBuffer* buffer = code->vmBuffer;
  buffer->BuildHandlerTable();
  f->buffer = buffer;
  f->ccode = code;
  f->code = buffer->code;
  f->instrs = buffer->instrs;
  f->instrCount = buffer->instrCount;
  f->name = code->name != nullptr ? code->name : "";
  f->scriptFrame.name = f->name;
  f->pc = 0;
  f->floor = args;
  VM_Arguments = args;
  VM_ArgumentCount = argc;
  const int flags = (buffer->argField >> 13) & 7;
  if (locals != nullptr) {
    f->locals = locals;
    f->localsGiven = !freeLocals;
  } else if (flags & 4) {
    f->locals = nullptr;
    f->localsGiven = true;
  } else {
    f->locals = NewLocalsObject(VM_LocalsFor(buffer));
    f->localsGiven = false;
  }
  ++f->callDepth;
  return sp;
}

RValue* VM_CallScriptNumber(VMFrame* f, RValue* sp, int scriptNumber, int argc) {
  CScript* script = Script_Get(scriptNumber);
  if (script == nullptr) {
    VM_Fail(f, "call to non-existent script\n");
    return sp;
  }
  return VM_CallScriptCode(f, sp, script->code, argc, nullptr, false);
}

namespace {

RValue* CallByReference(int32_t ref, RValue* sp, VMFrame* f, int argc, bool builtinContext) {
  if (!Has(f, sp, argc)) return VM_Underflow(f, sp);
  if (ref >= 0 && ref < kVMScriptBase) {
    RValue result;
    if (builtinContext) {
      ContextScope context(nullptr);
      VM_CallBuiltin(f, sp, argc, ref, &result);
    } else {
      VM_CallBuiltin(f, sp, argc, ref, &result);
    }
    return PlaceResult(f, sp, argc, &result);
  }
  if (ref >= kVMScriptBase && ref <= kVMExtensionBase) {
    if (ref == kVMScriptExecute) {
      if (argc < 1) {
        VM_Fail(f, "call to non-existent script\n");
        return sp;
      }
      const int32_t number = ValueToInt32(sp);
      FreeValue(sp);
      ++sp;
      --argc;
      return VM_CallScriptNumber(f, sp, number, argc);
    }
    return VM_CallScriptNumber(f, sp, ref - kVMScriptBase, argc);
  }
  if (ref > kVMExtensionBase) {
    std::vector<RValue*> pointers(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i) pointers[static_cast<size_t>(i)] = &sp[i];
    RValue result;
    MakeUndefined(&result);
    CallExtensionById(f->self, f->other, &result, argc, ref, pointers.data());
    VM_CurrentFrame = f;
    return PlaceResult(f, sp, argc, &result);
  }
  VM_Fail(f, "Unable to call function %d: no such function", ref);
  return sp;
}

// call.v: [function value][self value][arguments ...] from the top.
RValue* CallValue(RValue* sp, VMFrame* f, int argc) {
  if (!Has(f, sp, static_cast<int64_t>(argc) + 2)) return VM_Underflow(f, sp);
  RValue function = sp[0];
  RValue selfValue = sp[1];
  sp += 2;
  const bool isMethod = KindOf(&function) == KIND_OBJECT && function.obj != nullptr &&
                        function.obj->objectClass == OBJECT_CLASS_SCRIPT_REF;
  if (!isMethod) {
    const bool unset = KindOf(&function) == KIND_UNSET;
    Consume(&function);
    Consume(&selfValue);
    if (!unset && g_vmEnv.badRefsIgnore) {
      RValue undef;
      MakeUndefined(&undef);
      return PlaceResult(f, sp, argc, &undef);
    }
    VM_Fail(f, unset ? "Invalid callv target" : "Invalid callv target #2");
    return sp;
  }
  auto* method = static_cast<CScriptRef*>(function.obj);
  // Self: the bound self, else the stacked self when it is an instance.
  CInstance* self = f->self;
  const RValue* selfSource = KindOf(&method->boundSelf) == KIND_OBJECT ? &method->boundSelf : &selfValue;
  if (KindOf(selfSource) == KIND_OBJECT && selfSource->obj != nullptr &&
      selfSource->obj->objectClass == OBJECT_CLASS_INSTANCE)
    self = static_cast<CInstance*>(selfSource->obj);
  Consume(&selfValue);
  CCode* code = method->code;
  if (code == nullptr && method->script != nullptr) code = method->script->code;
  if (code != nullptr) {
    TWObjectBase* locals = nullptr;
    const int flags = code->vmBuffer != nullptr ? (code->vmBuffer->argField >> 13) & 7 : 4;
    if ((flags & 4) == 0 && code->vmBuffer != nullptr) {
      locals = NewLocalsObject(VM_LocalsFor(code->vmBuffer));
      if (KindOf(&method->capturedScope) == KIND_OBJECT) locals->prototype = method->capturedScope.obj;
    }
    CInstance* savedSelf = f->self;
    const int depth = f->callDepth;
    f->self = self;
    RValue* result = VM_CallScriptCode(f, sp, code, argc, locals, (flags & 2) == 0);
    if (f->callDepth == depth) {
      f->self = savedSelf;  // ran natively or not at all
      if (locals != nullptr) FreeObjectBase(locals);
    } else {
      f->stack->calls.back().savedSelf = savedSelf;
    }
    return result;
  }
  if (method->routine != nullptr) {
    constexpr int kInline = 24;
    RValue inlineCopies[kInline];
    std::vector<RValue> heap;
    RValue* copies = inlineCopies;
    const int slots = argc + kBuiltinSpareArgs;
    if (slots > kInline) {
      heap.resize(static_cast<size_t>(slots));
      copies = heap.data();
    }
    for (int i = 0; i < argc; ++i) copies[i] = sp[i];
    for (int i = argc; i < slots; ++i) MakeUndefined(&copies[i]);
    RValue result;
    MakeUndefined(&result);
    {
      ContextScope context(nullptr);
      method->routine(result, self, f->other, argc, copies);
    }
    VM_CurrentFrame = f;
    return PlaceResult(f, sp, argc, &result);
  }
  VM_Fail(f, "Invalid callv target #1");
  return sp;
}

}  // namespace

RValue* DoCall(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  const int argc = static_cast<int>(w & 0xFFFF);
  const int type = VM_Type1(w);
  if (type == VT_INT && (w & kOperandFlag)) return CallByReference(VM_LoadI32(operand), sp, f, argc, false);
  if (type == VT_VAR) return CallValue(sp, f, argc);
  VM_Fail(f, "DoCall :: Execution Engine type error");
  return sp;
}

RValue* FastCallBuiltin(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  return CallByReference(VM_LoadI32(operand), sp, f, static_cast<int>(w & 0xFFFF), true);
}

RValue* FastCallScript(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  const int argc = static_cast<int>(w & 0xFFFF);
  if (!Has(f, sp, argc)) return VM_Underflow(f, sp);
  return VM_CallScriptNumber(f, sp, VM_LoadI32(operand) - kVMScriptBase, argc);
}

}  // namespace kv
