// The particle built-ins through the built-in table, and the layer-era
// placement of systems through fake layer services.
#include <map>

#include "engine/resources/particles/particle_builtins.h"
#include "engine/resources/particles/particle_effects.h"
#include "tests/engine/resources/particles/particle_fixture.h"

namespace kv::test {
namespace {

class ParticleBuiltins : public ParticleTest {
 protected:
  void SetUp() override {
    ParticleTest::SetUp();
    InitParticleFunctions();
  }
};

TEST_F(ParticleBuiltins, TypesSystemsParticlesAndEmittersThroughScripts) {
  const double t = CallBuiltin("part_type_create");
  EXPECT_EQ(t, 0);
  CallBuiltin("part_type_life", {t, 40, 30});
  CallBuiltin("part_type_alpha2", {t, 1, 0});
  CallBuiltin("part_type_colour2", {t, 0x0000FF, 0xFF0000});
  EXPECT_EQ(ParticleType_Get(0)->alpha2, 0.5f);
  EXPECT_EQ(ParticleType_Get(0)->colourMode, kColourTwo);
  CallBuiltin("part_type_destroy", {t});
  EXPECT_EQ(CallBuiltin("part_type_exists", {t}), 0);
  EXPECT_EQ(CallBuiltin("part_type_create"), t);
  EXPECT_EQ(CallBuiltin("part_type_exists", {t}), 1);

  const double s = CallBuiltin("part_system_create");
  EXPECT_EQ(CallBuiltin("part_system_exists", {s}), 1);
  CallBuiltin("part_particles_create_color", {s, 1, 2, t, 0x0000FF, 3});
  EXPECT_EQ(CallBuiltin("part_particles_count", {s}), 3);
  EXPECT_EQ(Particle(0, 0).colour, 0xFF0000u);
  EXPECT_EQ(CallBuiltin("part_particles_count", {99}), 0);
  CallBuiltin("part_system_update", {s});
  EXPECT_EQ(Particle(0, 0).age, 1);
  CallBuiltin("part_particles_clear", {s});
  EXPECT_EQ(CallBuiltin("part_particles_count", {s}), 0);

  EXPECT_EQ(CallBuiltin("part_emitter_create", {99}), -1);
  const double e = CallBuiltin("part_emitter_create", {s});
  CallBuiltin("part_emitter_region", {s, e, 0, 10, 0, 10, 3, 0});
  CallBuiltin("part_emitter_burst", {s, e, t, 4});
  EXPECT_EQ(CallBuiltin("part_particles_count", {s}), 4);
  for (const CParticle& p : Live(0)) EXPECT_FLOAT_EQ(p.x, p.y);
  CallBuiltin("part_emitter_destroy", {s, e});
  EXPECT_EQ(CallBuiltin("part_emitter_exists", {s, e}), 0);

  // Outside the layer era there are no layers to find.
  EXPECT_EQ(CallBuiltin("part_system_create_layer", {"Instances", 0}), -1);
  EXPECT_EQ(CallBuiltin("part_system_layer", {s, 3}), -1);
  EXPECT_EQ(CallBuiltin("part_system_get_layer", {s}), -1);

  CallBuiltin("effect_create_above", {kEffectRing, 5, 5, 1, 0xFFFFFF});
  EXPECT_EQ(ParticleSystem_Count(Effect_System(false)), 1);
  CallBuiltin("effect_clear");
  EXPECT_EQ(ParticleSystem_Count(Effect_System(false)), 0);
}

// --- layer era --------------------------------------------------------------------

struct FakeLayers {
  struct Layer {
    int depth;
    bool inCurrent;
    bool refuses;
  };
  std::map<int, Layer> layers;
  std::map<int, std::pair<int, float>> elements;  // id -> (layer or -1, depth)
  int nextElement = 100;
};
FakeLayers g_layers;

void InstallFakeLayers() {
  g_layers = FakeLayers{};
  g_layers.layers = {{7, {250, true, false}}, {8, {-40, false, false}}, {9, {10, true, true}}};
  ParticleServices& s = Particle_Services();
  s.findLayer = [](int id, int* depth, bool* inCurrent) {
    auto it = g_layers.layers.find(id);
    if (it == g_layers.layers.end()) return false;
    *depth = it->second.depth;
    *inCurrent = it->second.inCurrent;
    return true;
  };
  s.findLayerByName = [](const char* name) { return std::string(name) == "instances" ? 7 : -1; };
  s.addElementToLayer = [](int layer, int) {
    if (g_layers.layers[layer].refuses) return -1;
    g_layers.elements[g_layers.nextElement] = {layer, static_cast<float>(g_layers.layers[layer].depth)};
    return g_layers.nextElement++;
  };
  s.addElementAtDepth = [](float depth, int) {
    g_layers.elements[g_layers.nextElement] = {-1, depth};
    return g_layers.nextElement++;
  };
  s.removeElement = [](int id) { g_layers.elements.erase(id); };
}

TEST_F(ParticleBuiltins, LayerEraSystemsLiveOnLayersAcrossRooms) {
  World_Modes().layerEra = true;
  InstallFakeLayers();

  const int plain = ParticleSystem_Create(-1, true);
  ASSERT_EQ(g_layers.elements.size(), 1u);
  EXPECT_EQ(g_layers.elements.begin()->second, std::make_pair(-1, 0.0f));

  const double onLayer = CallBuiltin("part_system_create_layer", {"instances", 0});
  ASSERT_GE(onLayer, 0);
  const CParticleSystem* s = ParticleSystem_Get(static_cast<int>(onLayer));
  EXPECT_EQ(s->layerId, 7);
  EXPECT_EQ(s->depth, 250.0f);
  EXPECT_TRUE(s->endsWithRoom);
  EXPECT_EQ(g_layers.elements[s->elementId].first, 7);

  EXPECT_EQ(ParticleSystem_Create(9, true), -1) << "the layer refuses the element";
  EXPECT_EQ(ParticleSystem_Create(12, true), -1) << "no such layer";
  const int elsewhere = ParticleSystem_Create(8, true);  // the layer's room is not current: depth 0 here
  EXPECT_EQ(g_layers.elements[ParticleSystem_Get(elsewhere)->elementId], std::make_pair(-1, 0.0f));
  EXPECT_EQ(ParticleSystem_GetLayer(elsewhere), 8);

  ParticleSystem_Depth(plain, 33);
  EXPECT_EQ(g_layers.elements[ParticleSystem_Get(plain)->elementId], std::make_pair(-1, 33.0f));
  EXPECT_EQ(CallBuiltin("part_system_layer", {plain, 7}), -1);
  EXPECT_EQ(ParticleSystem_GetLayer(plain), 7);
  EXPECT_EQ(g_layers.elements[ParticleSystem_Get(plain)->elementId].first, 7);

  // Clearing takes a system off its layer; the next room start puts it back.
  CallBuiltin("part_system_clear", {plain});
  EXPECT_EQ(ParticleSystem_Get(plain)->elementId, -1);
  const size_t before = g_layers.elements.size();
  ParticleSystem_RoomEnd();
  EXPECT_FALSE(ParticleSystem_Exists(static_cast<int>(onLayer))) << "not persistent";
  EXPECT_TRUE(g_layers.elements.empty());
  EXPECT_LT(g_layers.elements.size(), before);
  ParticleSystem_RoomStart();
  EXPECT_EQ(g_layers.elements.size(), 2u);
  EXPECT_NE(ParticleSystem_Get(plain)->elementId, -1);

  // The effect systems sit at their layer-era depths.
  Effect_Prepare();
  EXPECT_EQ(ParticleSystem_Get(Effect_System(true))->depth, 50.0f);
  EXPECT_EQ(ParticleSystem_Get(Effect_System(false))->depth, -15000.0f);
}

}  // namespace
}  // namespace kv::test
