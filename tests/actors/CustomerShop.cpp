/*
 * Sets up a small shop in a test world and moves customers through it by hand. The constructor
 * builds the hub with its prefabs, the group nodes and a spawner that is switched off, then runs
 * one step. The Add methods hang tables, queues and waiters under the group nodes kept in the
 * private fields. Send asks the spawner for a customer and Serve hands that customer an item,
 * while Coins and Customers read the state straight from the scene tree.
 */
#include "actors/CustomerShop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "actors/MainScene.h"
#include "core/ObjectPool.h"
#include "core/ObserverManager.h"
#include "core/Utils.h"
#include "platform/nav/NavGrid.h"
#include "platform/scene/SceneFiles.h"
#include "platform/tween/Tween.h"

namespace test {
namespace {

// A load error is reported as a test failure, yet the reference is still returned, so one run
// lists the problems of all the prefabs.
platform::TemplateRef Load(platform::World& world, const std::string& path) {
  std::vector<platform::ContentError> errors;
  platform::TemplateRef loaded{path, world.Files().LoadTemplate(path, &errors)};
  for (const auto& e : errors) ADD_FAILURE() << e.ToString();
  return loaded;
}

}  // namespace

CustomerShop::CustomerShop() {
  WireGame(t.world);
  platform::World& w = t.world;
  auto* grid = t.Node("NavGrid")->AddComponent<platform::NavGrid>();
  grid->size = {40.0f, 40.0f};
  grid->cellSize = 0.5f;
  // The mask has bit 9 alone set, so only layer 9 counts as an obstacle.
  grid->obstacleLayers = 1 << 9;

  platform::Node* hubNode = t.Node("GameManager");
  t.Node("MoneyContent", hubNode);
  hub = hubNode->AddComponent<game::GameManager>();
  // Coins later searches the direct children of this node, reached through the hub.
  hub->moneyContent = hubNode->Find("MoneyContent");
  hub->moneyPrefab = Load(w, "Resources/Prefab/Money");
  hub->coffeePrefab = Load(w, "Resources/Prefab/Coffee");
  hub->frappuccinoPrefab = Load(w, "Resources/Prefab/Frappuccino");
  hub->lattePrefab = Load(w, "Resources/Prefab/Latte");
  hub->milkTeaPrefab = Load(w, "Resources/Prefab/MilkTea");
  hub->cakePrefab = Load(w, "Resources/Prefab/Cake");
  hub->commodityIcons = {"Icon/Coffee", "Icon/Frappuccino", "Icon/Latte", "Icon/MilkTea",
                         "Icon/Cake"};
  t.Node("ObserverManager")
      ->AddComponent<game::ObserverManager>()
      ->RegisterCustomerObserver(announced);

  shopNode = t.Node("Shop");
  // These three groups are made without being kept; the next three are stored because the Add
  // methods use them as parents.
  for (const char* group : {"Areas", "Commoditys", "Entrance"}) t.Node(group, shopNode);
  tables_ = t.Node("DiningTable", shopNode);
  queues_ = t.Node("TakeAway", shopNode);
  waiters_ = t.Node("Waiters", shopNode);
  platform::Node* arrivals = t.Node("AiCreateLeft", shopNode);
  arrivals->SetPosition({0, 0, -4});
  spawner = arrivals->AddComponent<game::CustomerCreateManager>();
  // Loads Customer0 to Customer5, one template for each look.
  for (int look = 0; look < 6; ++look)
    spawner->customerTemplates.push_back(
        Load(w, "Resources/Prefab/Customer" + std::to_string(look)));
  spawner->shopContent = shopNode;
  // Switched off before the step below. Send calls CreateCustomer directly, so it does not depend
  // on the component being enabled.
  spawner->SetEnabled(false);
  shop = shopNode->AddComponent<game::ShopController>();
  shop->id = "Test";
  t.Step();
}

game::DiningTableController& CustomerShop::AddTable(int chairs, glm::vec3 at,
                                                    game::DiningTableType type) {
  // The count is read before the node is added, so the first table is T0 and the second T1. Names
  // stay unique as long as no table is removed.
  const std::string id = "T" + std::to_string(tables_->ChildCount());
  platform::Node* node = t.Node(id.c_str(), tables_);
  node->SetPosition(at);
  platform::Node* seats = t.Node("Chairs", t.Node("Model", node));
  for (int i = 0; i < chairs; ++i) {
    platform::Node* chair = t.Node(("Chair" + std::to_string(i)).c_str(), seats);
    // Centres the row on the table with one unit between chairs: three chairs stand at x -1, 0 and
    // 1, two at -0.5 and 0.5.
    chair->SetLocalPosition(
        {static_cast<float>(i) - 0.5f * static_cast<float>(chairs - 1), 0, -0.6f});
    t.Node("Point", chair)->SetLocalPosition({0, 0, -0.7f});
    t.Node("SitDownPos", chair);
    t.Node("CoffeePos", chair)->SetLocalPosition({-0.12f, 0.82f, 0.75f});
    t.Node("CoffeePos2", chair)->SetLocalPosition({0.12f, 0.82f, 0.75f});
  }
  auto* table = node->AddComponent<game::DiningTableController>();
  // The id, the bought state and the type are filled in, and the chairs already hang under the
  // node, before InitData is called by hand.
  table->buildData = {id, game::BuildingStates::Show, 0};
  table->diningTableType = type;
  table->InitData();
  return *table;
}

game::TakeAwayController& CustomerShop::AddQueue(int places, glm::vec3 at, bool open) {
  platform::Node* node = t.Node(("Q" + std::to_string(queues_->ChildCount())).c_str(), queues_);
  node->SetPosition(at);
  // Places are 1.2 apart, so three of them lie at x 0, 1.2 and 2.4. They exist before the
  // controller is added.
  for (int i = 0; i < places; ++i)
    t.Node(("Point" + std::to_string(i)).c_str(), node)
        ->SetLocalPosition({1.2f * static_cast<float>(i), 0, 0});
  auto* queue = node->AddComponent<game::TakeAwayController>();
  node->SetActive(open);
  return *queue;
}

game::WaiterController& CustomerShop::AddWaiter(int customers, bool hired) {
  platform::Node* node = t.Node(("W" + std::to_string(waiters_->ChildCount())).c_str(), waiters_);
  auto* waiter = node->AddComponent<game::WaiterController>();
  // The placeholders are bare nodes outside the spawner, so Customers does not list them.
  for (int i = 0; i < customers; ++i) waiter->customers.emplace_back(t.Node("Waiting"));
  node->SetActive(hired);
  return *waiter;
}

// Replaces the whole list, so a second call drops the type set by the first.
void CustomerShop::Sell(game::CommodityType type) { shop->unlockCommoditys = {type}; }

game::CustomerController& CustomerShop::Send() {
  // The new customer is found by comparing the lists before and after. Customers skips inactive
  // nodes, so one that is switched on again also counts as new.
  const std::vector<game::CustomerController*> before = Customers();
  spawner->CreateCustomer();
  for (game::CustomerController* customer : Customers())
    if (std::find(before.begin(), before.end(), customer) == before.end()) return *customer;
  ADD_FAILURE() << "the spawner sent nobody";
  // There is no customer to return a reference to, so the whole test program ends here, not just
  // this test.
  std::abort();
}

platform::Node& CustomerShop::Serve(game::CustomerController& customer) {
  // Coffee is the starting choice and also serves any type the switch does not list.
  const platform::Template* model = hub->CoffeePrefab();
  switch (customer.GetCommodityType()) {
    case game::CommodityType::Frappuccino:
      model = hub->FrappuccinoPrefab();
      break;
    case game::CommodityType::Latte:
      model = hub->LattePrefab();
      break;
    case game::CommodityType::MilkTea:
      model = hub->MilkTeaPrefab();
      break;
    case game::CommodityType::Cake:
      model = hub->CakePrefab();
      break;
    default:
      break;
  }
  platform::Node* item =
      game::ObjectPool::Instance().Spawn(game::ObjectPool::NameOf(*model), *model, nullptr);
  item->SetPosition(customer.GetNode().Position() + glm::vec3(0, 1.2f, -1.5f));
  customer.GetNode().SetLayer(11);
  customer.ReceiveTheCoffee(item);
  // The spot is asked for after the customer has received the item. Without a spot the item flies
  // to the customer's own position.
  const platform::Node* spot = customer.GetCoffeePos();
  const glm::vec3 to = spot ? spot->Position() : customer.GetNode().Position();
  // This only starts the flight; the test has to step the world for the item to arrive.
  platform::Tween::MovePath(*item, game::Utils::CreatePath(item->Position(), to, 4.0f, 5), 0.35f);
  return *item;
}

bool CustomerShop::WaitFor(const game::CustomerController& customer, game::CustomerStates state,
                           double seconds) {
  return t.StepUntil([&] { return customer.GetCustomerStates() == state; }, seconds);
}

std::vector<platform::Node*> CustomerShop::Coins() const {
  std::vector<platform::Node*> coins;
  const platform::Node* content = hub->MoneyContent();
  // Inactive children and those with another name are left out, and the child order gives the
  // order of the result.
  for (std::size_t i = 0; i < content->ChildCount(); ++i)
    if (content->Child(i)->ActiveSelf() && content->Child(i)->Name() == "Money")
      coins.push_back(content->Child(i));
  return coins;
}

std::vector<game::CustomerController*> CustomerShop::Customers() const {
  std::vector<game::CustomerController*> found;
  const platform::Node& content = spawner->GetNode();
  for (std::size_t i = 0; i < content.ChildCount(); ++i)
    if (auto* customer = content.Child(i)->GetComponent<game::CustomerController>();
        customer && content.Child(i)->ActiveSelf())
      found.push_back(customer);
  return found;
}

}  // namespace test
