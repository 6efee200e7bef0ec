// The path registry: paths by number with their names. Run-time adds are
// named "__newpath%d" with the new number. Main thread only.
#pragma once

#include "engine/world/path_record.h"

namespace kv {

int Path_Count();
CPath* Path_Get(int index);
bool Path_Exists(int index);
const char* Path_GetName(int index);  // "<undefined>" unless the path exists
int Path_Find(const char* name);      // first of that name, or -1

// Loader: n empty slots; then a path and its name per filled slot.
void Path_ResetSlots(int count);
CPath* Path_SetSlot(int index, const char* name);

int Path_Add();                              // a new empty path; its number
int Path_Duplicate(int index);               // -1 unless the slot is filled
// False unless the source exists and the destination is inside the table;
// a destination equal to the source shows "ERROR: Can not assign a path to
// itself!" (not fatal) and gives false.
bool Path_Assign(int destination, int source);
bool Path_Delete(int index);
// Destroys every path and sets the count to 0.
void Path_FreeAll();
void Path_Clear();

}  // namespace kv
