#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/MainScene.h"
#include "actors/RoleAnimStatus.h"
#include "actors/StaffController.h"
#include "shop/Counters.h"

namespace {

using game::CommodityType;
using game::RoleAnimStatus;

constexpr double Frame = test::TestWorld::Frame;

// One item followed from the frame its counter made it: where it is and what it shows.
struct Track {
  platform::Node* item = nullptr;
  double start = 0;
  double inSlot = -1;         // seconds from the start until it sat in its slot
  double available = -1;      // until it was tagged "Coffee"
  bool seenTooEarly = false;  // a taker looking at the slots found it before it was tagged
  bool animatedInSlot = false, animatedAfter = false;
  float coverInSlot = -1, coverBefore = -1;  // the lid's scale
  float landedOff = -1;                      // from the slot when it became available, units
};

platform::Node* Newest(const game::CommodityCounter& counter) {
  const platform::Node& flying = *counter.objectPool;
  return flying.ChildCount() > 0 ? flying.Child(flying.ChildCount() - 1) : nullptr;
}

// Follows what the counters make for `seconds`, a taker emptying its table as items become
// available; one track per item.
void Follow(test::ShopScene& shop, const std::vector<game::CommodityCounter*>& all, double seconds,
            std::vector<std::vector<Track>>& out) {
  out.assign(all.size(), {});
  std::vector<int> made(all.size(), 0);
  platform::World& world = shop.scene.t.world;
  for (double s = 0; s < seconds; s += Frame) {
    shop.scene.t.Step();
    const double now = world.GetTime().time;
    for (std::size_t c = 0; c < all.size(); ++c) {
      game::CommodityCounter& counter = *all[c];
      if (counter.ItemsMade() > made[c]) {
        made[c] = counter.ItemsMade();
        out[c].push_back({Newest(counter), now});
      }
      for (Track& t : out[c]) {
        if (t.available >= 0) continue;
        const platform::Node* slot = t.item->Parent();
        const bool seated = slot && slot->Parent() == counter.table.Get();
        const auto* drink = t.item->GetComponent<game::CoffeeController>();
        const platform::Node* cover = t.item->Find("Cover");
        if (seated && t.inSlot < 0) t.inSlot = now - t.start;
        if (t.item->HasTag("Coffee")) {
          t.available = now - t.start;
          t.landedOff = glm::length(t.item->Position() - slot->Position());
          t.animatedAfter = drink->anim && drink->anim->Enabled();
          test::TakeAway(*t.item);
          continue;
        }
        if (seated && test::Available(counter) > 0) t.seenTooEarly = true;
        if (seated && drink->anim && drink->anim->Enabled()) t.animatedInSlot = true;
        if (cover && seated) t.coverInSlot = cover->LocalScale().x;
        if (cover && !seated) t.coverBefore = cover->LocalScale().x;
      }
    }
  }
}

// Every drink flies from the machine to its hand-over spot, fills, is put in its slot about a
// second after it was made and can be taken only when it is tagged at 2 s; the cups that fly
// with their own animation have it on only from the slot to the tag. A cup used again from the
// pool runs the same. Faults: a drink takeable while still flying in; one landing off its
// slot; a lid on from the start, or never; a reused cup keeping its last pose.
TEST(MakingTest, ADrinkSitsInItsSlotFromAboutASecondAndIsTakeableAtTwo) {
  struct Case {
    const char* counter;
    double inSlot;  // s
    bool animated, lidded;
  };
  const Case cases[] = {
      {"Level/Shop1/Commoditys/C1", 1.0, true, true},     // coffee
      {"Level/Shop1/Commoditys/C2", 1.0, false, false},   // latte
      {"Level/Shop1/Commoditys/C3", 0.95, false, false},  // milk tea
      {"Level/Shop1/Commoditys/C4", 0.95, true, true},    // frappuccino
  };
  test::ShopScene shop(test::SaveWith(0, {"C2", "C3", "C4"}));
  std::vector<game::CommodityCounter*> counters;
  for (const Case& c : cases) counters.push_back(&test::CounterAt(shop, c.counter));
  std::vector<std::vector<Track>> tracks;
  Follow(shop, counters, 7.0, tracks);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    ASSERT_GE(tracks[i].size(), 2u) << c.counter;
    EXPECT_EQ(tracks[i][1].item, tracks[i][0].item) << c.counter << ": the taken cup came back";
    for (const Track& t : tracks[i]) {
      if (t.available < 0) continue;  // still on its way when the test ended
      EXPECT_NEAR(t.inSlot, c.inSlot, 1.5 * Frame) << c.counter;
      EXPECT_NEAR(t.available, 2.0, 1.5 * Frame) << c.counter;
      EXPECT_FALSE(t.seenTooEarly) << c.counter << ": nothing to take before the tag";
      EXPECT_LT(t.landedOff, 0.01f) << c.counter << ": it ends on its slot";
      EXPECT_EQ(t.animatedInSlot, c.animated) << c.counter;
      EXPECT_FALSE(t.animatedAfter) << c.counter << ": the flight's animation stops";
      if (c.lidded) {
        EXPECT_EQ(t.coverBefore, 0.0f) << c.counter << ": no lid while filling";
        EXPECT_EQ(t.coverInSlot, 1.0f) << c.counter << ": the lid is on in the slot";
      }
    }
  }
}

// Faults: the latte's cup or saucer scaled by its making; its milk not rising from below.
TEST(MakingTest, TheLatteKeepsItsChildrensScalesWhileItsMilkRises) {
  test::ShopScene shop(test::SaveWith(0, {"C2"}));
  game::CommodityCounter& counter = test::CounterAt(shop, "Level/Shop1/Commoditys/C2");
  ASSERT_TRUE(shop.scene.t.StepUntil([&] { return counter.ItemsMade() == 1; }, 3.0));
  platform::Node& latte = *Newest(counter);
  const platform::Node& milk = *latte.Find("Content");
  std::vector<float> heights{milk.LocalPosition().y};
  float worstScale = 0;
  while (!latte.HasTag("Coffee") && heights.size() < 200) {
    shop.scene.t.Step();
    heights.push_back(milk.LocalPosition().y);
    for (std::size_t i = 0; i < latte.ChildCount(); ++i)
      worstScale = std::max(worstScale, glm::length(latte.Child(i)->LocalScale() - glm::vec3(1)));
  }
  EXPECT_EQ(worstScale, 0.0f) << "no child of the latte changes its scale";
  EXPECT_NEAR(heights.front(), -0.2f, 1e-4f) << "the milk starts low";
  EXPECT_NEAR(heights.back(), 0.0f, 1e-4f) << "and ends at the top";
  EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end())) << "it only rises";
}

// Faults: the fill jumping straight to full, skipping or repeating steps, or starting before
// the content pops in; the cream not dropping into its place.
TEST(MakingTest, FrappuccinoAndMilkTeaFillInTwentyStepsWhileTheCreamDrops) {
  test::ShopScene shop(test::SaveWith(0, {"C3", "C4"}));
  std::vector<float> expected;
  for (int step = 1; step <= 20; ++step) expected.push_back(5.0f * static_cast<float>(step));
  for (const char* path : {"Level/Shop1/Commoditys/C3", "Level/Shop1/Commoditys/C4"}) {
    game::CommodityCounter& counter = test::CounterAt(shop, path);
    const int before = counter.ItemsMade();
    ASSERT_TRUE(shop.scene.t.StepUntil([&] { return counter.ItemsMade() > before; }, 3.0));
    platform::Node& cup = *Newest(counter);
    const auto& mesh = *cup.Find("Content")->GetComponent<platform::BlendShapes>();
    platform::Node& cream = *cup.Find("Cream");
    const glm::vec3 raised = cream.LocalPosition();
    EXPECT_EQ(cream.LocalScale().x, 0.0f) << path;
    std::vector<float> weights;
    double firstStepAt = -1, creamDownAt = -1;
    for (double s = Frame; s < 2.0; s += Frame) {
      shop.scene.t.Step();
      const float w = mesh.GetBlendShapeWeight(0);
      if (weights.empty() ? w > 0 : w != weights.back()) {
        if (weights.empty()) firstStepAt = s;
        weights.push_back(w);
      }
      if (creamDownAt < 0 && raised.y - cream.LocalPosition().y > 0.15f - 1e-4f) creamDownAt = s;
    }
    EXPECT_EQ(weights, expected) << path;
    EXPECT_GT(firstStepAt, 0.35) << path << ": after the content popped in";
    EXPECT_NEAR(creamDownAt, 0.95, 1.5 * Frame) << path << ": the cream drops 0.75 to 0.95";
    EXPECT_EQ(cream.LocalScale().x, 1.0f) << path;
  }
}

// The cake maker walks to the cake stand and back for every cake, with the cake in its hands
// on the way back; the cake is in its slot from the end of the walk and available when its
// 0.5 s flight lands. With the table full the maker stays where it is. Faults: the maker
// walking for a cake with no slot free; a cake made more often than every 5 s; a cake
// available before it lands.
TEST(MakingTest, TheCakeMakerWalksOnlyWhenASlotIsFree) {
  test::ShopScene shop(test::SaveWith(0, {"C5"}));
  game::CommodityCounter& counter = test::CounterAt(shop, "Level/Shop1/Commoditys/C5");
  platform::Node& maker = *counter.role;
  const glm::vec3 home = counter.GetNode().Find("DefaultPoint")->Position();
  const glm::vec3 stand = counter.GetNode().Find("MakePoint")->Position();
  const auto* staff = maker.GetComponent<game::StaffController>();
  ASSERT_TRUE(staff && staff->anim);
  const auto pose = [&] { return static_cast<RoleAnimStatus>(staff->anim->GetInteger("Status")); };

  ASSERT_TRUE(shop.scene.t.StepUntil([&] { return counter.tempTime < Frame; }, 6.0));
  const double start = shop.scene.t.world.GetTime().time;
  std::vector<RoleAnimStatus> poses{pose()};
  const auto at = [&](double seconds) {
    while (shop.scene.t.world.GetTime().time - start < seconds - 1e-6) {
      shop.scene.t.Step();
      if (pose() != poses.back()) poses.push_back(pose());
    }
  };
  at(1.4);
  EXPECT_LT(glm::length(maker.Position() - stand), 0.02f) << "at the stand";
  at(3.3);
  const platform::Node* hands = maker.Find("FoodPoint");
  ASSERT_EQ(hands->ChildCount(), 1u) << "the cake in its hands";
  const platform::Node* cake = hands->Child(0);
  EXPECT_EQ(cake->GetComponent<game::CoffeeController>()->GetCommodityType(), CommodityType::Cake);
  at(4.55);
  EXPECT_LT(glm::length(maker.Position() - home), 0.02f) << "back home";
  EXPECT_EQ(test::SlotItems(counter)[0], cake) << "in the first slot as it flies there";
  EXPECT_FALSE(cake->HasTag("Coffee"));
  at(5.0 + Frame);
  EXPECT_TRUE(cake->HasTag("Coffee")) << "landed";
  EXPECT_EQ(poses,
            (std::vector<RoleAnimStatus>{RoleAnimStatus::NormalIdle, RoleAnimStatus::NormalRun,
                                         RoleAnimStatus::MakingCoffee, RoleAnimStatus::NormalIdle,
                                         RoleAnimStatus::ServeRun, RoleAnimStatus::NormalIdle}));

  at(16.0);
  EXPECT_EQ(counter.ItemsMade(), 3) << "one cake per 5 s";
  at(20.5);
  EXPECT_EQ(counter.ItemsInSlots(), 3) << "the table is full";
  float farthest = 0;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    shop.scene.t.Step();
    farthest = std::max(farthest, glm::length(maker.Position() - home));
  }
  EXPECT_EQ(counter.ItemsMade(), 3);
  EXPECT_LT(farthest, 1e-4f) << "the maker stays still while no slot is free";
}

}  // namespace
