#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "actors/StaffManager.h"
#include "core/ColorW.h"
#include "core/LocalData.h"
#include "platform/storage/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shop/Counters.h"

namespace test {
namespace {

using game::LocalData;

constexpr glm::vec2 Mat{2.45f, -6.0f};  // by shop 1's desk
constexpr glm::vec2 AwayFromMat{0.0f, -3.0f};
constexpr const char* Panel = "Canvas/StaffDetail";
constexpr const char* StaffRows = "Canvas/StaffDetail/Content/Lists/Staff/Shop1/Row";
constexpr const char* UpgradeRows = "Canvas/StaffDetail/Content/Lists/Upgrade/Shop1/Row";

class StaffDesk {
 public:
  explicit StaffDesk(platform::SaveStores save) : shop(std::move(save)) {
    shop.press = {540.0f, 1150.0f};  // over the open panel, where a thumb still walks
  }

  ShopScene shop;

  platform::Node& Node(const std::string& path) const { return shop.scene.Node(path.c_str()); }
  void Tap(const std::string& path) {
    const glm::vec2 at = Node(path).GetComponent<platform::RectTransform>()->ScreenRect().Center();
    shop.scene.t.PointerDown(at.x, at.y);
    shop.scene.t.PointerUp(at.x, at.y);
    shop.scene.t.Step();
  }
  bool OpenPanel() {
    const bool there = shop.WalkTo(Mat, {}, 0.4f);
    shop.scene.t.Step(0.5);  // the panel pops in
    return there && Node(Panel).ActiveSelf();
  }
  void LeaveAndComeBack() {
    shop.WalkTo(AwayFromMat, {}, 0.6f);
    OpenPanel();
  }
  [[nodiscard]] std::string Price(const std::string& row) const {
    return Node(row + "/Btn/Text").GetComponent<platform::Text>()->text;
  }
  [[nodiscard]] bool Red(const std::string& row) const {
    return Node(row + "/Btn/Text").GetComponent<platform::Text>()->color == game::ColorW::Red;
  }
  [[nodiscard]] bool Pressable(const std::string& row) const {
    return Node(row + "/Btn").GetComponent<platform::Button>()->Interactable();
  }
  [[nodiscard]] nlohmann::ordered_json Stored(const char* key) const {
    return nlohmann::ordered_json::parse(shop.scene.save.preferences->GetString(key, "{}"));
  }
};

std::string Row(const char* list, int i) { return list + std::to_string(i); }

}  // namespace

// Each price is white and its button live exactly when the wallet covers it as the panel is
// filled; money coming in while it is open changes nothing until it is filled again.
TEST(StaffDeskTest, PricesAreRedAndInertWhereTheWalletIsShortUntilThePanelIsFilledAgain) {
  StaffDesk desk(SaveWith(700, {}));
  ASSERT_TRUE(desk.OpenPanel()) << "walking onto the mat opens the staff panel";
  EXPECT_TRUE(desk.Node("Canvas/StaffDetail/Content/Lists/Staff/Shop1").ActiveSelf());
  EXPECT_FALSE(desk.Node("Canvas/StaffDetail/Content/Lists/Staff/Shop2").ActiveSelf())
      << "the other desk's rows stay hidden";
  EXPECT_TRUE(desk.Node("Canvas/StaffDetail/Content/Tabs/Upgrade").ActiveSelf());

  struct Case {
    const char* what;
    int row;
    const char* price;
    bool affordable;
  };
  const Case cases[] = {
      {"the first waiter, under the wallet", 0, "$410", true},
      {"the second waiter, over it", 1, "$980", false},
      {"the cashier, just under it", 2, "$640", true},
      {"the manager, far over it", 3, "$1080", false},
  };
  for (const Case& c : cases) {
    const std::string row = Row(StaffRows, c.row);
    EXPECT_EQ(desk.Price(row), c.price) << c.what;
    EXPECT_EQ(desk.Red(row), !c.affordable) << c.what;
    EXPECT_EQ(desk.Pressable(row), c.affordable) << c.what;
  }

  desk.Tap(Row(StaffRows, 1) + "/Btn");
  EXPECT_EQ(LocalData::coin, 700) << "a red price's button does not react";
  desk.shop.scene.t.KeyDown(platform::Key::F3);
  desk.shop.scene.t.Step();
  desk.shop.scene.t.KeyUp(platform::Key::F3);
  desk.shop.scene.t.Step();
  ASSERT_EQ(LocalData::coin, 1700);
  EXPECT_TRUE(desk.Red(Row(StaffRows, 1))) << "money coming in leaves the open panel as filled";
  desk.Tap(Row(StaffRows, 1) + "/Btn");
  EXPECT_EQ(LocalData::coin, 1700) << "nor does its button wake up";

  ASSERT_TRUE(desk.shop.WalkTo(AwayFromMat, {}, 0.6f));
  desk.shop.scene.t.Step(0.6);
  EXPECT_FALSE(desk.Node(Panel).ActiveSelf()) << "stepping off the mat closes the panel";
  desk.OpenPanel();
  EXPECT_FALSE(desk.Red(Row(StaffRows, 1))) << "filled again, the price is white";
  EXPECT_TRUE(desk.Pressable(Row(StaffRows, 1)));
}

// Hiring pays, stores the list, closes the panel and reveals the waiter through its camera
// with the joystick hidden; a restart on the same save has the waiter at work from the start.
TEST(StaffDeskTest, HiringAWaiterRevealsItAndARestartKeepsIt) {
  const platform::SaveStores save = SaveWith(460, {});
  {
    StaffDesk desk(save);
    ASSERT_TRUE(desk.OpenPanel());
    platform::Node& waiter = desk.Node("Level/Shop1/Waiters/Waiter0");
    platform::Node& camera = desk.Node("GameManager/WaiterCamera");
    platform::Node& joystick = desk.Node("Canvas/Joystick");
    ASSERT_FALSE(waiter.ActiveSelf()) << "not hired yet";
    desk.Tap(Row(StaffRows, 0) + "/Btn");
    EXPECT_EQ(LocalData::coin, 50);
    const nlohmann::ordered_json stored = desk.Stored("WaiterDataShop1");
    ASSERT_EQ(stored["data"].size(), 4u) << stored.dump();
    EXPECT_TRUE(stored["data"][0]["unlock"].get<bool>()) << stored.dump();
    EXPECT_FALSE(stored["data"][1]["unlock"].get<bool>()) << stored.dump();
    EXPECT_EQ(stored["data"][0].begin().key(), "name") << "fields in their order";

    const auto bursts = [&] {
      int found = 0;
      for (std::size_t i = 0; i < desk.shop.scene.t.world.RootCount(); ++i)
        found += desk.shop.scene.t.world.Root(i)->Name() == "CreateStaffEffect";
      return found;
    };
    struct Moment {
      double at;  // seconds after the tap
      bool camera, joystick, waiter;
      int bursts;  // the staff effect over the waiter, gone once played
    };
    const Moment timeline[] = {
        {0.2, false, true, false, 0}, {0.4, true, false, false, 0}, {1.2, true, false, false, 0},
        {1.4, true, false, true, 1},  {2.4, false, false, true, 1}, {3.4, false, true, true, 0},
    };
    double elapsed = TestWorld::Frame;  // the tap's own frame
    for (const Moment& m : timeline) {
      desk.shop.scene.t.Step(m.at - elapsed);
      elapsed = m.at;
      EXPECT_EQ(camera.ActiveSelf(), m.camera) << "the waiter camera at " << m.at << " s";
      EXPECT_EQ(joystick.ActiveSelf(), m.joystick) << "the joystick at " << m.at << " s";
      EXPECT_EQ(waiter.ActiveSelf(), m.waiter) << "the waiter at " << m.at << " s";
      EXPECT_EQ(bursts(), m.bursts) << "the staff effect at " << m.at << " s";
    }
    EXPECT_FALSE(desk.Node(Panel).ActiveSelf()) << "hiring closes the panel";
    desk.OpenPanel();
    EXPECT_TRUE(desk.Node(Row(StaffRows, 0) + "/Done").ActiveSelf()) << "a hired row is done";
    EXPECT_FALSE(desk.Node(Row(StaffRows, 0) + "/Btn").ActiveSelf());
  }
  StaffDesk again(save);
  EXPECT_TRUE(again.Node("Level/Shop1/Waiters/Waiter0").ActiveSelf()) << "hired after a restart";
  EXPECT_FALSE(again.Node("Level/Shop1/Waiters/Waiter1").ActiveSelf());
}

// The bigger tray at level 1 becomes level 2: four columns, now and after a restart.
TEST(StaffDeskTest, TheTrayUpgradeIsStoredAndAppliedAgainAtTheStart) {
  const platform::SaveStores save = SaveWith(550, {});
  {
    StaffDesk desk(save);
    ASSERT_EQ(desk.shop.scene.Player().trayMaxColumns, 2);
    ASSERT_TRUE(desk.OpenPanel());
    desk.Tap("Canvas/StaffDetail/Content/Tabs/Upgrade");
    EXPECT_TRUE(desk.Node("Canvas/StaffDetail/Content/Lists/Upgrade/Shop1").ActiveSelf());
    EXPECT_FALSE(desk.Node("Canvas/StaffDetail/Content/Lists/Staff/Shop1").ActiveSelf());
    EXPECT_EQ(desk.Price(Row(UpgradeRows, 0)), "$500");
    EXPECT_TRUE(desk.Red(Row(UpgradeRows, 1))) << "the balance car is over the wallet";
    desk.Tap(Row(UpgradeRows, 0) + "/Btn");
    EXPECT_EQ(LocalData::coin, 50);
    const nlohmann::ordered_json stored = desk.Stored("UpgradeDataShop1");
    EXPECT_EQ(stored["data"][0]["curLevel"].get<int>(), 2) << stored.dump();
    EXPECT_TRUE(stored["data"][0]["unlock"].get<bool>()) << stored.dump();
    desk.shop.scene.t.Step(0.6);
    EXPECT_EQ(desk.shop.scene.Player().trayMaxColumns, 4) << "the tray grows after its effect";
  }
  StaffDesk again(save);
  EXPECT_EQ(again.shop.scene.Player().trayMaxColumns, 4) << "applied again at the start";
  EXPECT_FALSE(again.shop.scene.Player().isUnlockCar) << "the car was not bought";
}

// A stored list wins over the level's, even a shorter one from an older level; one that does
// not parse leaves the level's list and is reported once.
TEST(StaffDeskTest, StoredListsWinAndABrokenOneFallsBackToTheLevels) {
  struct Case {
    const char* what;
    const char* stored;
    bool waiter0, waiter1;
    int problems;
  };
  const Case cases[] = {
      {"an older, shorter list",
       R"({"data":[{"name":"Waiter","unlock":true,"recruitmentCost":150}]})", true, false, 0},
      {"a list that does not parse", R"({"data":[{"name":)", false, false, 1},
  };
  for (const Case& c : cases) {
    auto store = std::make_shared<platform::MemoryStore>();
    int problems = 0;
    store->Problems().SetSink([&problems](const platform::ContentError&) { ++problems; });
    store->SetString("WaiterDataShop1", c.stored);
    StaffDesk desk({store, store, nullptr});
    EXPECT_EQ(desk.Node("Level/Shop1/Waiters/Waiter0").ActiveSelf(), c.waiter0) << c.what;
    EXPECT_EQ(desk.Node("Level/Shop1/Waiters/Waiter1").ActiveSelf(), c.waiter1) << c.what;
    EXPECT_EQ(problems, c.problems) << c.what;
    const auto* manager =
        desk.Node("Level/Shop1/Areas/A0/Model/StaffMat").GetComponent<game::StaffManager>();
    EXPECT_EQ(manager->waiterData.data.size(), c.problems ? 4u : 1u) << c.what;
  }
}

// Shop 2's desk sells no upgrades: its panel has no upgrade tab and nothing is applied.
TEST(StaffDeskTest, ADeskWithoutUpgradesHidesTheUpgradeTab) {
  StaffDesk desk(SaveWith(5000, {"A1", "A2", "A3", "A4"}));
  auto* second =
      desk.Node("Level/Shop2/Areas/B-A0/Model/StaffMat").GetComponent<game::StaffManager>();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->isUpgrade);
  second->OpenStaffManagerDetail();
  desk.shop.scene.t.Step(0.5);
  EXPECT_FALSE(desk.Node("Canvas/StaffDetail/Content/Tabs/Upgrade").ActiveSelf());
  EXPECT_TRUE(desk.Node("Canvas/StaffDetail/Content/Lists/Staff/Shop2").ActiveSelf());
  EXPECT_FALSE(desk.Node("Canvas/StaffDetail/Content/Lists/Staff/Shop1").ActiveSelf());
  EXPECT_EQ(desk.Price(Row("Canvas/StaffDetail/Content/Lists/Staff/Shop2/Row", 0)), "$600");
  EXPECT_EQ(desk.shop.scene.Player().trayMaxColumns, 2);
}

// The run's progress lists every hire and upgrade by its desk's shop at the game time it was
// paid, after the pads, with the coins it cost; a row the wallet does not cover adds nothing.
TEST(StaffDeskTest, HiresAndUpgradesAreListedInTheRunsProgressAtTheirGameTime) {
  StaffDesk desk(SaveWith(950, {}));
  ASSERT_TRUE(desk.OpenPanel());
  desk.Tap(Row(StaffRows, 0) + "/Btn");
  const double hiredAt = desk.shop.scene.t.world.GetTime().time;
  desk.shop.scene.t.Step(3.5);  // the waiter's reveal, the joystick back
  desk.LeaveAndComeBack();
  desk.Tap(Row(StaffRows, 3) + "/Btn");  // the manager: over the wallet
  desk.Tap("Canvas/StaffDetail/Content/Tabs/Upgrade");
  desk.Tap(Row(UpgradeRows, 0) + "/Btn");
  const double upgradedAt = desk.shop.scene.t.world.GetTime().time;

  const nlohmann::json progress =
      nlohmann::json::parse(desk.shop.scene.t.world.GetReport().ToJson())["Progress"];
  EXPECT_EQ(progress["hired"], nlohmann::json({"Shop1/Waiter", "Shop1/Bigger tray"}));
  ASSERT_EQ(progress["hiredAt"].size(), 2u) << progress.dump();
  EXPECT_NEAR(progress["hiredAt"][0].get<double>(), hiredAt, 0.05) << "when the waiter was paid";
  EXPECT_NEAR(progress["hiredAt"][1].get<double>(), upgradedAt, 0.05) << "when the tray was";
  EXPECT_EQ(progress["spent"], 910);
  EXPECT_EQ(progress["purchases"], nlohmann::json::array()) << "no pad was bought";
}

// A hired cashier opens the takeaway queue by the desk.
TEST(StaffDeskTest, TheCashierOpensTheTakeawayQueue) {
  StaffDesk desk(SaveWith(640, {}));
  platform::Node& queue = desk.Node("Level/Shop1/TakeAway/Queue");
  ASSERT_FALSE(queue.ActiveSelf());
  ASSERT_TRUE(desk.OpenPanel());
  desk.Tap(Row(StaffRows, 2) + "/Btn");
  desk.shop.scene.t.Step(1.5);
  EXPECT_TRUE(desk.Node("Level/Shop1/Waiters/Cashier").ActiveSelf());
  EXPECT_TRUE(queue.ActiveSelf()) << "the queue opens with the cashier";
}

}  // namespace test

namespace test {

// The espresso boost makes the shop's automatic coffee counter brew a cup every 1.5 s instead
// of 2 s, from its purchase and again after a restart; the bean-fed counter keeps its pace.
TEST(StaffDeskTest, TheEspressoBoostSpeedsUpTheAutomaticCoffeeCounter) {
  const platform::SaveStores save = SaveWith(920, {"C6"});
  const auto paces = [](const StaffDesk& desk) {
    return std::pair{CounterAt(desk.shop, "Level/Shop1/Commoditys/C1").makeTime,
                     CounterAt(desk.shop, "Level/Shop1/Commoditys/C6").makeTime};
  };
  {
    StaffDesk desk(save);
    ASSERT_EQ(paces(desk), std::pair(2.0f, 2.0f));
    ASSERT_TRUE(desk.OpenPanel());
    desk.Tap("Canvas/StaffDetail/Content/Tabs/Upgrade");
    desk.Tap(Row(UpgradeRows, 2) + "/Btn");
    EXPECT_EQ(LocalData::coin, 0);
    desk.shop.scene.t.Step(0.6);
    EXPECT_EQ(paces(desk), std::pair(1.5f, 2.0f)) << "after the upgrade's effect";
  }
  StaffDesk again(save);
  again.shop.scene.t.Step();
  EXPECT_EQ(paces(again), std::pair(1.5f, 2.0f)) << "applied again at the start";
}

}  // namespace test
