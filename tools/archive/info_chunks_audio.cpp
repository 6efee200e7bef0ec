// Info readers of the sound list, the audio groups and the sound data.
#include "tools/archive/info_chunks.h"

namespace kv::archive {

void ParseSOND(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  InfoResourceList& names = c.Names("SOND");
  const auto list = r.List(s.begin, s, 36, true, "sound");
  for (size_t i = 0; i < list.size(); ++i) {
    const uint64_t at = list[i];
    if (at == 0) {
      names.names.emplace_back();
      continue;
    }
    const std::string w = "sound " + std::to_string(i);
    InfoSound snd;
    snd.name = r.Str(at, s, w + " name");
    snd.kind = r.U32(at + 4, s);
    r.Str(at + 8, s, w + " type", true);
    snd.file = r.Str(at + 12, s, w + " file name", true);
    snd.group = r.U32(at + 28, s);
    snd.audo_index = r.I32(at + 32, s);
    // Sounds of group 0 (every sound when no groups are declared) take
    // their data from this archive's AUDO list.
    const bool here = snd.group == 0 || c.group_count == 0;
    if (here && snd.audo_index >= 0 && c.have_audo && uint32_t(snd.audo_index) >= c.audo_count) {
      r.Fail(at + 32, w + ": AUDO index " + std::to_string(snd.audo_index) + " is past the " +
                          std::to_string(c.audo_count) + " AUDO entries");
    }
    names.names.push_back(snd.name);
    c.info.sounds.push_back(std::move(snd));
  }
}

void ParseAGRP(InfoContext& c, const Span& s) {
  InfoResourceList& names = c.Names("AGRP");
  const auto list = c.r.List(s.begin, s, 4, true, "audio group");
  c.group_count = static_cast<uint32_t>(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    names.names.push_back(list[i] ? c.r.Str(list[i], s, "audio group " + std::to_string(i) + " name") : "");
  }
}

void ParseAUDO(InfoContext& c, const Span& s) {
  const auto list = c.r.List(s.begin, s, 4, true, "sound data entry");
  c.have_audo = true;
  c.audo_count = static_cast<uint32_t>(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == 0) {
      c.info.audio_entries.push_back(0);
      continue;
    }
    const uint32_t len = c.r.U32(list[i], s);
    c.r.Need(list[i] + 4ull, len, s, "sound data entry " + std::to_string(i));
    c.info.audio_entries.push_back(len);
  }
}

}  // namespace kv::archive
