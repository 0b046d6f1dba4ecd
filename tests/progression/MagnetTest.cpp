// The HUD's magnets in the real level: tapped as a player taps them, with coins dropped on the
// floor as customers leave them, and the count read back from the save.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/LocalData.h"
#include "platform/ui/Text.h"
#include "presentation/MenuManager.h"
#include "progression/Bonus.h"
#include "progression/RandomEvents.h"
#include "shop/ShopScene.h"

namespace {

using game::LocalData;
using platform::Node;

constexpr const char* UseBtn = "Canvas/Hud/Magnet/UseBtn";
constexpr const char* GetBtn = "Canvas/Hud/Magnet/GetBtn";
constexpr const char* MagnetPage = "Canvas/MagnetDetail";
constexpr const char* MagnetAd = "Canvas/MagnetDetail/Content/AdBtn";

// A pulled coin flies to the player, then its icon to the wallet: game seconds.
constexpr double PullSeconds = 0.5 + game::MenuManager::FlyMoneySeconds;

// The level sits in an optional so that one test can run several in turn: end one with reset() and
// open the next on a fresh save or on the save of the last.
class MagnetTest : public ::testing::Test {
 protected:
  void Open(platform::SaveStores save) {
    scene.emplace(std::move(save));
    ASSERT_TRUE(scene->errors.empty()) << scene->Errors();
  }
  [[nodiscard]] test::TestWorld& T() { return scene->t; }
  // Asks for the node's own switch and not that of its parents, so a button counts as shown even
  // if something above it is hidden.
  [[nodiscard]] bool Shown(const char* path) const { return scene->Node(path).ActiveSelf(); }
  void Press(const char* path) { test::Tap(T(), scene->Node(path)); }
  [[nodiscard]] std::string Count() const {
    return scene->Node("Canvas/Hud/Magnet/UseBtn/Text").GetComponent<platform::Text>()->text;
  }
  // Gives -1 when no count is stored, which keeps that apart from a stored 0.
  [[nodiscard]] int Stored() const {
    return scene->save.preferences->GetInt(game::Data::Magnet, -1);
  }
  [[nodiscard]] double Reported(const char* key) {
    return test::Reported(T().world, "Magnet", key);
  }

  std::optional<test::MainScene> scene;
};

TEST_F(MagnetTest, AFreshGameHasThreeMagnetsOnTheUseButton) {
  Open(test::FreshSave());
  EXPECT_EQ(LocalData::magnetCount, 3);
  EXPECT_EQ(Count(), "3");
  EXPECT_TRUE(Shown(UseBtn));
  EXPECT_FALSE(Shown(GetBtn));
  EXPECT_FALSE(scene->save.preferences->HasKey(game::Data::Magnet)) << "reading stores nothing";
  EXPECT_EQ(Reported("count"), 3);
}

TEST_F(MagnetTest, AMagnetPullsEveryCoinOnTheFloorToThePlayer) {
  Open(test::FreshSave());
  // The prices add up to 60, the sum expected in the wallet. They differ so that a flat amount per
  // coin would not pass. The coins lie in a row from x = -6 to x = 6.
  const std::vector<int> prices = {10, 10, 15, 20, 5};
  std::vector<Node*> coins;
  for (std::size_t i = 0; i < prices.size(); ++i)
    coins.push_back(test::DropCoin({-6.0f + 3.0f * static_cast<float>(i), 4.0f}, prices[i]));
  // Its 40 would raise the wallet to 100 if the magnet took coins by any other mark than the floor
  // tag.
  Node* flying = test::DropCoin({1.0f, 1.0f}, 40);
  flying->SetTag("AirMoney");  // still on its way down from a customer

  Press(UseBtn);
  EXPECT_EQ(Stored(), 2) << "spent and stored at once";
  EXPECT_EQ(Count(), "2");
  bool pulling = false;
  // The effect comes from a pool, so an inactive one may be lying about; it has to be active and
  // attached to the player to count.
  for (const Node* effect : test::PooledNodes("AbsorbEffect"))
    pulling = pulling || (effect->ActiveSelf() && effect->Parent() == &scene->Player().GetNode());
  EXPECT_TRUE(pulling) << "the pull shows at the player";
  for (const Node* coin : coins) EXPECT_EQ(coin->Tag(), "AirMoney") << "every floor coin flies";

  // The first half of PullSeconds: the coins have arrived, but their icons are still on the way,
  // so the wallet must still be empty.
  T().Step(0.5);
  for (const Node* coin : coins) {
    EXPECT_FALSE(coin->ActiveSelf()) << "it reached the player and went back to the pool";
    // DropCoin put the coin on layer 10. Back in the pool it is on layer 0 again.
    EXPECT_EQ(coin->Layer(), 0);
  }
  EXPECT_EQ(LocalData::coin, 0) << "the wallet waits for the icons";
  T().Step(game::MenuManager::FlyMoneySeconds);
  EXPECT_EQ(LocalData::coin, 60) << "each coin's price, credited as its icon lands";
  EXPECT_EQ(scene->save.preferences->GetInt(game::Data::coin), 60);
  EXPECT_TRUE(flying->ActiveSelf()) << "a coin in the air is not pulled";
  EXPECT_EQ(Reported("used"), 1);
}

TEST_F(MagnetTest, TheButtonsFollowTheCountAndEveryUseSpendsOne) {
  struct Case {
    const char* what;
    int magnets;  // stored before
    int coins;    // of 10 on the floor
    const char* shownAfter;
    int walletAfter;
  };
  const Case cases[] = {
      {"the last magnet", 1, 3, GetBtn, 30},
      {"a magnet with no money about", 2, 0, UseBtn, 0},
  };
  for (const Case& c : cases) {
    Open(test::StartedSave(c.magnets));
    for (int i = 0; i < c.coins; ++i) test::DropCoin({2.0f * static_cast<float>(i), 3.0f}, 10);
    Press(UseBtn);
    EXPECT_EQ(Stored(), c.magnets - 1) << c.what;
    EXPECT_TRUE(Shown(c.shownAfter)) << c.what;
    // The two flags must differ, which rules out both buttons showing as well as neither.
    EXPECT_NE(Shown(UseBtn), Shown(GetBtn)) << c.what << ": one button at a time";
    T().Step(PullSeconds);
    EXPECT_EQ(LocalData::coin, c.walletAfter) << c.what;
    // Ends this case's level before the next case opens one on its own save.
    scene.reset();
  }
}

TEST_F(MagnetTest, AWatchedAdGrantsThreeStoredAtOnceAndOnlyOncePerPage) {
  Open(test::StartedSave(0));
  ASSERT_TRUE(Shown(GetBtn));
  Press(GetBtn);
  T().Step(game::MenuManager::DetailSeconds);
  ASSERT_TRUE(Shown(MagnetPage));
  Press(MagnetAd);  // no ad to be had: the reward comes at once
  EXPECT_EQ(Stored(), 3) << "written as it is granted";
  EXPECT_TRUE(Shown(UseBtn));
  EXPECT_FALSE(Shown(GetBtn));
  EXPECT_EQ(Count(), "3");
  ASSERT_TRUE(Shown(MagnetPage)) << "still closing";
  Press(MagnetAd);
  EXPECT_EQ(Stored(), 3) << "a second press while it closes grants nothing";
  T().Step(game::MenuManager::DetailSeconds);
  EXPECT_FALSE(Shown(MagnetPage));

  // Three uses take the count from 3 to 0, which brings the Get button back and with it the way to
  // the page.
  for (int i = 0; i < 3; ++i) Press(UseBtn);
  ASSERT_TRUE(Shown(GetBtn));
  Press(GetBtn);
  T().Step(game::MenuManager::DetailSeconds);
  Press(MagnetAd);
  EXPECT_EQ(Stored(), 3) << "once the page has closed, its next opening grants again";
  // Two grants of three make 6, and the three presses in between make 3 used. The presses on the
  // closing page added nothing.
  EXPECT_EQ(Reported("granted"), 6);
  EXPECT_EQ(Reported("used"), 3);

  // The copy shares the stores with the level, so they outlive it and the next level starts on
  // what it wrote.
  platform::SaveStores save = scene->save;
  scene.reset();
  Open(save);
  EXPECT_EQ(Count(), "3") << "the count is back after a restart";
}

TEST_F(MagnetTest, InDoubleTimeThePulledMoneyReachesTheWalletTwiceAsFast) {
  struct Case {
    const char* what;
    bool doubleTime;
  };
  for (const Case c : {Case{"normal speed", false}, Case{"double time", true}}) {
    Open(test::StartedSave());
    if (c.doubleTime) {
      ASSERT_TRUE(T().StepUntil([] { return test::WaitingBonus() != nullptr; }, 61.0));
      const Node* bonus = test::WaitingBonus();
      ASSERT_TRUE(test::WalkPlayer(T(), {bonus->Position().x, bonus->Position().z},
                                   [&] { return Shown("Canvas/EventDetail"); }));
      T().Step(0.5);
      Press("Canvas/EventDetail/Content/AdBtn");
      ASSERT_EQ(T().world.GetTime().timeScale, 2.0f);
      T().Step(0.5);  // the page shuts
    }
    // Dropped close to the player after any walking is done, so that both speeds start from the
    // same distance.
    test::DropCoin(test::PlayerSpot() + glm::vec2(3.0f, 0.0f), 10);
    // The wallet is compared with its state just before the press, so money from earlier in the
    // run does not end the wait.
    const int before = LocalData::coin;
    Press(UseBtn);
    const double pressed = T().world.GetTime().unscaledTime;
    ASSERT_TRUE(T().StepUntil([&] { return LocalData::coin > before; }, 2.0)) << c.what;
    const double speed = c.doubleTime ? 2.0 : 1.0;
    // Measured in unscaled time: at time scale 2 the same game seconds pass in half the real time,
    // so PullSeconds is divided by the speed. Two frames of 1/60 second are allowed for rounding
    // to whole frames.
    EXPECT_NEAR(T().world.GetTime().unscaledTime - pressed, PullSeconds / speed, 2.0 / 60.0)
        << c.what;
    scene.reset();
  }
}

}  // namespace
