// CEvent: the code of one event of an object or one moment of a time line.
// The archive gives an action list per event; the code number of its first
// action is kept, and Prepare makes the code object from it (attached by
// code index; the code object keeps the code entry's name so that a later
// step can link it to a compiled function by name).
#pragma once

namespace kv {

class CCode;

class CEvent {
 public:
  CEvent() = default;
  ~CEvent();
  CEvent(const CEvent&) = delete;
  CEvent& operator=(const CEvent&) = delete;

  // When code is available: an empty name and, for a code number of 0 or
  // more, a new code object (any old one deleted). True.
  bool Prepare(bool codeAvailable);

  const char* name = "";
  int codeIndex = -1;     // code number of the first action, -1 when none
  CCode* code = nullptr;  // owned
};

// Where code objects made from archive code numbers get their names: the
// loader installs the CODE chunk's entry names. A null provider (or a null
// result) leaves the name the code object chose.
using CodeEntryNameProvider = const char* (*)(int codeIndex);
void SetCodeEntryNameProvider(CodeEntryNameProvider provider);

// new CCode(codeIndex, 0) with the code entry's name filled in when the
// code object has none.
CCode* MakeArchiveCode(int codeIndex);
// Code_Add(codeIndex, 0) with the same naming; returns the table position.
int AddArchiveCode(int codeIndex);

}  // namespace kv
