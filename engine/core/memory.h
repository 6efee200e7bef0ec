// The engine's memory manager: size classes for small blocks, a tagged
// header for big ones. Every allocation names its source file and line.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kv {

void* MemAlloc(size_t size, const char* file, int line, bool clear);
void* MemAllocBlock(size_t size, const char* file, int line, bool clear);
void MemFree(void* p);
void* MemRealloc(void* p, size_t size, const char* file, int line);
void* MemReallocRef(void** slot, size_t size, const char* file, int line);
bool MemIsBigBlock(const void* p);
void MemDumpTotal();

// Totals of the big blocks (bytes in use and block count).
int64_t MemBytesInUse();
int64_t MemBigBlockCount();

// Starts the manager (size classes are used only after this).
void InstallOutOfMemoryHandler();
bool MemManagerStarted();

// Allocation helpers used by the value runtime: string and builder buffers.
void* Code_MemAlloc(size_t size, const char* file, int line);
void* Code_MemRealloc(void* p, size_t size, const char* file, int line);
void Code_MemFree(void* p);
void VM_MemFree(void* p);

// Ends the process after an allocation of `size` bytes failed: the box
// "Out of Memory!" titled "Fatal Memory Error" (only when not headless and
// a window exists), a line on stderr, exit code -1.
[[noreturn]] void OutOfMemoryHandler(size_t size);

// Bytes a block can hold: its class's item size, its big-block size, or 0
// for a pointer the manager does not know (or an interior pointer).
size_t MemBlockSize(const void* p);

// Runs the free-list check of every size class; returns the items checked.
int MemCheckHeap();

}  // namespace kv

#define KV_ALLOC(size) ::kv::MemAlloc((size), __FILE__, __LINE__, false)
#define KV_ALLOC_CLEAR(size) ::kv::MemAlloc((size), __FILE__, __LINE__, true)
#define KV_REALLOC(p, size) ::kv::MemRealloc((p), (size), __FILE__, __LINE__)
#define KV_FREE(p) ::kv::MemFree(p)
