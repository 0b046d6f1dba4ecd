/*
 * Checks that sphere queries and trigger hooks stay right while colliders move, switch, change
 * parent or are destroyed. Tests edit nodes, step the world so that physics takes up the edits,
 * then query a place by name or compare a log of hook calls. Trigger tests also follow which body
 * a collider belongs to, since that decides who hears an overlap. The last test makes random edits
 * and compares the query with a plain scan over every collider.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "support/TestWorld.h"

namespace {

using namespace platform;
using Log = std::vector<std::string>;

// Writes "<own node> enter|leave <other node>" for the trigger hooks it receives.
class Recorder : public Component {
 public:
  explicit Recorder(Log& log) : log_(log) {}

 protected:
  void OnTriggerEnter(Collider& other) override { Write("enter", other); }
  void OnTriggerLeave(Collider& other) override { Write("leave", other); }

 private:
  void Write(const char* what, Collider& other) {
    log_.push_back(GetNode().Name() + " " + what + " " + other.GetNode().Name());
  }
  Log& log_;
};

// A world with physics, where colliders are made and looked for.
struct Floor {
  Floor() : physics(*t.world.AddSystem<Physics>(t.world)) {}

  template <class T = SphereCollider>
  T* Make(const char* name, const glm::vec3& at, Node* parent = nullptr) {
    Node* n = t.Node(name, parent);
    // This sets a world position even under a parent: a thing made at (0, 0, 0) below a holder at
    // (-2, 0, 0) stands at the origin, 2 units from its holder. The cases that move the holder
    // count on that offset.
    n->SetPosition(at);
    return n->AddComponent<T>();
  }

  // Names of what a small sphere at `at` finds.
  std::vector<std::string> At(const glm::vec3& at, LayerMask mask = LayerMask::All()) {
    std::vector<std::string> names;
    // The radius of 0.1 makes this nearly a point test, so a collider has to reach the asked place
    // itself to be named.
    for (Collider* c : physics.OverlapSphere(at, 0.1f, mask)) names.push_back(c->GetNode().Name());
    return names;
  }

  // Every live collider that overlaps the sphere, in creation order, without the broad phase.
  static std::vector<Collider*> Scan(const std::vector<Collider*>& all, const glm::vec3& at,
                                     float radius) {
    std::vector<Collider*> found;
    // The same overlap test on the same world shapes as a caller would expect from the query, but
    // run on every collider, so a difference points to the lookup. Colliders that are not live are
    // skipped, as the query must skip them.
    for (Collider* c : all)
      if (c->IsLive() && ShapesOverlap(WorldShape::Sphere(at, radius), c->GetWorldShape()))
        found.push_back(c);
    return found;
  }

  test::TestWorld t;
  Physics& physics;
};

// The fixture is itself a floor, so tests use its members directly; the table test below makes a
// separate floor for each row instead.
class MovingCollidersTest : public ::testing::Test, protected Floor {};

using Names = std::vector<std::string>;

TEST_F(MovingCollidersTest, QueriesFindAColliderWhereverItWasTaken) {
  struct Case {
    const char* name;
    std::function<void(Node& holder, Node& thing)> change;  // takes the thing to (20, 0, 0)
  };
  const Case cases[] = {
      {"moved itself",
       [](Node&, Node& thing) {
         thing.SetPosition({20, 0, 0});
       }},
      {"carried by its parent",
       [](Node& holder, Node&) {
         holder.SetPosition({18, 0, 0});
       }},
      {"swung round by its parent",
       [](Node& holder, Node&) {
         // The half turn puts the thing on the other side of its holder: 22 - 2 = 20.
         holder.SetPosition({22, 0, 0});
         holder.SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
       }},
      {"pushed out by its parent's scale",
       [](Node& holder, Node&) {
         // Doubling the scale doubles the offset: 16 + 2 * 2 = 20.
         holder.SetPosition({16, 0, 0});
         holder.SetLocalScale(glm::vec3(2.0f));
       }},
      {"moved while switched off, then on",
       [](Node&, Node& thing) {
         // The move happens while the collider is off, so switching it on has to use the present
         // place and not the one it had when it went off.
         thing.GetComponent<SphereCollider>()->SetEnabled(false);
         thing.SetPosition({20, 0, 0});
         thing.GetComponent<SphereCollider>()->SetEnabled(true);
       }},
      {"carried while its node was inactive, then active",
       [](Node& holder, Node& thing) {
         thing.SetActive(false);
         holder.SetPosition({18, 0, 0});
         thing.SetActive(true);
       }},
      {"put under a parent that stands there",
       [](Node&, Node& thing) {
         Node* shelf = thing.GetWorld().CreateNode("Shelf");
         shelf->SetPosition({18, 0, 0});
         // With false the local offset of (2, 0, 0) from the old holder is kept, so the thing
         // lands at 18 + 2 = 20.
         thing.SetParent(shelf, false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Floor f;
    Node* holder = f.t.Node("Holder");
    holder->SetPosition({-2, 0, 0});
    Node& thing = f.Make("Thing", {0, 0, 0}, holder)->GetNode();
    f.Make("Post", {-10, 0, 0});
    f.t.StepFrames(30);  // long enough to count as standing
    // Confirms the starting place first, so that the later check for an empty origin means
    // something.
    ASSERT_EQ(f.At({0, 0, 0}), Names{"Thing"});
    c.change(*holder, thing);
    f.t.Step();
    EXPECT_EQ(f.At({20, 0, 0}), Names{"Thing"}) << "found where it went";
    EXPECT_EQ(f.At({0, 0, 0}), Names{}) << "not where it was";
    EXPECT_EQ(f.At({-10, 0, 0}), Names{"Post"}) << "what stood still is still there";
  }
}

TEST_F(MovingCollidersTest, LayerChangesCountFromTheNextStepAndShapeEditsFromASync) {
  auto* ball = Make("Ball", {0, 0, 0});
  t.Step();
  ball->GetNode().SetLayer(9);
  t.Step();
  EXPECT_EQ(At({0, 0, 0}, LayerMask::Of(9)), Names{"Ball"});
  EXPECT_EQ(At({0, 0, 0}, LayerMask::Of(0)), Names{});

  ball->radius = 3.0f;
  // No frame is stepped here, so the sync alone has to bring in the edited radius; (2.5, 0, 0)
  // lies inside 3.
  physics.SyncTransforms();
  EXPECT_EQ(At({2.5f, 0, 0}), Names{"Ball"}) << "a sync reads the new radius";

  auto* fresh = Make("Fresh", {0, 0, 10});
  fresh->radius = 2.0f;  // set right after it was made, in the same frame
  // Neither a step nor a sync comes between making the collider and this query. The point is 1.5
  // from the centre, inside the radius of 2.
  EXPECT_EQ(At({0, 0, 11.5f}), Names{"Fresh"}) << "a new collider's fields count";
}

TEST_F(MovingCollidersTest, ACoinPutInTheHandOfABodyFeelsTriggersAsItsOwn) {
  Log log;
  auto* pad = Make<BoxCollider>("Pad", {10, 0, 0});
  pad->isTrigger = true;
  pad->size = glm::vec3(2.0f);
  pad->GetNode().AddComponent<Recorder>(log);
  Node* player = t.Node("Player");
  player->AddComponent<Body>();
  player->AddComponent<Recorder>(log);
  auto* coin = Make("Coin", {10, 0, 0});
  coin->radius = 0.2f;
  t.Step();
  EXPECT_EQ(log, Log{}) << "a coin without a body passes through triggers unseen";

  // The player stands at the origin, so the coin stays at (10, 0, 0) inside the pad. Nothing
  // moves; the enter calls come purely from the coin gaining a body.
  coin->GetNode().SetParent(player);
  t.Step();
  // Both sides are told: the pad hears of the collider that came in, and the node with the body
  // hears of the pad.
  EXPECT_EQ(log, (Log{"Pad enter Coin", "Player enter Pad"})) << "held, it is the player's";
  log.clear();
  coin->GetNode().SetParent(nullptr);
  t.Step();
  EXPECT_EQ(log, (Log{"Pad leave Coin"})) << "dropped, it is nobody's; the player heard nothing";
}

TEST_F(MovingCollidersTest, TheNearestBodyCarriesAColliderAndTheNextOneTakesOver) {
  Log log;
  auto* pad = Make<BoxCollider>("Pad", {0, 0, 0});
  pad->isTrigger = true;
  pad->size = glm::vec3(4.0f);
  Node* cart = t.Node("Cart");
  cart->SetPosition({-20, 0, 0});
  cart->AddComponent<Body>();
  cart->AddComponent<Recorder>(log);
  Node* rider = t.Node("Rider", cart);
  auto* riderBody = rider->AddComponent<Body>();
  rider->AddComponent<Recorder>(log);
  auto* hat = Make("Hat", {-20, 0, 0}, rider);
  t.Step();

  // The cart carries the rider and the hat along by 20 units, which brings the hat to the pad's
  // centre.
  cart->SetPosition({0, 0, 0});
  t.Step();
  EXPECT_EQ(log, (Log{"Rider enter Pad"})) << "the rider's own body is the nearer one";
  log.clear();
  riderBody->SetEnabled(false);
  // Read before any step: the attached body follows the switch at once, passing to the next
  // enabled body up the parents.
  EXPECT_EQ(hat->AttachedBody(), cart->GetComponent<Body>());
  t.Step();
  // A change of owner during a lasting overlap is neither a leave nor an enter, so the log stays
  // empty.
  EXPECT_EQ(log, Log{}) << "the hat's overlap goes on, now heard by the cart";
  riderBody->SetEnabled(true);
  EXPECT_EQ(hat->AttachedBody(), riderBody);
  cart->SetPosition({-20, 0, 0});
  t.Step();
  // The rider's body is on again and is the nearest one, so the leave goes to the rider although
  // the cart had the hat for a while.
  EXPECT_EQ(log, (Log{"Rider leave Pad"}));
}

TEST_F(MovingCollidersTest, AHookThatDestroysAndMakesCollidersLeavesNoStalePlace) {
  // On entering the pad, the player's coin is destroyed and a new one is dropped far away:
  // the new collider may take the old one's place in the physics lists.
  class Swapper : public Component {
   protected:
    void OnTriggerEnter(Collider& other) override {
      // Guards against reacting to anything but the coin, so just one replacement is dropped.
      if (other.GetNode().Name() != "Coin") return;
      other.SetEnabled(false);  // frees its place now, not at the end of the frame
      other.GetNode().Destroy();
      Node* dropped = GetWorld().CreateNode("Dropped");
      dropped->SetPosition({30, 0, 0});
      dropped->AddComponent<SphereCollider>();
    }
  };
  auto* pad = Make<BoxCollider>("Pad", {0, 0, 0});
  pad->isTrigger = true;
  pad->GetNode().AddComponent<Swapper>();
  Node* player = t.Node("Player");
  player->SetPosition({-10, 0, 0});
  player->AddComponent<Body>();
  Make("Coin", {-10, 0, 0}, player);
  t.Step();

  // Moves the carried coin by 10 units onto the pad, which sets off the hook during the step.
  player->SetPosition({0, 0, 0});
  t.Step();
  EXPECT_EQ(At({0, 0, 0}), Names{"Pad"}) << "the coin went with the frame";
  EXPECT_EQ(At({30, 0, 0}), Names{"Dropped"});
  // The body now stands on the new collider, so an entry still tied to the destroyed coin would
  // show up as a second name.
  player->SetPosition({30, 0, 0});
  t.Step();
  EXPECT_EQ(At({30, 0, 0}), Names{"Dropped"}) << "the player has no collider left to be found";
}

TEST_F(MovingCollidersTest, AfterAnyMixOfEditsQueriesFindWhatAFullScanFinds) {
  // Walkers, carried things, parents that move and turn, switches and re-parenting, in every
  // frame; then the same queries through the broad phase and by brute force.
  Random random(3);
  std::vector<Node*> parents;
  std::vector<Collider*> all;
  for (int i = 0; i < 12; ++i) {
    parents.push_back(t.Node("Parent"));
    parents.back()->SetPosition({random.Range(-20.0f, 20.0f), 0, random.Range(-20.0f, 20.0f)});
  }
  for (int i = 0; i < 150; ++i) {
    Node* parent = i % 3 == 0 ? nullptr : parents[random.Range(0, 12)];
    // These are world positions, so all the things start crowded near the origin even though their
    // parents are spread over 40 units.
    const glm::vec3 at(random.Range(-3.0f, 3.0f), random.Range(0.0f, 1.0f),
                       random.Range(-3.0f, 3.0f));
    if (i % 2 == 0) {
      all.push_back(Make("Ball", at, parent));
      static_cast<SphereCollider*>(all.back())->radius = random.Range(0.2f, 1.5f);
    } else {
      all.push_back(Make<BoxCollider>("Box", at, parent));
      static_cast<BoxCollider*>(all.back())->size = glm::vec3(random.Range(0.3f, 5.0f));
    }
    // True for i = 1, 41, 81 and 121. These are all odd, so the last collider is a box and the
    // cast holds. The 70 unit length makes shapes far larger than the rest.
    if (i % 40 == 1) static_cast<BoxCollider*>(all.back())->size = {70, 1, 0.5f};
  }
  std::vector<Collider*> found;
  for (int frame = 0; frame < 120; ++frame) {
    for (int k = 0; k < 10; ++k) {
      Collider* c = all[random.Range(0, static_cast<int>(all.size()))];
      Node& n = c->GetNode();
      // The upper bound is left out, as the parent index from 0 to 12 also needs, so values run
      // from 0 to 5 and the default case takes both 4 and 5. A third of the edits thus move and
      // turn a parent with everything below it.
      switch (random.Range(0, 6)) {
        case 0:
          n.SetPosition(n.Position() +
                        glm::vec3(random.Range(-3.0f, 3.0f), 0, random.Range(-3.0f, 3.0f)));
          break;
        case 1:
          c->SetEnabled(!c->Enabled());
          break;
        case 2:
          n.SetActive(!n.ActiveSelf());
          break;
        case 3:
          // The second argument varies whether the world place or the local offset is kept, so a
          // change of parent sometimes also moves the collider.
          n.SetParent(random.Range(0, 2) ? parents[random.Range(0, 12)] : nullptr,
                      random.Range(0, 2) == 0);
          break;
        default: {
          Node* p = parents[random.Range(0, 12)];
          p->SetPosition(p->Position() + glm::vec3(random.Range(-2.0f, 2.0f), 0, 0));
          p->SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
        }
      }
    }
    // All ten edits are taken up together here, so a collider may have been moved, switched and
    // given a new parent before physics sees it.
    t.Step();
    for (int q = 0; q < 20; ++q) {
      const glm::vec3 at(random.Range(-30.0f, 30.0f), 0.5f, random.Range(-30.0f, 30.0f));
      // The first query of each frame may be up to 25 wide in radius, to cover large parts of the
      // floor; the others stay local.
      const float radius = random.Range(0.1f, q == 0 ? 25.0f : 3.0f);
      physics.OverlapSphere(at, radius, LayerMask::All(), found);
      // Vectors compare element by element, so the query must return the same colliders in
      // creation order, with none missing or listed twice.
      ASSERT_EQ(found, Scan(all, at, radius)) << "frame " << frame << ", query " << q;
    }
  }
}

}  // namespace
