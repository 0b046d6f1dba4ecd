/*
 * Runs the whole level from a fresh save and follows its customers from the spawner through the
 * door to a chair, the takeaway queue or back out to the pool. The tests look nodes up by path,
 * step the world until a state or a tally is reached, and then read the customers' state, the
 * coins and the direction of their order bubbles. Nobody serves the seated customers here, so the
 * two chairs of the first table stay taken once filled. That full shop is what the turning back,
 * the queue and the reuse of pooled customers are built on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "actors/CustomerController.h"
#include "actors/CustomerCreateManager.h"
#include "actors/Door.h"
#include "actors/MainScene.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Physics.h"
#include "shop/DiningTableController.h"
#include "shop/Price.h"

namespace {

using game::CustomerController;
using game::CustomerStates;

// Walks the spawner's children in order, passing over those without the component and those not
// live. The pointers are borrowed from the scene and describe this moment only: stepping the world
// can send a customer to the pool, so callers ask again after a step.
std::vector<CustomerController*> CustomersOf(const platform::Node& spawner) {
  std::vector<CustomerController*> found;
  for (std::size_t i = 0; i < spawner.ChildCount(); ++i)
    if (auto* c = spawner.Child(i)->GetComponent<CustomerController>(); c && c->IsLive())
      found.push_back(c);
  return found;
}

TEST(CustomerLevelTest, AFreshGameOpensWithACustomerOrderingAndSendsMoreThroughTheDoor) {
  test::MainScene scene(test::FreshSave());
  ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
  platform::Node& arrivals = scene.Node("Level/Shop1/AiCreateLeft");
  auto& spawner = *arrivals.GetComponent<game::CustomerCreateManager>();
  const auto& table =
      *scene.Node("Level/Shop1/DiningTable/T1").GetComponent<game::DiningTableController>();
  const platform::Node& leaf = scene.Node("Level/Shop1/Building/Door/Left");
  scene.t.Step();  // the shop seats its first customers 0.01 s after the first frame

  ASSERT_EQ(table.Location().size(), 2u);
  // An entry of Location() pairs a chair with its occupant, and an empty handle means a free
  // chair. Three quarters of 2 is 1.5, rounded down to 1.
  const auto taken = std::count_if(table.Location().begin(), table.Location().end(),
                                   [](const auto& seat) { return bool(seat.second); });
  ASSERT_EQ(taken, 1) << "three quarters of T1's two chairs, rounded down";
  // The search cannot come back empty, since the assertion above ends the test unless exactly one
  // chair is taken.
  const platform::Node* seatedNode =
      std::find_if(table.Location().begin(), table.Location().end(), [](const auto& seat) {
        return bool(seat.second);
      })->second.Get();
  const auto& seated = *seatedNode->GetComponent<CustomerController>();
  EXPECT_EQ(seated.GetCustomerStates(), CustomerStates::WaitingCoffee);
  EXPECT_EQ(seated.GetCommodityType(), game::CommodityType::Coffee) << "coffee is all there is";
  EXPECT_TRUE(seated.need->ActiveInHierarchy()) << "its bubble shows";
  EXPECT_EQ(seated.icon->sprite, "Icon/Coffee");
  const platform::Camera* camera = platform::Camera::Main(scene.t.world);
  ASSERT_NE(camera, nullptr);
  // Both directions have length 1, so their dot product is the cosine of the angle between them;
  // 0.999 allows about 2.6 degrees.
  EXPECT_GT(glm::dot(seated.canvas->Forward(), camera->GetNode().Forward()), 0.999f)
      << "the bubble faces the camera";
  // The customer seated at the start is not part of this count: one sits already, and the tally
  // stands at 1 for the one now on its way.
  EXPECT_EQ(spawner.tally.spawned, 1) << "the first customer is sent at the first frame";
  EXPECT_FALSE(scene.Node("Level/Shop2/AiCreateLeft").ActiveInHierarchy())
      << "nobody comes to shop 2 while it is closed";

  // The first one walks in through the door and takes the other chair.
  float widest = leaf.LocalPosition().x;
  // The door may have shut again by the time the customer sits, so the smallest x seen on the way
  // is kept. The leaf slides towards smaller x as it opens.
  const auto watchDoor = [&] { widest = std::min(widest, leaf.LocalPosition().x); };
  ASSERT_TRUE(scene.t.StepUntil(
      [&] {
        watchDoor();
        // The test for free chairs has to come first: the second one follows each occupant's
        // handle, and && skips it while a chair is still empty.
        return std::none_of(table.Location().begin(), table.Location().end(),
                            [](const auto& seat) { return !seat.second; }) &&
               std::all_of(table.Location().begin(), table.Location().end(), [](const auto& s) {
                 return s.second->template GetComponent<CustomerController>()
                            ->GetCustomerStates() == CustomerStates::WaitingCoffee;
               });
      },
      12.0))
      << "the first customer sat down";
  EXPECT_LE(widest, game::Door::OpenX) << "the door opened for it";

  // From now on the shop is full: the next ones turn back at the entrance and vanish outside.
  scene.t.Step(22.0);
  // One customer at the first frame and one every 5 s makes those of 0, 5, 10, 15 and 20 s, five
  // in the 22 s just stepped, without counting the time before. Two chairs are all there is, so
  // whoever comes after the first has to turn back.
  EXPECT_GE(spawner.tally.spawned, 5) << "one every 5 s";
  EXPECT_GE(spawner.tally.turnedBack, 3);
  EXPECT_EQ(spawner.tally.seated, 2);
  EXPECT_LE(CustomersOf(arrivals).size(), 4u) << "the ones who turned back went to the pool";
  const std::string report = scene.t.world.GetReport().ToJson();
  // This is a search in plain text: it needs "spawned" to be the first key under "Customers" and
  // the JSON to be written without spaces.
  EXPECT_NE(report.find("\"Customers\":{\"spawned\":"), std::string::npos) << report;
  EXPECT_NE(report.find("\"freeSeats\":0"), std::string::npos) << report;
}

TEST(CustomerLevelTest, TheCashiersQueueTakesTheCustomersAFullShopWouldTurnAway) {
  test::MainScene scene(test::FreshSave());
  ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
  scene.Node("Level/Shop1/TakeAway/Queue").SetActive(true);  // as a hired cashier does
  platform::Node& arrivals = scene.Node("Level/Shop1/AiCreateLeft");
  auto& spawner = *arrivals.GetComponent<game::CustomerCreateManager>();
  // The queue opened before any time passed, yet the first arrivals may still choose a chair,
  // hence the generous 20 s for somebody to join it.
  ASSERT_TRUE(scene.t.StepUntil([&] { return spawner.tally.queued > 0; }, 20.0));
  CustomerController* queued = nullptr;
  for (CustomerController* c : CustomersOf(arrivals))
    if (c->diningTableType == game::DiningTableType::TakeAway) queued = c;
  ASSERT_NE(queued, nullptr);
  ASSERT_TRUE(scene.t.StepUntil(
      [&] { return queued->GetCustomerStates() == CustomerStates::WaitingCoffee; }, 10.0))
      << "it reaches its place by the staff desk";
  // The first to queue gets the first place, Point0; 0.3 leaves room for where its walk ends.
  EXPECT_LT(glm::distance(queued->GetNode().Position(),
                          scene.Node("Level/Shop1/TakeAway/Queue/Point0").Position()),
            0.3f);
  ASSERT_TRUE(scene.t.StepUntil(
      [&] { return queued->GetCustomerStates() == CustomerStates::LeaveGoShopEntrance; }, 11.0))
      << "the countdown packs its order";
  // Coins fly before they land, and only landed ones carry the "GroundMoney" tag checked below.
  scene.t.Step(0.5);
  platform::Physics& physics = *scene.t.world.GetSystem<platform::Physics>();
  const platform::LayerMask obstacle = platform::LayerMask::OfNames(scene.t.world, {"Obstacle"});
  int paid = 0;
  const platform::Node& money = *scene.Manager().MoneyContent();
  for (std::size_t i = 0; i < money.ChildCount(); ++i) {
    const platform::Node& coin = *money.Child(i);
    // The money node also holds things that are not coins, such as laptops lying on tables, and
    // inactive children, so both are passed over before prices are added up.
    if (!coin.ActiveSelf() || !coin.GetComponent<game::Price>()) continue;
    paid += coin.GetComponent<game::Price>()->price;
    EXPECT_TRUE(coin.HasTag("GroundMoney"));
    platform::RaycastHit hit;
    // The ray starts 4 above the coin and runs 5 down, ending 1 below it, so furniture over or
    // just under the coin would be hit.
    EXPECT_FALSE(
        physics.Raycast(coin.Position() + glm::vec3(0, 4, 0), {0, -1, 0}, 5.0f, obstacle, hit))
        << "coins land on open floor, not in furniture";
  }
  EXPECT_EQ(paid, 10) << "a coffee's price";
  EXPECT_TRUE(queued->pack->ActiveSelf()) << "it leaves with a bag";
}

// A waiting customer's bubble faces the camera in every frame, however the customer turned in
// its chair since (the camera's own turns are undone by its brain after the frame's hooks).
TEST(CustomerLevelTest, TheBubbleFacesTheCameraAgainAfterTheCustomerOrTheCameraTurns) {
  test::MainScene scene(test::FreshSave());
  ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
  scene.t.Step();
  const auto& table =
      *scene.Node("Level/Shop1/DiningTable/T1").GetComponent<game::DiningTableController>();
  const auto seat = std::find_if(table.Location().begin(), table.Location().end(),
                                 [](const auto& s) { return bool(s.second); });
  ASSERT_NE(seat, table.Location().end());
  platform::Node& customer = *seat->second;
  const CustomerController& seated = *customer.GetComponent<CustomerController>();
  platform::Node& camera = platform::Camera::Main(scene.t.world)->GetNode();
  auto facing = [&] { return glm::dot(seated.canvas->Forward(), camera.Forward()); };
  scene.t.Step(0.5);
  ASSERT_GT(facing(), 0.999f) << "the bubble faces the camera from the start";
  // Multiplying from the left turns the node about the world's vertical axis, whatever way it
  // already faces. The turns add up over the cases: 70 degrees, back to 0, then 5.
  auto yaw = [](platform::Node& n, float degrees) {
    n.SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * n.Rotation());
  };
  struct Turn {
    const char* what;
    // The turns capture local variables, which a plain function pointer could not hold.
    std::function<void()> turn;
  };
  const Turn turns[] = {
      {"the customer turned in its chair", [&] { yaw(customer, 70.0f); }},
      {"the customer turned back", [&] { yaw(customer, -70.0f); }},
      {"the customer turned a little", [&] { yaw(customer, 5.0f); }},
  };
  for (const Turn& turn : turns) {
    turn.turn();
    // Checked before the step, to show that the bubble really was carried round with the customer.
    // Without it, a turn that moved nothing would satisfy the next expectation too. The 5 degree
    // case is the closest to the limit.
    ASSERT_LT(facing(), 0.999f) << turn.what << ": the case should turn the bubble away";
    scene.t.Step();
    EXPECT_GT(facing(), 0.999f) << turn.what << ": the bubble should face the camera again";
  }
}

// A customer back from the pool shows its bubble facing the camera as a fresh one does: its
// last visit ended with the bubble hidden, and the next order must bring the facing back.
TEST(CustomerLevelTest, ACustomerBackFromThePoolFacesItsBubbleToTheCamera) {
  test::MainScene scene(test::FreshSave());
  ASSERT_TRUE(scene.errors.empty()) << scene.Errors();
  platform::Node& arrivals = scene.Node("Level/Shop1/AiCreateLeft");
  std::vector<const platform::Node*> seen;
  ASSERT_TRUE(scene.t.StepUntil(
      [&] {
        // Notes the node of each customer met while the shop fills up. Nodes are compared by
        // address, which tells a reused customer from a new one.
        for (const CustomerController* c : CustomersOf(arrivals))
          if (std::find(seen.begin(), seen.end(), &c->GetNode()) == seen.end())
            seen.push_back(&c->GetNode());
        return arrivals.GetComponent<game::CustomerCreateManager>()->tally.turnedBack >= 2;
      },
      30.0))
      << "the full shop turns customers back into the pool";
  // The tally counts a customer when it turns round, not when it vanishes, so the ones counted
  // need time to walk out and reach the pool before the queue opens.
  scene.t.Step(3.0);
  scene.Node("Level/Shop1/TakeAway/Queue").SetActive(true);  // as a hired cashier does
  CustomerController* queued = nullptr;
  ASSERT_TRUE(scene.t.StepUntil(
      [&] {
        // The type alone is not enough, as it is already set while the customer walks to its
        // place; the bubble belongs to the waiting state.
        for (CustomerController* c : CustomersOf(arrivals))
          if (c->diningTableType == game::DiningTableType::TakeAway &&
              c->GetCustomerStates() == CustomerStates::WaitingCoffee)
            queued = c;
        return queued != nullptr;
      },
      20.0))
      << "a customer waits in the queue";
  // The list stopped growing when the first wait ended, so a customer newly made after that would
  // not be found in it.
  EXPECT_NE(std::find(seen.begin(), seen.end(), &queued->GetNode()), seen.end())
      << "the queue should have taken a customer the pool handed out again";
  EXPECT_TRUE(queued->need->ActiveInHierarchy()) << "its bubble shows";
  const platform::Node& camera = platform::Camera::Main(scene.t.world)->GetNode();
  EXPECT_GT(glm::dot(queued->canvas->Forward(), camera.Forward()), 0.999f)
      << "the bubble should face the camera";
}

}  // namespace
