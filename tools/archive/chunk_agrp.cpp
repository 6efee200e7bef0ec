// AGRP: audio-group names; group 0 is the default group.
#include "tools/archive/chunk_writers.h"

namespace kv::archive {

void WriteAGRP(WriteContext& c) {
  ByteWriter& w = c.w;
  std::vector<std::string> groups = c.desc.audio_groups;
  if (groups.empty()) groups.push_back("audiogroup_default");
  std::vector<Label> l = WriteList(w, groups.size());
  for (size_t i = 0; i < groups.size(); ++i) {
    w.Place(l[i]);
    c.strings.Write(groups[i]);
  }
}

}  // namespace kv::archive
