// Registration of the file built-ins: text and byte files, the single-file
// family, the file system and file names, ini files, JSON and the secure
// map files. Main thread only.
#pragma once

namespace kv {

// Empties both slot tables and registers every family below.
void InitFileFunctions();

// One registration per family (InitFileFunctions calls them all but the
// secure map files, which InitDataStructuresFunctions registers at the end
// of the map family).
void RegisterTextFileFunctions();    // file_text_*
void RegisterBinaryFileFunctions();  // file_bin_*
void RegisterSingleFileFunctions();  // file_open_read ... file_writeln
void RegisterFileSystemFunctions();  // file_exists ... filename_change_ext
void RegisterIniFunctions();         // ini_*
void RegisterJsonFunctions();        // json_encode, json_decode
void RegisterSecureMapFunctions();   // ds_map_secure_*

// Forgets the file_find_first list (engine reset).
void FileFind_Reset();

}  // namespace kv
