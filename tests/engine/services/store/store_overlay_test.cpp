// Overlay, screenshots and persona names over the fake store.
#include <gtest/gtest.h>

#include "tests/engine/services/store/store_test_support.h"

namespace kv::test {
namespace {

using OverlayTest = StoreServicesTest;

StoreNotice Overlay(bool active) {
  StoreNotice n{StoreNotification::GameOverlayActivated};
  n.payload = OverlayActivated{active};
  return n;
}

TEST_F(OverlayTest, DialogsPagesAndTheOverlayState) {
  Start();
  struct Case {
    double index;
    double result;
    const char* call;
  };
  for (const Case& c : {Case{4, 1, "ActivateGameOverlay OfficialGameGroup"}, Case{0, 1, "ActivateGameOverlay Friends"},
                        Case{-1, 0, nullptr}, Case{6, 0, nullptr}}) {
    fake.calls.clear();
    EXPECT_EQ(Call("steam_activate_overlay", {c.index}).real(), c.result) << c.index;
    EXPECT_EQ(fake.calls, c.call != nullptr ? std::vector<std::string>{c.call} : std::vector<std::string>{});
  }
  fake.calls.clear();
  EXPECT_EQ(Call("steam_activate_overlay_browser", {"https://example.org"}).real(), 1.0);
  EXPECT_EQ(Call("steam_activate_overlay_user", {"steamid", Val::Int64(76561197960287931ll)}).real(), 1.0);
  EXPECT_EQ(Call("steam_activate_overlay_store", {440}).real(), 1.0);
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"ActivateGameOverlayToWebPage https://example.org",
                                                  "ActivateGameOverlayToUser steamid 76561197960287931",
                                                  "ActivateGameOverlayToStore 440 0"}));

  EXPECT_EQ(Call("steam_is_overlay_enabled").real(), 1.0);
  fake.overlayEnabled = false;
  EXPECT_EQ(Call("steam_is_overlay_enabled").real(), 0.0);
  EXPECT_EQ(Call("steam_is_overlay_activated").real(), 0.0);
  fake.pending.push_back(Overlay(true));
  Frame();
  EXPECT_EQ(Call("steam_is_overlay_activated").real(), 1.0);
  fake.pending.push_back(Overlay(false));
  Frame();
  EXPECT_EQ(Call("steam_is_overlay_activated").real(), 0.0);
  EXPECT_EQ(console.Take(), "Steam overlay now active\nSteam overlay now inactive\n");
}

TEST_F(OverlayTest, ScreenshotRequestsAreAFlagAndFilesGoToTheLibrary) {
  Store_SetClient(&fake);
  Steam_Init(fake.appId, area.Game(""));
  EXPECT_EQ(fake.CountCalls("HookScreenshots 1"), 1);
  console.Take();
  EXPECT_EQ(Call("steam_is_screenshot_requested").real(), 0.0);
  fake.pending.push_back(StoreNotice{StoreNotification::ScreenshotRequested});
  fake.pending.push_back(StoreNotice{StoreNotification::ScreenshotRequested});
  Frame();
  EXPECT_EQ(Call("steam_is_screenshot_requested").real(), 1.0);
  EXPECT_EQ(Call("steam_is_screenshot_requested").real(), 0.0);

  ScratchSaveArea::Write(area.Save("shot.png"), "save");
  ScratchSaveArea::Write(area.Game("shot.png"), "game");
  fake.calls.clear();
  EXPECT_EQ(Call("steam_send_screenshot", {"shot.png", 640, 360}).real(), 1.0);  // the first handle
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"AddScreenshotToLibrary " + area.Save("shot.png") + " - 640 360"}));
  EXPECT_EQ(Call("steam_send_screenshot", {"nothere.png", 1, 1}).real(), -1.0);
  EXPECT_EQ(console.Take(), "steam_send_screenshot: failed to find file nothere.png\n");
}

TEST_F(OverlayTest, PersonaNamesAndTheirEvents) {
  Start();
  EXPECT_EQ(Call("steam_get_persona_name").str(), "Player One");
  const uint64_t known = 76561197960287931ull, unknown = 76561197960287932ull;
  fake.personaNames[known] = "Friend";
  fake.unfetchedUsers.insert(unknown);
  const double a = Call("steam_get_user_persona_name", {Val::Int64(static_cast<int64_t>(known))}).real();
  const double b = Call("steam_get_user_persona_name", {Val::Int64(static_cast<int64_t>(known))}).real();
  const double c = Call("steam_get_user_persona_name", {Val::Int64(static_cast<int64_t>(unknown))}).real();
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(c, b + 1);
  EXPECT_TRUE(TakeEvents().empty());  // raised in the asynchronous pass, not during the call
  Frame();
  std::vector<StoreEvent> ev = TakeEvents();
  ASSERT_EQ(ev.size(), 2u);  // the user the client must fetch first gets none
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(ev[i].event, 69);
    EXPECT_EQ(ev[i].Real("id"), i == 0 ? a : b);
    EXPECT_EQ(ev[i].Text("event_type"), "user_persona_name");
    EXPECT_EQ(ev[i].Text("persona_name"), "Friend");
    EXPECT_EQ(ev[i].Int64("steamid"), static_cast<int64_t>(known));
  }
}

}  // namespace
}  // namespace kv::test
