// What the game's own archive holds besides its objects and rooms: a
// program for every shader the game names, and the declared extension
// functions as one package, so calls of them link (and answer 0 while the
// store's library is absent).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/support/game_world.h"
#include "tools/gamearchive/game_assets.h"

namespace kv::game::test {
namespace {

TEST(GameArchive, EveryShaderHasAProgramAndTheExtensionFunctionsFormOnePackage) {
  GameWorld w;  // the game's functions registered, as the archive tool has them
  const archive::ArchiveDesc d = gamearchive::GameArchiveDesc();
  const gamearchive::GameAssets& a = gamearchive::GameAssets::Get();

  ASSERT_EQ(d.shaders.size(), a.ShaderNames().size());
  for (const char* name : {"shader_bw", "shader_sepia", "sh_haze"}) {
    const auto it = std::find_if(d.shaders.begin(), d.shaders.end(),
                                 [&](const archive::ShaderDesc& s) { return s.name == name; });
    ASSERT_NE(it, d.shaders.end()) << name;
    for (size_t i = 0; i < 4; ++i) {
      ASSERT_TRUE(it->sources[i].has_value()) << name << " source " << i;
      EXPECT_NE(it->sources[i]->find(i % 2 == 0 ? "gl_Position" : "gl_FragColor"), std::string::npos) << name;
    }
    EXPECT_FALSE(it->sources[4].has_value()) << name << ": no HLSL text";
  }

  ASSERT_EQ(d.extensions.size(), 1u);
  ASSERT_EQ(d.extensions[0].files.size(), 1u);
  const std::vector<archive::ExtensionFunctionDesc>& fns = d.extensions[0].files[0].functions;
  EXPECT_EQ(fns.size(), a.ExtensionFunctionNames().size());
  for (const char* name : {"gog_init", "gog_is_user_logged_on", "gog_stats_ready", "gog_set_achievement"}) {
    EXPECT_TRUE(std::any_of(fns.begin(), fns.end(), [&](const archive::ExtensionFunctionDesc& f) {
      return f.name == name;
    })) << name;
  }
}

}  // namespace
}  // namespace kv::game::test
