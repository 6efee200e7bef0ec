// Binary buffers: a block of bytes with a cursor, an alignment and the typed
// value vocabulary of the buffer_* built-ins. `Buffer` is the common base
// (it implements the core IBuffer the value runtime serialises through);
// `Buffer_Standard` serves the fixed, grow, wrap and vbuffer kinds and
// `Buffer_Fast` the byte-only fast kind.
//
// Kinds: fixed never grows and refuses what does not fit; grow doubles its
// size to take a value; wrap returns to offset 0 at the end and keeps a wrap
// phase so that alignment follows the logical stream position. A buffer of
// size 0 behaves as a full buffer in every kind (nothing wraps or loops).
//
// Status results of the typed operations: 0 done; -1 unsupported type, no
// text, or a read outside the buffer (the value is then the number -3, the
// outside mark); -2 does not fit; -4 type not supported by a fast buffer.
//
// Users: holders that must keep the buffer's memory where it is (a sound
// playing from it) call AddUser / RemoveUser. While users are above 0 the
// block is never reallocated: Resize is refused, grow writes act as fixed
// and copies into the buffer are cut to its size; buffer_delete refuses too.
//
// Main thread only, except the table's slot allocation (buffer_table.h).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/buffer_interface.h"
#include "engine/core/value.h"

namespace kv {

// Buffer kinds (the script constants buffer_fixed .. buffer_network).
enum BufferKind : uint32_t {
  BUFFER_FIXED = 0,
  BUFFER_GROW = 1,
  BUFFER_WRAP = 2,
  BUFFER_FAST = 3,
  BUFFER_VBUFFER = 4,
  BUFFER_NETWORK = 5,  // a registered constant; Buffer_Create refuses it
};

// Seek bases (buffer_seek_start, buffer_seek_relative, buffer_seek_end).
enum BufferSeekBase : int {
  BUFFER_SEEK_START = 0,
  BUFFER_SEEK_RELATIVE = 1,
  BUFFER_SEEK_END = 2,
};

// Typed-operation results.
constexpr int kBufferOk = 0;
constexpr int kBufferBadType = -1;
constexpr int kBufferNoFit = -2;
constexpr int kBufferFastType = -4;
constexpr double kBufferOutsideMark = -3.0;

// The largest size a buffer may reach (its block also holds the alignment).
constexpr int64_t kBufferMaxSize = INT32_MAX - 1024;

// Bytes of a data type: 1, 2, 4 or 8; 0 for the string types and unknown
// codes.
int32_t Buffer_TypeSize(int type);

// The alignment a requested value gives: the smallest power of two not below
// its low nine bits (0 gives 1), so 3 -> 4, 511 -> 512, 512 and 1024 -> 1.
int32_t Buffer_NormaliseAlignment(int32_t requested);

class Buffer : public IBuffer {
 public:
  ~Buffer() override;
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  // --- typed values (IBuffer) ----------------------------------------------
  // Write converts the value as the built-ins do (ArgToInt32, ArgToUInt32,
  // ArgToInt64, ArgToFloat, ArgToReal, ArgToBool; strings as their text) and
  // stores it at the aligned cursor. Read releases `out`, sets it to the
  // number 0 and reads at the aligned cursor: u8/s8/u16/s16/s32/bool come back
  // as int32, u32/u64 as int64, f32/f64 as numbers, string/text as strings.
  int Write(int type, const RValue* value) override;
  int Read(int type, RValue* out) override;
  // Bytes between the cursor and the end of the buffer.
  int64_t BytesLeft() const override;

  // A value at an offset without moving the cursor (no alignment). Peek
  // leaves `out` untouched when the value lies outside (non-wrap) or the
  // offset is negative; string, f16 and unknown types give the number 0.
  virtual void Peek(int32_t offset, int type, RValue* out);
  // Poke writes only values that fit entirely (wrap buffers wrap); negative
  // offsets, f16 and unknown types do nothing.
  virtual void Poke(int32_t offset, int type, const RValue* value);

  // Moves the cursor (see the base constants); returns the new cursor. Start
  // and relative seeks of non-wrap buffers are not limited to the size; a
  // negative result becomes 0. Unknown bases change nothing.
  int32_t Seek(int base, int32_t offset);
  int32_t Tell() const { return cursor_; }

  // New size (contents kept, new bytes zeroed); a cursor at or past the new
  // size becomes 0. Returns the new used size. A negative size, or a buffer
  // with users, is left as it is (see InUseMessage).
  int32_t Resize(int32_t newSize);

  // Copies size bytes (below 0: all) from this buffer at sourceOffset into
  // `destination` at destinationOffset, growing a grow or empty destination
  // and wrapping on either side as the kinds say. Returns the destination
  // position after the copy, or -1.
  int32_t CopyTo(int32_t sourceOffset, int32_t size, Buffer* destination, int32_t destinationOffset);

  // Fills a range with one value: each value starts on an aligned offset and
  // the gaps between values are zero. A tail too short for another value is
  // zeroed. size below 0 means the whole buffer.
  void Fill(int32_t offset, int32_t size, int type, const RValue* value);

  // --- blocks (no alignment) -------------------------------------------------
  // At the cursor; grow buffers grow to exactly what is needed, wrap buffers
  // wrap, fixed buffers take what fits. Return the bytes moved.
  int64_t WriteBlock(const void* data, int64_t elementSize, int64_t count);
  int64_t ReadBlock(void* out, int64_t elementSize, int64_t count);
  // A buffer_string at the cursor; a null text writes the text "\x04".
  void WriteString(const char* text);
  // A buffer_string read at the cursor; nothing when the read gave no string.
  std::optional<std::string> ReadString();
  // A copy of a range: offset clamped to 0 .. size-1, size below 0 the
  // whole buffer, cut at the end (no wrap-around).
  std::vector<uint8_t> CopyRange(int32_t offset, int32_t size) const;
  // Copies bytes in (Buffer_CopyMemory: grows when grow or empty, wraps when
  // wrap). Returns 1, or 0 for null data.
  int WriteFrom(const void* data, int32_t length, int32_t sourceOffset, int32_t size, int32_t destinationOffset);

  // --- digests, base64, compression (buffer_digest.cpp) ---------------------
  // Lower-case hex digests of a range. Wrap buffers run from the offset
  // (reduced modulo the size) round the end as often as size asks; others
  // clamp like CopyRange. MD5 of a buffer of size 0 leaves `out` as it is.
  void MD5(RValue* out, int32_t offset, int32_t size) const;
  void SHA1(RValue* out, int32_t offset, int32_t size) const;
  void Base64Encode(RValue* out, int32_t offset, int32_t size) const;
  // Decodes into this buffer at the offset (WriteFrom of the whole decode
  // block: the bytes followed by zero bytes, 3n/4 + 4 in all). 0 for null.
  int Base64Decode(const char* text, int32_t destinationOffset, int32_t size);
  // A zlib stream of a range; nothing for an empty range or a zlib error.
  std::optional<std::vector<uint8_t>> Compress(int32_t offset, int32_t size) const;
  // Inflates the bytes 0 .. used size; nothing for no data or bad data (the
  // zlib error goes to the debug console).
  std::optional<std::vector<uint8_t>> Decompress() const;

  // --- files (buffer_files.cpp) --------------------------------------------
  // Writes a range (CopyRange rules) as the whole file at the save path.
  bool Save(const char* name, int32_t offset, int32_t size) const;
  // Loads size bytes (below 0: all) of a file from sourceOffset into the
  // buffer at destinationOffset (WriteFrom rules). Save area first, then the
  // read area; "http://" and "https://" names load nothing.
  bool Load(const char* name, int32_t sourceOffset, int32_t size, int32_t destinationOffset);

  // --- users ----------------------------------------------------------------
  void AddUser() { ++users_; }
  void RemoveUser() {
    if (users_ > 0) --users_;
  }
  int32_t Users() const { return users_; }
  bool InUse() const { return users_ > 0; }
  // "Cannot resize buffer, it's in use by %d others" for this buffer.
  std::string InUseMessage() const;

  // --- fields ---------------------------------------------------------------
  uint8_t* Data() const { return data_; }
  int32_t GetSize() const { return size_; }
  int32_t UsedSize() const { return usedSize_; }
  int32_t Alignment() const { return alignment_; }
  uint32_t Type() const { return type_; }
  int32_t WrapPhase() const { return wrapPhase_; }
  // A number no other buffer of this run has had: tells a buffer from a
  // later one at the same address or index.
  uint64_t Serial() const { return serial_; }

  friend int32_t Buffer_CopyMemory(Buffer* destination, const uint8_t* source, int32_t sourceLength,
                                   int32_t sourceOffset, int32_t size, int32_t destinationOffset, bool mayGrow,
                                   bool destinationWraps, bool sourceWraps);

 protected:
  // A zeroed block of size bytes (negative: 0) with the normalised alignment.
  Buffer(int32_t size, uint32_t type, int32_t alignment);
  // Over caller memory, used as given; `owns` decides who frees it (blocks
  // handed over must come from the memory manager).
  Buffer(uint8_t* data, int32_t size, uint32_t type, int32_t alignment, bool owns);
  struct EmptyTag {};
  // No memory: size 0, grow, alignment 1, used size 0.
  explicit Buffer(EmptyTag);

  bool IsWrap() const { return type_ == BUFFER_WRAP; }
  bool IsGrow() const { return type_ == BUFFER_GROW; }
  // Moves the cursor up to the next aligned stream position and, in a wrap
  // buffer, back inside the buffer.
  void AlignCursor();
  // The cursor after a value that ends at `end` (from the cursor, no more
  // than one pass of the buffer), wrapped and accounted in wrap buffers.
  void SetCursorAfter(int64_t end);
  // Accounts `wraps` completed passes over a wrap buffer in the wrap phase.
  void AddWraps(int64_t wraps);
  // Grows a grow buffer by doubling until `end` bytes fit. False when that
  // is impossible (users, size limit).
  bool GrowToFit(int64_t end);
  bool SetSizeExactly(int64_t newSize);
  // Stores bytes at an offset, wrapping in wrap buffers. Returns the offset
  // after the last byte (reduced modulo the size when wrapping).
  int64_t PutBytes(int64_t at, const uint8_t* bytes, int64_t length);
  void GetBytes(int64_t at, uint8_t* bytes, int64_t length) const;
  void NoteUsed(int64_t end);

  uint8_t* raw_ = nullptr;  // the allocated block (or caller memory)
  int64_t allocated_ = 0;   // bytes of raw_ (size + alignment when allocated)
  uint8_t* data_ = nullptr; // raw_ rounded up to the alignment
  int32_t size_ = 0;
  int32_t alignment_ = 1;
  uint32_t type_ = BUFFER_GROW;
  int32_t cursor_ = 0;
  int32_t usedSize_ = 0;
  int32_t wrapPhase_ = 0;
  int32_t users_ = 0;
  bool ownsMemory_ = true;
  uint64_t serial_ = 0;
};

class Buffer_Standard final : public Buffer {
 public:
  Buffer_Standard(int32_t size, uint32_t type, int32_t alignment) : Buffer(size, type, alignment) {}
  // An empty grow buffer (alignment 1) for loads that size it themselves.
  static Buffer_Standard* IBuffer_Empty() { return new Buffer_Standard(EmptyTag{}); }
  // A buffer over caller memory (used as given, not rounded).
  static Buffer_Standard* IBuffer_Wrap(uint8_t* data, int32_t size, uint32_t type, int32_t alignment, bool owns) {
    return new Buffer_Standard(data, size, type, alignment, owns);
  }

 private:
  explicit Buffer_Standard(EmptyTag tag) : Buffer(tag) {}
  Buffer_Standard(uint8_t* data, int32_t size, uint32_t type, int32_t alignment, bool owns)
      : Buffer(data, size, type, alignment, owns) {}
};

// Bytes only (buffer_u8, else -4), the cursor inside the buffer (else -2),
// no alignment, growth or wrap; reads give numbers; writes leave the used
// size alone. Every other operation is the base one (a fast buffer counts as
// fixed there).
class Buffer_Fast final : public Buffer {
 public:
  Buffer_Fast(int32_t size, uint32_t type, int32_t alignment) : Buffer(size, type, alignment) {}
  int Write(int type, const RValue* value) override;
  int Read(int type, RValue* out) override;
  void Peek(int32_t offset, int type, RValue* out) override;
  void Poke(int32_t offset, int type, const RValue* value) override;
};

// Copies size bytes (below 0: the whole source) of source[0, sourceLength)
// from sourceOffset into the destination buffer at destinationOffset.
// Source: wrapping reduces the offset modulo the length and runs round the
// end; otherwise the offset is clamped into the source and the size cut.
// Destination: mayGrow resizes it to offset + size (a negative offset
// becomes 0); otherwise an empty destination gives -1, a wrapping one
// reduces the offset modulo its size, any other cuts the size to what
// remains (-1 for an offset at or past the end). Returns the destination
// position after the copy (modulo the size when wrapping) or -1. The used
// size follows every run. Source bytes inside the destination are safe.
int32_t Buffer_CopyMemory(Buffer* destination, const uint8_t* source, int32_t sourceLength, int32_t sourceOffset,
                          int32_t size, int32_t destinationOffset, bool mayGrow, bool destinationWraps,
                          bool sourceWraps);

// The same into plain memory that never grows (vertex data).
int32_t Buffer_CopyToMemory(uint8_t* destination, int32_t destinationLength, const uint8_t* source,
                            int32_t sourceLength, int32_t sourceOffset, int32_t size, int32_t destinationOffset,
                            bool destinationWraps, bool sourceWraps);

}  // namespace kv
