// Loader state and the header's layout table.
#include "engine/runner/archive/loader_state.h"

#include "engine/core/function_table.h"

namespace kv {

uint32_t GeneralHeader_RoomCountOffset(uint8_t version) {
  if (version < 8) return 36;
  switch (version) {
    case 8:
    case 9:
      return 100;
    case 10:
      return 104;
    case 11:
      return 112;
    case 12:
      return 120;
    case 13:
      return 124;
    default:
      return 128;
  }
}

LoaderState& Loader() {
  static LoaderState state;
  return state;
}

const ArchiveBytes& Loader_Archive() { return Loader().archive; }

uint8_t* Loader_WritableBytes(const ArchiveBytes& archive) {
  std::vector<uint8_t>& owned = Loader().ownedBytes;
  if (owned.empty() || archive.base() != owned.data() || archive.size() != owned.size()) return nullptr;
  return owned.data();
}
const GeneralHeader& Loader_Header() { return Loader().header; }

bool Loader_CodeAvailable() { return Loader().codeCount > 0 || Function_CompiledCodeMode(); }

const char* Loader_CodeEntryName(int index) {
  const auto& entries = Loader().codeEntries;
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return "";
  return entries[static_cast<size_t>(index)].name;
}

}  // namespace kv
