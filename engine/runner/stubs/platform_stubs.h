// Built-ins for services this platform does not have: consoles and their
// online services, phone tiles, advertising, social networks, a retired
// online-game service, device sensors and permissions, analytics. Each name
// answers in a fixed way (a constant, an empty text, undefined, or a console
// line) so that scripts written for other platforms load and run; none has
// any other effect.
//
// Every stub is one row of a single table (platform_stubs_table.cpp); one
// routine per row is generated from it. The runner's built-in registrar
// registers the rows by name or by family, in its own order.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/builtin_function.h"

namespace kv {

enum class StubFamily : uint8_t {
  Achievement,  // achievement and leaderboard names without a service
  Ads,          // advertising, clickables and rating
  Platform,     // platform, device and permission queries
  OnlineGame,   // the retired online-game service (Tarnwick_OF_ names first)
  Sensors,      // tilt and keypad
  Social,       // the social network
  Power,        // power saving, orientation and analytics
  Tiles,        // phone home-screen tiles
  Extension,    // the two extension stub functions
  Console,      // console families: every one answers -1
  Win8,         // tablet platform services: 0 and the not-supported line
  Push,         // local push notifications
};

// What a stub leaves in its result.
enum class StubAnswer : uint8_t {
  Undefined,  // the dispatcher's undefined
  Real,       // `value`
  Empty,      // a string value without text (reads as "")
  Text,       // the string `text`
};

// Extra behaviour of a few stubs.
enum class StubCheck : uint8_t {
  None,
  AdSlot,        // argument `slotArg` (int32) must be 0..4, else "Illegal advertising slot number"
  TileLine,      // one string argument, else the "incorrect arguments to" line naming `text`
  TileAlways,    // always the not-supported line
  TileCycle,     // 1..9 arguments, the first a string; else the line and "Illegal argument count"
  AnalyticsExt,  // name, then (string, real) pairs; else the malformed-pair message
  Line,          // prints `text` on the debug console at every call
};

struct PlatformStub {
  const char* name;
  int8_t argc;          // registered count; -1 any
  uint8_t flag;
  StubFamily family;
  StubAnswer answer;
  double value;         // StubAnswer::Real
  const char* reads;    // arguments read, one letter each: s text, n int32, b bool
  const char* text;     // StubAnswer::Text, or a tile's parameter list
  StubCheck check;
  int8_t slotArg;       // StubCheck::AdSlot
};

// The table, in registration order within each family.
size_t PlatformStub_Count();
const PlatformStub& PlatformStub_At(size_t index);
// The row of a name (exact), or null.
const PlatformStub* PlatformStub_Find(const char* name);
// The routine generated for a row.
BuiltinRoutine PlatformStub_Routine(size_t index);

// The registration row of the stub named `name` (exact). A name the table
// lacks is reported on the runtime console and gives a row without a
// routine.
BuiltinRow PlatformStub_Row(const char* name);
// Registers every row of a family in table order.
void PlatformStubs_RegisterFamily(StubFamily family);

// Registers the local push-notification family after its start-up progress
// line, and the tablet-services family.
void InitPushFunctions();
void InitWin8Functions();
// The platform services' per-frame step: nothing on this platform.
inline void PlatformServices_Update() {}

// The console lines of the phone tiles.
constexpr const char* kTileNotSupportedLine = "Windows Phone functionality not supported on this platform\n";

}  // namespace kv
