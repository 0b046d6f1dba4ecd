#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "shop/Beans.h"
#include "shop/CarCreater.h"
#include "shop/Counters.h"

namespace {

constexpr double Frame = test::TestWorld::Frame;

// Faults: cars sent sooner than 3 s or later than 15 s apart, a car not reaching 300 along the
// road or not back in the pool 40 s after it left, one look only, and cars made during play
// rather than taken from their pools.
TEST(StreetTest, ACarLeavesEveryThreeToFifteenSecondsAndIsPooledAtTheEndOfItsRun) {
  test::MainScene scene;
  platform::Node& road = scene.Node("Level/Street/CarLeft");
  const auto& traffic = *road.GetComponent<game::CarCreater>();
  ASSERT_FALSE(traffic.carPrefabs.empty());
  struct Run {
    double sent = 0;
    double back = -1;
    float endX = 0;
    std::string look;
  };
  std::vector<Run> runs;
  std::map<const platform::Node*, std::size_t> driving;  // car -> its run
  std::map<std::string, std::size_t> mostAtOnce;         // cars of a look on the road at once
  const double start = scene.t.world.GetTime().time - Frame;
  // Each look's pool holds what the road can carry at once from the first frame.
  const std::size_t cars = road.ChildCount();
  EXPECT_EQ(cars, traffic.carPrefabs.size() * game::CarCreater::MostOnRoad);
  while (scene.t.world.GetTime().time - start < 240.0) {
    scene.t.Step();
    const double now = scene.t.world.GetTime().time;
    std::map<std::string, std::size_t> onRoad;
    for (std::size_t i = 0; i < road.ChildCount(); ++i) {
      const platform::Node* car = road.Child(i);
      const auto on = driving.find(car);
      if (car->ActiveSelf() && on == driving.end()) {
        driving[car] = runs.size();
        runs.push_back({now, -1, 0, car->Name()});
      } else if (!car->ActiveSelf() && on != driving.end()) {
        runs[on->second].back = now;
        runs[on->second].endX = car->LocalPosition().x;
        driving.erase(on);
      }
      if (car->ActiveSelf()) ++onRoad[car->Name()];
    }
    for (const auto& [look, count] : onRoad) mostAtOnce[look] = std::max(mostAtOnce[look], count);
  }
  ASSERT_GE(runs.size(), 16u) << "about one car in 9 s";
  EXPECT_EQ(traffic.CarsSent(), static_cast<int>(runs.size()));
  std::set<std::string> looks;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const double gap = runs[i].sent - (i == 0 ? start : runs[i - 1].sent);
    EXPECT_GE(gap, 3.0 - Frame) << "car " << i;
    EXPECT_LE(gap, 15.0 + Frame) << "car " << i;
    looks.insert(runs[i].look);
    if (runs[i].back < 0) continue;  // still on the road
    EXPECT_NEAR(runs[i].back - runs[i].sent, 40.0, Frame + 1e-6) << "car " << i;
    EXPECT_FLOAT_EQ(runs[i].endX, 300.0f) << "car " << i;
  }
  EXPECT_GE(looks.size(), 3u) << "the looks are drawn at random";
  std::map<std::string, std::size_t> made;
  for (std::size_t i = 0; i < road.ChildCount(); ++i) ++made[road.Child(i)->Name()];
  EXPECT_EQ(road.ChildCount(), cars) << "no car is made during play";
  for (const auto& [look, count] : made) EXPECT_GE(count, mostAtOnce[look]) << look;
}

// Cars and delivery vans keep to the road, south of the fence along the kerb, through whole
// delivery rounds of both shops; no car drives through a van parked at the kerb.
TEST(StreetTest, CarsAndVansKeepOffTheLotAndClearOfEachOther) {
  test::ShopScene shop(test::SaveWith(0, {"A4", "B1", "B2", "Shop2/B1"}));
  const platform::Node& road = shop.scene.Node("Level/Street/CarLeft");
  const float fence = shop.scene.Node("Level/Fences/Kerb")
                          .GetComponent<platform::BoxCollider>()
                          ->GetWorldBounds()
                          .min.z;
  game::TransportCar* vans[] = {&test::DeliveryOf(shop, "Shop1"), &test::DeliveryOf(shop, "Shop2")};
  for (int frame = 0; frame < 60 * 150; ++frame) {
    shop.scene.t.Step();
    for (game::TransportCar* van : vans)  // a taker empties the areas as beans land
      for (platform::Node* slot : test::BeanSlots(*van))
        if (slot->ChildCount() > 0 && slot->Child(0)->HasTag("CoffeeBean"))
          test::TakeAway(*slot->Child(0));
    if (frame % 6 != 0) continue;
    std::vector<platform::Bounds> parked;
    for (const game::TransportCar* van : vans) {
      const platform::Bounds box = test::DrawnBox(*van->car);
      ASSERT_LT(box.max.z, fence) << van->GetNode().Path() << " at frame " << frame;
      if (van->isArriveStorehouse) parked.push_back(box);
    }
    for (std::size_t i = 0; i < road.ChildCount(); ++i) {
      const platform::Node& car = *road.Child(i);
      if (!car.ActiveSelf()) continue;
      const platform::Bounds box = test::DrawnBox(car);
      ASSERT_LT(box.max.z, fence) << car.Name() << " at frame " << frame;
      for (const platform::Bounds& van : parked)
        ASSERT_FALSE(box.Overlaps(van)) << car.Name() << " drove through a van at frame " << frame;
    }
  }
  for (const game::TransportCar* van : vans)
    EXPECT_GE(van->Deliveries(), 3) << van->GetNode().Path() << " went round";
}

}  // namespace
