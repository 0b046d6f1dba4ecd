/*
 * Builds small shops out of bare nodes and checks how many customers sit at their tables after one
 * frame. SeatingShop lays out the node tree by hand, gives the tables their chairs and purchase
 * states, and adds the ShopController last. The test then steps the world once and reads the
 * outcome from two sides: the occupants in the tables' Location() lists and the children of the
 * spawner. Both counts must equal the same expected number.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "actors/CustomerCreateManager.h"
#include "actors/MainScene.h"
#include "platform/scene/SceneFiles.h"
#include "shop/DiningTableController.h"
#include "shop/ShopController.h"

namespace {

using game::BuildingStates;

// A shop of bare tables: one per entry of `chairs` (its chair count), bought or locked, and a
// spawner with one customer look.
class SeatingShop {
 public:
  // An entry of `bought` is read for each index of `chairs`, so it must be at least as long.
  SeatingShop(const std::vector<int>& chairs, const std::vector<bool>& bought) {
    test::WireGame(t.world);
    platform::Node* root = t.Node("Shop");
    t.Node("Areas", root);
    t.Node("Commoditys", root);
    t.Node("Entrance", root)->SetPosition({0, 0, -8});
    platform::Node* tables = t.Node("DiningTable", root);
    for (std::size_t i = 0; i < chairs.size(); ++i) {
      platform::Node* table = t.Node(("T" + std::to_string(i)).c_str(), tables);
      platform::Node* seats = t.Node("Chairs", t.Node("Model", table));
      for (int c = 0; c < chairs[i]; ++c) {
        platform::Node* chair = t.Node(("Chair" + std::to_string(c)).c_str(), seats);
        // No two points coincide: chair 1 of the second table gets (3, 0, 1). The position check
        // in the test can therefore tell a customer's own chair from its neighbours.
        t.Node("Point", chair)
            ->SetPosition({static_cast<float>(i) * 3.0f, 0, static_cast<float>(c)});
      }
      auto* pad = table->AddComponent<game::DiningTableController>();
      pad->buildData = {"T" + std::to_string(i),
                        bought[i] ? BuildingStates::Show : BuildingStates::NotShow, 10};
      this->tables.push_back(pad);
    }
    spawner = t.Node("AiCreateLeft", root);
    spawner->SetPosition({-14, 0, -12});
    auto* looks = spawner->AddComponent<game::CustomerCreateManager>();
    looks->customerTemplates.push_back(
        {"Prefab/SeatingCustomer",
         t.world.Files().LoadTemplateText(R"({"name": "Customer"})", "Prefab/SeatingCustomer")});
    root->AddComponent<game::ShopController>()->id = "Seating";
  }

  test::TestWorld t;
  std::vector<game::DiningTableController*> tables;
  platform::Node* spawner = nullptr;
};

// Within the first frame (its 0.01 s tween ends in the frame's tween phase, after every first-
// frame step), three quarters of the free seats of bought tables are
// taken, rounded down; locked tables offer none.
TEST(SeatingTest, TheShopSeatsThreeQuartersOfTheFreeChairs) {
  struct Case {
    const char* what;
    std::vector<int> chairs;
    std::vector<bool> bought;
    std::size_t seated;
  };
  // Three quarters of 3 seats is 2.25, so 2 are taken; of 1 seat 0.75, so none; of 4 + 2 seats
  // 4.5, so 4. In the last case the 4 bought chairs give 3, where all 8 would give 6.
  const Case cases[] = {
      {"four seats", {4}, {true}, 3},
      {"three seats", {3}, {true}, 2},
      {"two seats", {2}, {true}, 1},
      {"one seat", {1}, {true}, 0},
      {"no table bought", {4, 2}, {false, false}, 0},
      {"seats of two tables together", {4, 2}, {true, true}, 4},
      {"a locked table's chairs do not count", {4, 4}, {true, false}, 3},
  };
  for (const Case& c : cases) {
    SeatingShop shop(c.chairs, c.bought);
    shop.t.Step();
    // A set, so a customer listed on two chairs counts once and the total falls short.
    std::set<const platform::Node*> customers;
    for (const auto* table : shop.tables) {
      for (const auto& [chair, occupant] : table->Location()) {
        if (!occupant) continue;
        customers.insert(occupant.Get());
        EXPECT_EQ(occupant->Position(), chair->Find("Point")->Position())
            << c.what << ": seated on its chair's point";
        EXPECT_EQ(occupant->Parent(), shop.spawner) << c.what;
      }
    }
    EXPECT_EQ(customers.size(), c.seated) << c.what << ": one customer a seat";
    EXPECT_EQ(shop.spawner->ChildCount(), c.seated) << c.what << ": no customer without a seat";
  }
}

}  // namespace
