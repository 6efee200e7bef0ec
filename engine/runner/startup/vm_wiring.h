// The runner side of the bytecode interpreter: code objects of the loaded
// archive get their bytecode (code entries that carry instructions), and
// Code_Execute runs it through the interpreter. The interpreter reads the
// archive's string table, the variable chunk's largest local count, the
// trace switch and collector mode, and pumps the window's messages.
#pragma once

namespace kv {

void Runner_InstallInterpreter();
// Refreshes what the interpreter reads from the loaded archive (also done
// on the first code loaded from a new archive).
void Runner_RefreshInterpreterArchive();
// Forgets the archive the interpreter's view was made from (engine reset:
// a new archive may come at the same address).
void Runner_ForgetInterpreterArchive();

}  // namespace kv
