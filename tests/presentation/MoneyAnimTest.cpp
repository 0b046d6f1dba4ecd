/*
 * Checks when money is credited, stored and shown while its animations run on the real main scene.
 * A flying icon pays on landing, whereas a reward burst is stored at once and only the wallet text
 * waits for the first coin. Tests step the clock to moments just before and after a landing and
 * compare the in-memory amount, the stored one and the displayed one. Pool sizes show that landed
 * icons are reused, and a last test runs the menu alone, without the scene's HUD.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "actors/MainScene.h"
#include "core/Data.h"
#include "core/LocalData.h"
#include "platform/camera/Camera.h"
#include "platform/storage/MemoryStore.h"
#include "presentation/MenuManager.h"

namespace {

using game::LocalData;
using game::MenuManager;
using platform::Node;

// The two money animations of the real HUD: the icon flying from the player to the wallet and
// the reward burst.
class MoneyAnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
    // A fatal failure in SetUp keeps the test body from running, so Menu() can dereference the
    // instance without a check of its own.
    ASSERT_NE(MenuManager::Instance(), nullptr);
  }
  MenuManager& Menu() const { return *MenuManager::Instance(); }

  // How many of a pool's nodes are shown.
  static int Shown(const std::string& name) {
    int shown = 0;
    // The pool's list also holds hidden nodes waiting for reuse, so only the active ones count as
    // shown.
    for (const Node* node : test::PooledNodes(name)) shown += node->ActiveSelf() ? 1 : 0;
    return shown;
  }
  // Reads the preference store rather than LocalData::coin, so a credit that changed memory but
  // was not saved is noticed.
  [[nodiscard]] int Stored() { return scene.save.preferences->GetInt(game::Data::coin); }
  [[nodiscard]] std::string Wallet() const { return Menu().moneyText->text; }

  test::MainScene scene{test::FreshSave()};
};

TEST_F(MoneyAnimTest, AnIconFliesFromThePlayerAndCreditsTheWalletWhenItLands) {
  Menu().CreateFlyMoneyAnim(10);
  const std::vector<Node*> icons = test::PooledNodes("MoneyIcon");
  ASSERT_EQ(icons.size(), 1u);
  const platform::Camera& camera = *platform::Camera::Main(scene.t.world);
  // The icon lives on the canvas and the player in the world, so the player's position is
  // projected to the screen before the two are compared, to within one unit.
  const glm::vec3 player = camera.ProjectToScreen(scene.Player().GetNode().Position());
  EXPECT_NEAR(icons[0]->Position().x, player.x, 1.0f) << "starts over the player";
  EXPECT_NEAR(icons[0]->Position().y, player.y, 1.0f);
  EXPECT_EQ(icons[0]->Parent(), Menu().moneyAnimContent.Get());

  scene.t.Step(0.1);
  Menu().CreateFlyMoneyAnim(10);
  scene.t.Step(0.1);
  Menu().CreateFlyMoneyAnim(10);
  EXPECT_EQ(Shown("MoneyIcon"), 3) << "each pick-up flies its own icon";

  struct Check {
    double wait;  // seconds after the previous check
    int coins;
    const char* why;
  };
  // The pick-ups were at 0, 0.1 and 0.2 s, so with 0.65 s of flight they land at 0.65, 0.75 and
  // 0.85 s. The checks fall between them at 0.6, 0.7, 0.8 and 0.9 s, and a last one 2 s later
  // catches a late second credit.
  const Check checks[] = {
      {0.4, 0, "no icon has landed 0.6 s after the first pick-up"},
      {0.1, 10, "the first lands 0.65 s after its pick-up"},
      {0.1, 20, "the second 0.1 s later"},
      {0.1, 30, "the third"},
      {2.0, 30, "each credited once"},
  };
  for (const Check& c : checks) {
    scene.t.Step(c.wait);
    EXPECT_EQ(LocalData::coin, c.coins) << c.why;
    EXPECT_EQ(Stored(), c.coins) << c.why << ": stored as it is credited";
    EXPECT_EQ(Wallet(), "$" + std::to_string(c.coins)) << c.why;
  }
  EXPECT_EQ(Shown("MoneyIcon"), 0) << "landed icons go back to the pool";
}

TEST_F(MoneyAnimTest, ManyIconsInFlightAreEachCreditedExactlyOnce) {
  constexpr int Icons = 40;
  for (int round = 1; round <= 2; ++round) {
    // Every icon carries a different amount, so one lost and another paid twice would still show
    // in the sum.
    for (int i = 0; i < Icons; ++i) Menu().CreateFlyMoneyAnim(i + 1);  // 1 + 2 + ... + 40 = 820
    scene.t.Step(0.6);
    EXPECT_EQ(LocalData::coin, 820 * (round - 1)) << "round " << round << ": still flying";
    scene.t.Step(0.1);
    EXPECT_EQ(LocalData::coin, 820 * round) << "round " << round;
    scene.t.Step(1.0);
    EXPECT_EQ(LocalData::coin, 820 * round) << "round " << round << ": nothing twice";
    EXPECT_EQ(Stored(), 820 * round);
    // The pool counts hidden icons too: it would hold 80 after the second round if the landed ones
    // were not reused.
    EXPECT_EQ(test::PooledNodes("MoneyIcon").size(), static_cast<std::size_t>(Icons))
        << "round " << round << ": the second round reuses the first round's icons";
  }
}

TEST_F(MoneyAnimTest, ARewardIsStoredAtOnceAndTheTextFollowsTheFirstCoin) {
  Menu().CoinMoveAnim({0.0f, 0.0f}, 500);
  EXPECT_EQ(Stored(), 500) << "stored before any coin flies";
  EXPECT_EQ(Wallet(), "$0");
  const std::vector<Node*> coins = test::PooledNodes("CoinIcon");
  ASSERT_EQ(coins.size(), 8u);
  // Stops just after the burst has spread, when the coins stand at their scattered places. The
  // next step subtracts the same amounts, which puts the clock at exactly 0.85 s after the call.
  scene.t.Step(MenuManager::BurstSeconds + 0.02);
  for (const Node* coin : coins) {
    EXPECT_EQ(coin->Parent(), Menu().moneyAnimContent.Get()) << "the default parent";
    const glm::vec2 spread(coin->LocalPosition());
    // On each axis a coin lies 30 to 80 units to either side of the given point, which is the
    // origin here, so the absolute value is compared.
    EXPECT_TRUE(std::abs(spread.x) >= 30 && std::abs(spread.x) < 80) << spread.x;
    EXPECT_TRUE(std::abs(spread.y) >= 30 && std::abs(spread.y) < 80) << spread.y;
  }
  scene.t.Step(0.85 - MenuManager::BurstSeconds - 0.02);
  EXPECT_EQ(Wallet(), "$0") << "0.85 s: the first coin is still flying";
  scene.t.Step(0.1);
  EXPECT_EQ(Wallet(), "$500") << "the first coin lands after 0.9 s";
  EXPECT_GT(Shown("CoinIcon"), 0) << "the others follow one by one";
  // By now 1.35 s have passed since the call, and all eight coins must have landed and been
  // hidden.
  scene.t.Step(0.4);
  EXPECT_EQ(Shown("CoinIcon"), 0);

  Node& page = scene.Node("Canvas/MissionPage/Content");
  Menu().CoinMoveAnim({10.0f, 20.0f}, 50, &page);
  // No frame has run since the call, so the coins still stand at the start point, measured in the
  // given parent's local space.
  for (const Node* coin : test::PooledNodes("CoinIcon")) {
    EXPECT_EQ(coin->Parent(), &page) << "a burst from a panel starts in it";
    EXPECT_EQ(glm::vec2(coin->LocalPosition()), glm::vec2(10, 20));
  }
  EXPECT_EQ(test::PooledNodes("CoinIcon").size(), 8u) << "the landed coins are reused";
  // 500 from the first burst plus 50 from this one, stored before the second burst has moved.
  EXPECT_EQ(Stored(), 550);
}

// A HUD built without its money icon or wallet: nothing flies, nothing is lost.
TEST(MoneyFallbackTest, WithoutTheIconTheMoneyGoesStraightIntoTheWallet) {
  // Declared before the world, so it is destroyed after the world that uses it.
  platform::MemoryStore store;
  test::TestWorld t;
  t.world.Provide<platform::PreferenceStore>(store);
  test::WireGame(t.world);
  LocalData::Attach(t.world);
  LocalData::GameInit();
  // The menu is added to a bare node, with none of the scene's references set.
  auto* menu = t.Node("Canvas")->AddComponent<MenuManager>();
  menu->CreateFlyMoneyAnim(25);
  // No frame has run: without an icon to wait for, the credit happens inside the call.
  EXPECT_EQ(store.GetInt(game::Data::coin), 25);
  menu->CoinMoveAnim({0.0f, 0.0f}, 5);
  t.Step(2.0);
  EXPECT_EQ(store.GetInt(game::Data::coin), 30);
  EXPECT_EQ(LocalData::coin, 30);
}

}  // namespace
