// Objects, rooms, extensions, code entries and the preparation steps.
#include "engine/core/code.h"
#include "engine/runner/archive/chunk_readers.h"
#include "engine/runner/archive/code_chunks.h"
#include "engine/runner/archive/extension_packages.h"
#include "engine/world/layers/layer_globals.h"
#include "engine/world/layers/room_layers.h"
#include "engine/world/object_table.h"
#include "engine/world/room_record.h"
#include "engine/world/script_registry.h"
#include "engine/world/timeline_registry.h"
#include "loader_fixture.h"

namespace kv::loader_test {
namespace {

TEST_F(LoaderTest, ObjectSpriteMarkerBit) {
  ArchiveDesc d = FullDesc();
  d.objects[0].sprite = Ref(0x80000005u);
  d.objects[1].sprite = Ref(0xFFFFFFFFu);
  ASSERT_TRUE(LoadDesc(d)) << error_;
  ASSERT_NE(Object_Get(0), nullptr);
  EXPECT_EQ(Object_Get(0)->sprite, 5);
  EXPECT_EQ(Object_Get(3)->sprite, -1);
  EXPECT_TRUE(Loader().spriteMarker);
  Runner_FreeGameData();
  ASSERT_TRUE(LoadDesc(FullDesc())) << error_;
  EXPECT_FALSE(Loader().spriteMarker);
  EXPECT_EQ(Object_Get(3)->sprite, 0);
}

TEST_F(LoaderTest, ObjectFieldsEventsAndParents) {
  ASSERT_TRUE(LoadDesc(FullDesc())) << error_;
  EXPECT_EQ(Object_Count(), 4);
  EXPECT_FALSE(Object_Exists(1));
  const CObject* child = Object_Get(3);
  ASSERT_NE(child, nullptr);
  EXPECT_STREQ(child->Name(), "obj_child");
  EXPECT_EQ(child->parent, 0);
  EXPECT_EQ(child->parent_object, Object_Get(0));
  EXPECT_TRUE(child->Visible());
  EXPECT_FLOAT_EQ(child->physics.friction, 0.2f);
  // An "other" event with sub-number 20 grows that type's table to 21.
  ASSERT_EQ(child->events[7].size(), 21u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(child->events[7][i], nullptr) << i;
  ASSERT_NE(child->events[7][20], nullptr);
  ASSERT_EQ(child->events[2].size(), 3u);
  EXPECT_EQ(child->events[2][0], nullptr);

  // Preparation attaches the code by code index, keeping the entry's name.
  ASSERT_TRUE(Object_Prepare(true));
  const CEvent* create = child->events[0][0].get();
  ASSERT_NE(create->code, nullptr);
  EXPECT_EQ(create->code->index, create->codeIndex);
  EXPECT_STREQ(create->code->name, "qvs_Object_obj_child_Create_0");
  EXPECT_STREQ(child->events[7][20]->code->name, "qvs_Object_obj_child_Other_20");
}

TEST_F(LoaderTest, RoomLayerFormatIsSigned) {
  // The layer format is a signed 16-bit number: 0xFFFF means -1, no layers.
  ArchiveDesc d = FullDesc();
  d.rooms[0].layer_format = 0xFFFF;
  ASSERT_TRUE(LoadDesc(d)) << error_;
  ASSERT_NE(Room_Get(0), nullptr);
  EXPECT_EQ(Room_Get(0)->layerFormat, -1);
}

TEST_F(LoaderTest, RoomPhysicsGravityIsKeptAsWholeNumbers) {
  ArchiveDesc d = FullDesc();
  d.rooms[0].physics_world = true;
  d.rooms[0].gravity_x = -0.5f;
  d.rooms[0].gravity_y = 9.8f;
  d.rooms[0].pixels_to_metres = 0.05f;
  ASSERT_TRUE(LoadDesc(d)) << error_;
  const CRoom* r = Room_Get(0);
  EXPECT_TRUE(r->physicsWorld);
  EXPECT_EQ(r->gravityX, 0);
  EXPECT_EQ(r->gravityY, 9);
  EXPECT_FLOAT_EQ(r->pixelsToMetres, 0.05f);
  EXPECT_EQ(r->physics, nullptr);  // a definition: its live copies get the world
}

TEST_F(LoaderTest, RoomRecordsAndInstanceCodeEntries) {
  ASSERT_TRUE(LoadDesc(FullDesc())) << error_;
  ASSERT_EQ(Room_Count(), 2);
  const CRoom* r = Room_Get(0);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(Room_GetName(0), "room_a");
  EXPECT_EQ(r->width, 320u);
  EXPECT_TRUE(r->viewsEnabled);
  EXPECT_TRUE(r->clearDisplayBuffer);
  ASSERT_NE(Code_Get(r->creationCode), nullptr);
  EXPECT_STREQ(Code_Get(r->creationCode)->name, "qvs_Room_room_a_Create");
  EXPECT_TRUE(r->backgrounds[0].visible);
  EXPECT_FLOAT_EQ(r->backgrounds[0].xscale, 10.0f);  // stretched: 320 / 32
  EXPECT_FLOAT_EQ(r->backgrounds[0].yscale, 10.0f);  // 160 / 16
  EXPECT_EQ(r->views[0].follow, 3);
  ASSERT_EQ(r->tiles.size(), 1u);

  ASSERT_EQ(r->instances.size(), 3u);
  const RoomInstanceRecord& a = r->instances[0];
  const RoomInstanceRecord& b = r->instances[1];
  EXPECT_EQ(a.object, 3);
  EXPECT_EQ(b.x, 40);
  // Two instances without creation code still get distinct, empty entries.
  EXPECT_NE(a.creationCode, b.creationCode);
  EXPECT_EQ(Code_Get(a.creationCode), nullptr);
  EXPECT_EQ(Code_Get(b.creationCode), nullptr);
  EXPECT_NE(a.preCreateCode, b.preCreateCode);
  const CCode* cc = Code_Get(r->instances[2].creationCode);
  ASSERT_NE(cc, nullptr);
  EXPECT_STREQ(cc->name, ("qvs_RoomCC_room_a_" + std::to_string(r->instances[2].id - 100000) + "_Create").c_str());

  // Flags 0x4: no views, no clearing before views, display buffer kept.
  const CRoom* b2 = Room_Get(1);
  EXPECT_FALSE(b2->viewsEnabled);
  EXPECT_FALSE(b2->clearWithWindowColour);
  EXPECT_FALSE(b2->clearDisplayBuffer);

  EXPECT_EQ(Room_Duplicate(0), 2);
  EXPECT_TRUE(Room_Get(2)->madeAtRuntime);
  EXPECT_EQ(Room_Get(2)->instances.size(), 3u);
  EXPECT_STREQ(Room_GetName(2), "__newroom2");
  EXPECT_TRUE(Room_Assign(1, 0));
  EXPECT_EQ(Room_Get(1)->width, 320u);
  EXPECT_STREQ(Room_GetName(1), "room_b");
}

// Appends bytes at the end of the archive (inside its last chunk).
uint32_t Append(std::vector<uint8_t>& bytes, const BuiltArchive& built, const std::vector<uint32_t>& words) {
  const uint32_t at = static_cast<uint32_t>(bytes.size());
  for (uint32_t w : words) {
    bytes.resize(bytes.size() + 4);
    WriteU32(bytes, bytes.size() - 4, w);
  }
  const WrittenChunk& last = built.chunks.back();
  WriteU32(bytes, last.offset + 4, static_cast<uint32_t>(bytes.size() - last.offset - 8));
  WriteU32(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
  return at;
}

TEST_F(LoaderTest, LayersOfTheLayerFormat) {
  BuiltArchive built = BuildArchive(FullDesc());
  std::vector<uint8_t> bytes = built.data;
  const uint32_t room = ReadU32(bytes, FindChunk(built, "ROOM")->offset + 12);
  const uint32_t f = 0x3F800000u;  // 1.0f
  // A background layer (id 7, colour 0x80112233) and a tile-map layer.
  const uint32_t background = Append(bytes, built, {0, 7, 1, 100, 0, 0, 0, 0, 1,
                                                    1, 0, 2, 1, 1, 0, 0x80112233u, 0, f, 0});
  const uint32_t tilemap = Append(bytes, built, {0, 3, 4, 200, 0, 0, 0, 0, 1, 0, 2, 2, 5, 6, 7, 8});
  const uint32_t list = Append(bytes, built, {2, background, tilemap});
  WriteU32(bytes, room + 36, ReadU32(bytes, room + 36) | (2u << 16));  // layer format 2
  WriteU32(bytes, room + 40, 0);                                         // +88 replaces the background list
  WriteU32(bytes, room + 88, list);
  ASSERT_TRUE(Load(bytes)) << error_;
  CRoom* r = Room_Get(0);
  ASSERT_EQ(r->layers.count, 2);
  const RoomLayer* back = r->layers.first;  // depth 100 before depth 200
  EXPECT_EQ(back->id, 7);
  EXPECT_EQ(back->depth, 100);
  ASSERT_NE(back->first, nullptr);
  ASSERT_EQ(back->first->kind, kLayerElementBackground);
  const LayerBackground& b = static_cast<const BackgroundElement*>(back->first)->data;
  EXPECT_EQ(b.blend, 0x332211u);  // 0xAARRGGBB as the game's 0xBBGGRR
  EXPECT_FLOAT_EQ(b.alpha, 128.0f / 255.0f);
  EXPECT_EQ(b.sprite, 2);
  EXPECT_FLOAT_EQ(b.imageSpeed, 1.0f);
  const RoomLayer* mapLayer = back->next;
  ASSERT_NE(mapLayer, nullptr);
  ASSERT_NE(mapLayer->first, nullptr);
  ASSERT_EQ(mapLayer->first->kind, kLayerElementTilemap);
  const auto* map = static_cast<const TilemapElement*>(mapLayer->first);
  EXPECT_EQ(map->width, 2);
  ASSERT_EQ(map->cells.size(), 4u);
  EXPECT_EQ(map->cells[3], 8u);
  EXPECT_EQ(back->first->id + 1, map->id);  // ids in record order
  EXPECT_EQ(Layer_Globals().maxArchiveLayerId, 7);

  // A tile map larger than the archive fails.
  WriteU32(bytes, tilemap + 40, 0x10000);
  WriteU32(bytes, tilemap + 44, 0x10000);
  EXPECT_FALSE(Load(bytes));
  EXPECT_NE(error_.find("tile map cells"), std::string::npos) << error_;
}

// A builder-made archive whose first room has one layer of each kind.
ArchiveDesc LayeredDesc() {
  ArchiveDesc d = FullDesc();
  RoomDesc& room = d.rooms[0];
  LayerDesc instances;
  instances.name = "Instances";
  instances.kind = LayerDesc::kInstances;
  instances.instances = {0, 1};
  LayerDesc assets;
  assets.name = "Assets";
  assets.kind = LayerDesc::kAssets;
  assets.tiles.resize(1);
  assets.sprites.resize(1);
  assets.sprites[0].name = "decor";
  LayerDesc map;
  map.kind = LayerDesc::kTilemap;
  map.map_width = 2;
  map.map_height = 1;
  map.cells = {5, 6};
  room.layers = {instances, assets, map};
  return d;
}

// The offset of layer record `i` of the first room.
uint32_t LayerRecord(const std::vector<uint8_t>& bytes, const BuiltArchive& built, uint32_t i) {
  const uint32_t room = ReadU32(bytes, FindChunk(built, "ROOM")->offset + 12);
  const uint32_t list = ReadU32(bytes, room + 88);
  return ReadU32(bytes, list + 4 + 4 * i);
}

TEST_F(LoaderTest, BuilderLayerRoomsLoadWithEveryKindOfLayer) {
  ASSERT_TRUE(LoadDesc(LayeredDesc())) << error_;
  CRoom* r = Room_Get(0);
  EXPECT_EQ(r->layerFormat, 2);
  ASSERT_EQ(r->layers.count, 3);
  RoomLayer* instances = Room_FindLayerByName(r, "Instances");
  ASSERT_NE(instances, nullptr);
  EXPECT_EQ(instances->count, 2);
  RoomLayer* assets = Room_FindLayerByName(r, "Assets");
  ASSERT_NE(assets, nullptr);
  EXPECT_EQ(assets->count, 2);
  ASSERT_NE(Layer_FindElementByName(assets, "decor"), nullptr);
  EXPECT_EQ(Room_FindLayerByName(r, ""), nullptr);  // the map layer has no name
  EXPECT_EQ(Room_Get(1)->layers.count, 0);
}

TEST_F(LoaderTest, CorruptLayerDataFailsWithAClearError) {
  const BuiltArchive built = BuildArchive(LayeredDesc());
  struct Case {
    const char* what;  // expected in the error
    uint32_t layer;    // record index, or ~0 for the list itself
    uint32_t at;       // byte offset in the record (or the list)
    uint32_t value;
  } cases[] = {
      {"room layer list", ~0u, 0, 0x40000000u},
      {"layer record", ~0u, 4, 0xFFFFFFF0u},
      {"layer instance ids", 0, 36, 0x10000000u},
      {"layer tile list", 1, 36, 0xFFFFFFF0u},
      {"layer sprite list", 1, 40, 0xFFFFFFF0u},
      {"tile map cells", 2, 40, 0x10000000u},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = built.data;
    const uint32_t room = ReadU32(bytes, FindChunk(built, "ROOM")->offset + 12);
    const uint32_t at = c.layer == ~0u ? ReadU32(bytes, room + 88) : LayerRecord(bytes, built, c.layer);
    WriteU32(bytes, at + c.at, c.value);
    EXPECT_FALSE(Load(bytes)) << c.what;
    EXPECT_NE(error_.find(c.what), std::string::npos) << c.what << ": " << error_;
  }
  // A sprite record whose name points outside the archive.
  std::vector<uint8_t> bytes = built.data;
  const uint32_t sprites = ReadU32(bytes, LayerRecord(bytes, built, 1) + 40);
  WriteU32(bytes, ReadU32(bytes, sprites + 4), 0xFFFFFFF0u);
  EXPECT_FALSE(Load(bytes));
  EXPECT_NE(error_.find("layer sprite name"), std::string::npos) << error_;
}

TEST_F(LoaderTest, ScriptPrepareNamesCodeAndTheWholePreparationRuns) {
  ASSERT_TRUE(RunnerLoadGameBytes(WriteArchive(FullDesc()), "", &error_)) << error_;
  ASSERT_TRUE(Code_Load());
  ASSERT_TRUE(Runner_PrepareGameData()) << Loader().lastError;
  ASSERT_NE(Script_Get(1)->code, nullptr);
  EXPECT_STREQ(Script_Get(1)->code->name, "qvs_Script_scr_move");
  EXPECT_STREQ(TimeLine_Get(0)->moments[1].event->code->name, "qvs_Timeline_tl_intro_30");
  EXPECT_EQ(Captured(), "");
}

TEST_F(LoaderTest, BytecodeScriptsNeedTheirCodeEntries) {
  Function_SetCompiledCodeMode(false);
  const bool loaded = LoadDesc(FullDesc());
  Function_SetCompiledCodeMode(true);
  ASSERT_TRUE(loaded) << error_;
  ScriptPrepareOptions o;
  o.bytecode = true;
  o.codeCount = 1;  // scr_init has code 0, scr_move code 1
  EXPECT_FALSE(Script_Prepare(o));
  EXPECT_STREQ(Script_ErrorText(), "COMPILATION ERROR in Script: scr_move\nthe script's code number names no code entry");
  o.codeAvailable = false;
  EXPECT_FALSE(Script_Prepare(o));
  EXPECT_STREQ(Script_ErrorText(), "COMPILATION ERROR in Script: scr_init\nno code was loaded");
  o.codeAvailable = true;
  o.codeCount = static_cast<int>(Loader().codeCount);
  EXPECT_TRUE(Script_Prepare(o));
}

TEST_F(LoaderTest, ExtensionPackagesAndRouting) {
  ArchiveDesc d = FullDesc();
  ExtensionPackageDesc dropped;
  dropped.id_name = "Tarnwick";
  ExtensionFileDesc file;
  file.name = "t.so";
  for (int i = 0; i < 3; ++i) {
    ExtensionFunctionDesc fn;
    fn.name = "t" + std::to_string(i);
    fn.id = 10 + i;
    file.functions.push_back(fn);
  }
  dropped.files.push_back(file);
  d.extensions.insert(d.extensions.begin(), dropped);
  ASSERT_TRUE(LoadDesc(d)) << error_;
  ASSERT_EQ(ExtensionPackages().size(), 2u);
  EXPECT_EQ(Extension_FindFunction("t1"), 11);
  const CExtensionFunction& hash = *ExtensionPackages()[1]->files[0]->functions[1];
  EXPECT_EQ(hash.ArgType(0), 1);
  EXPECT_EQ(hash.ArgType(16), 2);
  const std::array<int, 17> kinds = Extension_ArgKinds(hash);
  EXPECT_EQ(kinds[0], 1);
  EXPECT_EQ(kinds[1], 0);
  EXPECT_EQ(kinds[2], 1);
  EXPECT_EQ(kinds[16], 0);

  static std::vector<std::string> defined;
  defined.clear();
  ExtensionLibraryHooks hooks;
  hooks.define = [](const char* path, const char* name, int, const int*, bool) {
    defined.push_back(std::string(path) + ":" + name);
    return static_cast<int>(defined.size());
  };
  Extension_SetLibraryHooks(hooks);
  ASSERT_TRUE(Extension_Prepare("/lib/"));
  Extension_SetLibraryHooks({});
  EXPECT_EQ(ExtensionPackages()[0], nullptr);  // "Tarnwick" dropped
  EXPECT_EQ(Extension_FindFunction("t1"), -1);
  EXPECT_EQ(Extension_MaxId(), hash.id);
  EXPECT_EQ(defined, (std::vector<std::string>{"/lib/tools.so:tools_init", "/lib/tools.so:tools_hash"}));
  EXPECT_EQ(Extension_CallKind(hash.id), 0);
  EXPECT_EQ(Extension_CallKind(0), -1);
  RValue result;
  MakeUndefined(&result);
  EXPECT_TRUE(Extension_CallById(500000 + hash.id, 0, nullptr, &result));
  EXPECT_FALSE(Extension_Call(0, 0, nullptr, &result));
  EXPECT_FALSE(Extension_Call(hash.id + 1, 0, nullptr, &result));
}

TEST_F(LoaderTest, ExtensionInitialisationFunctions) {
  ArchiveDesc d = FullDesc();
  d.extensions[0].files[0].final_function = "tools_missing";
  ExtensionFileDesc scripted;
  scripted.name = "other.so";
  scripted.init_function = "scr_init";  // both a script and a function: the script runs
  ExtensionFunctionDesc same;
  same.name = "scr_init";
  scripted.functions.push_back(same);
  d.extensions[0].files.push_back(scripted);
  ASSERT_TRUE(LoadDesc(d)) << error_;
  static std::vector<int> calls;
  calls.clear();
  ExtensionLibraryHooks hooks;
  hooks.define = [](const char*, const char*, int, const int*, bool) { return 7; };
  hooks.call = [](int libraryCall, int, RValue*, RValue* result) {
    calls.push_back(libraryCall);
    MakeReal(result, 1.0);
  };
  Extension_SetLibraryHooks(hooks);
  ASSERT_TRUE(Extension_Prepare(""));
  ASSERT_TRUE(Script_Prepare(ScriptPrepareOptions()));
  std::string error;
  const bool init = Extension_RunInit(nullptr, &error);
  const bool final = Extension_RunFinal(nullptr, &error);
  Extension_SetLibraryHooks({});
  EXPECT_TRUE(init) << error;
  EXPECT_EQ(calls, std::vector<int>{7});  // only tools_init: scr_init ran as the script
  EXPECT_FALSE(final);
  EXPECT_EQ(error, "Could not locate finalization function tools_missing");
}

TEST(CodeChunkTest, OlderInstructionNumbering) {
  // Opcode 17 (a comparison) becomes 21 with comparison kind 1.
  const uint32_t converted = ConvertOldInstruction(0x11000000u | 0x00050000u);
  EXPECT_EQ((converted >> 24) & 0x1F, 21u);
  EXPECT_EQ((converted >> 8) & 0xFF, 1u);
  EXPECT_EQ((converted >> 16) & 0xF, 5u);
  EXPECT_EQ((ConvertOldInstruction(0x01000000u) >> 24) & 0x1F, 5u);
  EXPECT_EQ(InstructionOperandSize(0x40000000u), 8u);   // type 0
  EXPECT_EQ(InstructionOperandSize(0x40020000u), 4u);   // type 2
  EXPECT_EQ(InstructionOperandSize(0x00020000u), 0u);   // no operand bit
  EXPECT_EQ(InstructionOperandSize(0x400F0000u), 0u);
}

TEST(CodeChunkTest, ShortVariableChunkIsIgnored) {
  std::vector<uint8_t> bytes(8 + 31, 0xEE);
  const ArchiveBytes a(bytes.data(), bytes.size());
  EXPECT_FALSE(Chunk_VARI(a, bytes.data(), 8, 31, true));
  EXPECT_EQ(bytes[8], 0xEE);
}

}  // namespace
}  // namespace kv::loader_test
