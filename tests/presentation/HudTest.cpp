/*
 * Plays the real level through its HUD and checks the wallet, the panels, the debug keys and the
 * blocking of touch. Input goes in as taps, keys and drags on the test world or as direct calls to
 * the menu manager, and stepping the world moves the animations on. Results are read from the
 * nodes' active state, scale and colour, from the player's position, from the saved preferences
 * and from the JSON report. The fixture starts from a save without magnets, so the magnet button
 * is there to tap.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "actors/MainScene.h"
#include "core/Data.h"
#include "core/LocalData.h"
#include "platform/camera/CameraBrain.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"
#include "presentation/MenuManager.h"
#include "presentation/ResourceManager.h"

namespace {

using game::LocalData;
using game::MenuManager;
using platform::Node;

// The HUD of the real level, driven as a player drives it: taps, keys and frames.
class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
    ASSERT_NE(MenuManager::Instance(), nullptr);
  }

  MenuManager& Menu() const { return *MenuManager::Instance(); }
  // Paths start at the scene's root nodes, as in "Canvas/Hud".
  Node& At(const std::string& path) const { return scene.Node(path.c_str()); }

  // A tap in the middle of the node's rect.
  void Tap(const std::string& path) { test::Tap(scene.t, At(path)); }
  // The step between down and up gives the game one frame in which the key is newly pressed.
  void Press(platform::Key key) {
    scene.t.KeyDown(key);
    scene.t.Step();
    scene.t.KeyUp(key);
    scene.t.Step();
  }
  // A finger on the joystick's area pulling up the screen for `seconds`; where the player got.
  glm::vec3 Steer(double seconds) {
    // The drag goes 100 pixels up and is held there for `seconds`. The finger is lifted before the
    // position is read, so a call leaves no touch behind for the next one.
    scene.t.PointerDown(300, 600);
    scene.t.PointerMove(300, 700);
    scene.t.Step(seconds);
    scene.t.PointerUp(300, 700);
    scene.t.Step();
    return scene.Player().GetNode().Position();
  }

  [[nodiscard]] std::string Wallet() const { return Menu().moneyText->text; }
  // A panel opens by scaling its Content node: 0 is shut and 1 is fully open. In between it can go
  // above 1, because the opening overshoots.
  [[nodiscard]] float Pop(const std::string& panel) const {
    return At(panel + "/Content").LocalScale().x;
  }
  // The alpha of the panel's own image, which darkens the game behind it.
  [[nodiscard]] float Dim(const std::string& panel) const {
    return At(panel).GetComponent<platform::Image>()->color.a;
  }
  [[nodiscard]] std::string Report() { return scene.t.world.GetReport().ToJson(); }

  // A new game that has used up its magnets: the magnet entry shows the button that opens the
  // magnet page.
  static platform::SaveStores WithoutMagnets() {
    platform::SaveStores save = test::FreshSave();
    save.preferences->SetInt(game::Data::Magnet, 0);
    return save;
  }

  // The save is changed before the scene is built on it, since the level reads it as it starts.
  test::MainScene scene{WithoutMagnets()};
};

TEST_F(HudTest, EveryPictureTheHudDrawsShipsWithTheGame) {
  std::vector<platform::Image*> images;
  // The panels start hidden, so a search that left out inactive nodes would miss their pictures.
  At("Canvas").CollectInSubtree(images, /*includeInactive=*/true);
  // These two models are made into nodes at run time and are not under the Canvas, so each is
  // copied to get at its images.
  for (const auto* model :
       {Menu().moneyPrefab.Get(), game::ResourceManager::GetInstance()->EventState()}) {
    ASSERT_NE(model, nullptr);
    platform::MakeCopy(*model)->CollectInSubtree(images, true);
  }
  // Guards against a search that finds next to nothing, in which case the loop below would pass
  // without checking much.
  ASSERT_GT(images.size(), 20u);
  // An image without a sprite names no picture, so there is nothing to load for it.
  for (const platform::Image* image : images)
    if (!image->sprite.empty()) {
      EXPECT_TRUE(scene.resources->LoadPicture(image->sprite))
          << image->GetNode().Path() << ": " << image->sprite;
    }
}

TEST_F(HudTest, TheWalletShowsTheMoneyTextAndF3AddsAThousand) {
  EXPECT_EQ(Wallet(), "$0") << "a fresh save";
  struct Case {
    int coins;
    const char* shown;
  };
  for (const Case c : {Case{999, "$999"}, Case{1500, "$1.5K"}, Case{0, "$0"}}) {
    // HandleCoin takes a difference and not a total: going from 999 to 1500 passes 501, and the
    // last case passes -1500. The wallet is back at 0 for the F3 presses below.
    LocalData::HandleCoin(c.coins - LocalData::coin);  // as a payment step does
    Menu().SetMoneyText();
    EXPECT_EQ(Wallet(), c.shown) << c.coins << " coins";
    EXPECT_NE(Report().find(std::string("\"wallet\":\"") + c.shown + "\""), std::string::npos)
        << "the report has the text as drawn";
  }
  Press(platform::Key::F3);
  EXPECT_EQ(Wallet(), "$1K");
  EXPECT_EQ(scene.save.preferences->GetInt(game::Data::coin), 1000) << "stored at once";
  Press(platform::Key::F3);
  EXPECT_EQ(Wallet(), "$2K") << "each press adds a thousand";
}

// A wallet near the 32-bit limit keeps its coins: more coming in stops at the limit instead of
// wrapping round to a debt.
TEST(HudLimitTest, AWalletAtTheLimitStaysThereWhenMoreComesIn) {
  // The wallet starts 500 below 2147483647, so the thousand from F3 would go 500 past what 32 bits
  // hold.
  constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
  auto save = test::FreshSave();
  save.preferences->SetInt(game::Data::coin, Max - 500);
  // Built here and not by the fixture, because the coins have to be in the save before the level
  // starts. The save's preferences are shared with the scene, so the stored value can be read back
  // from `save` below.
  test::MainScene scene{save};
  ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
  scene.t.KeyDown(platform::Key::F3);
  scene.t.Step();
  scene.t.KeyUp(platform::Key::F3);
  scene.t.Step();
  EXPECT_EQ(LocalData::coin, Max);
  EXPECT_EQ(save.preferences->GetInt(game::Data::coin), Max) << "stored at the limit";
  EXPECT_EQ(MenuManager::Instance()->moneyText->text, "$2.1B");
}

TEST_F(HudTest, F1HidesTheHudAndF2BringsItBack) {
  Press(platform::Key::F1);
  EXPECT_FALSE(At("Canvas/Hud").ActiveSelf());
  EXPECT_TRUE(At("Canvas/Joystick").ActiveSelf()) << "steering is not part of what hides";
  Press(platform::Key::F2);
  EXPECT_TRUE(At("Canvas/Hud").ActiveSelf());
}

TEST_F(HudTest, EachEdgeButtonOpensItsPanelWhichItsCloseButtonCloses) {
  struct Case {
    const char* button;
    const char* panel;
  };
  const Case cases[] = {
      {"Canvas/Hud/Mission/Btn", "Canvas/MissionPage"},
      {"Canvas/Hud/SignIn/Btn", "Canvas/SignInPage"},
      {"Canvas/Hud/Setting/Btn", "Canvas/SettingPage"},
      {"Canvas/Hud/Magnet/GetBtn", "Canvas/MagnetDetail"},
  };
  // Every panel goes through the full cycle in the same scene, so one that failed to close would
  // also get in the way of the next button.
  for (const Case& c : cases) {
    const std::string panel = c.panel;
    ASSERT_FALSE(At(panel).ActiveSelf()) << panel << " starts hidden";
    EXPECT_EQ(Pop(panel), 0.0f) << panel;
    Tap(c.button);
    EXPECT_TRUE(At(panel).ActiveSelf()) << c.button << " shows " << panel << " at once";
    EXPECT_GT(Pop(panel), 0.0f) << panel << " starts popping";
    // The tap has already begun the opening, so a further DetailSeconds is enough to finish it.
    scene.t.Step(MenuManager::DetailSeconds);
    EXPECT_FLOAT_EQ(Pop(panel), 1.0f) << panel;
    EXPECT_FLOAT_EQ(Dim(panel), MenuManager::DimAlpha) << panel << " dims the game";
    EXPECT_NE(Report().find(At(panel).Name()), std::string::npos) << "reported open";

    const glm::vec3 before = scene.Player().GetNode().Position();
    // The position has to be exactly the same: the touch must not reach the joystick at all.
    EXPECT_EQ(Steer(0.5), before) << "the dimmed panel takes the touches the joystick would";

    Tap(panel + "/Content/CloseBtn");
    // Closing plays the opening backwards, so the node has to stay active until the scale is back
    // at 0.
    EXPECT_TRUE(At(panel).ActiveSelf()) << panel << " shrinks before it hides";
    scene.t.Step(MenuManager::DetailSeconds);
    EXPECT_FALSE(At(panel).ActiveSelf()) << panel << " hidden once rewound";
    EXPECT_EQ(Pop(panel), 0.0f) << panel;
    EXPECT_EQ(Dim(panel), 0.0f) << panel << " back to its authored alpha";
  }
  EXPECT_NE(Steer(0.5), scene.Player().GetNode().Position()) << "steering again";
  EXPECT_NE(Report().find("\"openPanels\":[]"), std::string::npos);
}

TEST_F(HudTest, PanelsMoveAtTheSameSpeedWhateverTheGameSpeed) {
  // Scale of "Content" after 0.1 s, 0.2 s and 0.4 s of opening, then of closing.
  const auto trace = [this](float timeScale) {
    // At 0 the game stands still and at 2 it runs twice as fast; the steps below are given in real
    // seconds.
    scene.t.world.GetTime().timeScale = timeScale;
    std::vector<float> seen;
    Menu().OpenMissionDetail();
    // The waits add up to 0.4 s, which is enough to finish, so each trace ends with the panel shut
    // and the next one starts from the same state.
    for (const double wait : {0.1, 0.1, 0.2}) {
      scene.t.Step(wait);
      seen.push_back(Pop("Canvas/MissionPage"));
    }
    Menu().CloseMissionDetail();
    for (const double wait : {0.1, 0.1, 0.2}) {
      scene.t.Step(wait);
      seen.push_back(Pop("Canvas/MissionPage"));
    }
    return seen;
  };
  const std::vector<float> normal = trace(1.0f);
  // Index 2 is the end of the opening and index 5 the end of the closing. Checking both first
  // makes sure that the reference run really moved.
  EXPECT_FLOAT_EQ(normal[2], 1.0f);
  EXPECT_EQ(normal[5], 0.0f);
  for (const float timeScale : {0.0f, 2.0f}) {
    const std::vector<float> seen = trace(timeScale);
    ASSERT_EQ(seen.size(), normal.size());
    for (std::size_t i = 0; i < seen.size(); ++i)
      EXPECT_FLOAT_EQ(seen[i], normal[i]) << "step " << i << " at time scale " << timeScale;
  }
}

TEST_F(HudTest, ReopeningAClosingPanelTurnsItRoundWhereItIs) {
  Menu().CloseSettingDetail();  // never opened: only the click
  scene.t.Step();
  EXPECT_FALSE(At("Canvas/SettingPage").ActiveSelf());
  // Closing a panel that was never opened has to leave no animation behind, or a later opening
  // could start from the wrong place.
  EXPECT_FALSE(Menu().settingAnim.IsActive()) << "closing builds nothing";

  Menu().OpenSettingDetail();
  scene.t.Step(MenuManager::DetailSeconds);
  Menu().CloseSettingDetail();
  scene.t.Step(0.3);  // three quarters of the way shut (past the overshoot of opening)
  const float closing = Pop("Canvas/SettingPage");
  EXPECT_LT(closing, 1.0f);
  Menu().OpenSettingDetail();
  // A single frame is enough to tell: a restart from 0 would give a scale below `closing`, and a
  // panel still closing would have shrunk further.
  scene.t.Step();
  EXPECT_GT(Pop("Canvas/SettingPage"), closing) << "it grows again from where it was";
  EXPECT_TRUE(At("Canvas/SettingPage").ActiveSelf());
  scene.t.Step(MenuManager::DetailSeconds);
  EXPECT_FLOAT_EQ(Pop("Canvas/SettingPage"), 1.0f);
}

TEST_F(HudTest, TheMagnetCallbackRunsEachTimeThePanelHasClosed) {
  int closed = 0;
  Menu().OpenMagnetDetail([&closed] { ++closed; });
  scene.t.Step(MenuManager::DetailSeconds);
  Menu().CloseMagnetDetail();
  // Half the closing time: the callback has to wait for the end of the closing and not run at its
  // start.
  scene.t.Step(MenuManager::DetailSeconds / 2);
  EXPECT_EQ(closed, 0) << "still closing";
  // The extra 0.05 s makes sure that the animation gets past its end, however the time falls into
  // frames.
  scene.t.Step(MenuManager::DetailSeconds / 2 + 0.05);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(At("Canvas/MagnetDetail").ActiveSelf());

  Tap("Canvas/Hud/Magnet/GetBtn");  // opened again without a callback
  scene.t.Step(MenuManager::DetailSeconds);
  Tap("Canvas/MagnetDetail/Content/CloseBtn");
  scene.t.Step(MenuManager::DetailSeconds);
  // The button passed no callback, yet the count goes from 1 to 2, so reopening must not clear the
  // one already set.
  EXPECT_EQ(closed, 2) << "the first opening's callback stays with the panel";
}

TEST_F(HudTest, TheStaffPanelPopsAfterItsDelayWithTheStaffCamera) {
  platform::CameraBrain& brain = *scene.t.world.GetSystem<platform::CameraBrain>();
  game::GameManager& hub = scene.Manager();
  Menu().OpenStaffDetailAnim();
  scene.t.Step();
  EXPECT_TRUE(At("Canvas/StaffDetail").ActiveSelf()) << "shown when it starts";
  EXPECT_EQ(Pop("Canvas/StaffDetail"), 0.0f) << "inside its delay";
  // The delay comes first and then the pop, so the full scale is reached only after the sum of the
  // two.
  scene.t.Step(MenuManager::StaffDelay + MenuManager::StaffSeconds);
  EXPECT_FLOAT_EQ(Pop("Canvas/StaffDetail"), 1.0f);
  // Opening the panel also makes the staff camera the live one; closing it below gives the view
  // back to the player camera.
  EXPECT_EQ(brain.LiveCamera(), hub.staffCamera.Get());

  const glm::vec3 start = scene.Player().GetNode().Position();
  EXPECT_NE(Steer(0.5), start) << "the staff panel leaves the joystick free";

  Menu().CloseStaffDetailAnim();
  // Closing runs back through the pop and the delay, so it takes the same sum, with a small
  // margin.
  scene.t.Step(MenuManager::StaffDelay + MenuManager::StaffSeconds + 0.05);
  EXPECT_FALSE(At("Canvas/StaffDetail").ActiveSelf());
  EXPECT_EQ(brain.LiveCamera(), hub.playerCamera.Get());
}

TEST_F(HudTest, BlockedTouchStopsThePlayerUntilItIsOpened) {
  scene.t.PointerDown(300, 600);
  scene.t.PointerMove(300, 700);
  scene.t.Step(0.5);
  Menu().StopTouch();
  // One frame for the block to take effect, so that the position read next is where the player
  // came to rest.
  scene.t.Step();
  const glm::vec3 stopped = scene.Player().GetNode().Position();
  scene.t.Step(0.5);
  EXPECT_EQ(scene.Player().GetNode().Position(), stopped) << "the held finger steers no more";
  EXPECT_FALSE(At("Canvas/Joystick").ActiveSelf());
  // The old finger is lifted first, so that Steer starts with a touch of its own.
  scene.t.PointerUp(300, 700);
  EXPECT_EQ(Steer(0.5), stopped) << "a new touch finds no joystick";

  Menu().OpenTouch();
  EXPECT_TRUE(At("Canvas/Joystick").ActiveSelf());
  // `stopped` is still the player's position, since the touch in between moved nothing, so a
  // difference here means that steering works again.
  EXPECT_NE(Steer(0.5), stopped);
}

TEST_F(HudTest, AFingerHeldThroughTheBlockSteersNoMoreUntilItTouchesAgain) {
  scene.t.PointerDown(300, 600);
  scene.t.PointerMove(300, 700);
  scene.t.Step(0.5);
  // The block lasts a single frame and the finger stays down throughout, so there is no pointer-up
  // that could end the drag.
  Menu().StopTouch();
  scene.t.Step();
  Menu().OpenTouch();
  scene.t.PointerMove(200, 650);  // the same finger, still down, moves on
  scene.t.Step();
  const glm::vec3 stopped = scene.Player().GetNode().Position();
  // Another move and half a second more: a drag that had survived the block would carry the player
  // off here.
  scene.t.PointerMove(100, 600);
  scene.t.Step(0.5);
  EXPECT_EQ(scene.Player().GetNode().Position(), stopped)
      << "the block ended that drag: its finger no longer steers";
  // Only x and y are compared, the plane in which the knob moves.
  EXPECT_EQ(glm::vec2(scene.Knob().GetNode().LocalPosition()), glm::vec2(0.0f))
      << "the knob stays centred on its base";
  // Lifting the finger clears the old touch, and the pointer-down inside Steer starts a new drag.
  scene.t.PointerUp(100, 600);
  scene.t.Step();
  EXPECT_NE(Steer(0.5), stopped) << "a new touch steers";
}

}  // namespace
