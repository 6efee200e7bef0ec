// In-memory file streams. Opening reads the whole file into a growable
// buffer; reads, writes and seeks work on that buffer; closing a stream that
// was opened for writing writes the buffer back as the whole file (through
// the save mapping and a crash-safe write). No system file stays open
// between calls, and a stream that is never closed leaves the file as it was.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kv {

class LoadSave_File {
 public:
  // Bytes present; the cursor may stand past them (after a read at the end).
  const std::vector<uint8_t>& bytes() const { return data_; }
  int64_t cursor() const { return cursor_; }
  size_t usedSize() const { return used_; }  // highest end written (or loaded)
  bool text() const { return text_; }
  bool writable() const { return writable_; }
  const std::string& writeName() const { return writeName_; }

 private:
  friend std::unique_ptr<LoadSave_File> LoadSave_FOpen(const char*, const char*);
  friend bool LoadSave_FClose(std::unique_ptr<LoadSave_File>);
  friend int64_t LoadSave_FSeek(LoadSave_File*, int64_t, int);
  friend int LoadSave_FGetc(LoadSave_File*);
  friend size_t LoadSave_FReadReal(LoadSave_File*, double*);
  friend size_t LoadSave_FRead(void*, size_t, size_t, LoadSave_File*);
  friend size_t LoadSave_FWrite(const void*, size_t, size_t, LoadSave_File*);

  std::vector<uint8_t> data_;
  int64_t cursor_ = 0;
  size_t used_ = 0;
  bool text_ = false;
  bool writable_ = false;
  std::string writeName_;
};

// Opens a script file name (mapped here). Mode letters, in any order: 'r'
// read; 'w' write (starts empty); 'a' write from the end of the old bytes;
// '+' write; 't' text (a UTF-8 byte-order mark at the start is skipped);
// other letters are ignored. The file is read from its read path, else its
// save path. Null only when the mode does not write and the file was found
// nowhere.
std::unique_ptr<LoadSave_File> LoadSave_FOpen(const char* name, const char* mode);

// Writes a writable stream back (to the save path of the name it was opened
// with) and frees it. False when that write failed or was refused; the
// failure is also printed on the runtime console. True for read-only streams.
bool LoadSave_FClose(std::unique_ptr<LoadSave_File> stream);

int64_t LoadSave_FTell(const LoadSave_File* stream);
// whence 0: from the start, 1: from the cursor, 2: from the end. The result
// is clamped to 0..size; another whence leaves the cursor. Returns it.
int64_t LoadSave_FSeek(LoadSave_File* stream, int64_t offset, int whence);
bool LoadSave_FEof(const LoadSave_File* stream);
// True at the end or when the byte at the cursor is CR or LF.
bool LoadSave_FEoln(const LoadSave_File* stream);
// The next byte (0-255), or -1 at the end (the cursor still moves by one).
int LoadSave_FGetc(LoadSave_File* stream);
// Skips white space, reads a number (C locale, never past the end) into
// `out` and returns the bytes the number took (0 and 0.0 when none).
size_t LoadSave_FReadReal(LoadSave_File* stream, double* out);
// Block read and write at the cursor; return the bytes moved. Writing past
// the end grows the stream.
size_t LoadSave_FRead(void* destination, size_t elementSize, size_t count, LoadSave_File* stream);
size_t LoadSave_FWrite(const void* source, size_t elementSize, size_t count, LoadSave_File* stream);
// Writes a text with every LF not preceded by CR turned into CR LF (whatever
// the text flag says); returns the bytes written (0 for an empty text).
size_t LoadSave_FPuts(LoadSave_File* stream, const char* text);

}  // namespace kv
