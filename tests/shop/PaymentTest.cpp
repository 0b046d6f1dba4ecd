#include <gtest/gtest.h>

#include <memory>

#include "core/GoldNum.h"
#include "core/LocalData.h"
#include "core/Utils.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/MemoryStore.h"
#include "platform/storage/SaveDirectory.h"
#include "platform/storage/SqliteStore.h"
#include "presentation/MenuManager.h"
#include "shop/ShopScene.h"

namespace {

using game::BuildingStates;
using game::LocalData;

constexpr const char* A1 = "Level/Shop1/Areas/A1";
constexpr glm::vec2 Start{0.0f, -3.0f};

// A save whose wallet holds `coin` and whose pad A1 still asks for `cost`.
void Prepare(platform::PreferenceStore& preferences, platform::RecordStore& records, int coin,
             int cost) {
  preferences.SetInt("Coin", coin);
  records.SaveText("Shop1", R"({"A1":{"id":"A1","status":1,"cost":)" + std::to_string(cost) + "}}");
}

platform::SaveStores Memory(int coin, int cost) {
  auto store = std::make_shared<platform::MemoryStore>();
  Prepare(*store, *store, coin, cost);
  return {store, store, nullptr};
}

std::string Label(const game::BuildingController& pad) { return pad.goldText->text; }

// The HUD's wallet as drawn.
std::string Wallet() { return game::MenuManager::Instance()->moneyText->text; }

// The player walks onto A1's pad with money in the wallet and stays there. The steps of the
// wallet, the pad's label at each one, when the pad shows bought and what is saved.
TEST(PaymentTest, TheWalletFlowsIntoThePadInGrowingSteps) {
  struct Case {
    const char* what;
    int cost, coin;
    float timeScale;
    const char* runs;  // the coins each step took, as runs
    int coinAfter;
    int framesToShown;  // from the first step; 0: not bought
  };
  const Case cases[] = {
      // 1 + 20 x 0.05f adds up to just under 2 in 32-bit floats: the 21st step is the first
      // double one.
      {"400 from 1000", 400, 1000, 1.0f, "10x20 20x10", 600, 96},
      {"400 from 150: the wallet runs out", 400, 150, 1.0f, "3x20 6x15", 0, 0},
      {"50 from 1000: a coin or two a step", 50, 1000, 1.0f, "1x20 2x15", 950, 111},
      {"79 from 1000: small prices take longer", 79, 1000, 1.0f, "1x20 2x20 3x6 1x1", 921, 147},
      // Each wait ends on a whole frame: 2 frames of 1/30 s of game time a step.
      {"400 from 1000 at double speed", 400, 1000, 2.0f, "10x20 20x10", 600, 63},
  };
  for (const Case& c : cases) {
    const platform::SaveStores save = Memory(c.coin, c.cost);
    test::ShopScene shop(save);
    ASSERT_TRUE(shop.scene.errors.empty()) << shop.scene.Errors();
    LocalData::SetGameTimeScale(c.timeScale);
    game::BuildingController& pad = shop.Pad(A1);
    test::WalletSteps steps;
    steps.Start();
    ASSERT_TRUE(game::MenuManager::Instance() && game::MenuManager::Instance()->moneyText);
    int labelsBehind = 0;
    std::uint64_t shownAt = 0;
    const auto watch = [&] {
      const std::size_t before = steps.taken.size();
      steps.Watch(shop.scene.t.world);
      if (steps.taken.size() != before &&
          (Label(pad) != game::GoldNum(std::to_string(pad.RequireCost())).GoldCountText() ||
           Wallet() != "$" + game::Utils::CoinUnit(std::to_string(LocalData::coin))))
        ++labelsBehind;
      if (!shownAt && pad.States() == BuildingStates::Show)
        shownAt = shop.scene.t.world.GetTime().frameCount;
    };
    ASSERT_TRUE(shop.WalkOnto(pad, watch)) << c.what;
    for (int frame = 0; frame < 60 * 8; ++frame) {
      shop.scene.t.Step();
      watch();
    }
    LocalData::SetGameTimeScale(1.0f);

    EXPECT_EQ(steps.Runs(), c.runs) << c.what;
    EXPECT_EQ(LocalData::coin, c.coinAfter) << c.what;
    EXPECT_EQ(save.preferences->GetInt("Coin"), c.coinAfter) << c.what << ": the stored wallet";
    EXPECT_EQ(labelsBehind, 0) << c.what << ": the pad's label and the wallet follow every step";
    const auto saved = test::SavedRecords(*save.records, "Shop1").at("A1");
    if (c.framesToShown) {
      ASSERT_FALSE(steps.frames.empty()) << c.what;
      EXPECT_EQ(static_cast<int>(shownAt - steps.frames.front()), c.framesToShown) << c.what;
      EXPECT_EQ(saved.status, BuildingStates::Show) << c.what;
      EXPECT_EQ(saved.cost, 0) << c.what;
      EXPECT_FALSE(pad.canvas->ActiveSelf()) << c.what;
      EXPECT_TRUE(pad.model->ActiveSelf()) << c.what;
    } else {
      EXPECT_EQ(pad.States(), BuildingStates::NeedGold) << c.what;
      EXPECT_EQ(Label(pad), std::to_string(c.cost - c.coin)) << c.what;
      EXPECT_EQ(saved.status, BuildingStates::NeedGold) << c.what;
      EXPECT_EQ(saved.cost, c.cost - c.coin) << c.what;
      EXPECT_FALSE(pad.isOpenIEnumerator) << c.what << ": the routine ended";
    }
  }
}

glm::vec2 PadCentre(const game::BuildingController& pad) {
  const platform::Bounds b = pad.trigger->GetWorldBounds();
  return {(b.min.x + b.max.x) / 2, (b.min.z + b.max.z) / 2};
}

// The developer key's 1000 coins buy the west floor in about 1.6 s of standing on its pad.
TEST(PaymentTest, TheDeveloperKeysCoinsBuyTheWestFloor) {
  auto store = std::make_shared<platform::MemoryStore>();
  test::ShopScene shop({store, store, nullptr});
  shop.scene.t.KeyDown(platform::Key::F3);
  shop.scene.t.Step();
  shop.scene.t.KeyUp(platform::Key::F3);
  shop.scene.t.Step();
  ASSERT_EQ(LocalData::coin, 1000);
  game::BuildingController& pad = shop.Pad(A1);
  ASSERT_TRUE(shop.WalkOnto(pad));
  ASSERT_TRUE(shop.scene.t.StepUntil([&] { return pad.States() == BuildingStates::Show; }, 3.0));
  EXPECT_EQ(LocalData::coin, 950);
  EXPECT_EQ(Wallet(), "$950");
  EXPECT_EQ(shop.Pad("Level/Shop1/Areas/A2").States(), BuildingStates::NeedGold);
}

// Stepping off after ten steps of a 400 payment: 100 coins are in the pad, and a restart on the
// same SQLite save still finds 300 to pay. The player crosses the pad and stops just inside its
// far rim, facing out, so that walking on takes it off the pad before the next step.
TEST(PaymentTest, SteppingOffKeepsWhatWasPaidAcrossARestart) {
  test::SaveDirectory dir;
  {
    auto store = std::make_shared<platform::SqliteStore>(dir.path);
    Prepare(*store, *store, 1000, 400);
    test::ShopScene shop({store, store, store});
    game::BuildingController& pad = shop.Pad(A1);
    test::WalletSteps steps;
    steps.Start();
    const auto watch = [&] { steps.Watch(shop.scene.t.world); };
    // Southwards, along the locked area's edge.
    const glm::vec2 centre = PadCentre(pad);
    const glm::vec2 across{0.0f, -1.0f};
    ASSERT_TRUE(shop.WalkTo(centre - across * 3.0f));
    ASSERT_TRUE(shop.Walk(
        centre + across * 3.0f, [&] { return glm::dot(shop.PlayerAt() - centre, across) > 1.3f; },
        watch));
    while (steps.taken.size() < 10 && shop.scene.t.world.GetTime().time < 20.0) {
      shop.scene.t.Step();
      watch();
    }
    const glm::vec3 facing = shop.scene.Player().GetNode().Forward();
    ASSERT_TRUE(shop.Walk(
        shop.PlayerAt() + glm::vec2(facing.x, facing.z) * 5.0f,
        [&] { return !pad.isOpenIEnumerator; }, watch));
    shop.scene.t.Step(1.0);
    EXPECT_EQ(steps.Runs(), "10x10") << "no step after leaving";
    EXPECT_EQ(LocalData::coin, 900);
    EXPECT_EQ(pad.RequireCost(), 300);
    EXPECT_EQ(Label(pad), "300");
    EXPECT_FLOAT_EQ(pad.progress->FillAmount(), 0.0f) << "the ring empties";
    const auto saved = test::SavedRecords(*store, "Shop1").at("A1");
    EXPECT_EQ(saved.status, BuildingStates::NeedGold);
    EXPECT_EQ(saved.cost, 300);
  }
  auto store = std::make_shared<platform::SqliteStore>(dir.path);
  test::ShopScene shop({store, store, store});
  EXPECT_EQ(LocalData::coin, 900);
  EXPECT_EQ(shop.Pad(A1).States(), BuildingStates::NeedGold);
  EXPECT_EQ(shop.Pad(A1).RequireCost(), 300);
  EXPECT_EQ(Label(shop.Pad(A1)), "300");
  EXPECT_TRUE(shop.Pad(A1).canvas->ActiveInHierarchy());
}

// A game that ends in the 0.1 s after the last step, before the building shows, has saved the
// pad with nothing left to pay and an empty wallet: the next start shows it bought.
TEST(PaymentTest, AGameEndedRightAfterTheLastStepFindsThePadBought) {
  test::SaveDirectory dir;
  {
    auto store = std::make_shared<platform::SqliteStore>(dir.path);
    store->SetInt("Coin", 50);
    test::ShopScene shop({store, store, store});
    game::BuildingController& pad = shop.Pad(A1);
    ASSERT_TRUE(shop.WalkOnto(pad));
    ASSERT_TRUE(shop.scene.t.StepUntil([] { return LocalData::coin == 0; }, 5.0));
    EXPECT_EQ(pad.States(), BuildingStates::NeedGold) << "still in the wait after the last step";
    EXPECT_EQ(test::SavedRecords(*store, "Shop1").at("A1").cost, 0);
  }
  auto store = std::make_shared<platform::SqliteStore>(dir.path);
  test::ShopScene shop({store, store, store});
  EXPECT_EQ(shop.Pad(A1).States(), BuildingStates::Show);
  EXPECT_TRUE(shop.Pad(A1).model->ActiveSelf());
  EXPECT_EQ(shop.Pad("Level/Shop1/Areas/A2").States(), BuildingStates::NeedGold) << "revealed";
  EXPECT_EQ(test::SavedRecords(*store, "Shop1").at("A1").status, BuildingStates::Show);
  EXPECT_EQ(LocalData::coin, 0);
}

// The pad's trigger switched off and on under the player (as a reveal may do) raises a second
// enter while the payment runs; its fill completes without starting a second routine.
TEST(PaymentTest, AFillCompletingDuringAPaymentStartsNoSecondRoutine) {
  const platform::SaveStores save = Memory(1000, 400);
  test::ShopScene shop(save);
  game::BuildingController& pad = shop.Pad(A1);
  test::WalletSteps steps;
  steps.Start();
  const auto watch = [&] { steps.Watch(shop.scene.t.world); };
  ASSERT_TRUE(shop.WalkOnto(pad, watch));
  while (steps.taken.empty() && shop.scene.t.world.GetTime().time < 20.0) {
    shop.scene.t.Step();
    watch();
  }
  pad.trigger->SetEnabled(false);
  shop.scene.t.Step();
  watch();
  pad.trigger->SetEnabled(true);
  for (int frame = 0; frame < 60 * 4; ++frame) {
    shop.scene.t.Step();
    watch();
  }
  EXPECT_EQ(steps.Runs(), "10x20 20x10");
  EXPECT_EQ(LocalData::coin, 600);
  EXPECT_EQ(pad.States(), BuildingStates::Show);
}

// Nothing is taken when the wallet is empty or the player leaves before the ring is full.
TEST(PaymentTest, NoPaymentWithoutMoneyOrAFullRing) {
  struct Case {
    const char* what;
    int coin;
    float inside;  // how far into the pad the player walks, from its edge, m
    double stand;  // seconds it stays
    bool ringMoves;
  };
  const Case cases[] = {
      {"an empty wallet: no fill at all", 0, 1.0f, 1.0, false},
      {"leaving before the 0.5 s fill is done", 1000, 0.3f, 0.0, true},
  };
  for (const Case& c : cases) {
    const platform::SaveStores save = Memory(c.coin, 50);
    test::ShopScene shop(save);
    game::BuildingController& pad = shop.Pad(A1);
    const glm::vec2 centre = PadCentre(pad);
    // Where the player's body first touches the pad's volume.
    const float edge =
        pad.trigger->radius +
        shop.scene.Player().GetNode().GetComponent<platform::CapsuleCollider>()->radius;
    ASSERT_TRUE(shop.WalkTo(centre + glm::normalize(Start - centre) * (edge - c.inside))) << c.what;
    shop.scene.t.Step(c.stand);
    const float ring = pad.progress->FillAmount();
    ASSERT_TRUE(shop.WalkTo(Start)) << c.what;
    shop.scene.t.Step(2.0);
    if (c.ringMoves) {
      EXPECT_GT(ring, 0.0f) << c.what;
      EXPECT_LT(ring, 1.0f) << c.what;
    } else {
      EXPECT_EQ(ring, 0.0f) << c.what;
    }
    EXPECT_EQ(LocalData::coin, c.coin) << c.what;
    EXPECT_EQ(pad.RequireCost(), 50) << c.what;
    EXPECT_FALSE(pad.isOpenIEnumerator) << c.what;
    EXPECT_FLOAT_EQ(pad.progress->FillAmount(), 0.0f) << c.what;
    EXPECT_EQ(test::SavedRecords(*save.records, "Shop1").at("A1").cost, 50) << c.what;
  }
}

}  // namespace
