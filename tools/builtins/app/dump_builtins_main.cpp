// dump_builtins: prints the engine's built-in function table, one line per
// built-in in id order: "<name>\t<argument count>\t<flag>".
//
//   dump_builtins [--major N] [--restricted]
//
// --major N      registers as for an archive of major version N (default 2)
// --restricted   registers as in the restricted mode
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/builtins/builtin_dump.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: dump_builtins [--major N] [--restricted]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  kv::tools::BuiltinDumpOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--restricted") == 0) {
      options.restricted = true;
    } else if (std::strcmp(argv[i], "--major") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const unsigned long major = std::strtoul(argv[++i], &end, 10);
      if (end == argv[i] || *end != '\0' || major > 1000) return Usage();
      options.major = static_cast<uint32_t>(major);
    } else {
      return Usage();
    }
  }
  std::string table;
  std::string error;
  if (!kv::tools::DumpBuiltins(options, &table, &error)) {
    std::fprintf(stderr, "dump_builtins: %s\n", error.c_str());
    return 1;
  }
  std::fwrite(table.data(), 1, table.size(), stdout);
  return 0;
}
