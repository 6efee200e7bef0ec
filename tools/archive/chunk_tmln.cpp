// TMLN: time lines; each moment's event is an action list of one action.
#include "tools/archive/chunk_writers.h"
#include "tools/archive/code_names.h"

namespace kv::archive {

void WriteAction(WriteContext& c, uint32_t code_number) {
  ByteWriter& w = c.w;
  w.Zeros(4 * 8);        // library, action number, kind and flags: editor data
  w.U32(code_number);    // +32
  w.U32(1);              // argument count
  w.I32(-1);             // target: self
  w.Zeros(4 * 3);
}

void WriteTMLN(WriteContext& c) {
  ByteWriter& w = c.w;
  std::vector<Label> l = WriteList(w, c.desc.timelines.size());
  for (size_t i = 0; i < c.desc.timelines.size(); ++i) {
    const TimelineDesc& t = c.desc.timelines[i];
    w.Place(l[i]);
    c.strings.Write(t.name);
    w.U32(static_cast<uint32_t>(t.moments.size()));
    std::vector<Label> events;
    for (const TimelineMomentDesc& m : t.moments) {
      w.U32(m.step);
      events.push_back(w.NewLabel());
      w.Ref(events.back());
    }
    for (size_t k = 0; k < t.moments.size(); ++k) {
      const TimelineMomentDesc& m = t.moments[k];
      w.Place(events[k]);
      std::vector<Label> action = WriteList(w, 1);
      w.Place(action[0]);
      WriteAction(c, c.code.Add(m.code_name.empty() ? TimelineCodeName(t.name, m.step) : m.code_name));
    }
  }
}

}  // namespace kv::archive
