/*
 * Plays the real level through ShopScene and checks what purchases change: pads, models, seats,
 * menus, walkable ground and the save. Most tests prepare a store with Memory() and Record(),
 * build a scene on it, walk the player onto pads with Buy(), and then read the building
 * controllers, the nav grid or the saved records. The restart tests keep the stores, let the first
 * scene go out of scope and build a second one on them, so the order is purchase, teardown,
 * reload.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <tuple>

#include "core/LocalData.h"
#include "platform/nav/NavGrid.h"
#include "platform/storage/MemoryStore.h"
#include "platform/storage/SaveDirectory.h"
#include "platform/storage/SqliteStore.h"
#include "shop/AreaController.h"
#include "shop/CommodityCounter.h"
#include "shop/DiningTableController.h"
#include "shop/ShopScene.h"

namespace {

using game::BuildingStates;
using game::LocalData;

// A save with `coin` in the wallet and these records of shop 1 ({"A1":{...},...} without
// braces).
platform::SaveStores Memory(int coin, const std::string& records = "",
                            std::shared_ptr<platform::MemoryStore> store = nullptr) {
  // One store serves as both preferences and records, so a test that keeps the returned SaveStores
  // can read either back after its scene is gone. With empty `records` no "Shop1" entry is written
  // at all, which is how a fresh game starts.
  if (!store) store = std::make_shared<platform::MemoryStore>();
  store->SetInt("Coin", coin);
  if (!records.empty()) store->SaveText("Shop1", "{" + records + "}");
  return {store, store, nullptr};
}

// Makes a single member without outer braces, so that callers can join several with a comma before
// Memory() adds the braces. Record("A1", 2, 0) gives "A1":{"id":"A1","status":2,"cost":0}. The
// tests pass status 2 for a bought building and 1 for a pad still on sale, where `cost` is what
// remains to be paid.
std::string Record(const char* id, int status, int cost) {
  return std::string("\"") + id + R"(":{"id":")" + id + R"(","status":)" + std::to_string(status) +
         ",\"cost\":" + std::to_string(cost) + "}";
}

// A pad counts as shown when it can be both seen and stepped on. The trigger is dereferenced only
// once the canvas has proved active.
bool PadShown(const game::BuildingController& pad) {
  return pad.canvas && pad.canvas->ActiveInHierarchy() && pad.trigger->IsLive();
}

// Asks for activity in the hierarchy, so a model whose own node is active still counts as hidden
// while a group above it is switched off, as shop 2's are before the terrace.
bool ModelShown(const game::BuildingController& pad) {
  return pad.model && pad.model->ActiveInHierarchy();
}

// Walks through `waypoints` and onto `pad`, then stays until it shows bought (at most 6 s).
bool Buy(test::ShopScene& shop, game::BuildingController& pad,
         std::initializer_list<glm::vec2> waypoints = {}) {
  // Walking steers straight at its goal and plans no route, so the waypoints have to lead round
  // whatever stands in between. A leg that is not reached in time ends the attempt.
  for (glm::vec2 at : waypoints)
    if (!shop.WalkTo(at)) return false;
  if (!shop.WalkOnto(pad)) return false;
  // The 6 s cover only the wait on the pad; each walk before it has its own time limit.
  return shop.scene.t.StepUntil([&] { return pad.States() == BuildingStates::Show; }, 6.0);
}

// The pads fall into three groups. A1 is on sale: pad out, text "50", no model. T1 is bought from
// the start: model, no pad. A2 is in neither list and must show neither pad nor model.
TEST(ShopLevelTest, AFreshGameShowsItsPadsWithPricesAndHidesShop2) {
  test::ShopScene shop;
  ASSERT_TRUE(shop.scene.errors.empty()) << shop.scene.Errors();
  const std::map<std::string, int> purchasable = {{"A1", 50},  {"C2", 200}, {"C3", 490},
                                                  {"C4", 510}, {"C5", 820}, {"C6", 430},
                                                  {"B1", 430}, {"B2", 430}};
  const std::set<std::string> bought = {"A0", "T1", "C1"};
  const auto& pads = shop.Shop("Shop1").Buildings();
  ASSERT_EQ(pads.size(), 19u) << "5 areas, 6 tables, 6 counters, 2 bean areas";
  for (const auto& handle : pads) {
    const game::BuildingController& pad = *handle;
    const std::string& id = pad.BuildId();
    if (auto price = purchasable.find(id); price != purchasable.end()) {
      EXPECT_EQ(pad.States(), BuildingStates::NeedGold) << id;
      EXPECT_TRUE(PadShown(pad)) << id << ": its pad is out";
      EXPECT_EQ(pad.goldText->text, std::to_string(price->second)) << id;
      EXPECT_FALSE(ModelShown(pad)) << id;
      // This is the canvas's full size, not a shrunken one. Pads of a fresh game have it at once,
      // while a pad revealed by a purchase grows up to it.
      EXPECT_FLOAT_EQ(pad.canvas->LocalScale().x, 0.01f) << id;
    } else {
      EXPECT_FALSE(PadShown(pad)) << id << ": no pad yet";
      EXPECT_EQ(ModelShown(pad), bought.contains(id)) << id;
    }
  }
  for (const char* group : {"Building", "Areas", "DiningTable", "Commoditys", "CoffeeBeans"})
    EXPECT_FALSE(shop.scene.Node((std::string("Level/Shop2/") + group).c_str()).ActiveInHierarchy())
        << "shop 2's " << group << " waits for the terrace";
  EXPECT_EQ(shop.Shop("Shop1").UnlockCommoditys(), std::vector{game::CommodityType::Coffee});
}

// Every shop has the nodes the rest of the game looks for, and every building the pieces its
// pad and its later parts need.
TEST(ShopLevelTest, EveryShopHasTheHierarchyTheGameExpects) {
  test::ShopScene shop;
  for (const char* name : {"Shop1", "Shop2"}) {
    const platform::Node& root = shop.Shop(name).GetNode();
    for (const char* child : {"Areas", "DiningTable", "Commoditys", "CoffeeBeans", "AiCreateLeft",
                              "Entrance", "Waiters", "TakeAway"})
      EXPECT_TRUE(root.Find(child)) << name << " has " << child;
    for (const auto& handle : shop.Shop(name).Buildings()) {
      const game::BuildingController& pad = *handle;
      const std::string where = std::string(name) + "/" + pad.BuildId();
      EXPECT_TRUE(pad.GetNode().Find("Model") && pad.GetNode().Find("Canvas/Progress") &&
                  pad.GetNode().Find("Canvas/Gold/Text"))
          << where;
      EXPECT_TRUE(pad.trigger && pad.trigger->isTrigger) << where << ": the pad's volume";
      if (pad.collider) {
        EXPECT_FALSE(pad.collider->isTrigger) << where << ": a solid blocker";
      }
      // The casts pick the extra checks by the building's actual type, so one loop covers tables,
      // counters and areas.
      if (const auto* table = dynamic_cast<const game::DiningTableController*>(&pad)) {
        const platform::Node* chairs = pad.GetNode().Find("Model/Chairs");
        // An assertion that stops the test, because the loop below goes through `chairs`.
        ASSERT_TRUE(chairs && chairs->ChildCount() >= 2) << where;
        for (std::size_t i = 0; i < chairs->ChildCount(); ++i)
          for (const char* spot : {"Point", "SitDownPos", "CoffeePos", "CoffeePos2"})
            EXPECT_TRUE(chairs->Child(i)->Find(spot)) << where << " chair " << i << " " << spot;
        // Compares two yes-or-no answers, so it fails both when T4 is no bar counter and when some
        // other table is one.
        EXPECT_EQ(table->GetDiningTableType() == game::DiningTableType::BarCounter,
                  pad.BuildId() == "T4")
            << where;
      }
      if (const auto* counter = dynamic_cast<const game::CommodityCounter*>(&pad)) {
        EXPECT_TRUE(pad.GetNode().HasTag("Commodity")) << where;
        EXPECT_TRUE(counter->collectCollider && counter->collectCollider->isTrigger) << where;
        // Compares addresses: the counter must point to the controller of the shop it was listed
        // in, not to the other shop's.
        EXPECT_EQ(counter->shop.Get(), &shop.Shop(name)) << where;
      }
      if (dynamic_cast<const game::AreaController*>(&pad)) {
        const platform::Node* spots = pad.GetNode().Find("EventPoint");
        EXPECT_TRUE(spots && spots->ChildCount() >= 2 && spots->ChildCount() <= 3) << where;
      }
    }
  }
}

// Buying A1 reveals A2, A3 and its tables T2, T3; after a restart they are still purchasable.
TEST(ShopLevelTest, BuyingAnAreaRevealsItsNextAreasAndTablesAcrossARestart) {
  // Exactly A1's price, so no coin is left to flow into the pads it reveals and their saved costs
  // stay whole.
  const platform::SaveStores save = Memory(50);
  {
    test::ShopScene shop(save);
    game::BuildingController& a1 = shop.Pad("Level/Shop1/Areas/A1");
    ASSERT_TRUE(Buy(shop, a1));
    game::BuildingController& a2 = shop.Pad("Level/Shop1/Areas/A2");
    // Buy() returns as soon as the state is Show, while the pop-in tweens are still running. These
    // two checks must therefore come before any longer step; after the 0.4 s below both scales
    // have reached their end values.
    EXPECT_LT(a2.canvas->LocalScale().x, 0.01f) << "A2's pad pops in";
    EXPECT_LT(a1.model->LocalScale().x, 1.0f) << "A1's floor pops in";
    shop.scene.t.Step(0.4);
    EXPECT_FLOAT_EQ(a2.canvas->LocalScale().x, 0.01f);
    EXPECT_FLOAT_EQ(a1.model->LocalScale().x, 1.0f);
    EXPECT_TRUE(ModelShown(a1));
    EXPECT_FALSE(a1.collider->Enabled()) << "A1's space opens";
    EXPECT_TRUE(LocalData::gameInit);
    EXPECT_EQ(save.preferences->GetInt("GameInit"), 1);
  }
  // Read after the first scene's scope has closed, so this is what it left behind in the store.
  const auto saved = test::SavedRecords(*save.records, "Shop1");
  const std::vector<std::tuple<const char*, BuildingStates, int>> expected = {
      {"A1", BuildingStates::Show, 0},
      {"A2", BuildingStates::NeedGold, 450},
      {"A3", BuildingStates::NeedGold, 480},
      {"T2", BuildingStates::NeedGold, 150},
      {"T3", BuildingStates::NeedGold, 80}};
  // Five records: A1 itself and the four pads it revealed. A pad that was on sale all along, such
  // as C2, has not changed and gets none.
  EXPECT_EQ(saved.size(), expected.size()) << "only the pads that changed are saved";
  test::ShopScene restarted(save);
  for (const auto& [id, state, cost] : expected) {
    // Must stop the test when the id is missing, since at() below would throw.
    ASSERT_TRUE(saved.contains(id)) << id;
    EXPECT_EQ(saved.at(id).status, state) << id;
    EXPECT_EQ(saved.at(id).cost, cost) << id;
    // The first letter chooses the group: A for areas, everything else for tables. That suits the
    // ids listed here; a counter such as C2 would be looked up in the wrong group.
    const std::string path =
        std::string(id[0] == 'A' ? "Level/Shop1/Areas/" : "Level/Shop1/DiningTable/") + id;
    const game::BuildingController& pad = restarted.Pad(path.c_str());
    EXPECT_EQ(pad.States(), state) << id << " after the restart";
    EXPECT_EQ(PadShown(pad), state == BuildingStates::NeedGold) << id << " after the restart";
  }
}

// T2 is saved as on sale with 5 coins to pay and the wallet holds 10, so a single purchase turns
// its empty Location() list into one free entry for each chair.
TEST(ShopLevelTest, ATableTakesCustomersOnlyOnceBought) {
  const platform::SaveStores save = Memory(10, Record("A1", 2, 0) + "," + Record("T2", 1, 5));
  test::ShopScene shop(save);
  auto& t1 = static_cast<game::DiningTableController&>(shop.Pad("Level/Shop1/DiningTable/T1"));
  auto& t2 = static_cast<game::DiningTableController&>(shop.Pad("Level/Shop1/DiningTable/T2"));
  EXPECT_EQ(t1.Location().size(), 2u) << "bought at the start: both chairs free";
  EXPECT_TRUE(t2.Location().empty()) << "no seats before the purchase";
  ASSERT_TRUE(Buy(shop, t2));
  ASSERT_EQ(t2.Location().size(), 4u);
  const platform::Node* chairs = t2.model->Find("Chairs");
  for (std::size_t i = 0; i < 4; ++i) {
    // The order matters as well as the number: entry i belongs to child i of the "Chairs" node.
    EXPECT_EQ(t2.Location()[i].first.Get(), chairs->Child(i)) << "chair " << i;
    EXPECT_FALSE(t2.Location()[i].second) << "chair " << i << " is free";
  }
}

// A locked area is solid for the player and the grid; bought (also as saved at a restart), it
// opens once the pads have applied their states.
TEST(ShopLevelTest, ALockedAreaKeepsWalkersOutUntilBought) {
  struct Case {
    const char* what;
    std::string records;
    bool open;
  };
  const Case cases[] = {
      {"A1 locked", "", false},
      {"A1 bought before the restart", Record("A1", 2, 0), true},
  };
  for (const Case& c : cases) {
    // The wallet is empty, so standing on A1's pad during the walk cannot buy the area and spoil
    // the locked case.
    test::ShopScene shop(Memory(0, c.records));
    shop.scene.t.Step(0.1);
    const glm::vec2 inside{-8.0f, -4.0f};
    const platform::NavGrid& grid = *shop.scene.Manager().navGrid;
    EXPECT_EQ(grid.Cells().BlockedAt(inside), !c.open) << c.what << ": the grid";
    const double until = shop.scene.t.world.GetTime().time + 4.0;
    // The walk ends by the clock, not by arrival, because the locked case never arrives; its
    // return value says nothing here. The final x tells the cases apart: the goal is at -8, and
    // anything west of -4.5 is inside the area.
    shop.Walk(inside, [&] { return shop.scene.t.world.GetTime().time > until; });
    EXPECT_EQ(shop.PlayerAt().x < -4.5f, c.open)
        << c.what << ": the player got to x " << shop.PlayerAt().x;
  }
}

TEST(ShopLevelTest, BuyingTheTerraceOpensShop2AcrossARestart) {
  const platform::SaveStores save = Memory(10, Record("A2", 2, 0) + "," + Record("A4", 1, 5));
  const glm::vec3 from{0, 0, -3}, shop2{32, 0, 0};
  {
    test::ShopScene shop(save);
    platform::NavGrid& grid = *shop.scene.Manager().navGrid;
    std::vector<glm::vec2> path;
    ASSERT_TRUE(grid.FindPath(from, shop2, path));
    // FindPath succeeds even when the goal is closed off, and then ends short of it. Reachability
    // is therefore judged by the distance from the path's last point to the goal: over 10 before
    // the purchase, under 0.5 after it.
    EXPECT_GT(glm::length(path.back() - glm::vec2(32, 0)), 10.0f) << "the east lot is closed";
    EXPECT_TRUE(grid.Cells().BlockedAt({14.5f, 0.0f})) << "the terrace is closed";

    ASSERT_TRUE(Buy(shop, shop.Pad("Level/Shop1/Areas/A4"), {{0, 4.5f}, {9.3f, 4.5f}}));
    shop.scene.t.Step(0.1);
    for (const char* group : {"Building", "Areas", "DiningTable", "Commoditys", "CoffeeBeans"})
      EXPECT_TRUE(
          shop.scene.Node((std::string("Level/Shop2/") + group).c_str()).ActiveInHierarchy())
          << group;
    EXPECT_TRUE(PadShown(shop.Pad("Level/Shop2/Areas/B-A1")));
    EXPECT_FALSE(grid.Cells().BlockedAt({32, 0})) << "shop 2's floor is open";
    // Opening the lot must not clear everything on it: the floor becomes free while the counter
    // standing there still blocks the grid.
    EXPECT_TRUE(grid.Cells().BlockedAt({32, 8.8f})) << "shop 2's coffee counter stands";
    ASSERT_TRUE(grid.FindPath(from, shop2, path));
    EXPECT_LT(glm::length(path.back() - glm::vec2(32, 0)), 0.5f) << "shop 2 is reached on foot";
  }
  test::ShopScene restarted(save);
  restarted.scene.t.Step(0.1);
  EXPECT_TRUE(restarted.scene.Node("Level/Shop2/Areas").ActiveInHierarchy());
  EXPECT_TRUE(PadShown(restarted.Pad("Level/Shop2/Areas/B-A1")));
  EXPECT_FALSE(restarted.scene.Manager().navGrid->Cells().BlockedAt({32, 0}));
}

// Coffee is on every menu from the start; a second coffee counter adds nothing; a bought latte
// counter adds latte and opens its collect volume.
TEST(ShopLevelTest, CountersPutTheirGoodsOnTheMenuOnce) {
  using game::CommodityType;
  // C6 is a second coffee counter beside C1, which a fresh game already owns, so the menu must
  // still list coffee once. The 200 coins are C2's full price.
  test::ShopScene shop(Memory(200, Record("C6", 2, 0)));
  game::ShopController& shop1 = shop.Shop("Shop1");
  EXPECT_EQ(shop1.UnlockCommoditys(), std::vector{CommodityType::Coffee});
  auto& c2 = static_cast<game::CommodityCounter&>(shop.Pad("Level/Shop1/Commoditys/C2"));
  EXPECT_FALSE(c2.collectCollider->Enabled());
  ASSERT_TRUE(Buy(shop, c2, {{0, 5.2f}}));
  EXPECT_EQ(shop1.UnlockCommoditys(), (std::vector{CommodityType::Coffee, CommodityType::Latte}));
  // The two volumes change places with the purchase: the collect volume, off until now, comes on,
  // and the pad's trigger goes off.
  EXPECT_TRUE(c2.collectCollider->Enabled());
  EXPECT_FALSE(c2.trigger->Enabled());
}

// Everything the player changed comes back after a restart on the real save: a bought area, a
// half-paid counter, the revealed pads, and nothing else.
TEST(ShopLevelTest, ARestartRestoresEveryPad) {
  // Declared before the stores and scenes, so it is destroyed after them and the directory
  // outlives every store using it.
  test::SaveDirectory dir;
  using Seen = std::vector<std::tuple<std::string, BuildingStates, int, bool, bool>>;
  // Takes a snapshot of both shops, pad by pad: path, state, cost still due, and whether pad and
  // model are visible. Comparing two snapshots whole also catches a change in a pad the test never
  // touched.
  const auto seen = [](const test::ShopScene& shop) {
    Seen out;
    for (const char* name : {"Shop1", "Shop2"})
      for (const auto& pad : shop.Shop(name).Buildings())
        out.emplace_back(std::string(name) + "/" + pad->BuildId(), pad->States(),
                         pad->RequireCost(), PadShown(*pad), ModelShown(*pad));
    return out;
  };
  Seen before;
  {
    // The store lives inside this scope, so the first one is released before another opens the
    // same directory.
    auto store = std::make_shared<platform::SqliteStore>(dir.path);
    store->SetInt("Coin", 150);
    test::ShopScene shop({store, store, store});
    ASSERT_TRUE(Buy(shop, shop.Pad("Level/Shop1/Areas/A1")));
    game::BuildingController& c2 = shop.Pad("Level/Shop1/Commoditys/C2");
    ASSERT_TRUE(shop.WalkTo({0, 5.2f}));
    ASSERT_TRUE(shop.WalkOnto(c2));
    shop.scene.t.Step(3.0);
    EXPECT_EQ(LocalData::coin, 0);
    // Of the 150 coins A1 takes 50; the other 100 go into C2, which costs 200, so 100 remain due.
    EXPECT_EQ(c2.RequireCost(), 100);
    before = seen(shop);
  }
  auto store = std::make_shared<platform::SqliteStore>(dir.path);
  test::ShopScene restarted({store, store, store});
  restarted.scene.t.Step(0.1);
  EXPECT_EQ(seen(restarted), before);
  EXPECT_EQ(LocalData::coin, 0);
}

// Out of the door the player reaches the pavement, and fences keep it off the road, off both
// ends of the pavement and off the grass beside and behind the shops.
TEST(ShopLevelTest, ThePlayerStaysOnTheLot) {
  // Points are (x, z) on the ground, so `p.y` in the conditions below is the world's z.
  struct Case {
    const char* what;
    glm::vec2 from, towards;
    double seconds;
    std::function<bool(glm::vec2)> stopped;
  };
  // The goals lie far beyond the limits, so a missing fence would let the player through. Going
  // south, it starts at z -12, heads for -40 and must still be north of -13.5 when the time is up.
  const Case cases[] = {
      {"south onto the road", {0, -12}, {0, -40}, 2.0, [](glm::vec2 p) { return p.y > -13.5f; }},
      {"west along the pavement",
       {-10, -12},
       {-60, -12},
       3.0,
       [](glm::vec2 p) { return p.x > -16.0f; }},
      {"east along the pavement",
       {40, -12},
       {90, -12},
       3.0,
       [](glm::vec2 p) { return p.x < 47.0f; }},
      {"north beside shop 1", {-14, -12}, {-14, 30}, 2.0, [](glm::vec2 p) { return p.y < -10.0f; }},
      {"north beside shop 2",
       {45.5f, -12},
       {45.5f, 30},
       2.0,
       [](glm::vec2 p) { return p.y < -10.0f; }},
  };
  for (const Case& c : cases) {
    test::ShopScene shop;
    ASSERT_TRUE(shop.WalkTo({0, -12})) << c.what << ": out of the door";
    ASSERT_TRUE(shop.WalkTo(c.from)) << c.what;
    // The clock starts once the player stands at `from`, so the way there does not use up the
    // case's seconds.
    const double until = shop.scene.t.world.GetTime().time + c.seconds;
    shop.Walk(c.towards, [&] { return shop.scene.t.world.GetTime().time > until; });
    EXPECT_TRUE(c.stopped(shop.PlayerAt()))
        << c.what << ": got to " << shop.PlayerAt().x << ", " << shop.PlayerAt().y;
  }
}

TEST(ShopLevelTest, AnUnreadableRecordLeavesTheAuthoredPadsAndIsReportedOnce) {
  struct Case {
    const char* what;
    const char* text;
  };
  // The first text breaks off in the middle of the JSON; the second parses, but its status is a
  // word where saved records hold a number. Both must leave A1 on sale at 50.
  const Case cases[] = {{"not JSON", "{\"A1\":"},
                        {"a wrong shape", R"({"A1":{"id":"A1","status":"bought","cost":0}})"}};
  for (const Case& c : cases) {
    // Declared before the store, whose callback holds a reference to it and so must not outlive
    // it.
    std::vector<platform::ContentError> problems;
    auto store = std::make_shared<platform::MemoryStore>(
        [&problems](const platform::ContentError& e) { problems.push_back(e); });
    store->SaveText("Shop1", c.text);
    test::ShopScene shop({store, store, nullptr});
    const game::BuildingController& a1 = shop.Pad("Level/Shop1/Areas/A1");
    EXPECT_EQ(a1.States(), BuildingStates::NeedGold) << c.what;
    EXPECT_EQ(a1.RequireCost(), 50) << c.what;
    // One problem for the whole start of the scene, so repeated reports of the same record would
    // fail here. It also guards the index below.
    ASSERT_EQ(problems.size(), 1u) << c.what;
    EXPECT_EQ(problems[0].file, "Shop1") << c.what;
  }
}

}  // namespace
