/*
 * Loads the opening scene, steps the world until the main scene is active, and then checks what
 * the player saw on the way and what start-up left behind. The store, the device and the game's
 * systems are provided before the scene is loaded. A watcher system records the screen in the
 * drawing phase while the test steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/MainScene.h"
#include "core/LocalData.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneFiles.h"
#include "platform/storage/MemoryStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace {

// Notes what the loading screen shows in each frame's drawing phase, as a player would see it.
struct ScreenWatcher : platform::System {
  // Handles rather than pointers, because the watcher stays in the world while scenes change;
  // OnDraw returns early once the label is gone.
  platform::Handle<platform::Image> bar;
  platform::Handle<platform::Text> label;
  std::vector<std::string> labels;
  bool fullAtHundred = true;
  void OnDraw(platform::World&) override {
    if (!label) return;
    // Equal texts in consecutive frames are kept once, so the list holds the steps shown and does
    // not depend on the number of frames.
    if (labels.empty() || labels.back() != label->text) labels.push_back(label->text);
    if (label->text == "100%" && bar->FillAmount() != 1.0f) fullAtHundred = false;
  }
};

TEST(LoadingTest, TheBarFillsThenMainActivates) {
  test::TestWorld t;
  platform::MemoryStore store;
  // Stored before start-up so that there is something to read; 75 differs from the 0 that an empty
  // store gives.
  store.SetInt("Coin", 75);
  platform::FixedDevice device;
  t.world.Provide<platform::PreferenceStore>(store);
  t.world.Provide<platform::Device>(device);
  test::WireGame(t.world);  // the level it loads needs the whole game
  ASSERT_GT(t.world.Files().RegisterScenes(), 0);
  game::LocalData::Attach(t.world);
  ASSERT_TRUE(t.world.LoadScene("Loading").empty());

  auto* screen = t.world.AddSystem<ScreenWatcher>();
  screen->bar = t.world.Find("Canvas/BarBack/Bar")->GetComponent<platform::Image>();
  screen->label = t.world.Find("Canvas/Percent")->GetComponent<platform::Text>();
  ASSERT_TRUE(t.StepUntil([&] { return t.world.ActiveSceneName() == "Main"; }, 1.0));
  EXPECT_NE(t.world.Find("GameManager"), nullptr);
  EXPECT_EQ(screen->labels, (std::vector<std::string>{"0%", "100%"}))
      << "whole percentages below 0.9, then 100%";
  EXPECT_TRUE(screen->fullAtHundred) << "the bar is full at 100%";
  EXPECT_EQ(game::LocalData::coin, 75) << "the player state is read at start";
  EXPECT_TRUE(device.NeverSleep());
  EXPECT_TRUE(device.RunInBackground());
}

}  // namespace
