// Reads the debugger's game-structure packet (command 2) as a debugger
// does: every section in order, checking that nothing is left over.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/engine/runner/debugger/debug_client.h"

namespace kv::debug_test {

// A room's creation codes (CCOD).
struct RoomCodes {
  std::string name;
  bool hasCode = false;
  uint32_t codeIndex = 0;
  uint64_t code = 0;
  struct Instance {
    uint32_t codeIndex;
    uint64_t code;
    std::string name;
    uint32_t object;
  };
  std::vector<Instance> instances;
};

// A timeline's moments (TMLN).
struct TimelineMoments {
  std::string name;
  struct Moment {
    uint32_t step;
    uint32_t codeIndex;
    uint64_t code;
  };
  std::vector<Moment> moments;
};

// What the structure packet says about the test game.
struct Structure {
  std::map<std::string, uint32_t> codeIndex;     // code name -> code index (CODE)
  std::map<std::string, uint64_t> scriptCode;    // script name -> code reference (SCRT)
  std::vector<RoomCodes> roomCodes;
  std::vector<TimelineMoments> timelineMoments;
  std::map<std::string, uint64_t> eventCode;     // "obj_thing/3/0" -> code reference
  std::map<std::string, int> globalSlots;        // name -> slot
  std::map<std::string, int> instanceIds;        // name -> variable id (slot + 100000)
  std::vector<std::string> scripts;
  std::vector<std::string> rooms;
  std::vector<uint32_t> tags;
  size_t codeCount = 0;
  size_t builtins = 0;
  uint32_t timelines = 99;
  bool wellFormed = false;
};

inline Structure ParseStructure(Reply r, bool layerEra = false) {
  Structure s;
  EXPECT_EQ(r.U32(), 0xbe11c0deu);
  EXPECT_EQ(r.U32(), r.size());
  EXPECT_EQ(r.U32(), 2u);
  s.tags.push_back(r.U32());
  EXPECT_EQ(r.U32(), 9u);
  r.U32();  // platform
  s.tags.push_back(r.U32());
  s.codeCount = r.U32();
  for (size_t i = 0; i < s.codeCount && !r.overrun; ++i) {
    const uint32_t index = r.U32();
    s.codeIndex[r.Text()] = index;
    const uint32_t length = r.U32();
    r.Skip(length + ((4 - (length & 3)) & 3));
  }
  s.tags.push_back(r.U32());
  const uint32_t objects = r.U32();
  for (uint32_t o = 0; o < objects && !r.overrun; ++o) {
    r.U32();
    r.Skip(5 * 4);
    const std::string name = r.Text();
    for (int type = 0; type < 15; ++type) {
      const uint32_t k = r.U32();
      for (uint32_t i = 0; i < k && !r.overrun; ++i) {
        const uint32_t sub = r.U32();
        r.U32();
        const uint64_t reference = r.U64();
        r.Text();
        s.eventCode[name + "/" + std::to_string(type) + "/" + std::to_string(sub)] = reference;
      }
    }
  }
  s.tags.push_back(r.U32());
  const uint32_t scripts = r.U32();
  for (uint32_t i = 0; i < scripts && !r.overrun; ++i) {
    uint64_t code = 0;
    if (r.U32() != 0xFFFFFFFFu) {
      code = r.U64();
      EXPECT_EQ(r.U64(), code) << "a script starts at its code's first byte";
    }
    s.scripts.push_back(r.Text());
    s.scriptCode[s.scripts.back()] = code;
  }
  s.tags.push_back(r.U32());
  s.builtins = r.U32();
  for (size_t i = 0; i < s.builtins && !r.overrun; ++i) r.Text();
  if (!layerEra) {  // the built-in variables of an archive before the layer era
    const uint32_t builtinVariables = r.U32();
    for (uint32_t i = 0; i < builtinVariables && !r.overrun; ++i) r.Text();
  }
  const uint32_t globals = r.U32();
  for (uint32_t i = 0; i < globals && !r.overrun; ++i) {
    const int32_t slot = r.S32();
    s.globalSlots[r.Text()] = slot;
  }
  const uint32_t instanceNames = r.U32();
  for (uint32_t i = 0; i < instanceNames && !r.overrun; ++i) {
    const int32_t id = r.S32();
    s.instanceIds[r.Text()] = id;
  }
  const uint32_t lists = r.U32();
  for (uint32_t i = 0; i < lists && !r.overrun; ++i) {
    r.Text();
    const uint32_t n = r.U32();
    for (uint32_t k = 0; k < n && !r.overrun; ++k) {
      r.S32();
      r.Text();
    }
  }
  if (!layerEra) {  // the string table of an archive before the layer era
    r.U64();
    const uint32_t strings = r.U32();
    for (uint32_t i = 0; i < strings && !r.overrun; ++i) r.Text();
  }
  s.tags.push_back(r.U32());
  const uint32_t rooms = r.U32();
  for (uint32_t i = 0; i < rooms && !r.overrun; ++i) {
    RoomCodes room;
    room.name = r.Text();
    s.rooms.push_back(room.name);
    room.codeIndex = r.U32();
    room.hasCode = room.codeIndex != 0xFFFFFFFFu;
    if (room.hasCode) room.code = r.U64();
    const uint32_t k = r.U32();
    for (uint32_t n = 0; n < k && !r.overrun; ++n) {
      RoomCodes::Instance instance;
      instance.codeIndex = r.U32();
      instance.code = r.U64();
      instance.name = r.Text();
      instance.object = r.U32();
      room.instances.push_back(instance);
    }
    s.roomCodes.push_back(room);
  }
  s.tags.push_back(r.U32());
  s.timelines = r.U32();
  for (uint32_t i = 0; i < s.timelines && !r.overrun; ++i) {
    TimelineMoments timeline;
    timeline.name = r.Text();
    const uint32_t moments = r.U32();
    for (uint32_t m = 0; m < moments && !r.overrun; ++m) {
      TimelineMoments::Moment moment;
      moment.step = r.U32();
      moment.codeIndex = r.U32();
      moment.code = r.U64();
      timeline.moments.push_back(moment);
    }
    s.timelineMoments.push_back(timeline);
  }
  s.wellFormed = !r.overrun && r.position() == r.size();
  return s;
}

}  // namespace kv::debug_test
