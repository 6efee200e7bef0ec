// LANG: entry ids and, per language, its name, region and one text per entry.
#include "tools/archive/archive_error.h"
#include "tools/archive/chunk_writers.h"

namespace kv::archive {

void WriteLANG(WriteContext& c) {
  const LanguageDesc& l = c.desc.language;
  ByteWriter& w = c.w;
  w.U32(1);
  w.U32(static_cast<uint32_t>(l.languages.size()));
  w.U32(static_cast<uint32_t>(l.entry_ids.size()));
  for (const std::string& id : l.entry_ids) c.strings.Write(id);
  for (const LanguageEntryDesc& lang : l.languages) {
    if (lang.texts.size() != l.entry_ids.size()) {
      throw ArchiveBuildError("language \"" + lang.name + "\" has " + std::to_string(lang.texts.size()) +
                              " texts for " + std::to_string(l.entry_ids.size()) + " entries");
    }
    c.strings.Write(lang.name);
    c.strings.Write(lang.region);
    for (const std::string& t : lang.texts) c.strings.Write(t);
  }
}

}  // namespace kv::archive
