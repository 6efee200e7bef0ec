// The background registry: backgrounds by number with their names.
// Run-time adds are named "__newbackground%d". Main thread only.
#pragma once

#include "engine/resources/background_record.h"

namespace kv {

int Background_Count();
CBackground* Background_Get(int index);
bool Background_Exists(int index);
const char* Background_GetName(int index);
int Background_Find(const char* name);

void Background_ResetSlots(int count);
CBackground* Background_SetSlot(int index, const char* name);

int Background_AddNew();
int Background_Duplicate(int index);
bool Background_Assign(int destination, int source);
bool Background_Delete(int index);
void Background_FreeAll();

}  // namespace kv
