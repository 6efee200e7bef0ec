// The collector's context stack: code that writes a value into an object
// pushes that object first and pops it afterwards, so that the top of the
// stack is the object receiving the value. It records anything only in
// collector mode; it is empty between statements. Main thread only.
#pragma once

namespace kv {

class TWObjectBase;

// Appends the object (collector mode only; capacity doubles from 1).
void ContextStackPush(TWObjectBase* object);
// Removes the top entry when there is one.
void ContextStackPop();
// The top object, or null when empty.
TWObjectBase* ContextStackTop();
int ContextStackDepth();
// Empties the stack and frees its storage (engine reset).
void ContextStack_Reset();

// Pushes in the constructor and pops in the destructor, so that an error
// unwinding through the scope leaves the stack balanced.
class ContextScope {
 public:
  explicit ContextScope(TWObjectBase* object) : pushed_(Push(object)) {}
  ~ContextScope() { ContextScopeLeave(); }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;
  void ContextScopeLeave() {
    if (pushed_) ContextStackPop();
    pushed_ = false;
  }

 private:
  static bool Push(TWObjectBase* object);  // true when something was pushed
  bool pushed_;
};

// Called after every copy of an object reference (kind 6) with the object
// receiving the copy (the context-stack top) and the copied object. Empty:
// the place where a generational collector would record the reference.
void ObjectRefCopyHook(TWObjectBase* receiving, TWObjectBase* copied);

}  // namespace kv
