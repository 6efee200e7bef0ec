// The object table: object records by object index. Indexes come from the
// archive's object list (entries may be missing) or from run-time adds.
// Bad or empty indexes give null, false or "<undefined>" and never fault.
// Main thread only.
#pragma once

#include "engine/world/object_record.h"

namespace kv {

// The record of an object index, or null.
CObject* Object_Get(int index);
bool Object_Exists(int index);
// The object's name; "<undefined>" when the object does not exist. An
// existing object without a name gives null.
const char* Object_GetName(int index);
// The next free object number (not the number of live objects).
int Object_Count();

// Makes a fresh record at `index` (0..99999), replacing and deleting any
// record there; raises the count past the index. Used by the loader and by
// tests. Returns null for an index outside 0..99999.
CObject* Object_Insert(int index);
// Run-time add: a new record numbered with the count, named "__newobject"
// followed by the number. Returns the number.
int Object_Add();
// Deletes the record; true even when there was none. Its instances leave
// the object lists and keep no object record.
bool Object_Delete(int index);
// Sets every object's parent pointer from its parent index (0..99999 and an
// existing object). A parent link that would close a loop is left null, so
// walks over parent pointers always end.
void Object_LinkParents();
// Destroys the live rooms (Room_ResetLiveRooms), detaches every remaining
// instance from its record, deletes every record and sets the count to 0.
void Object_ClearAll();

}  // namespace kv
