// Naming the loaded archive's code for the link to compiled functions.
//
// Every code index gets the name of the compiled function that runs it,
// derived from what refers to it in the archive:
//   a script s                         qvs_Script_<s>
//   object o's event (kind, sub)       qvs_Object_<o>_<Kind>_<sub>; Kind one of Create Destroy
//                                      Alarm Step Collision Keyboard Mouse Other Draw KeyPress
//                                      KeyRelease Trigger CleanUp Gesture PreCreate; a collision's
//                                      sub-number becomes the other object's name
//   room r's creation code             qvs_Room_<r>_Create
//   an instance's creation code in r   qvs_RoomCC_<r>_<code index>_Create
//   time line t's moment at step n     qvs_Timeline_<t>_<n>
// A code that nothing above refers to (global initialisation, pre-create
// code) keeps its CODE entry's name, if any. Main thread only.
#pragma once
#include <string>
#include <vector>

namespace kv {

// Code indexes above this are taken as a corrupt archive.
constexpr int kMaxLinkedCodeIndex = (1 << 22) - 1;

// After the chunks are read (scripts, objects, rooms and time lines known):
// names[i] is the name of code index i ("" when nothing names it). False
// with *error when one code is reached under two names, or a code index is
// out of range.
bool Loader_DeriveCodeNames(std::vector<std::string>* names, std::string* error);

// The step that links code to compiled functions; Runner_PrepareGameData
// runs it right after the chunks are read. False (with *error) stops the
// load. Null: no linking (the table bound from the registration record
// stays).
using CodeLinker = bool (*)(std::string* error);
void Loader_SetCodeLinker(CodeLinker linker);
CodeLinker Loader_GetCodeLinker();

}  // namespace kv
