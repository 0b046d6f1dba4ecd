#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

struct Clock {
  int now = 0;
};
struct Store {
  int saved = 0;
};
class Ticks : public platform::System {
 public:
  void OnUpdate(platform::World& /*world*/) override { ++frames; }
  int frames = 0;
};
class FastTicks final : public Ticks {};

// Services are found by the very type they were provided as, and a second one of that type
// replaces the first; systems by their exact type, and they run in the frame.
TEST(ServicesTest, ServicesAndSystemsAreFoundByTheirExactType) {
  test::TestWorld t;
  platform::World& world = t.world;
  EXPECT_EQ(world.Service<Clock>(), nullptr) << "nothing provided yet";
  Clock clock, later;
  Store store;
  world.Provide<Clock>(clock);
  world.Provide<Store>(store);
  EXPECT_EQ(world.Service<Clock>(), &clock);
  EXPECT_EQ(world.Service<const Clock>(), &clock) << "asked for as const, the same service";
  EXPECT_EQ(world.Service<Store>(), &store);
  world.Provide<Clock>(later);
  EXPECT_EQ(world.Service<Clock>(), &later) << "provided again: the new one answers";
  EXPECT_EQ(world.Service<Store>(), &store) << "the other service is left as it was";

  EXPECT_EQ(world.GetSystem<Ticks>(), nullptr);
  FastTicks* fast = world.AddSystem<FastTicks>();
  EXPECT_EQ(world.GetSystem<Ticks>(), nullptr) << "only the exact type finds a system";
  Ticks* ticks = world.AddSystem<Ticks>();
  EXPECT_EQ(world.GetSystem<FastTicks>(), fast);
  EXPECT_EQ(world.GetSystem<Ticks>(), ticks);
  t.StepFrames(2);
  EXPECT_EQ(fast->frames, 2);
  EXPECT_EQ(ticks->frames, 2);
}

}  // namespace
