// Unpacking a zip archive into a folder of the save area (zip_unzip).
#pragma once

namespace kv {

// Unpacks every file entry of the zip at `zipPath` (a full path) into
// `folder`: entry "a/b.txt" is written to "<folder>/a/b.txt" through the
// save area (missing folders made, each file written whole and crash-safe).
// Entries that are folders (names ending in '/') and entries of size 0 (taken
// for folders, so an empty file is not made) write nothing. An entry
// whose name is absolute or has a ".." part, or whose path would leave the
// folder, is refused ("UNZIP: Refusing entry outside the target folder:
// %s"); so is one larger than kZipMaxEntryBytes. A corrupt or short entry is
// not written ("read underflow detected" when it ended early). When `list`
// is given, the text "<folder>/<name>" of entry i < listSize goes to
// list + i * entrySize, cut to entrySize - 1 characters.
//
// Returns the number of entries in the archive (files and folders, written
// or not), or 0 when the archive does not open ("Unable to open %s for
// decompression" on the debug console).
int Zip_Unzip(const char* zipPath, const char* folder, int listSize = 0, int entrySize = 0, char* list = nullptr);

// The extractor installed behind zip_unzip (SetZipExtractor): no list.
int Zip_UnzipToFolder(const char* zipPath, const char* folder);

// The largest entry unpacked (a hostile archive may claim any size).
constexpr long long kZipMaxEntryBytes = 1LL << 30;

}  // namespace kv
