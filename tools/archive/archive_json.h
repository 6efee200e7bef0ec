// JSON front-end of the archive writer: reads an archive description (the
// format is described in docs/arch/archive.md) into an ArchiveDesc. File
// paths in the description are relative to `base_dir`. Errors throw
// ArchiveBuildError with the JSON path of the bad value.
#pragma once
#include <string>

#include "tools/archive/archive_desc.h"

namespace kv::archive {

ArchiveDesc ParseArchiveJson(const std::string& text, const std::string& base_dir);
ArchiveDesc LoadArchiveJson(const std::string& path);

}  // namespace kv::archive
