// The accessors of the instance built-in variables backed directly by
// CInstance fields and setters: position, motion, alarms, flags, sprite and
// image fields, path and time-line fields. Variables that need rooms,
// layers, bounding boxes, sprites' sizes or physics keep the table's
// placeholders until their owners install them.
#pragma once

namespace kv {

// Installs the accessors into the built-in variable table (after
// BuiltinVariable_Init). Returns the number of variables installed.
int InstallInstanceVariableAccessors();

}  // namespace kv
