#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "actors/MainScene.h"
#include "actors/PlayerManager.h"
#include "actors/StaffManager.h"
#include "autoplay/Autopilot.h"
#include "core/LocalData.h"
#include "core/ObjectPool.h"
#include "platform/device/UtcClock.h"
#include "platform/physics/Collider.h"
#include "platform/storage/MemoryStore.h"
#include "presentation/ResourceManager.h"
#include "progression/Bonus.h"
#include "progression/SignInManager.h"
#include "shop/BuildingController.h"
#include "shop/CoffeeBean.h"
#include "shop/CoffeeController.h"
#include "shop/Counters.h"
#include "shop/PutInCoffeeBean.h"
#include "shop/ShopController.h"

namespace {

// The bot plays the real level through the joystick: over a minute it must walk a good way
// round the shop, stay inside it and never pass through the walls.
TEST(AutopilotTest, WalksRoundTheShopThroughTheJoystick) {
  test::MainScene scene;
  ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
  autoplay::Autopilot bot(7);
  const glm::vec3 start = scene.Player().GetNode().Position();
  float travelled = 0.0f;
  glm::vec3 last = start;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    bot.Feed(scene.t.world);
    scene.t.world.Step(test::TestWorld::Frame);
    const glm::vec3 now = scene.Player().GetNode().Position();
    travelled += glm::length(now - last);
    last = now;
    ASSERT_LT(std::abs(now.x), 12.5f) << "outside shop 1's walls at frame " << frame;
    ASSERT_LT(std::abs(now.z), 10.5f) << "outside shop 1's walls at frame " << frame;
  }
  EXPECT_GT(travelled, 60.0f) << "the bot should keep walking";
}

// With money in the wallet the bot walks onto the nearest pad it can pay and stays until it is
// bought, pad after pad, until nothing it can see is affordable; bean areas wait for a manual
// counter to feed. The same seed plays the same game.
TEST(AutopilotTest, BuysWhatTheWalletCoversAndNothingElse) {
  struct Run {
    std::vector<std::string> bought;
    int coin = 0;
    glm::vec3 at{0.0f};
  };
  const auto play = [](std::uint64_t seed) {
    auto store = std::make_shared<platform::MemoryStore>();
    test::MainScene scene({store, store, nullptr});
    game::LocalData::HandleCoin(300);
    autoplay::Autopilot bot(seed);
    for (int frame = 0; frame < 60 * 60; ++frame) {
      bot.Feed(scene.t.world);
      scene.t.world.Step(test::TestWorld::Frame);
    }
    Run run;
    int cheapest = 1 << 30;
    auto* shop = scene.Node("Level/Shop1").GetComponent<game::ShopController>();
    for (const auto& pad : shop->Buildings()) {
      if (pad->States() == game::BuildingStates::Show && pad->BuildId() != "A0" &&
          pad->BuildId() != "T1" && pad->BuildId() != "C1")
        run.bought.push_back(pad->BuildId());
      const bool beans = dynamic_cast<const game::CoffeeBean*>(pad.Get()) != nullptr;
      if (pad->States() == game::BuildingStates::NeedGold && !beans)
        cheapest = std::min(cheapest, pad->RequireCost());
    }
    run.coin = game::LocalData::coin;
    run.at = scene.Player().GetNode().Position();
    EXPECT_LT(run.coin, cheapest) << "seed " << seed << ": something affordable was left";
    EXPECT_EQ(std::count(run.bought.begin(), run.bought.end(), "B1"), 0)
        << "seed " << seed << ": a bean area bought with no manual counter to feed";
    return run;
  };
  const Run first = play(3);
  ASSERT_FALSE(first.bought.empty());
  EXPECT_EQ(first.bought.front(), "A1") << "the nearest pad it could pay";
  const Run again = play(3);
  EXPECT_EQ(again.bought, first.bought);
  EXPECT_EQ(again.coin, first.coin);
  EXPECT_EQ(again.at, first.at) << "the same seed walks the same way";
}

// A fresh game opens the sign-in page over the shop, which takes every touch: the bot signs in
// (day 1 pays 50) and then walks as before.
TEST(AutopilotTest, SignsInOnAFreshGameAndThenWalks) {
  platform::FixedUtcClock clock({2026, 3, 14, 9, 30, 0});
  test::MainScene scene(test::FreshSave(), nullptr, &clock);
  ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
  ASSERT_TRUE(scene.Node("Canvas/SignInPage").ActiveSelf()) << "today is not signed";
  autoplay::Autopilot bot(7);
  const auto play = [&](double seconds, const std::function<bool()>& until) {
    for (double t = 0.0; t < seconds && !until(); t += test::TestWorld::Frame) {
      bot.Feed(scene.t.world);
      scene.t.world.Step(test::TestWorld::Frame);
    }
  };
  play(5.0, [&] { return !scene.Node("Canvas/SignInPage").ActiveSelf(); });
  EXPECT_FALSE(scene.Node("Canvas/SignInPage").ActiveSelf()) << "signed in and closed";
  ASSERT_NE(game::SignInManager::Instance(), nullptr);
  EXPECT_EQ(game::SignInManager::Instance()->signInData.sevenDaySignInStatus[0],
            game::SignInType::Signed);
  EXPECT_EQ(game::LocalData::coin, 50) << "day 1's reward";
  const glm::vec3 signedAt = scene.Player().GetNode().Position();
  play(10.0, [] { return false; });
  EXPECT_GT(glm::length(scene.Player().GetNode().Position() - signedAt), 2.0f)
      << "the bot walks once the page is gone";
}

// Coins on the floor make the bot tap the magnet, and with none left it gets more on the magnet
// page; a bonus object draws it in and it takes the offer on the page.
TEST(AutopilotTest, UsesMagnetsAndTakesBonusesThroughTheHud) {
  test::MainScene scene(test::StartedSave(1));
  ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
  autoplay::Autopilot bot(5);
  // Ten coins: the bot may walk over a couple of them before it taps, and eight still lie.
  const auto drop = [] {
    for (int i = 0; i < 10; ++i) test::DropCoin({-7.0f + 1.5f * static_cast<float>(i), 5.0f}, 10);
  };
  const auto play = [&](double seconds, const std::function<bool()>& until) {
    for (double s = 0; s < seconds && !until(); s += test::TestWorld::Frame) {
      bot.Feed(scene.t.world);
      scene.t.world.Step(test::TestWorld::Frame);
    }
    return until();
  };
  // Between taps the bot also serves the seated customers: a coffee each, 10 coins.
  const game::PlayerManager::Tally& tally = scene.Player().GetTally();
  const auto wallet = [&](int dropped) { return dropped + 10 * tally.served; };
  drop();
  ASSERT_TRUE(play(5.0, [&] { return game::LocalData::coin == wallet(100); })) << "the last magnet";
  drop();
  ASSERT_TRUE(play(10.0, [&] { return game::LocalData::coin == wallet(200); }))
      << "three more through the magnet page, and one of them used";
  EXPECT_EQ(game::LocalData::magnetCount, 2);
  ASSERT_TRUE(play(80.0, [&] { return scene.t.world.GetTime().timeScale == 2.0f; }))
      << "the bonus taken";
  EXPECT_EQ(test::Reported(scene.t.world, "RandomEvents", "taken"), 1);
  EXPECT_EQ(test::Reported(scene.t.world, "Magnet", "used"), 2);
  EXPECT_EQ(test::Reported(scene.t.world, "Magnet", "granted"), 3);
}

// Idle is the time it wanders with nothing to do: before the first customer of a fresh game
// comes, but not while it serves the customers who came, nor while it walks to a pad the
// wallet covers and pays for it.
TEST(AutopilotTest, CountsAsIdleOnlyTheTimeItHasNothingToDo) {
  test::MainScene scene(test::FreshSave());
  autoplay::Autopilot bot(3);
  const auto play = [&](double seconds) {
    for (double s = 0; s < seconds; s += test::TestWorld::Frame) {
      bot.Feed(scene.t.world);
      scene.t.world.Step(test::TestWorld::Frame);
    }
  };
  play(10.0);
  EXPECT_GT(bot.IdleSeconds(), 0.5) << "nothing to do before the first customer comes";
  EXPECT_LT(bot.IdleSeconds(), 5.0) << "serving the customers who came is something to do";
  scene.t.KeyDown(platform::Key::F3);  // developer coins
  play(test::TestWorld::Frame);
  scene.t.KeyUp(platform::Key::F3);
  const double idle = bot.IdleSeconds();
  play(5.0);
  EXPECT_LT(bot.IdleSeconds() - idle, 0.1) << "walking to the pads it can pay is not idle";
  EXPECT_LT(game::LocalData::coin, 1000) << "it did pay";
}

int BeansOnTheTray(const game::PlayerManager& player) {
  int beans = 0;
  for (const auto& column : player.trayQueue)
    for (std::size_t i = 0; i < column->ChildCount(); ++i)
      if (const auto* item = column->Child(i)->GetComponent<game::CoffeeController>();
          item && item->type == game::CommodityType::CoffeeBean)
        ++beans;
  return beans;
}

// Seconds of `seconds` of the bot's play that the player stands in the volume (its body
// reaching in) with the finger up.
double SecondsStandingIn(test::MainScene& scene, const platform::Bounds& volume, double seconds) {
  autoplay::Autopilot bot(5);
  double standing = 0;
  for (double t = 0; t < seconds; t += test::TestWorld::Frame) {
    bot.Feed(scene.t.world);
    scene.t.world.Step(test::TestWorld::Frame);
    const glm::vec3 p = scene.Player().GetNode().Position();
    const bool inside = p.x > volume.min.x - 0.4f && p.x < volume.max.x + 0.4f &&
                        p.z > volume.min.z - 0.4f && p.z < volume.max.z + 0.4f;
    if (inside && scene.Knob().downType == game::ConfigEnum::Default)
      standing += test::TestWorld::Frame;
  }
  return standing;
}

// With the manual coffee counter open and beans waiting on a bean area, the bot goes to stand
// in the area's volume, hands off, where the player picks beans up; without the counter it
// leaves the beans alone.
TEST(AutopilotTest, StandsInTheBeanAreaWhenTheManualCounterWantsBeans) {
  struct Case {
    const char* what;
    std::initializer_list<const char*> bought;
    bool fetches;
  };
  const Case cases[] = {
      {"the manual counter is open", {"B1", "C6"}, true},
      {"no manual counter", {"B1"}, false},
  };
  for (const Case& c : cases) {
    test::MainScene scene(test::SaveWithBought(c.bought));
    const auto& area = *scene.Node("Level/Shop1/CoffeeBeans/B1").GetComponent<game::CoffeeBean>();
    const platform::Bounds volume = area.collectCollider->GetWorldBounds();
    const double standing = SecondsStandingIn(scene, volume, 45.0);
    // The player takes the beans in pairs as it stands there, so a visit is short; what counts
    // is that they came onto the tray (and maybe on into the intake).
    EXPECT_EQ(standing > 0.0, c.fetches) << c.what << ": stood " << standing << " s";
    const int poured = scene.Player().GetTally().beansPutIn;
    EXPECT_EQ(BeansOnTheTray(scene.Player()) + poured > 0, c.fetches)
        << c.what << ": " << poured << " poured in";
  }
}

// With beans on its tray (as the pick-up leaves them) the bot goes to stand by the open manual
// counter's intake, where the player pours them in; with the counter not bought the intake is
// closed and the beans stay where they are.
TEST(AutopilotTest, StandsByTheIntakeWithBeansOnItsTray) {
  struct Case {
    const char* what;
    std::initializer_list<const char*> bought;
    bool pours;
  };
  const Case cases[] = {
      {"the manual counter is open", {"C6"}, true},
      {"the manual counter is not bought", {}, false},
  };
  for (const Case& c : cases) {
    test::MainScene scene(test::SaveWithBought(c.bought));
    game::PlayerManager& player = scene.Player();
    const platform::Template& bean = *game::ResourceManager::GetInstance()->CoffeeBeanPrefab();
    for (int i = 0; i < 2; ++i) {
      platform::Node& column = *player.trayQueue[static_cast<std::size_t>(i)];
      platform::Node* onTray = game::ObjectPool::Instance().Spawn("CoffeeBean", bean, &column);
      onTray->SetLocalPosition(glm::vec3(0.0f));
    }
    player.trayCoffeeNum = 2;
    player.trayModel->SetActive(true);
    const auto& intake = *scene.Node("Level/Shop1/Commoditys/C6/Model/CoffeeBeanMachine")
                              .GetComponent<game::PutInCoffeeBean>();
    const platform::Bounds volume =
        intake.GetNode().GetComponent<platform::BoxCollider>()->GetWorldBounds();
    const double standing = SecondsStandingIn(scene, volume, 30.0);
    // The beans go in one every quarter second, so the stand is short; what counts is that they
    // went in.
    EXPECT_EQ(standing > 0.0, c.pours) << c.what << ": stood " << standing << " s";
    EXPECT_EQ(intake.BeansPutIn(), c.pours ? 2 : 0) << c.what;
    EXPECT_EQ(BeansOnTheTray(player), c.pours ? 0 : 2) << c.what;
  }
}

}  // namespace

// With nothing left to build that the wallet covers, the bot walks onto the staff desk's mat and
// hires the staff member it can pay, then buys an upgrade with what comes in later.
TEST(AutopilotTest, HiresStaffAndBuysUpgradesWhenNoPadIsAffordable) {
  platform::SaveStores save = test::SaveWith(0, {"A1", "A2", "A3", "T2", "T3", "T4", "T5", "T6",
                                                 "C2", "C3", "C4", "C5", "C6", "B1", "B2"});
  test::MainScene scene(save);
  autoplay::Autopilot bot(5);
  auto* desk = scene.Node("Level/Shop1/Areas/A0/Model/StaffMat").GetComponent<game::StaffManager>();
  ASSERT_NE(desk, nullptr);
  const std::int32_t waiter = desk->waiterData.data[0].recruitmentCost;
  game::LocalData::HandleCoin(waiter + 50);
  const auto run = [&](const std::function<bool()>& done) {
    for (int frame = 0; frame < 60 * 60 && !done(); ++frame) {
      bot.Feed(scene.t.world);
      scene.t.world.Step(test::TestWorld::Frame);
    }
    return done();
  };
  ASSERT_TRUE(run([&] { return desk->waiterData.data[0].unlock; })) << "the first waiter hired";
  EXPECT_LT(game::LocalData::coin, waiter + 50);
  EXPECT_TRUE(scene.t.StepUntil(
      [&] { return scene.Node("Level/Shop1/Waiters/Waiter0").ActiveSelf(); }, 3.0));
  game::LocalData::HandleCoin(desk->upgradeData.data[0].upgradeCost - game::LocalData::coin);
  EXPECT_TRUE(run([&] { return desk->upgradeData.data[0].unlock; })) << "then the bigger tray";
}

// A save whose shops hold these bought pads, by shop.
platform::SaveStores SaveWithShops(std::initializer_list<const char*> shop1,
                                   std::initializer_list<const char*> shop2) {
  auto store = std::make_shared<platform::MemoryStore>();
  for (const auto& [shop, ids] : {std::pair{"Shop1", shop1}, std::pair{"Shop2", shop2}}) {
    std::string records;
    for (const char* id : ids)
      records += std::string(records.empty() ? "" : ",") + "\"" + id + "\":{\"id\":\"" + id +
                 "\",\"status\":2,\"cost\":0}";
    store->SaveText(shop, "{" + records + "}");
  }
  return {store, store, nullptr};
}

// A pad past a locked area is reached the way round the area's fence, not by pushing against
// it: shop 2's milk tea counter stands north of its last floor, still locked, with the player
// on the other side of it.
TEST(AutopilotTest, WalksRoundALockedAreaToThePadBehindIt) {
  test::MainScene scene(SaveWithShops({"A1", "A2", "A3", "A4", "T2", "T3", "T4", "T5", "T6", "C2",
                                       "C3", "C4", "C5", "C6", "B1", "B2"},
                                      {"B-A1", "B-A2", "T2", "T3", "T4", "C2", "C6", "B1"}));
  // Every desk sold out: the counter is the cheapest thing left.
  for (const char* mat :
       {"Level/Shop1/Areas/A0/Model/StaffMat", "Level/Shop2/Areas/B-A0/Model/StaffMat"}) {
    auto* desk = scene.Node(mat).GetComponent<game::StaffManager>();
    for (auto& record : desk->waiterData.data) record.unlock = true;
    for (auto& record : desk->upgradeData.data) record.unlock = true;
  }
  auto& counter = *scene.Node("Level/Shop2/Commoditys/C3").GetComponent<game::BuildingController>();
  const auto& fence =
      *scene.Node("Level/Shop2/Areas/B-A3").GetComponent<game::BuildingController>();
  ASSERT_NE(fence.States(), game::BuildingStates::Show) << "the floor is still locked";
  ASSERT_EQ(counter.States(), game::BuildingStates::NeedGold);
  const glm::vec2 pad = [&] {
    const platform::Bounds b = counter.trigger->GetWorldBounds();
    return glm::vec2((b.min.x + b.max.x) * 0.5f, (b.min.z + b.max.z) * 0.5f);
  }();
  scene.Player().GetNode().SetPosition({pad.x, 0.0f, 0.5f});  // south of the locked floor
  game::LocalData::HandleCoin(counter.RequireCost());
  autoplay::Autopilot bot(3);
  for (int frame = 0; frame < 60 * 8 && counter.States() != game::BuildingStates::Show; ++frame) {
    bot.Feed(scene.t.world);
    scene.t.world.Step(test::TestWorld::Frame);
  }
  EXPECT_EQ(counter.States(), game::BuildingStates::Show)
      << "not bought within 8 s; the player ended at x " << scene.Player().GetNode().Position().x
      << ", z " << scene.Player().GetNode().Position().z;
}

// Once the terrace has opened the second shop, the bot finds its way out of the first one and
// in through the second one's walls to buy its floor, the cheapest thing left, through the
// joystick as ever.
TEST(AutopilotTest, WalksOverToTheSecondShopAndBuysItsFirstFloor) {
  test::MainScene scene(test::SaveWith(0, {"A1", "A2", "A3", "A4", "T2", "T3", "T4", "T5", "T6",
                                           "C2", "C3", "C4", "C5", "C6", "B1", "B2"}));
  ASSERT_TRUE(scene.Node("Level/Shop2/Areas").ActiveInHierarchy()) << "the terrace opened it";
  game::LocalData::HandleCoin(150);
  autoplay::Autopilot bot(2);
  const auto& floor =
      *scene.Node("Level/Shop2/Areas/B-A1").GetComponent<game::BuildingController>();
  float eastmost = -1e9f;
  for (int frame = 0; frame < 60 * 60 && floor.States() != game::BuildingStates::Show; ++frame) {
    bot.Feed(scene.t.world);
    scene.t.world.Step(test::TestWorld::Frame);
    eastmost = std::max(eastmost, scene.Player().GetNode().Position().x);
  }
  EXPECT_EQ(floor.States(), game::BuildingStates::Show)
      << "the second shop's floor not bought; the player got as far east as x " << eastmost;
  EXPECT_GT(eastmost, 20.0f) << "inside the second shop's walls";
}

// From a fresh game the bot earns its first purchase the way a player does: cups from the
// coffee counter to the seated customers, their coins off the floor, then onto the west floor's
// pad, within the minute a new player should need.
TEST(AutopilotTest, FromAFreshGameItServesAndBuysTheWestFloorWithinAMinute) {
  test::MainScene scene(test::FreshSave());
  autoplay::Autopilot bot(1);
  auto* shop = scene.Node("Level/Shop1").GetComponent<game::ShopController>();
  const auto a1 = std::find_if(shop->Buildings().begin(), shop->Buildings().end(),
                               [](const auto& pad) { return pad->BuildId() == "A1"; });
  ASSERT_NE(a1, shop->Buildings().end());
  int frame = 0;
  for (; frame < 60 * 60 && (*a1)->States() != game::BuildingStates::Show; ++frame) {
    bot.Feed(scene.t.world);
    scene.t.world.Step(test::TestWorld::Frame);
  }
  const game::PlayerManager::Tally& tally = scene.Player().GetTally();
  EXPECT_LT(frame, 60 * 60) << "A1 still not bought; served " << tally.served << ", earned "
                            << tally.moneyEarned;
  EXPECT_GE(tally.served, 5) << "50 coins are five coffees";
  EXPECT_EQ(tally.picked, tally.served + scene.Player().TrayCoffeeNum());
  EXPECT_GE(tally.moneyEarned, 50);
}
