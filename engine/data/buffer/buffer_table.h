// The buffer table: the script-visible index of every buffer. A free slot
// holds nothing, a reserved slot a placeholder until its buffer is stored.
// Capacity 32 at the first allocation, then doubling.
//
// Slot allocation and lookups run under the "Buffer_Alloc" lock because
// network code creates buffers on other threads (a growing table moves its
// slots); the buffers' own operations take no lock.
#pragma once
#include <cstdint>

#include "engine/core/value.h"
#include "engine/data/buffer/buffer.h"

namespace kv {

// Reserves the first free slot (growing the table) and returns its index.
int32_t Buffer_AllocIndex();
// Stores a buffer in a slot reserved by Buffer_AllocIndex (the table owns it).
void Buffer_Store(int32_t index, Buffer* buffer);
// Reserves a slot and stores the buffer in it; returns the index.
int32_t Buffer_Register(Buffer* buffer);

// The buffer of an index, or null for an index outside the table, a free
// slot or a reserved one.
Buffer* Buffer_Get(int32_t index);

// A new Buffer_Standard (kinds 0, 1, 2, 4) or Buffer_Fast (3). A kind above
// 4 raises "Unknown buffer type, should be one of buffer_fixed, buffer_grow,
// buffer_wrap, buffer_fast, buffer_vbuffer" and gives -1 (no slot taken).
int32_t Buffer_Create(int32_t size, uint32_t type, int32_t alignment);
// A fixed buffer (alignment 1) over the data; with `owns` the buffer frees it
// (a memory-manager block).
int32_t Buffer_CreateFromData(uint8_t* data, int32_t size, bool owns);

// Destroys the buffer of an index and empties the slot (no users check).
void Buffer_Delete(int32_t index);
// The same for every slot (game end); the table is released.
void Buffer_DeleteAll();

// Write of a typed value by index; a bad index raises "Illegal Buffer Index
// %d" and gives -1.
int Buffer_WriteByIndex(int32_t index, int type, const RValue* value);

// Slots in the table (free ones included).
int32_t Buffer_TableCapacity();

}  // namespace kv
