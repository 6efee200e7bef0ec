// The object definitions that live beside the game code (object.json in an
// object's folder), gathered by tools/gamegen. Tests build their archives
// from them; the runner does not use them.
#pragma once

namespace kv::game {

struct ObjectDefinitionText {
  const char* name;  // the object's name
  const char* path;  // where the file lives, from the repository root
  const char* json;  // the file's text: one object in the archive description's form
};

// The definitions by object name; *count receives how many.
const ObjectDefinitionText* ObjectDefinitions(int* count);

}  // namespace kv::game
