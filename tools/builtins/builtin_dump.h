// The table of engine built-in functions as the runner registers it: the
// runner's start-up wiring is installed, a minimal archive of the asked
// generation goes through the loader's pre-pass (which runs every built-in
// family), and the table is read back in id order. Used by `dump_builtins`
// and by the test that pins the table.
#pragma once
#include <cstdint>
#include <string>

namespace kv::tools {

struct BuiltinDumpOptions {
  uint32_t major = 2;       // the archive's major version: 1, or 2 and above (layer generation)
  bool restricted = false;  // the restricted mode (general header flag bit 12)
};

// Fills `out` with one line per built-in, in id order:
// "<name>\t<argument count>\t<flag>\n" (argument count -1: any number).
// Returns false with a message in `error` when the registration fails.
bool DumpBuiltins(const BuiltinDumpOptions& options, std::string* out, std::string* error);

}  // namespace kv::tools
