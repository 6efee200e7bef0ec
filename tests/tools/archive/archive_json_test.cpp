// The JSON front-end: the shipped example, the mapping of JSON fields onto
// the written records, and errors that name the bad value.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/tools/archive/archive_fixture.h"
#include "tools/archive/archive_error.h"
#include "tools/archive/archive_json.h"
#include "tools/archive/archive_writer.h"

namespace kv::archive::test {
namespace {

std::string SourceDir() {
  if (const char* env = std::getenv("KV_SOURCE_DIR")) return env;
  const std::string f = __FILE__;  // <source>/tests/tools/archive/archive_json_test.cpp
  const size_t at = f.rfind("tests/tools/archive/");
  return at == 0 || at == std::string::npos ? "." : f.substr(0, at - 1);
}

TEST(ArchiveJson, MinimalExampleBuildsAValidArchive) {
  const ArchiveDesc d = LoadArchiveJson(SourceDir() + "/tools/archive/examples/minimal.json");
  const BuiltArchive built = BuildArchive(d);
  const ArchiveInfo info = InspectArchive(built.data);
  ASSERT_TRUE(info.ok()) << FormatProblem(*info.problem);
  EXPECT_EQ(info.FindResources("SPRT")->names, (std::vector<std::string>{"spr_player"}));
  ASSERT_EQ(info.objects.size(), 1u);
  ASSERT_EQ(info.objects[0].events.size(), 2u);
  EXPECT_EQ(info.objects[0].events[0].type, 0u);  // create
  EXPECT_EQ(info.objects[0].events[1].type, 3u);  // step
  EXPECT_EQ(info.objects[0].sprite_raw, 0u);
  ASSERT_EQ(info.rooms.size(), 1u);
  const InfoRoom& room = info.rooms[0];
  EXPECT_EQ(room.instances.size(), 2u);
  EXPECT_EQ(info.code_names.at(size_t(room.creation_code)), "qvs_Room_room_start_Create");
  EXPECT_EQ(info.code_names, (std::vector<std::string>{"qvs_Object_obj_player_Create_0", "qvs_Object_obj_player_Step_0",
                                                       "qvs_Room_room_start_Create", "qvs_RoomCC_room_start_1_Create"}));
}

TEST(ArchiveJson, FieldsReachTheirRecords) {
  const char* text = R"({
    "header": { "version": 16, "game_name": "g", "window": [320, 200], "room_order": ["r2", "r1"] },
    "options": { "sleep_margin": 10, "constants": { "LIVES": "3" } },
    "texture_pages": { "size": 64, "padding": 0 },
    "audio_groups": ["audiogroup_default", "voices"],
    "sounds": [ { "name": "snd_a", "group": "voices", "data": { "tone": 0, "samples": 10 } } ],
    "sprites": [ { "name": "spr_s", "size": [8, 8], "image": "#ff000080", "frame_count": 3, "precise": true } ],
    "shaders": [ { "name": "sh", "vertex": "v", "fragment": "f", "attributes": ["in_Position"] } ],
    "fonts": [ { "name": "fnt", "size": 6, "first": 65, "last": 70 } ],
    "objects": [
      { "name": "obj_wall" },
      { "name": "obj_b", "index": 4, "sprite": 2147483653, "parent": "obj_wall",
        "events": [ "Step_2", { "type": "Collision", "sub": "obj_wall" }, { "type": 7, "sub": 10, "code": "custom_fn" } ] }
    ],
    "rooms": [
      { "name": "r1", "colour": "#102030", "instances": [ { "object": "obj_b", "id": 100050, "creation_code": "cc_fn" } ] },
      { "name": "r2" }
    ]
  })";
  const BuiltArchive built = BuildArchive(ParseArchiveJson(text, "."));
  const ArchiveInfo info = InspectArchive(built.data);
  ASSERT_TRUE(info.ok()) << FormatProblem(*info.problem);
  EXPECT_EQ(info.window_width, 320u);
  EXPECT_EQ(info.room_order, (std::vector<uint32_t>{1, 0}));
  EXPECT_EQ(info.sprites.at(0).frame_count, 3);
  EXPECT_EQ(info.sprites.at(0).mask_count, 3u);
  EXPECT_EQ(info.sounds.at(0).group, 1u);
  EXPECT_EQ(built.audio_group_files.size(), 1u);
  EXPECT_EQ(info.shaders.at(0).sources, (std::array<bool, 8>{true, true, true, true, true, true, true, true}));
  EXPECT_EQ(info.FindResources("OBJT")->names, (std::vector<std::string>{"obj_wall", "", "", "", "obj_b"}));
  const InfoObject& b = info.objects.at(1);
  EXPECT_EQ(b.sprite_raw, 0x80000005u);
  EXPECT_EQ(b.parent, 0);
  ASSERT_EQ(b.events.size(), 3u);  // in type order: step, collision, other
  EXPECT_EQ(info.code_names.at(size_t(b.events[0].code)), "qvs_Object_obj_b_Step_2");
  EXPECT_EQ(info.code_names.at(size_t(b.events[1].code)), "qvs_Object_obj_b_Collision_0");
  EXPECT_EQ(info.code_names.at(size_t(b.events[2].code)), "custom_fn");
  EXPECT_EQ(info.rooms.at(0).instances.at(0).id, 100050u);
  EXPECT_EQ(info.code_names.at(size_t(info.rooms[0].instances[0].creation_code)), "cc_fn");
  EXPECT_EQ(ReadU32(built.data, ListElement(built.data, info, "ROOM", 0) + 24), 0x302010u);  // 0xBBGGRR
}

TEST(ArchiveJson, LayerRoomsAndTileSets) {
  const char* text = R"({
    "header": { "major": 2 },
    "sprites": [ { "name": "spr", "size": [4, 4], "image": "#ffffff" } ],
    "backgrounds": [ { "name": "ts", "size": [8, 4], "image": "#00ff00",
                       "tile_set": { "tile_size": [4, 4], "columns": 2, "count": 2, "frames_per_tile": 2,
                                     "frame_duration": 250000, "frames": [0, 0, 1, 0] } } ],
    "objects": [ { "name": "obj" } ],
    "rooms": [ { "name": "r", "instances": [ { "object": "obj" } ],
      "layers": [
        { "name": "Back", "kind": "background", "depth": 100, "speed": [1, 0],
          "background": { "sprite": "spr", "tiled": [true, false], "colour": "#ff000080" } },
        { "name": "Things", "kind": "instances", "instances": [0] },
        { "name": "Decor", "kind": "assets", "depth": -5,
          "tiles": [ { "sprite": "spr", "x": 4, "size": [2, 2], "colour": "#0000ff" } ],
          "sprites": [ { "name": "lamp", "sprite": "spr", "colour": "#ff0000" } ] },
        { "name": "Ground", "kind": "tilemap", "id": 40, "tile_set": "ts", "map_size": [2, 1], "cells": [1, 268435457] }
      ] } ]
  })";
  const ArchiveDesc d = ParseArchiveJson(text, ".");
  ASSERT_TRUE(d.backgrounds[0].tile_set.has_value());
  EXPECT_EQ(d.backgrounds[0].tile_set->frames_per_tile, 2u);
  EXPECT_EQ(d.backgrounds[0].tile_set->frame_duration, 250000u);
  const std::vector<LayerDesc>& layers = d.rooms[0].layers;
  ASSERT_EQ(layers.size(), 4u);
  EXPECT_EQ(layers[0].kind, LayerDesc::kBackground);
  EXPECT_FLOAT_EQ(layers[0].hspeed, 1);
  EXPECT_EQ(layers[0].background.colour, 0x80FF0000u);  // 0xAARRGGBB
  EXPECT_TRUE(layers[0].background.htiled);
  EXPECT_EQ(layers[1].instances, std::vector<uint32_t>{0});
  EXPECT_EQ(layers[2].tiles[0].colour, 0xFF0000FFu);     // 0xAARRGGBB
  EXPECT_EQ(layers[2].sprites[0].colour, 0xFF0000FFu);   // 0xAABBGGRR: red
  EXPECT_EQ(layers[3].id, 40);
  EXPECT_EQ(layers[3].cells, (std::vector<uint32_t>{1, 0x10000001u}));
  const BuiltArchive built = BuildArchive(d);
  const ArchiveInfo info = InspectArchive(built.data);
  ASSERT_TRUE(info.ok()) << FormatProblem(*info.problem);
  const uint32_t room = ListElement(built.data, info, "ROOM", 0);
  EXPECT_EQ(ReadU32(built.data, room + 36) >> 16, 2u);  // layers without a format: 2
  const uint32_t list = ReadU32(built.data, room + 88);
  ASSERT_EQ(ReadU32(built.data, list), 4u);
  const uint32_t ground = ReadU32(built.data, list + 16);
  EXPECT_EQ(ReadU32(built.data, ground + 4), 40u);       // the given id
  EXPECT_EQ(ReadU32(built.data, ReadU32(built.data, list + 4) + 4), 41u);  // numbered above it
  EXPECT_EQ(ReadU32(built.data, ground + 40), 2u);
  EXPECT_EQ(ReadU32(built.data, ground + 52), 0x10000001u);
}

TEST(ArchiveJson, ErrorsNameTheBadValue) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"rooms": [)", "JSON error"},
      {R"({"sprite": []})", "$: unknown key \"sprite\""},
      {R"({"objects": [{"name": "o", "sprit": 1}]})", "$.objects[0]: unknown key \"sprit\""},
      {R"({"objects": [{"name": "o", "sprite": "spr_missing"}]})", "no sprite named \"spr_missing\""},
      {R"({"objects": [{"name": "o", "events": ["Stepp"]}]})", "$.objects[0].events[0]: unknown event \"Stepp\""},
      {R"({"objects": [{"name": "a", "index": 2}, {"name": "b", "index": 2}]})", "both have index 2"},
      {R"({"objects": [{"name": "a"}, {"name": "a"}]})", "two objects are named \"a\""},
      {R"({"rooms": [{"name": "r", "instances": [{"object": "nobody"}]}]})", "no object named \"nobody\""},
      {R"({"sprites": [{"name": "s"}]})", "needs a width and a height"},
      {R"({"sprites": [{"name": "s", "size": [4, 4], "image": "#zz0000"}]})", "is not #RRGGBB"},
      {R"({"sprites": [{"name": "s", "size": [4, 4], "image": {"png": "missing.png"}}]})", "cannot open image file"},
      {R"({"header": {"version": 300}})", "$.header.version: 300 is not between 1 and 255"},
      {R"({"sounds": [{"name": "x", "group": "nogroup"}]})", "no audio group named \"nogroup\""},
      {R"({"language": {"entries": ["a"], "languages": [{"name": "en", "texts": []}]}})", "has 0 texts for 1 entries"},
      {R"({"rooms": [{"name": "r", "layers": [{"kind": "instances", "depht": 3}]}]})",
       "$.rooms[0].layers[0]: unknown key \"depht\""},
      {R"({"rooms": [{"name": "r", "layers": [{"kind": "paths"}]}]})", "unknown layer kind \"paths\""},
      {R"({"rooms": [{"name": "r", "layer_format": 1, "layers": [{}]}]})", "has layers but layer format 1"},
      {R"({"rooms": [{"name": "r", "layers": [{"kind": "instances", "instances": [2]}]}]})", "names instance 2"},
      {R"({"rooms": [{"name": "r", "layers": [{"kind": "tilemap", "map_size": [2, 2], "cells": [1]}]}]})",
       "has 1 cells for a 2x2 map"},
      {R"({"backgrounds": [{"name": "b", "size": [4, 4], "tile_set": {}}]})", "tile sets need a layer-era archive"},
      {R"({"backgrounds": [{"name": "b", "size": [4, 4], "tile_set": {"count": 2, "frames": [0]}}], "header": {"major": 2}})",
       "frame table has 1 entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      BuildArchive(ParseArchiveJson(c.json, "/nonexistent"));
      ADD_FAILURE() << "no error";
    } catch (const ArchiveBuildError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace kv::archive::test
