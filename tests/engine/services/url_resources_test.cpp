// Sprites and backgrounds from URLs: the slot comes at once, the download
// raises the image-loaded event, and the data is decoded into the slot.
#include "engine/services/async/url_resources.h"
#include "tests/engine/services/http_test_server.h"

namespace kv::test {
namespace {

// A stand-in for the sprite and background registries.
struct FakeRegistry {
  int sprites = 3;  // numbers 0..2 exist before the test
  std::vector<bool> spriteLive = {true, true, true};
  int backgrounds = 1;
  std::vector<std::pair<int32_t, ImageKind>> decoded;
  std::vector<int32_t> finished;
  bool decodeSucceeds = true;
};
FakeRegistry& Registry() {
  static FakeRegistry r;
  return r;
}

void InstallRegistry() {
  Registry() = FakeRegistry();
  UrlResourceHooks& h = GetUrlResourceHooks();
  h.spriteAppend = [] {
    Registry().spriteLive.push_back(true);
    return static_cast<int32_t>(Registry().sprites++);
  };
  h.spriteEnsure = [](int32_t s) { return s >= 0 && s < Registry().sprites; };
  h.spriteExists = [](int32_t s) { return s >= 0 && s < Registry().sprites && Registry().spriteLive[s]; };
  h.spriteDecode = [](const SpriteDownload& d, ImageKind kind, const uint8_t*, size_t) {
    Registry().decoded.emplace_back(d.sprite, kind);
    return Registry().decodeSucceeds;
  };
  h.spriteFinish = [](int32_t s) { Registry().finished.push_back(s); };
  h.backgroundAppend = [] { return static_cast<int32_t>(Registry().backgrounds++); };
  h.backgroundEnsure = [](int32_t b) { return b >= 0 && b < Registry().backgrounds; };
  h.backgroundExists = [](int32_t b) { return b >= 0 && b < Registry().backgrounds; };
  h.backgroundDecode = [](const BackgroundDownload& d, ImageKind kind, const uint8_t*, size_t) {
    Registry().decoded.emplace_back(1000 + d.background, kind);
    return Registry().decodeSucceeds;
  };
}

class UrlResourceTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    InstallRegistry();
  }
  RecordedEvent Loaded(int32_t number) {
    std::optional<RecordedEvent> e = WaitForEvent(kAsyncImageLoaded, number);
    EXPECT_TRUE(e) << "no image event for " << number;
    return e.value_or(RecordedEvent{});
  }
};

TEST_F(UrlResourceTest, NotFoundRaisesTheEventAndLeavesTheSpriteEmpty) {
  const std::string url = Url("/status/404");
  const int32_t sprite = UrlSprite_Add(url.c_str(), 1, false, false, false, false, 0, 0);
  EXPECT_EQ(sprite, 3);  // the next number, at once
  const RecordedEvent e = Loaded(sprite);
  EXPECT_EQ(e.Real("http_status"), 404);
  EXPECT_EQ(e.Text("filename"), url);
  EXPECT_EQ(e.Real("status"), 0);  // an error page did arrive
  EXPECT_TRUE(Registry().decoded.empty());
  EXPECT_TRUE(Registry().finished.empty());
}

TEST_F(UrlResourceTest, ImageDataIsDecodedIntoTheSlot) {
  const int32_t sprite = UrlSprite_Add(Url("/png").c_str(), 2, true, true, false, false, 4, 5);
  EXPECT_EQ(Loaded(sprite).Real("http_status"), 200);
  ASSERT_EQ(Registry().decoded.size(), 1u);
  EXPECT_EQ(Registry().decoded[0], std::make_pair(sprite, ImageKind::Png));
  EXPECT_EQ(Registry().finished, std::vector<int32_t>{sprite});

  const int32_t background = UrlBackground_Add(Url("/png").c_str(), false, true, false);
  Loaded(background);
  EXPECT_EQ(Registry().decoded.back(), std::make_pair(1000 + background, ImageKind::Png));
  EXPECT_EQ(TakeOutput().find("Failed to decode"), std::string::npos);
}

TEST_F(UrlResourceTest, UndecodableDataIsLoggedAndStillRaisesTheEvent) {
  const std::string url = Url("/text");
  const int32_t sprite = UrlSprite_Add(url.c_str(), 1, false, false, false, false, 0, 0);
  EXPECT_EQ(Loaded(sprite).Real("status"), 0);
  EXPECT_TRUE(Registry().decoded.empty());  // not an image: no decoder tried
  EXPECT_EQ(Registry().finished, std::vector<int32_t>{sprite});
  EXPECT_NE(TakeOutput().find("Failed to decode data in Sprite_Add " + url), std::string::npos);

  const int32_t background = UrlBackground_Add(url.c_str(), false, false, false);
  Loaded(background);
  EXPECT_NE(TakeOutput().find("Failed to decode background data in " + url), std::string::npos);
}

TEST_F(UrlResourceTest, SlotDeletedDuringTheDownloadOnlyRaisesTheEvent) {
  const int32_t sprite = UrlSprite_Add(Url("/png").c_str(), 1, false, false, false, false, 0, 0);
  Registry().spriteLive[static_cast<size_t>(sprite)] = false;
  Loaded(sprite);
  EXPECT_TRUE(Registry().decoded.empty());
  EXPECT_TRUE(Registry().finished.empty());
}

TEST_F(UrlResourceTest, ReplaceAnswersFalseAndDownloadsIntoAnExistingNumber) {
  EXPECT_FALSE(UrlSprite_Replace(1, Url("/png").c_str(), 1, false, false, false, false, 0, 0));
  Loaded(1);
  EXPECT_EQ(Registry().finished, std::vector<int32_t>{1});
  const int before = AsyncRequestList_Count();
  EXPECT_FALSE(UrlSprite_Replace(99, Url("/png").c_str(), 1, false, false, false, false, 0, 0));
  EXPECT_FALSE(UrlBackground_Replace(-1, Url("/png").c_str(), false, false, false));
  EXPECT_EQ(AsyncRequestList_Count(), before);
}

TEST(ImageKindTest, SignaturesPickTheDecoder) {
  struct Case {
    std::vector<uint8_t> bytes;
    ImageKind kind;
  } cases[] = {
      {{0xFF, 0xD8, 0xFF, 0xE0}, ImageKind::Jpeg}, {{'G', 'I', 'F', '8', '9', 'a'}, ImageKind::Gif},
      {{0x89, 'P', 'N', 'G', '\r'}, ImageKind::Png}, {{0xFF, 0xD8}, ImageKind::Unknown},
      {{'G', 'I', 'F'}, ImageKind::Unknown},       {{}, ImageKind::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(Image_DetectKind(c.bytes.data(), c.bytes.size()), c.kind);
}

}  // namespace
}  // namespace kv::test
