// The memory stream: the engine's growable byte stream in memory. It carries
// the binary value format of the data structures' text form (through
// IByteStream and value_stream.h), sprite, model and script blobs, turns its
// bytes into hexadecimal text and back, inflates zlib blocks, loads whole
// files and undoes the engine's byte scrambling.
//
// All integers are little-endian; reals are the 8 bytes of a double.
// Lengths and offsets are int32. Growth doubles the block, so the bytes
// written so far are those below the position, not the size; the tail
// between position and size is zero. A stream has a single owner; no lock.
#pragma once
#include <cstdint>

#include "engine/core/buffer_interface.h"

namespace kv {

class CStream final : public IByteStream {
 public:
  // A zeroed block of `capacity` bytes (none for 0); position 0.
  explicit CStream(int32_t capacity = 0);
  ~CStream() override;
  CStream(const CStream&) = delete;
  CStream& operator=(const CStream&) = delete;

  // Takes memory the stream does not allocate: data and size set, position
  // 0. The caller decides with SetExternal whether the stream may free it.
  void Attach(void* data, int32_t size);
  // Frees the block unless it belongs to someone else; data null, size 0.
  void Free();
  void SetExternal(bool external) { external_ = external; }
  bool IsExternal() const { return external_; }

  uint8_t* GetBuffer() const { return data_; }
  int32_t GetPosition() const { return position_; }
  int32_t GetSize() const { return size_; }
  void SetPosition(int32_t p) { position_ = p; }
  // Origin (low 16 bits): 0 from the start, 1 from the position, 2 from the
  // size; any other origin changes nothing. Returns the new position.
  int32_t Seek(int32_t offset, int32_t origin);

  // Bytes: both clip to the stream and return the count moved. Write grows
  // the block (to twice its size, or exactly to what is needed when that is
  // more); it returns 0 for a null source, a length <= 0 or failed growth.
  int32_t Read(void* dst, int32_t length);
  int32_t Write(const void* src, int32_t length);

  // IByteStream.
  int32_t WriteBytes(const void* src, int32_t length) override { return Write(src, length); }
  int32_t ReadBytes(void* dst, int32_t length) override { return Read(dst, length); }
  int64_t BytesLeft() const override;

  void WriteInt32(int32_t n);
  void WriteInt64(int64_t n);
  void WriteReal(double d);
  // The length as an int32 (0 for null), then the text's bytes (no NUL).
  void WriteString(const char* text);
  // At or past the end: 0 and the position stays. A value that starts
  // inside but crosses the end reads the bytes that are there, the rest as
  // zeros, and leaves the position at the end.
  int32_t ReadInt32();
  int64_t ReadInt64();
  double ReadReal();
  // An int32 length (0 when it cannot be read whole), then that many bytes
  // (fewer at the end). Null for length 0 (or below); otherwise a new
  // Code_MemAlloc text the caller frees with Code_MemFree.
  char* ReadString();

  // Two upper-case digits for each byte below the position, as a new
  // Code_MemAlloc text (caller frees); null when the position is 0 or less.
  char* ToHex() const;
  // Replaces the content with the bytes of the leading run of digit pairs
  // of `text` (either case; an odd last character is dropped); position 0.
  // Nothing happens for a null or empty text.
  void FromHex(const char* text);

  // Takes bytes from `src` at its position. length 0: the whole of src is
  // appended (src position becomes its size). Otherwise with `view` this
  // stream becomes a view of `length` bytes of src (cut to what src holds);
  // without it min(length, what remains) bytes are appended. src's position
  // advances by what was taken, which is returned.
  int64_t CopyFrom(CStream* src, int64_t length, bool view);

  // Replaces the content with the bytes of the file from offset `skip`
  // (save area first, then the game's read area). A missing file, or a skip
  // at or past its end, leaves the stream empty. The position stays.
  void LoadFile(const char* name, int32_t skip);

  // Replaces bytes start .. start+count-1 (count <= 0: up to the size) by
  // their entry in the unscramble table of `seed`.
  void Unscramble(int32_t seed, int32_t start, int32_t count);
  // The inverse: what the packing tools apply. Unscramble(seed) after
  // Scramble(seed) restores the bytes.
  void Scramble(int32_t seed, int32_t start, int32_t count);

 private:
  bool GrowFor(int64_t length);  // room for `length` bytes at the position
  void ReadFixed(void* out, int32_t width);
  // The stream frees blocks it allocated itself, and attached memory unless
  // that is marked external; never a view of another stream.
  bool OwnsBlock() const { return owned_ || (attached_ && !external_); }

  bool external_ = false;
  bool owned_ = false;     // the block was allocated by this stream
  bool attached_ = false;  // the block came through Attach
  int32_t size_ = 0;
  int32_t position_ = 0;
  uint8_t* data_ = nullptr;
};

// Deletes a stream (null allowed).
void CStream_Delete(CStream* stream);

// Inflates a compressed block read at src's position: an int32 length N and
// N bytes of zlib data, or, when N is 0, the whole of src as zlib data.
// Returns a new stream (position 0) holding the inflated bytes, or null for
// bad or truncated data. Prints "ZDecompressStream %d\n" and "Done
// ZDecompressStream\n" on the debug console.
CStream* ZDecompressStream(CStream* src);

// Inflates src (from its position) into dst: 0 on success, else a zlib
// result code (-3 for bad or truncated data, -4 out of memory, -1 when dst
// cannot take the bytes).
int32_t Stream_Inflate(CStream* src, CStream* dst);

// The 256-entry tables of the byte scrambler for a seed: each maps a byte to
// its scrambled (or unscrambled) value; byte 0 always maps to 0.
void Stream_ScrambleTable(int32_t seed, uint8_t out[256]);
void Stream_UnscrambleTable(int32_t seed, uint8_t out[256]);

}  // namespace kv
