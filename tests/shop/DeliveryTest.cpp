#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Utils.h"
#include "platform/storage/MemoryStore.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "presentation/AudioManager.h"
#include "shop/Beans.h"
#include "shop/Counters.h"
#include "shop/PutInCoffeeBean.h"

namespace {

using game::BuildingStates;
constexpr double Frame = test::TestWorld::Frame;
constexpr double PutInTime = 0.5;  // seconds between beans the car unloads, and of a flight

double Now(const test::ShopScene& shop) { return shop.scene.t.world.GetTime().time; }

platform::Node* BeanIn(const platform::Node& slot) {
  return slot.ChildCount() > 0 ? slot.Child(0) : nullptr;
}

// When each slot got its bean and when that bean became takeable (-1: not yet), and the tags
// the beans carried on the way.
struct SlotLog {
  std::vector<platform::Node*> slots;
  std::vector<double> filled, takeable;
  bool takeableInFlight = false;

  explicit SlotLog(std::vector<platform::Node*> watched)
      : slots(std::move(watched)), filled(slots.size(), -1.0), takeable(slots.size(), -1.0) {}

  // Call once a frame.
  void Watch(double now) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const platform::Node* bean = BeanIn(*slots[i]);
      if (!bean) continue;
      const bool landed = bean->LocalPosition() == glm::vec3(0.0f);
      if (filled[i] < 0) filled[i] = now;
      if (takeable[i] < 0 && bean->HasTag("CoffeeBean")) {
        takeable[i] = now;
        if (!landed) takeableInFlight = true;
      }
    }
  }
  [[nodiscard]] int Filled() const {
    int n = 0;
    for (double at : filled) n += at >= 0 ? 1 : 0;
    return n;
  }
};

// Steps frame by frame, logging the slots, until `done` or `seconds` pass.
bool StepLogging(test::ShopScene& shop, SlotLog& log, const std::function<bool()>& done,
                 double seconds) {
  return shop.scene.t.StepUntil(
      [&] {
        log.Watch(Now(shop));
        return done();
      },
      seconds);
}

// Faults: the car arriving late or early, unloading more than one bean a step or at the wrong
// pace, filling the second area before the first or a slot out of order, a bean takeable before
// it lands, a freed slot not refilled at the next step, the car staying after its last bean or
// leaving before it, and the next load not coming.
TEST(DeliveryTest, TwoAreasTakeSixBeansAndTheCarLeavesWithItsEighth) {
  test::ShopScene shop(test::SaveWith(0, {"B1", "B2"}));
  game::TransportCar& car = test::DeliveryOf(shop);
  SlotLog log(test::BeanSlots(car));
  ASSERT_EQ(log.slots.size(), 6u) << "two areas of three slots";
  ASSERT_EQ(car.coffeeBeanPoints->ChildCount(), 8u) << "a load is eight beans";

  const double start = Now(shop) - Frame;  // the car started on the first frame
  ASSERT_TRUE(StepLogging(
      shop, log, [&] { return car.isArriveStorehouse; }, 40.0));
  const double arrived = Now(shop);
  EXPECT_NEAR(arrived - start, test::ArrivalSeconds(car), 2 * Frame);
  EXPECT_EQ(car.car->LocalPosition().x, car.storehousePoint->LocalPosition().x);
  EXPECT_EQ(log.Filled(), 0) << "nothing unloaded on the way";

  ASSERT_TRUE(StepLogging(
      shop, log, [&] { return log.takeable.back() >= 0; }, 4.0));
  for (std::size_t i = 0; i < log.slots.size(); ++i) {
    const std::string slot = log.slots[i]->Parent()->Parent()->Name() + "/" + log.slots[i]->Name();
    const double previous = i == 0 ? arrived : log.filled[i - 1];
    if (i == 0) {
      EXPECT_LE(log.filled[0] - arrived, PutInTime + Frame) << "the first bean, once there";
    } else {
      EXPECT_NEAR(log.filled[i] - previous, PutInTime, Frame + 1e-6)
          << slot << ": the areas fill in child order, one bean every 0.5 s";
    }
    EXPECT_NEAR(log.takeable[i] - log.filled[i], PutInTime, Frame + 1e-6)
        << slot << ": takeable when it lands";
  }
  EXPECT_FALSE(log.takeableInFlight) << "a bean in flight is not takeable";

  shop.scene.t.Step(3.0);
  EXPECT_TRUE(car.isArriveStorehouse) << "with every slot full it waits, doors open";
  EXPECT_EQ(car.curTakeOutIndex, 1) << "two beans still on board";
  EXPECT_EQ(car.BeansUnloaded(), 6);

  // A taker frees the second area's middle slot: the next step, within 0.5 s, fills it.
  test::TakeAway(*BeanIn(*log.slots[4]));
  double freed = Now(shop);
  ASSERT_TRUE(shop.scene.t.StepUntil([&] { return BeanIn(*log.slots[4]) != nullptr; }, 1.0));
  EXPECT_LE(Now(shop) - freed, PutInTime + Frame);
  EXPECT_TRUE(car.isArriveStorehouse) << "one bean still on board";

  // The eighth bean goes to the first area's first slot, and the car is off at once.
  test::TakeAway(*BeanIn(*log.slots[0]));
  ASSERT_TRUE(shop.scene.t.StepUntil([&] { return BeanIn(*log.slots[0]) != nullptr; }, 1.0));
  EXPECT_FALSE(car.isArriveStorehouse) << "empty, it leaves with the last bean";
  EXPECT_EQ(car.BeansUnloaded(), 8);
  const double left = Now(shop);
  const glm::vec3 parked = car.car->LocalPosition();
  shop.scene.t.Step(1.0);
  EXPECT_NE(car.car->LocalPosition(), parked) << "on its way";

  // After its 12 s drive off it is loaded at the start again, and comes back.
  ASSERT_TRUE(shop.scene.t.StepUntil([&] { return car.curTakeOutIndex == 7; }, 13.0));
  EXPECT_NEAR(Now(shop) - left, 12.0, 2 * Frame);
  EXPECT_EQ(car.car->Position(), car.startPoint->Position());
  for (std::size_t i = 0; i < car.coffeeBeanPoints->ChildCount(); ++i)
    EXPECT_EQ(car.coffeeBeanPoints->Child(i)->ChildCount(), 1u) << "place " << i << " loaded";
  const double reloaded = Now(shop);
  ASSERT_TRUE(shop.scene.t.StepUntil([&] { return car.isArriveStorehouse; }, 40.0));
  EXPECT_NEAR(Now(shop) - reloaded, test::ArrivalSeconds(car), 2 * Frame);
  EXPECT_EQ(car.Deliveries(), 2);
}

// The round runs on game time: in double time the van comes, unloads and turns beans takeable
// twice as fast by the real clock. Fault: a timer of the round counting real seconds.
TEST(DeliveryTest, InDoubleTimeTheVanComesAndUnloadsTwiceAsFast) {
  test::ShopScene shop(test::SaveWith(0, {"B1"}));
  game::TransportCar& car = test::DeliveryOf(shop);
  platform::Time& clock = shop.scene.t.world.GetTime();
  clock.timeScale = 2.0f;
  const double start = clock.unscaledTime - Frame;  // the car started on the first frame
  std::vector<platform::Node*> b1 = test::BeanSlots(car);
  b1.resize(3);
  SlotLog log(b1);  // on the real clock
  const auto watchUntil = [&](const std::function<bool()>& done, double seconds) {
    return shop.scene.t.StepUntil(
        [&] {
          log.Watch(clock.unscaledTime);
          return done();
        },
        seconds);
  };
  ASSERT_TRUE(watchUntil([&] { return car.isArriveStorehouse; }, 40.0));
  const double arrived = clock.unscaledTime;
  EXPECT_NEAR(arrived - start, test::ArrivalSeconds(car) / 2, 2 * Frame);
  ASSERT_TRUE(watchUntil([&] { return log.takeable.back() >= 0; }, 3.0));
  EXPECT_LE(log.filled[0] - arrived, PutInTime / 2 + Frame);
  for (std::size_t i = 0; i < b1.size(); ++i) {
    if (i > 0)
      EXPECT_NEAR(log.filled[i] - log.filled[i - 1], PutInTime / 2, Frame + 1e-6) << "slot " << i;
    EXPECT_NEAR(log.takeable[i] - log.filled[i], PutInTime / 2, Frame + 1e-6) << "slot " << i;
  }
}

// Only bought areas get beans, the first in child order first. Faults: beans thrown onto a
// locked area, or the car leaving when nowhere takes its load.
TEST(DeliveryTest, OnlyBoughtAreasGetBeansAndWithNoneTheCarWaits) {
  struct Case {
    const char* what;
    std::initializer_list<const char*> bought;
    std::vector<bool> filled;  // B1's three slots, then B2's
  };
  const Case cases[] = {
      {"no area bought", {}, {false, false, false, false, false, false}},
      {"only the second area", {"B2"}, {false, false, false, true, true, true}},
      {"only the first area", {"B1"}, {true, true, true, false, false, false}},
  };
  for (const Case& c : cases) {
    test::ShopScene shop(test::SaveWith(0, c.bought));
    game::TransportCar& car = test::DeliveryOf(shop);
    ASSERT_TRUE(shop.scene.t.StepUntil([&] { return car.isArriveStorehouse; }, 40.0)) << c.what;
    shop.scene.t.Step(6.0);
    std::vector<bool> filled;
    for (const platform::Node* slot : test::BeanSlots(car)) filled.push_back(BeanIn(*slot));
    EXPECT_EQ(filled, c.filled) << c.what;
    EXPECT_TRUE(car.isArriveStorehouse) << c.what << ": it waits with beans on board";
  }
}

// The car waiting with nowhere to unload goes on as soon as the player buys an area.
TEST(DeliveryTest, BuyingAnAreaWhileTheCarWaitsGetsItsBeans) {
  test::ShopScene shop(test::SaveWith(1000, {}));
  game::TransportCar& car = test::DeliveryOf(shop);
  const game::BuildingController& b1 = shop.Pad("Level/Shop1/CoffeeBeans/B1");
  ASSERT_TRUE(shop.scene.t.StepUntil([&] { return car.isArriveStorehouse; }, 40.0));
  for (glm::vec2 at : {glm::vec2(0, -7.5f), glm::vec2(8.0f, -7.5f)}) ASSERT_TRUE(shop.WalkTo(at));
  ASSERT_TRUE(shop.WalkOnto(b1));
  ASSERT_TRUE(shop.scene.t.StepUntil([&] { return b1.States() == BuildingStates::Show; }, 6.0));
  const double bought = Now(shop);
  const std::vector<platform::Node*> slots = test::BeanSlots(car);
  ASSERT_TRUE(shop.scene.t.StepUntil([&] { return BeanIn(*slots[0]) != nullptr; }, 1.0));
  EXPECT_LE(Now(shop) - bought, PutInTime + Frame);
  shop.scene.t.Step(1.5);
  EXPECT_TRUE(BeanIn(*slots[2])) << "the area fills";
}

// A bean flown into the intake as the player will (an arc to its target point, then the
// intake told): one bean, one coffee owed. Faults: a bean counting twice or not at all, or
// counting before it is in; the sound missing; the counter not making the coffees.
TEST(DeliveryTest, EachBeanPutInMakesOneCoffee) {
  test::ShopScene shop(test::SaveWith(0, {"B1", "C6"}));
  game::TransportCar& car = test::DeliveryOf(shop);
  game::CommodityCounter& counter = test::CounterAt(shop, "Level/Shop1/Commoditys/C6");
  auto& intake = *shop.scene.Node("Level/Shop1/Commoditys/C6/Model/CoffeeBeanMachine")
                      .GetComponent<game::PutInCoffeeBean>();
  ASSERT_EQ(intake.parentScript.Get(), &counter);
  ASSERT_TRUE(intake.TargetPoint());
  const std::vector<platform::Node*> slots = test::BeanSlots(car);
  ASSERT_TRUE(shop.scene.t.StepUntil(
      [&] { return BeanIn(*slots[2]) && BeanIn(*slots[2])->HasTag("CoffeeBean"); }, 40.0));
  const int sounds = game::AudioManager::Instance()->EffectsPlayed();

  // Three beans taken a quarter second apart, each flying 0.35 s.
  int putIn = 0;
  std::vector<int> added;  // to the make count by each bean, when it is in
  for (std::size_t bean = 0; bean < 3; ++bean) {
    platform::Node& taken = *BeanIn(*slots[bean]);
    taken.SetTag("Untagged");
    taken.SetParent(nullptr);
    std::array<glm::vec3, 5> arc{};
    game::Utils::CreatePath(taken.Position(), intake.TargetPoint()->Position(), 6.0f, arc);
    platform::Tween::MovePath(taken, arc, 0.35f).OnComplete([&intake, &counter, &putIn, &added] {
      const int before = counter.makeCount;
      intake.PutInDone();
      added.push_back(counter.makeCount - before);
      ++putIn;
    });
    for (int frame = 0; frame < 15; ++frame) {
      shop.scene.t.Step();
      EXPECT_EQ(counter.makeCount, putIn) << "only beans that are in count";
    }
  }
  ASSERT_TRUE(shop.scene.t.StepUntil([&] { return putIn == 3; }, 1.0));
  EXPECT_EQ(added, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(intake.BeansPutIn(), 3);
  EXPECT_EQ(counter.countText->text, "3");
  EXPECT_EQ(game::AudioManager::Instance()->EffectsPlayed() - sounds, 3) << "one sound a bean";
  EXPECT_TRUE(counter.makeProgress->ActiveSelf());

  for (int frame = 0; frame < 60 * 10; ++frame) {
    shop.scene.t.Step();
    for (platform::Node* cup : test::SlotItems(counter))
      if (cup && cup->HasTag("Coffee")) test::TakeAway(*cup);
  }
  EXPECT_EQ(counter.ItemsMade(), 3) << "one coffee per bean";
  EXPECT_EQ(counter.makeCount, 0);

  const std::string report = shop.scene.t.world.GetReport().ToJson();
  for (const char* entry :
       {R"("Shop1/Delivery/deliveries":1)", R"("Shop1/Delivery/unloaded":6)",
        R"("Shop1/Delivery/onBoard":2)", R"("Shop1/C6/putIn":3)", R"("Shop1/C6/made":3)"})
    EXPECT_NE(report.find(entry), std::string::npos) << entry << " in " << report;
}

// Shop 2's van waits with shop 2: hidden until the terrace is bought, it then comes with its
// first load for shop 2's own area.
TEST(DeliveryTest, ShopTwosVanComesOnceShopTwoOpens) {
  auto store = std::make_shared<platform::MemoryStore>();
  store->SetInt("Coin", 10);
  store->SaveText("Shop1",
                  R"({"A2":{"id":"A2","status":2,"cost":0},"A4":{"id":"A4","status":1,"cost":5}})");
  store->SaveText("Shop2", R"({"B1":{"id":"B1","status":2,"cost":0}})");
  test::ShopScene shop({store, store, nullptr});
  game::TransportCar& van = test::DeliveryOf(shop, "Shop2");
  shop.scene.t.Step(30.0);
  EXPECT_FALSE(van.GetNode().ActiveInHierarchy()) << "shop 2 is closed";
  EXPECT_EQ(van.Deliveries(), 0);

  for (glm::vec2 at : {glm::vec2(0, 4.5f), glm::vec2(9.3f, 4.5f)}) ASSERT_TRUE(shop.WalkTo(at));
  const game::BuildingController& terrace = shop.Pad("Level/Shop1/Areas/A4");
  ASSERT_TRUE(shop.WalkOnto(terrace));
  ASSERT_TRUE(
      shop.scene.t.StepUntil([&] { return terrace.States() == BuildingStates::Show; }, 6.0));
  const double opened = Now(shop);
  ASSERT_TRUE(shop.scene.t.StepUntil([&] { return van.isArriveStorehouse; }, 40.0));
  EXPECT_NEAR(Now(shop) - opened, test::ArrivalSeconds(van), 3 * Frame);
  shop.scene.t.Step(2.0);
  for (const platform::Node* slot : test::BeanSlots(van))
    EXPECT_TRUE(BeanIn(*slot)) << slot->Name() << " of shop 2's area";
}

// Each shop's route has its markers and a van of eight places with both back doors; each bean
// area holds three beans.
TEST(DeliveryTest, EachShopHasAVanOfEightAndAreasOfThreeSlots) {
  test::ShopScene shop(test::SaveWith(0, {"A4"}));
  const std::pair<const char*, std::size_t> shops[] = {{"Shop1", 2}, {"Shop2", 1}};
  for (const auto& [name, areas] : shops) {
    const game::TransportCar& van = test::DeliveryOf(shop, name);
    const std::string where = van.GetNode().Path();
    EXPECT_TRUE(van.car && van.startPoint && van.stopPoint && van.storehousePoint && van.endPoint)
        << where;
    ASSERT_TRUE(van.coffeeBeanPoints) << where;
    EXPECT_EQ(van.coffeeBeanPoints->ChildCount(), 8u) << where;
    for (const char* door : {"Car/Model/Left", "Car/Model/Right"})
      EXPECT_TRUE(van.GetNode().Find(door)) << where << " has " << door;
    ASSERT_TRUE(van.coffeeBeanAreas) << where;
    ASSERT_EQ(van.coffeeBeanAreas->ChildCount(), areas) << where;
    for (std::size_t i = 0; i < areas; ++i) {
      const platform::Node& area = *van.coffeeBeanAreas->Child(i);
      EXPECT_TRUE(area.HasTag("CoffeeBeanArea")) << area.Path();
      const platform::Node* points = area.Find("Points");
      ASSERT_TRUE(points) << area.Path();
      EXPECT_EQ(points->ChildCount(), 3u) << area.Path();
    }
  }
}

}  // namespace
