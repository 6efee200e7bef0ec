// The time-line registry: time lines by number with their names. Run-time
// adds are named "__newtimeline%d". Deleting empties the slot; the numbers
// of later time lines do not move. Main thread only.
#pragma once

#include "engine/world/timeline_record.h"

namespace kv {

int TimeLine_Count();
CTimeLine* TimeLine_Get(int index);
bool TimeLine_Exists(int index);
const char* TimeLine_GetName(int index);
int TimeLine_Find(const char* name);

void TimeLine_ResetSlots(int count);
CTimeLine* TimeLine_SetSlot(int index, const char* name);

int TimeLine_Add();
bool TimeLine_Delete(int index);
// Prepares every filled slot in ascending order; false at the first
// failure. The number being prepared is kept for error texts.
bool TimeLine_Prepare(bool codeAvailable);
int TimeLine_Preparing();
void TimeLine_FreeAll();

}  // namespace kv
