/*
 * Answers overlap, ray and sphere-move queries against the broad phase. Each one first makes sure
 * the poses are synced, then gathers candidates by bounds, filters them by layer and trigger
 * state, and compares exact shapes last. The candidate list is one buffer shared by these queries,
 * so its contents last only until the next one.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/Physics.h"
#include "platform/scene/Node.h"

namespace platform {
namespace {

// Where a ray is inside `b`, as distances along it; false when it misses.
bool RaySpan(const Bounds& b, const glm::vec3& o, const glm::vec3& d, float& t0, float& t1) {
  // Starting at 0 rather than minus infinity makes a box wholly behind the origin a miss.
  t0 = 0.0f;
  t1 = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    // The ray runs parallel to this pair of faces: it is either between them all the way or never,
    // and dividing would blow up.
    if (std::abs(d[i]) < 1e-9f) {
      if (o[i] < b.min[i] || o[i] > b.max[i]) return false;
      continue;
    }
    // For a box from 2 to 4 and a ray from 6 heading -1, a is 4 and c is 2; the swap gives entry 2
    // and exit 4.
    float a = (b.min[i] - o[i]) / d[i], c = (b.max[i] - o[i]) / d[i];
    if (a > c) std::swap(a, c);
    t0 = std::max(t0, a);
    t1 = std::min(t1, c);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

void Physics::Collect(const WorldShape& shape, LayerMask mask, QueryTriggers triggers,
                      std::vector<Collider*>& out) {
  out.clear();
  EnsureSynced();
  broad_.Query(shape.GetBounds(), candidates_);
  for (std::uint32_t j : candidates_) {  // ascending, so results stay in creation order
    const BroadPhase::Proxy& p = broad_.At(j);
    if (!mask.Contains(p.layer)) continue;
    if (triggers == QueryTriggers::Ignore && p.collider->isTrigger) continue;
    if (ShapesOverlap(shape, p.shape)) out.push_back(p.collider);
  }
}

void Physics::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                            std::vector<Collider*>& out, QueryTriggers triggers) {
  Collect(WorldShape::Sphere(center, std::abs(radius)), mask, triggers, out);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                              LayerMask mask) {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, mask, out);
  return out;
}

void Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                         const glm::quat& rotation, LayerMask mask, std::vector<Collider*>& out,
                         QueryTriggers triggers) {
  Collect(WorldShape::Box(center, glm::normalize(rotation), glm::abs(halfExtents)), mask, triggers,
          out);
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& rotation, LayerMask mask) {
  std::vector<Collider*> out;
  OverlapBox(center, halfExtents, rotation, mask, out);
  return out;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      LayerMask mask, RaycastHit& hit, QueryTriggers triggers) {
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is turned away too. hit is left untouched whenever
  // the result is false.
  if (!(length > 1e-9f) || !(maxDistance >= 0.0f)) return false;
  const glm::vec3 dir = direction / length;
  EnsureSynced();
  // Only the stretch of the ray inside the level's colliders can hit anything.
  float t0 = 0.0f, t1 = 0.0f;
  if (broad_.Count() == 0 || !RaySpan(broad_.Extent(), origin, dir, t0, t1)) return false;
  t1 = std::min(t1, maxDistance);
  if (t0 > t1) return false;
  // The bounds of this clipped stretch pick the candidates, so even a very long maxDistance
  // searches no further than the colliders reach.
  const glm::vec3 from = origin + dir * t0, to = origin + dir * t1;
  broad_.Query({glm::min(from, to), glm::max(from, to)}, candidates_);
  bool found = false;
  for (std::uint32_t j : candidates_) {
    const BroadPhase::Proxy& p = broad_.At(j);
    if (!mask.Contains(p.layer)) continue;
    if (triggers == QueryTriggers::Ignore && p.collider->isTrigger) continue;
    float t = 0.0f;
    // Measured from the real origin, not from the clipped start, so t is already the distance to
    // report.
    if (!RayHitsShape(p.shape, origin, dir, maxDistance, t)) continue;
    if (found && t >= hit.distance) continue;  // on a tie the earlier collider wins
    found = true;
    hit = {p.collider, origin + dir * t, t};
  }
  return found;
}

glm::vec3 Physics::MoveAndSlide(const glm::vec3& position, float radius, const glm::vec3& delta,
                                LayerMask solidMask, const Node* ignore) {
  constexpr int MaxSteps = 256;  // a bound for absurd moves; a frame's walk needs one or two
  constexpr int MaxPushes = 4;   // per step, enough to settle into a corner
  // Keeps the division below away from zero, and turns a negative radius into the minimum.
  radius = std::max(radius, 0.01f);
  EnsureSynced();
  // Steps of at most half the radius cannot skip over a wall's surface.
  const int steps =
      std::clamp(static_cast<int>(std::ceil(glm::length(delta) / (radius * 0.5f))), 1, MaxSteps);
  // With radius 0.5 and a move of 1 unit, steps is 4 and each covers 0.25. A zero move still takes
  // one step, which pushes the sphere out of anything it already overlaps.
  const glm::vec3 step = delta / static_cast<float>(steps);
  glm::vec3 p = position;
  for (int s = 0; s < steps; ++s) {
    p += step;
    for (int k = 0; k < MaxPushes; ++k) {
      // Queried again on each pass, because the last pushes may have brought the sphere up to
      // other colliders.
      broad_.Query({p - glm::vec3(radius), p + glm::vec3(radius)}, candidates_);
      bool pushed = false;
      for (std::uint32_t j : candidates_) {
        const BroadPhase::Proxy& q = broad_.At(j);
        if (q.collider->isTrigger || !solidMask.Contains(q.layer)) continue;
        if (ignore && q.collider->GetNode().IsChildOf(ignore)) continue;
        glm::vec3 push;
        if (SpherePushOut(q.shape, p, radius, push)) {
          // Applied at once, so the next candidate is tested from the corrected position. Only the
          // part of the step that went into the surface is undone, which leaves the slide along
          // it.
          p += push;
          pushed = true;
        }
      }
      if (!pushed) break;
    }
  }
  return p;
}

}  // namespace platform
