#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/LocalData.h"
#include "platform/storage/MemoryStore.h"
#include "shop/ShopScene.h"

namespace {

using game::BuildingStates;

// The exit report's "Progress" section.
nlohmann::json Progress(test::ShopScene& shop) {
  return nlohmann::json::parse(shop.scene.t.world.GetReport().ToJson())["Progress"];
}

// Developer coins, as the F3 key gives them.
void AddCoins(test::ShopScene& shop) {
  shop.scene.t.KeyDown(platform::Key::F3);
  shop.scene.t.Step();
  shop.scene.t.KeyUp(platform::Key::F3);
  shop.scene.t.Step();
}

bool Buy(test::ShopScene& shop, const char* path) {
  game::BuildingController& pad = shop.Pad(path);
  return shop.WalkOnto(pad) &&
         shop.scene.t.StepUntil([&] { return pad.States() == BuildingStates::Show; }, 5.0);
}

// Two pads bought one after the other: each listed as its shop's, in the order and at the game
// time they were bought, with the coins that came in and went out.
TEST(ProgressTest, EveryPurchaseIsListedAtItsGameTimeWithTheCoinsEarnedAndSpent) {
  test::ShopScene shop(test::FreshSave());
  AddCoins(shop);
  ASSERT_TRUE(Buy(shop, "Level/Shop1/Areas/A1"));
  const double firstAt = shop.scene.t.world.GetTime().time;
  ASSERT_TRUE(Buy(shop, "Level/Shop1/Areas/A2"));
  const double secondAt = shop.scene.t.world.GetTime().time;

  const nlohmann::json progress = Progress(shop);
  EXPECT_EQ(progress["purchases"], nlohmann::json({"Shop1/A1", "Shop1/A2"}));
  ASSERT_EQ(progress["purchasedAt"].size(), 2u);
  EXPECT_NEAR(progress["purchasedAt"][0].get<double>(), firstAt, 0.1) << "when A1 popped in";
  EXPECT_NEAR(progress["purchasedAt"][1].get<double>(), secondAt, 0.1) << "when A2 popped in";
  EXPECT_EQ(progress["earned"], 1000);
  EXPECT_EQ(progress["spent"], 500);
  EXPECT_EQ(progress["opened"], nlohmann::json::array()) << "no shop opened";
}

// The terrace opens the second shop: the purchase and the opening are both listed; a restart
// of the same save starts a new run, in which nothing was bought or opened yet.
TEST(ProgressTest, TheTerraceOpensShopTwoAndARestartCountsOnlyItsOwnRun) {
  auto store = std::make_shared<platform::MemoryStore>();
  const platform::SaveStores save{store, store, nullptr};
  {
    test::ShopScene shop(save);
    for (int i = 0; i < 3; ++i) AddCoins(shop);
    for (const char* area : {"A1", "A2", "A3", "A4"})
      ASSERT_TRUE(Buy(shop, (std::string("Level/Shop1/Areas/") + area).c_str())) << area;
    const nlohmann::json progress = Progress(shop);
    EXPECT_EQ(progress["purchases"],
              nlohmann::json({"Shop1/A1", "Shop1/A2", "Shop1/A3", "Shop1/A4"}));
    EXPECT_EQ(progress["opened"], nlohmann::json({"Shop2"}));
    EXPECT_EQ(progress["openedAt"][0], progress["purchasedAt"][3]) << "opened as A4 was bought";
  }
  test::ShopScene again(save);
  const nlohmann::json progress = Progress(again);
  EXPECT_EQ(progress["purchases"], nlohmann::json::array());
  EXPECT_EQ(progress["opened"], nlohmann::json::array());
  EXPECT_EQ(progress["earned"], 0);
}

}  // namespace
