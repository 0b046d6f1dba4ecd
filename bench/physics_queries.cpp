// Overlap-sphere queries and physics steps in a shop-sized level of 600 colliders, against the
// same narrow phase over every collider's cached shape and bounds (no broad phase), in the same
// run. Also counts heap
// allocations per query in steady state (must be 0) with a counting operator new.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/scene/World.h"
#include "support/Headline.h"
#include "support/Timing.h"

namespace {

using namespace platform;

constexpr int Colliders = 600;
constexpr int Bodies = 30;
constexpr int Queries = 256;

// Filled in by the benchmarks and printed by main once they are done. allocationsPerQuery starts
// at -1 because 0 is the wanted result and must not appear without a measurement.
struct Figures {
  double oursNsPerQuery = 0;
  double scanNsPerQuery = 0;
  double allocationsPerQuery = -1;
  double stepUs = 0;
} gFigures;

// Furniture and coins over a 60 x 60 floor, walls round it, pads as triggers, walking bodies.
class Level {
 public:
  Level() : physics_(*world_.AddSystem<Physics>(world_)) {
    // With a fixed seed every Level is the same. Braced lists are evaluated left to right, so the
    // draws keep their order; an added or removed draw shifts all that follow.
    Random random(11);
    for (int i = 0; i < Colliders; ++i) {
      Node* n = world_.CreateNode("Thing");
      n->SetPosition(
          {random.Range(-30.0f, 30.0f), random.Range(0.0f, 1.0f), random.Range(-30.0f, 30.0f)});
      // Layers 8 to 11 get 150 things each. The queries ask for 8 and 10, so half of the things
      // are filtered out by layer.
      n->SetLayer(8 + i % 4);
      // The tests overlap and the first one wins: 60 pads, then 180 spheres (multiples of 3 that
      // aren't multiples of 10), and 360 boxes.
      if (i % 10 == 0) {
        auto* pad = n->AddComponent<BoxCollider>();
        pad->size = {2, 0.2f, 2};
        pad->isTrigger = true;
      } else if (i % 3 == 0) {
        n->AddComponent<SphereCollider>()->radius = 0.3f;
      } else {
        auto* box = n->AddComponent<BoxCollider>();
        // Five of the boxes become 60 m walls: 1, 98, 292, 389 and 583. 195 and 486 also fit the
        // test but are spheres already. The other boxes are cubes, as one draw fills all three
        // sides.
        box->size = i % 97 == 1 ? glm::vec3(60, 3, 0.3f) : glm::vec3(random.Range(0.5f, 2.5f));
        n->SetEulerAngles({0, random.Range(0.0f, 90.0f), 0});
      }
    }
    for (int i = 0; i < Bodies; ++i) {
      Node* n = world_.CreateNode("Walker");
      n->SetPosition({random.Range(-30.0f, 30.0f), 1, random.Range(-30.0f, 30.0f)});
      n->AddComponent<Body>()->velocity = {random.Range(-3.0f, 3.0f), 0, random.Range(-3.0f, 3.0f)};
      n->AddComponent<CapsuleCollider>()->radius = 0.4f;
    }
    for (int i = 0; i < Queries; ++i)
      centres_.push_back({random.Range(-30.0f, 30.0f), 0.5f, random.Range(-30.0f, 30.0f)});
    // The bodies move in this step, so shapes and bounds are copied after it. They stay right only
    // while nothing steps the world, and the overlap benchmark doesn't.
    world_.Step(Time::FixedStep);
    for (Collider* c : physics_.Colliders()) {
      shapes_.push_back(c->GetWorldShape());
      bounds_.push_back(shapes_.back().GetBounds());
      layers_.push_back(c->Layer());
      all_.push_back(c);
    }
  }

  std::size_t Ours(std::vector<Collider*>& out) {
    std::size_t found = 0;
    for (const glm::vec3& c : centres_) {
      physics_.OverlapSphere(c, 1.5f, LayerMask::Of(8) | LayerMask::Of(10), out);
      found += out.size();
    }
    return found;
  }

  // The reference for Ours: same centres, radius and mask. The tests go from cheap to dear, layer,
  // bounds, then exact shape, so the narrow phase runs only for colliders whose bounds touch the
  // sphere's.
  std::size_t Scan(std::vector<Collider*>& out) {
    std::size_t found = 0;
    const LayerMask mask = LayerMask::Of(8) | LayerMask::Of(10);
    for (const glm::vec3& c : centres_) {
      out.clear();
      const WorldShape sphere = WorldShape::Sphere(c, 1.5f);
      const Bounds area = sphere.GetBounds();
      for (std::size_t i = 0; i < shapes_.size(); ++i)
        if (mask.Contains(layers_[i]) && bounds_[i].Overlaps(area) &&
            ShapesOverlap(sphere, shapes_[i]))
          out.push_back(all_[i]);
      found += out.size();
    }
    return found;
  }

  void Step() { world_.Step(Time::FixedStep); }

 private:
  // Must stay above physics_, which the constructor initialises from it; members are set up in the
  // order of declaration.
  World world_;
  Physics& physics_;
  std::vector<glm::vec3> centres_;
  // This and the next three vectors are parallel: index i means the same collider in each.
  std::vector<WorldShape> shapes_;
  std::vector<Bounds> bounds_;
  std::vector<int> layers_;
  std::vector<Collider*> all_;
};

// Ours and the scan in turns over the same level.
void OverlapSphere(benchmark::State& state) {
  Level level;
  std::vector<Collider*> out;
  out.reserve(64);
  level.Ours(out);  // warm the buffers
  // DoNotOptimize keeps the counts in use, so the compiler can't drop the queries.
  bench::TimedPair timed;
  for (auto _ : state)
    timed = bench::TimeInTurns(
        40, 50, [&] { benchmark::DoNotOptimize(level.Ours(out)); },
        [&] { benchmark::DoNotOptimize(level.Scan(out)); });
  // An iteration is one pass over all centres, hence the division: a single allocation in a pass
  // would show as 1 / 256, about 0.004.
  gFigures.allocationsPerQuery = timed.ours.allocationsPerIteration / Queries;
  gFigures.oursNsPerQuery = timed.ours.nsPerIteration / Queries;
  gFigures.scanNsPerQuery = timed.reference.nsPerIteration / Queries;
  state.counters["allocs/query"] = gFigures.allocationsPerQuery;
  state.counters["ours_ns"] = gFigures.oursNsPerQuery;
  state.counters["scan_ns"] = gFigures.scanNsPerQuery;
}
BENCHMARK(OverlapSphere)->Iterations(1);

// A frame's physics step: bodies move, poses sync, triggers are tested and raised.
void PhysicsStep(benchmark::State& state) {
  Level level;
  // Kept in microseconds here; main divides by 1000 again for the budget in milliseconds.
  gFigures.stepUs = bench::TimeIterations(state, [&] { level.Step(); }).nsPerIteration / 1000.0;
}
BENCHMARK(PhysicsStep)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  bench::RunAll(argc, argv);
  const Figures& f = gFigures;
  bench::Headline("overlap_sphere", f.oursNsPerQuery, f.scanNsPerQuery, "ns");
  bench::ZeroHeadline("overlap_allocs", f.allocationsPerQuery);
  bench::BudgetHeadline("physics_step", f.stepUs / 1000.0, bench::FrameBudgetMs, "ms");
  return 0;
}
