// Texts that name an event from its kind and sub-number (used by run-time
// error reports), the key, mouse, "other" and asynchronous event name tables
// behind them, and a colour-merging helper.
//
// The formatted results live in static buffers (512 bytes for an event name,
// 64 for a key name); each call overwrites the previous result. Main thread
// only.
#pragma once
#include <cstdint>

namespace kv {

const char* Event_GetName(int kind, int sub);
const char* Event_KeyName(int code);
const char* Event_MouseName(int sub);
const char* Event_OtherName(int sub);
const char* Event_AsyncName(int sub);

// Blends the three low bytes of two 0xBBGGRR colours channel by channel:
// nearest integer (halves to even) of a * (1 - t) + b * t. The top byte of
// the result is 0.
uint32_t Colour_MergeChannels(uint32_t a, uint32_t b, double t);

}  // namespace kv
