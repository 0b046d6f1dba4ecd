#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "actors/WaiterController.h"
#include "core/LocalData.h"
#include "shop/Counters.h"

namespace test {

// A waiter hired in an earlier game serves the shop's seated customers on its own, coffee from
// the counter, while the player stands still; the exit report tells what it is doing.
TEST(WaiterLevelTest, AHiredWaiterServesSeatedCustomersOnItsOwn) {
  platform::SaveStores save = SaveWith(0, {});
  save.preferences->SetString(
      "WaiterDataShop1",
      R"({"data":[{"name":"Waiter","unlock":true,"recruitmentCost":200,"staffType":2}]})");
  ShopScene shop(save);
  auto* waiter =
      shop.scene.Node("Level/Shop1/Waiters/Waiter0").GetComponent<game::WaiterController>();
  ASSERT_NE(waiter, nullptr);
  ASSERT_TRUE(waiter->GetNode().ActiveSelf()) << "hired in the stored list";
  const glm::vec2 player = shop.PlayerAt();
  ASSERT_TRUE(shop.scene.t.StepUntil([&] { return waiter->Served() >= 2; }, 40.0))
      << "two customers served by the waiter in 40 s";
  EXPECT_EQ(shop.PlayerAt(), player) << "without the player";

  const auto report = nlohmann::json::parse(shop.scene.t.world.GetReport().ToJson());
  const auto& staff = report["Staff"];
  EXPECT_EQ(staff["Shop1/hired"], nlohmann::json::array({"Waiter"})) << staff.dump();
  EXPECT_GE(staff["Shop1/Waiter0/served"].get<int>(), 2) << staff.dump();
  EXPECT_TRUE(staff["Shop1/Waiter0/state"].is_string()) << staff.dump();
}

}  // namespace test
