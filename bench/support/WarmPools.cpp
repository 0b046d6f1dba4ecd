/*
 * Fills the game's object pools by spawning customers and goods and handing them back. Customers
 * are first walked about their shops with their extra parts shown, the caller's `step` running
 * after each round of moves; goods are only spawned and returned. Without an open shop, or without
 * a GameManager, the function concerned does nothing.
 */
#include "support/WarmPools.h"

#include <algorithm>
#include <vector>

#include "actors/CustomerController.h"
#include "actors/CustomerCreateManager.h"
#include "actors/GameManager.h"
#include "actors/ShopPlaces.h"
#include "core/ObjectPool.h"
#include "platform/nav/NavAgent.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace bench {

using platform::Node;

void WarmCustomerPools(platform::World& world, int count, const std::function<void()>& step) {
  std::vector<game::CustomerCreateManager*> spawners, open;
  for (std::size_t i = 0; i < world.RootCount(); ++i)
    world.Root(i)->CollectInSubtree(spawners, true);
  // Only spawners that have a shop and are active in the scene take part.
  for (game::CustomerCreateManager* spawner : spawners)
    if (spawner->shopContent && spawner->GetNode().ActiveInHierarchy()) open.push_back(spawner);
  if (open.empty()) return;
  struct Made {
    game::CustomerController* customer;
    const std::vector<glm::vec3>* places;  // its shop's seats and queue places
    glm::vec3 doorway, home;
  };
  // Sized once here, because each Made keeps a pointer to its shop's list.
  std::vector<std::vector<glm::vec3>> places(open.size());
  std::vector<Made> made;
  for (std::size_t s = 0; s < open.size(); ++s) {
    const Node& shop = *open[s]->shopContent;
    game::VisitFreeSeats(shop, [&](auto&, const Node& seat) {
      places[s].push_back(seat.Find("Point")->Position());
      return false;
    });
    if (const Node* queue = shop.Find("TakeAway/Queue"))
      for (std::size_t i = 0; i < queue->ChildCount(); ++i)
        places[s].push_back(queue->Child(i)->Position());
    // The spawner's own position stands in for a shop without places: the walk below takes an
    // index modulo the list's size, which must not be 0.
    if (places[s].empty()) places[s].push_back(open[s]->GetNode().Position());
  }
  for (int i = 0; i < count; ++i) {
    // Customers are dealt to the open shops in turn: with two shops, 0, 2, 4 go to the first and
    // 1, 3, 5 to the second.
    const std::size_t s = static_cast<std::size_t>(i) % open.size();
    game::CustomerCreateManager& spawner = *open[s];
    spawner.CreateCustomer();
    const Node& content = spawner.GetNode();
    // The customer just created is taken to be the last child of the spawner's node.
    auto* customer =
        content.Child(content.ChildCount() - 1)->GetComponent<game::CustomerController>();
    const Node* entrance = spawner.shopContent->Find("Entrance");
    if (customer && entrance)
      made.push_back({customer, &places[s], entrance->Position(), content.Position()});
  }
  const auto showAll = [&](bool shown) {
    for (const Made& m : made)
      for (Node* part :
           {m.customer->pack.Get(), m.customer->computer.Get(), m.customer->canvas.Get(),
            m.customer->need.Get(), &m.customer->progress->GetNode()})
        part->SetActive(shown);
  };
  showAll(true);
  std::size_t routes = 0;
  for (const auto& p : places) routes = std::max(routes, p.size());
  // As many rounds as the longest list, so each customer is sent to every place of its shop. The
  // offset `i` spreads them out: with 3 places, customer 1 gets 1, 2, 0.
  for (std::size_t k = 0; k < routes; ++k) {
    for (std::size_t i = 0; i < made.size(); ++i) {
      const std::vector<glm::vec3>& ends = *made[i].places;
      made[i].customer->ai->SetDestination(ends[(k + i) % ends.size()]);
    }
    step();
  }
  for (glm::vec3 Made::*spot : {&Made::doorway, &Made::home}) {
    for (const Made& m : made) m.customer->GetNode().SetPosition(m.*spot);
    step();
  }
  showAll(false);
  for (const Made& m : made) game::ObjectPool::Instance().UnSpawn(m.customer->GetNode());
  step();
}

void WarmGoodsPools(int perKind) {
  const game::GameManager* hub = game::GameManager::Instance();
  if (!hub) return;
  for (const platform::Template* goods :
       {hub->CoffeePrefab(), hub->FrappuccinoPrefab(), hub->LattePrefab(), hub->MilkTeaPrefab(),
        hub->CakePrefab()}) {
    if (!goods) continue;
    // All are spawned before any is returned, so that the pool can't serve the next spawn with the
    // one just given back.
    std::vector<Node*> made;
    for (int i = 0; i < perKind; ++i)
      made.push_back(game::ObjectPool::Instance().Spawn(goods->Path(), *goods, nullptr));
    for (Node* item : made) game::ObjectPool::Instance().UnSpawn(*item);
  }
}

}  // namespace bench
