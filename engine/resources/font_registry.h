// The font registry: fonts by number with their names. Run-time adds are
// named "__newfont%d"; the table's capacity grows by 5 slots when full.
// Main thread only.
#pragma once

#include "engine/resources/font_record.h"

namespace kv {

int Font_Count();
int Font_Capacity();
CFontKV* Font_Get(int index);
bool Font_Exists(int index);
const char* Font_GetName(int index);
int Font_Find(const char* name);

void Font_ResetSlots(int count);
CFontKV* Font_SetSlot(int index, const char* name);

int Font_Add();
bool Font_Delete(int index);
void Font_FreeAll();

}  // namespace kv
