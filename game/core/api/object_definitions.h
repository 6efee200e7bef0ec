// The game's definition files, gathered by tools/gamegen from game/:
//   object.json        one object (name, parent, sprite, mask, depth, flags,
//                      the fields its Create event sets)
//   <room>.room.json   one room (size, speed, views, placed instances with
//                      their ids, positions, scales and creation-code numbers)
//   resources.json     lists of the game's resources (sprites with their
//                      frames, sizes, origins and boxes where known; sounds,
//                      fonts, ...), declared objects, rooms and scripts,
//                      declared globals and extension functions
// Tests and the game's archive are built from them; the runner does not use
// them.
#pragma once

namespace kv::game {

struct DefinitionText {
  const char* name;  // the object's or room's name (a resource list: its path)
  const char* path;  // where the file lives, from the repository root
  const char* json;  // the file's text
};

// *count receives how many there are.
const DefinitionText* ObjectDefinitions(int* count);
const DefinitionText* RoomDefinitions(int* count);
const DefinitionText* ResourceLists(int* count);

}  // namespace kv::game
