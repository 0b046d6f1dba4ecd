#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/MainScene.h"
#include "actors/StaffController.h"
#include "core/Config.h"
#include "shop/Counters.h"

namespace {

using game::BuildingStates;
using game::CommodityType;

constexpr const char* C1 = "Level/Shop1/Commoditys/C1";
constexpr const char* C6 = "Level/Shop1/Commoditys/C6";

// Frames until `done`, at most `seconds`; the game time it took.
double SecondsUntil(test::ShopScene& shop, const std::function<bool()>& done, double seconds) {
  const double start = shop.scene.t.world.GetTime().time;
  EXPECT_TRUE(shop.scene.t.StepUntil(done, seconds)) << "within " << seconds << " s";
  return shop.scene.t.world.GetTime().time - start;
}

// Takes every available item off the counter's table, as a taker standing there would.
void TakeAvailable(const game::CommodityCounter& counter) {
  for (platform::Node* item : test::SlotItems(counter))
    if (item && item->HasTag("Coffee")) test::TakeAway(*item);
}

// Faults: a counter making goods while locked, or at once when bought instead of after its
// time; its goods missing from the menu or listed twice.
TEST(CounterTest, ABoughtCounterListsItsGoodsOnceAndMakesItsFirstItemAfterItsTime) {
  struct Case {
    const char* pad;
    std::vector<glm::vec2> way;       // where the player walks first, clear of other pads
    std::vector<CommodityType> menu;  // after buying
    bool makesAlone;                  // an automatic counter; the manual one waits for beans
  };
  const Case cases[] = {
      {"Level/Shop1/Commoditys/C2", {{0, 5}}, {CommodityType::Coffee, CommodityType::Latte}, true},
      // Coffee was on the menu from the start. The way passes north of the locked east floor.
      {C6, {{0, 5}, {5.2f, 5}, {5.2f, 6.6f}}, {CommodityType::Coffee}, false},
  };
  for (const Case& c : cases) {
    test::ShopScene shop(test::SaveWith(1000, {}));
    game::CommodityCounter& counter = test::CounterAt(shop, c.pad);
    shop.scene.t.Step(12.0);
    EXPECT_EQ(counter.ItemsMade(), 0) << c.pad << ": locked, nothing is made";
    EXPECT_FALSE(counter.collectCollider->IsLive()) << c.pad;
    for (glm::vec2 at : c.way) ASSERT_TRUE(shop.WalkTo(at)) << c.pad;
    ASSERT_TRUE(shop.WalkOnto(counter)) << c.pad;
    SecondsUntil(
        shop, [&] { return counter.States() == BuildingStates::Show; }, 6.0);
    EXPECT_EQ(shop.Shop().UnlockCommoditys(), c.menu) << c.pad;
    EXPECT_TRUE(counter.collectCollider->IsLive()) << c.pad;
    if (!c.makesAlone) {
      shop.scene.t.Step(10.0);
      EXPECT_EQ(counter.ItemsMade(), 0) << c.pad << ": no beans, no coffee";
      continue;
    }
    const double first = SecondsUntil(
        shop, [&] { return counter.ItemsMade() == 1; }, 3.0);
    EXPECT_NEAR(first, game::Config::CreateCommodityTime, 0.03) << c.pad;
  }
}

// A fresh game's coffee counter fills its four slots, one every 2 s, and stops. Faults: a full
// table making goods anyway or piling them on a slot; a freed slot refilled at once instead of
// at the next expiry; items not going back to their pool.
TEST(CounterTest, AFullTableStopsAndAFreedSlotRefillsAtTheNextExpiry) {
  test::ShopScene shop;
  game::CommodityCounter& counter = test::CounterAt(shop, C1);
  shop.scene.t.Step(10.2);
  EXPECT_EQ(counter.ItemsMade(), 4);
  EXPECT_EQ(counter.ItemsInSlots(), 4);
  EXPECT_EQ(test::Available(counter), 4) << "the fourth was ready at 10 s";
  shop.scene.t.Step(10.0);
  EXPECT_EQ(counter.ItemsMade(), 4) << "a full table makes nothing";
  for (platform::Node* item : test::SlotItems(counter))
    EXPECT_TRUE(item && item->ChildCount() > 0) << "one item per slot";

  // Half a second after an attempt that found no slot, a taker takes the second item.
  shop.scene.t.StepUntil([&] { return counter.tempTime < test::TestWorld::Frame; }, 3.0);
  shop.scene.t.Step(0.5);
  platform::Node* taken = test::SlotItems(counter)[1];
  test::TakeAway(*taken);
  EXPECT_EQ(counter.ItemsInSlots(), 3);
  const double refill = SecondsUntil(
      shop, [&] { return counter.ItemsMade() == 5; }, 3.0);
  EXPECT_NEAR(refill, 1.5, 0.03) << "at the next expiry, not at once";
  EXPECT_EQ(test::SlotItems(counter)[1], nullptr) << "on its way to the freed slot";
  shop.scene.t.Step(1.2);
  EXPECT_EQ(test::SlotItems(counter)[1], taken) << "the pooled cup came back to the freed slot";
  EXPECT_EQ(test::PooledNodes("Resources/Prefab/Coffee").size(), 4u) << "no new cup was made";
}

// A taker that empties the table as fast as items become available: the counter goes on
// making one item per 2 s from the pool's few cups.
TEST(CounterTest, ATakerKeepsTheCounterMakingFromItsPool) {
  test::ShopScene shop;
  game::CommodityCounter& counter = test::CounterAt(shop, C1);
  int taken = 0;
  for (int frame = 0; frame < 60 * 61; ++frame) {
    shop.scene.t.Step();
    taken += test::Available(counter);
    TakeAvailable(counter);
  }
  EXPECT_EQ(counter.ItemsMade(), 30) << "one every 2 s (and a frame) for a minute";
  EXPECT_GE(taken, 29);
  EXPECT_LE(test::PooledNodes("Resources/Prefab/Coffee").size(), 2u)
      << "each cup went back to the pool and was used again";
}

// Faults: a manual counter making coffee without beans; the badge not following the count; a
// count paid down by a fill that was cut short, or not at all.
TEST(CounterTest, AManualCounterMakesOneCoffeePerBeanAndItsBadgeCountsThemDown) {
  test::ShopScene shop(test::SaveWith(0, {"C6"}));
  game::CommodityCounter& counter = test::CounterAt(shop, C6);
  ASSERT_EQ(counter.States(), BuildingStates::Show);
  shop.scene.t.Step(10.0);
  EXPECT_EQ(counter.ItemsMade(), 0) << "a make count of 0 makes nothing";
  EXPECT_FALSE(counter.makeProgress->ActiveSelf()) << "the badge waits for beans";

  counter.AddMakeCount(1);
  EXPECT_TRUE(counter.makeProgress->ActiveSelf());
  EXPECT_EQ(counter.countText->text, "1");
  shop.scene.t.Step();
  EXPECT_EQ(counter.ItemsMade(), 1) << "on the next frame: the timer had run long";
  shop.scene.t.Step(1.0);
  EXPECT_NEAR(counter.progressActive->FillAmount(), 0.75f, 0.03f) << "the cup's fill, eased";
  EXPECT_TRUE(counter.makeProgress->ActiveSelf());
  shop.scene.t.Step(1.05);
  EXPECT_EQ(counter.makeCount, 0);
  EXPECT_EQ(counter.countText->text, "0");
  EXPECT_FALSE(counter.makeProgress->ActiveSelf()) << "hidden when the count is paid";
  EXPECT_EQ(counter.progressActive->FillAmount(), 0.0f);

  // Five beans in quick succession, the player taking each coffee as it is ready.
  for (int bean = 0; bean < 5; ++bean) {
    counter.AddMakeCount(1);
    shop.scene.t.Step(0.25);
  }
  std::vector<std::string> shown{counter.countText->text};
  for (int frame = 0; frame < 60 * 14; ++frame) {
    shop.scene.t.Step();
    TakeAvailable(counter);
    if (counter.makeProgress->ActiveSelf() && counter.countText->text != shown.back())
      shown.push_back(counter.countText->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}))
      << "the badge falls by one with each completed fill";
  EXPECT_EQ(counter.ItemsMade(), 6);
  EXPECT_EQ(counter.makeCount, 0);
  EXPECT_FALSE(counter.makeProgress->ActiveSelf());
}

// With four beans and nobody taking, four coffees fill the table; the last bean waits for a
// free slot, its fill not started.
TEST(CounterTest, ABeanWaitsWhileTheManualCountersTableIsFull) {
  test::ShopScene shop(test::SaveWith(0, {"C6"}));
  game::CommodityCounter& counter = test::CounterAt(shop, C6);
  counter.AddMakeCount(5);
  shop.scene.t.Step(12.0);
  EXPECT_EQ(counter.ItemsMade(), 4);
  EXPECT_EQ(counter.makeCount, 1);
  EXPECT_EQ(counter.countText->text, "1");
  EXPECT_TRUE(counter.makeProgress->ActiveSelf());
  TakeAvailable(counter);
  shop.scene.t.Step(4.2);
  EXPECT_EQ(counter.ItemsMade(), 5);
  EXPECT_EQ(counter.makeCount, 0);
  EXPECT_FALSE(counter.makeProgress->ActiveSelf());
}

// Fault (of cutting short every fill that carries the fill's id): two manual counters filling
// side by side, a second apart, cut each other's fills, so neither count ever went down and
// both made coffee for ever. Each counter cuts short only its own fill.
TEST(CounterTest, TwoManualCountersPayTheirCountsDownSideBySide) {
  test::ShopScene shop(test::SaveWith(0, {"A4", "C6", "Shop2/C6"}));
  game::CommodityCounter& first = test::CounterAt(shop, C6);
  game::CommodityCounter& second = test::CounterAt(shop, "Level/Shop2/Commoditys/C6");
  ASSERT_EQ(second.States(), BuildingStates::Show) << "shop 2 is open";
  first.AddMakeCount(3);
  shop.scene.t.Step(1.0);
  second.AddMakeCount(3);
  for (int frame = 0; frame < 60 * 10; ++frame) {
    shop.scene.t.Step();
    TakeAvailable(first);
    TakeAvailable(second);
  }
  for (const game::CommodityCounter* counter : {&first, &second}) {
    EXPECT_EQ(counter->ItemsMade(), 3) << counter->GetNode().Path();
    EXPECT_EQ(counter->makeCount, 0) << counter->GetNode().Path();
    EXPECT_FALSE(counter->makeProgress->ActiveSelf()) << counter->GetNode().Path();
  }
}

// The exit report says each counter's state, what its slots hold and how many it made.
TEST(CounterTest, TheReportListsEachCounter) {
  test::ShopScene shop(test::SaveWith(0, {"C6"}));
  test::CounterAt(shop, C6).AddMakeCount(2);
  shop.scene.t.Step(12.0);
  const std::string report = shop.scene.t.world.GetReport().ToJson();
  for (const char* entry :
       {R"("Shop1/C1/state":"Show")", R"("Shop1/C1/inSlots":4)", R"("Shop1/C1/made":4)",
        R"("Shop1/C2/state":"NeedGold")", R"("Shop1/C2/made":0)", R"("Shop1/C6/made":2)",
        R"("Shop1/C6/makeCount":0)"})
    EXPECT_NE(report.find(entry), std::string::npos) << entry << " in " << report;
}

// Every counter of both shops has the nodes its making needs, with as many slots as the level
// promises: four for drinks, three for cakes.
TEST(CounterTest, EveryCounterHasWhatItsMakingNeeds) {
  test::ShopScene shop(test::SaveWith(0, {"A4"}));
  for (const char* name : {"Shop1", "Shop2"}) {
    const platform::Node& counters = *shop.Shop(name).GetNode().Find("Commoditys");
    ASSERT_EQ(counters.ChildCount(), 6u) << name;
    for (std::size_t i = 0; i < counters.ChildCount(); ++i) {
      const platform::Node& node = *counters.Child(i);
      const auto& counter = *node.GetComponent<game::CommodityCounter>();
      const std::string where = node.Path();
      const bool cake = counter.GetCommodityType() == CommodityType::Cake;
      const platform::Node* table = node.Find("Model/Table");
      ASSERT_TRUE(table) << where;
      EXPECT_EQ(table->ChildCount(), cake ? 3u : 4u) << where;
      for (const char* part : {"Model/ObjectPool", "Model/Role", "WaiterPos"})
        EXPECT_TRUE(node.Find(part)) << where << " has " << part;
      if (cake) {
        for (const char* part : {"MakePoint", "DefaultPoint", "Model/Role/FoodPoint"})
          EXPECT_TRUE(node.Find(part)) << where << " has " << part;
        EXPECT_TRUE(node.Find("Model/Role")->GetComponent<game::StaffController>()) << where;
      } else {
        for (const char* part : {"Model/CoffeeMachine/CreatePos", "Model/CoffeeMachine/HandlePos"})
          EXPECT_TRUE(node.Find(part)) << where << " has " << part;
      }
      EXPECT_EQ(node.Find("TipCanvas") != nullptr, counter.isManual) << where;
      if (!counter.isManual) continue;
      const platform::Node* badge = node.Find("TipCanvas/Progress");
      ASSERT_TRUE(badge && badge->Find("Active") && badge->Find("Count/Text")) << where;
      EXPECT_FALSE(badge->ActiveSelf()) << where << ": the badge starts hidden";
      const platform::Node* intake = node.Find("Model/CoffeeBeanMachine");
      ASSERT_TRUE(intake && intake->HasTag("CoffeeBeanMachine")) << where;
      const auto* volume = intake->GetComponent<platform::BoxCollider>();
      EXPECT_TRUE(volume && volume->isTrigger) << where << ": the player pours beans in it";
      EXPECT_TRUE(intake->Find("TargetPoint")) << where;
    }
  }
}

}  // namespace
