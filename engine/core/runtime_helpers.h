// Small runtime helpers: colour packing, the shared empty callback, the
// native stack-trace text and the event-trace record writer.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kv {

// colour is 0x00BBGGRR; alpha 0..1 becomes the top byte (truncated, 255 at
// or above 1, 0 below 0 or for NaN). Result 0xAARRGGBB.
uint32_t ColourAlphaToARGB(uint32_t colour, float alpha);

// A callback that does nothing, for slots that need one.
void EmptyFunction(void* a, void* b);

// The native call stack as text, one line "%i: %s - 0x%0X\r\n" per frame
// after the first (numbered from the outermost). Free with MemFree.
char* CaptureStackTraceText();

// Event-trace file: EventTrace_Log writes a record {"EVNT", u32 length,
// text} only while a trace file is open. With a buffer size above 0 the
// records are buffered and flushed (appended) when the next would not fit
// and on close.
bool EventTrace_Open(const char* path, size_t bufferBytes);
void EventTrace_Close();
bool EventTrace_IsOpen();
[[gnu::format(printf, 1, 2)]] void EventTrace_Log(const char* format, ...);

}  // namespace kv
