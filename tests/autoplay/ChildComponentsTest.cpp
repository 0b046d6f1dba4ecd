#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "autoplay/ChildComponents.h"
#include "support/TestWorld.h"

namespace {

using platform::Node;

class Marker final : public platform::Component {};

// What the bot would find by searching every child.
std::vector<Marker*> Searched(const Node& parent) {
  std::vector<Marker*> found;
  for (std::size_t i = 0; i < parent.ChildCount(); ++i)
    if (auto* m = parent.Child(i)->GetComponent<Marker>()) found.push_back(m);
  return found;
}

// The cache must answer as a search would after every way the crowd under a spawner changes:
// walkers added, pooled out and back, destroyed (a new one taking the slot), switched off,
// reordered, and a marker taken off a node it keeps.
TEST(ChildComponentsTest, FollowsChildrenAddedPooledDestroyedAndReordered) {
  test::TestWorld t;
  Node* spawner = t.Node("Spawner");
  Node* pool = t.Node("Pool");
  auto walker = [&](Node* parent) {
    Node* n = t.Node("Walker", parent);
    n->AddComponent<Marker>();
    return n;
  };
  std::vector<Node*> walkers{walker(spawner), t.Node("Prop", spawner), walker(spawner)};
  autoplay::ChildComponents<Marker> cache;

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"nothing yet", [] {}},
      {"a walker added", [&] { walkers.push_back(walker(spawner)); }},
      {"the first pooled out", [&] { walkers[0]->SetParent(pool); }},
      {"it came back from the pool", [&] { walkers[0]->SetParent(spawner); }},
      {"one destroyed and a new one made",
       [&] {
         walkers[2]->Destroy();
         t.Step();
         walkers[2] = walker(spawner);
       }},
      {"one switched off", [&] { walkers[3]->SetActive(false); }},
      {"the last moved first", [&] { walkers[2]->SetSiblingIndex(0); }},
      {"a marker taken off its node",
       [&] {
         walkers[3]->GetComponent<Marker>()->Destroy();
         t.Step();
       }},
      {"every walker pooled",
       [&] {
         while (spawner->ChildCount() > 0) spawner->Child(0)->SetParent(pool);
       }},
  };
  for (const Change& change : changes) {
    change.apply();
    std::vector<Marker*> listed;
    cache.ForEach(*spawner, [&](Marker& m) { listed.push_back(&m); });
    EXPECT_EQ(listed, Searched(*spawner)) << "after " << change.what;
  }
}

}  // namespace
