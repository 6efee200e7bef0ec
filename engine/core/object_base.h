// TWObjectBase: every object that script code can hold a reference to (an
// instance, a method value, a plain script object, the global object). It
// owns the object's variables, its place in the object table, its prototype
// and the collector's bookkeeping.
//
// Variable storage: either a slot array (locals objects: `slots`, indexed by
// slot) or a property map from slot id to a value cell of the value-cell
// pool. Instances and the global object use the map. A cell handed out by
// GetVarRef stays at the same address while the map grows, until the object
// releases its variables (ReleaseObjectSlots / destruction), so code may keep
// cell pointers for a whole event.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/core/property_map.h"
#include "engine/core/value.h"

namespace kv {

// Object classes.
enum ObjectClass : int {
  OBJECT_CLASS_PLAIN = 0,
  OBJECT_CLASS_INSTANCE = 1,  // CInstance (engine/world)
  OBJECT_CLASS_ACCESSOR = 2,  // accessor objects of the script-object runtime
  OBJECT_CLASS_SCRIPT_REF = 3,  // CScriptRef (method values)
};

// Bits of TWObjectBase::flags.
enum ObjectBaseFlags : uint32_t {
  OBJECT_EXTENSIBLE = 1,  // new properties may be added
  OBJECT_UNMARKED = 2,    // cleared when the collector marks the object
};

class TWObjectBase;

// Property-getter hook of the script-object runtime: fills `out` for the
// named property and returns true when the object answers.
using PropertyGetterHook = bool (*)(TWObjectBase* object, RValue* out, const char* name);

// The property hooks of the script-object runtime (engine/objects). An
// operation on an object runs the hook of the first object along its
// prototype chain, starting with the object itself, that has one, and calls
// it with the object itself.
// Own-property lookup: writes the property's value (borrowed) into `out`,
// or leaves `out` unset when the object has no such property.
using OwnPropertyHook = void (*)(TWObjectBase* object, RValue* out, const char* name);
// Define own property: 1 done, 0 rejected, 2 rejected and a throw asked for.
using DefineOwnPropertyHook = int (*)(TWObjectBase* object, const char* name, RValue* descriptor, bool throwFlag);
// Delete: writes a bool into `out`.
using DeletePropertyHook = void (*)(TWObjectBase* object, RValue* out, const char* name, bool strict);

class TWObjectBase {
 public:
  // No slot array; slotCount = slotCapacity = slotCount; flags = extensible;
  // stamps = the current collector stamp; generation 0; table index -1;
  // class plain. The constructor does not enter the object table
  // (AllocObjectBase and CScriptRef do).
  TWObjectBase(int slotCount, uint32_t defaultKind);
  // Releases every variable and the object-table entry.
  virtual ~TWObjectBase();
  TWObjectBase(const TWObjectBase&) = delete;
  TWObjectBase& operator=(const TWObjectBase&) = delete;

  // The cell of variable `slot`: the slot-array entry when the object has a
  // slot array and 0 <= slot < slotCount, otherwise the property-map cell,
  // created (default kind, zero payload) when missing. Never null.
  virtual RValue* GetVarRef(int slot);

  // The property-map cell of `slot`, created when missing.
  RValue* MapVarRef(int slot) {
    if (propertyMap != nullptr) {
      if (RValue* cell = propertyMap->FindValue(slot)) return cell;
    }
    return AddMapCell(slot);
  }

  // The cell of `slot` when the object has one (slot array in range, or a
  // map entry); null otherwise. Creates nothing.
  RValue* FindVarRef(int slot) const;

  // Named access; the name is turned into a slot id by the variable-name
  // tables. FindPropertyRef: null when the name has no id yet, otherwise the
  // cell (created when missing). GetPropertyRef: gives the name an id when
  // it has none. HasProperty: the object holds the id and its value is set.
  RValue* FindPropertyRef(const char* name);
  RValue* GetPropertyRef(const char* name);
  bool HasProperty(const char* name);
  bool IsExtensible() const { return (flags & OBJECT_EXTENSIBLE) != 0; }

  // Typed property setters. Nothing happens unless the object is
  // extensible. The old value is released, the new one stored and the
  // cell's flags word set to `propertyFlags`.
  void AddObjectProperty(const char* name, TWObjectBase* value, uint32_t propertyFlags);
  void AddBoolProperty(const char* name, bool value, uint32_t propertyFlags);
  void AddIntProperty(const char* name, int64_t value, uint32_t propertyFlags);  // stored as a real
  void AddRealProperty(const char* name, double value, uint32_t propertyFlags);
  void AddStringProperty(const char* name, const char* value, uint32_t propertyFlags);
  void AddPtrProperty(const char* name, void* value, uint32_t propertyFlags);
  void AddValueProperty(const char* name, const RValue* value, uint32_t propertyFlags);

  // Replaces this object's map with a copy of the source's map: a new cell
  // holding a copy of every value under the same key. Whatever this object's
  // map held before is released first.
  void CopyVariableMap(const TWObjectBase* source);

  // Marks this object and, through an explicit work list (no recursion),
  // every object its prototype and variables reach: sets their bits in the
  // bitmap (table index < bitCount). See collector.h.
  void GCMark(uint32_t* bits, int bitCount);

  // --- fields ---------------------------------------------------------
  RValue* slots = nullptr;             // slot array (16 bytes per slot) or null
  TWObjectBase* nextFree = nullptr;    // link in the recycling pool
  void* reserved = nullptr;            // cleared when the base enters the pool
  char* creationTrace = nullptr;       // creation call stack (object-creation tracing only)
  const char* creationSite = nullptr;  // creation-site text (tracing only)
  TWObjectBase* prototype = nullptr;
  void* heapBlocks[2] = {nullptr, nullptr};  // memory-manager blocks of the script runtime, freed with the object
  int slotCount = 0;
  uint32_t flags = OBJECT_EXTENSIBLE;
  int slotCapacity = 0;
  uint32_t visitStamp = 0;             // used by the text form of values
  uint32_t markStamp = 0;              // collector stamp of the last mark
  int generation = 0;                  // collector generation, 0 when new
  uint32_t createdStamp = 0;           // collector stamp at creation
  TWObjectBase* scopeLink = nullptr;   // next object of the interpreter's scope chain; cleared when freed
  int tableIndex = -1;                 // index in the object table, -1 when none
  int objectClass = OBJECT_CLASS_PLAIN;
  PropertyGetterHook getterHook = nullptr;
  OwnPropertyHook ownPropertyHook = nullptr;        // script-object runtime hooks (see above)
  DefineOwnPropertyHook defineOwnPropertyHook = nullptr;
  DeletePropertyHook deleteHook = nullptr;
  const char* className = nullptr;     // "Locals", "Array", ... (static text)
  uint32_t defaultKind = KIND_UNSET;   // kind of a new slot or map cell
  PropertyMap* propertyMap = nullptr;  // created on demand with capacity 8

 private:
  RValue* AddMapCell(int slot);
  RValue* PrepareNamedCell(const char* name);
};

// GetVarRef without the virtual call: the slot-array entry or the map cell.
inline RValue* GetObjectVarRef(TWObjectBase* object, int slot) {
  if (object->slots != nullptr && static_cast<unsigned>(slot) < static_cast<unsigned>(object->slotCount))
    return &object->slots[slot];
  return object->MapVarRef(slot);
}

// Releases every variable of the object: slot values and map values are
// released by kind (string and array references dropped, owned pointers
// deleted) and left undefined; the slot array is freed (count and capacity
// 0), every map cell goes back to the value-cell pool and the map is freed;
// the two heap blocks are freed and the prototype cleared.
void ReleaseObjectSlots(TWObjectBase* object);

// A base from the recycling pool, or a new one: `count` slots, `kind` the
// default kind; with `withSlots` a slot array of `count` cells, each set to
// kind `kind` (payload 0, flags 0). The base then takes an object-table
// index; generation 0; created at the current collector stamp.
TWObjectBase* AllocObjectBase(int count, uint32_t kind, bool withSlots);

// Frees an object: a method value (class 3) leaves the table and is
// deleted; an instance (class 1) only leaves the table (the world owns
// instances). Any other object leaves the table; a plain object without a
// slot array in collector mode gets its dispose hook called; then its
// variables are released and a base of exactly TWObjectBase type goes to
// the front of the recycling pool, while derived types are deleted.
void FreeObjectBase(TWObjectBase* object);

// Deletes every pooled base (shutdown).
void FreeObjectBasePool();
int ObjectBasePoolCount();

// Called for a freed plain object without a slot array in collector mode:
// the script-object runtime looks up "dispose" through the prototype chain
// and calls it when callable. Null: nothing.
using ObjectDisposeHook = void (*)(TWObjectBase* object);
void ObjectBase_SetDisposeHook(ObjectDisposeHook hook);

// Marks the object of a value of kind 6 or 11.
void GC_MarkValue(const RValue* value, uint32_t* bits, int bitCount);

// ---------------------------------------------------------------------------
// The object table: every live base that AllocObjectBase or CScriptRef made
// has an entry; the collector's mark bitmap has one bit per entry.

constexpr int kObjectTableInitialCapacity = 1024;

// Stores the object in the first free entry found circularly from the
// search hint and returns its index. A full table grows by half first
// (capacity x 3 / 2; an empty table gets kObjectTableInitialCapacity).
int ObjectTable_Add(TWObjectBase* object);
// Clears entry i (out-of-range or empty entries are ignored), lowers the
// search hint to i when below it and decrements the live count.
void ObjectTable_Release(int index);
TWObjectBase* ObjectTable_Get(int index);  // null out of range
int ObjectTable_Capacity();
int ObjectTable_Count();
// Empties the table and sets its capacity (tests, start-up). Objects still
// in the table keep their index field; call only when none are live.
void ObjectTable_Reset(int capacity);
// Frees every object still in the table (instances only leave it: the
// world owns them), every pooled base and the table itself, and drops the
// dispose hook: the state at process start (engine reset, after every
// owner of objects has been reset).
void ObjectTable_FreeAll();

}  // namespace kv
