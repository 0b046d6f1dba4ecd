/*
 * Answers overlap, ray and push-out queries on boxes and capsules placed in the world.
 * ShapesOverlap, RayHitsShape and SpherePushOut pick a routine by shape kind; box work is mostly
 * done in the box's own frame, capsule work on the segment a..b with the radius added afterwards.
 * The functions keep no state, and a query that misses leaves its output argument untouched.
 */
#include "platform/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Compared with lengths, squared lengths and direction components alike. As a squared length it
// stands for 1e-3 units, so a shorter segment counts as a point.
constexpr float Epsilon = 1e-6f;

glm::mat3 Axes(const WorldShape& box) { return glm::mat3_cast(box.rotation); }

// The conjugate undoes the rotation only for a unit quaternion, so box.rotation must be
// normalised.
glm::vec3 ToBoxSpace(const WorldShape& box, const glm::vec3& p) {
  return glm::conjugate(box.rotation) * (p - box.center);
}

// Clamps in the box's frame and turns the result back. A point inside comes back as itself, apart
// from rounding, so callers read a distance near zero as contact.
glm::vec3 ClosestOnBox(const WorldShape& box, const glm::vec3& p) {
  const glm::vec3 local = glm::clamp(ToBoxSpace(box, p), -box.halfExtents, box.halfExtents);
  return box.center + box.rotation * local;
}

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  const glm::vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Too short to divide by: either end will do.
  if (len2 < Epsilon) return a;
  return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Squared distance between segments p1..q1 and p2..q2 (the classic clamped solution).
float SegmentSegmentDistance2(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                              const glm::vec3& q2) {
  // The points are p1 + d1 * s and p2 + d2 * t, with s and t both kept in 0..1; a and e are the
  // squared lengths.
  const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= Epsilon && e <= Epsilon) return glm::dot(r, r);
  if (a <= Epsilon) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= Epsilon) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2), denom = a * e - b * b;
      // Parallel segments make denom zero. Any s is then a valid start, because t is solved from
      // it next and s again if t leaves its range.
      s = denom > Epsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // Clamping t moves the second point, so s must be solved again for that end. Example:
      // (0,0,0)..(2,0,0) against (3,1,0)..(3,5,0) gives s = 1.5, clamped to 1, then t = -0.25,
      // clamped to 0; the squared distance is 2.
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const glm::vec3 diff = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(diff, diff);
}

// The point of segment a..b nearest to the box. The distance to a convex set is convex along
// a segment, so a golden-section search converges on it.
glm::vec3 SegmentPointNearestBox(const WorldShape& box, const glm::vec3& a, const glm::vec3& b) {
  auto dist2 = [&](float t) {
    const glm::vec3 p = glm::mix(a, b, t);
    const glm::vec3 d = p - ClosestOnBox(box, p);
    return glm::dot(d, d);
  };
  if (glm::dot(b - a, b - a) < Epsilon) return a;
  // Ratio squared equals 1 - Ratio, so after each cut one old probe falls where a new one is
  // needed and only one distance is computed per step.
  constexpr float Ratio = 0.6180340f;
  float lo = 0.0f, hi = 1.0f;
  float m1 = hi - Ratio * (hi - lo), m2 = lo + Ratio * (hi - lo);
  float f1 = dist2(m1), f2 = dist2(m2);
  // Forty cuts leave about 4e-9 of the interval, finer than a float can tell apart near 1.
  for (int i = 0; i < 40; ++i) {
    // With a convex distance the minimum cannot lie beyond the worse probe, so that end is
    // dropped. A tie may drop either end.
    if (f1 <= f2) {
      hi = m2;
      m2 = m1;
      f2 = f1;
      m1 = hi - Ratio * (hi - lo);
      f1 = dist2(m1);
    } else {
      lo = m1;
      m1 = m2;
      f1 = f2;
      m2 = lo + Ratio * (hi - lo);
      f2 = dist2(m2);
    }
  }
  float best = (lo + hi) * 0.5f;
  // The ends are candidates too: the search only narrows inside the interval.
  if (dist2(0.0f) <= dist2(best)) best = 0.0f;
  if (dist2(1.0f) < dist2(best)) best = 1.0f;
  return glm::mix(a, b, best);
}

bool BoxesOverlap(const WorldShape& s, const WorldShape& t) {
  // Separating axes: the 3 + 3 face normals and their 9 cross products.
  const glm::mat3 axesS = Axes(s), axesT = Axes(t);
  // Two convex boxes are apart exactly when their projections are apart on one of these axes, so
  // the first gap found ends the test.
  const glm::vec3 d = t.center - s.center;
  glm::vec3 axes[15];
  int count = 0;
  for (int i = 0; i < 3; ++i) axes[count++] = axesS[i];
  for (int i = 0; i < 3; ++i) axes[count++] = axesT[i];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const glm::vec3 c = glm::cross(axesS[i], axesT[j]);
      if (glm::dot(c, c) > Epsilon) axes[count++] = c;  // parallel edges add nothing new
    }
  for (int k = 0; k < count; ++k) {
    const glm::vec3& axis = axes[k];
    float rs = 0.0f, rt = 0.0f;
    for (int i = 0; i < 3; ++i) {
      rs += s.halfExtents[i] * std::abs(glm::dot(axesS[i], axis));
      rt += t.halfExtents[i] * std::abs(glm::dot(axesT[i], axis));
    }
    // The cross products are not unit length, but both sides scale with the axis, so they need no
    // normalising. Cubes of half size 0.5 with centres 1 apart give 1 > 0.5 + 0.5 + Epsilon, which
    // is false: touching overlaps.
    if (std::abs(glm::dot(d, axis)) > rs + rt + Epsilon) return false;
  }
  return true;
}

bool CapsuleBoxOverlap(const WorldShape& cap, const WorldShape& box) {
  // Most pairs are settled without the search: an end in reach overlaps (the search ends on
  // that end or on a nearer point), and a segment whose extent in the box's frame keeps out of
  // reach on some axis cannot (by more than rounding, hence the margin) come nearer anywhere.
  constexpr float Margin = 1e-3f;  // units
  const float reach2 = cap.radius * cap.radius + Epsilon;
  auto dist2 = [&](const glm::vec3& q) {
    const glm::vec3 d = q - ClosestOnBox(box, q);
    return glm::dot(d, d);
  };
  const bool point = glm::dot(cap.b - cap.a, cap.b - cap.a) < Epsilon;  // searched as its end a
  if (dist2(cap.a) <= reach2 || (!point && dist2(cap.b) <= reach2)) return true;
  const glm::vec3 la = ToBoxSpace(box, cap.a), lb = ToBoxSpace(box, cap.b);
  // Per axis, the space between the segment's extent and the box, or zero where they overlap. With
  // half size 1 and a segment from x = 3 to 5, the x gap is max(3 - 1, -1 - 5) = 2.
  const glm::vec3 gap =
      glm::max(glm::max(glm::min(la, lb) - box.halfExtents, -box.halfExtents - glm::max(la, lb)),
               glm::vec3(0.0f));
  if (point || glm::length(gap) > cap.radius + Margin) return false;
  // Reached when both ends are out of reach but the middle may not be, such as a long capsule
  // running right through a small box.
  const glm::vec3 p = SegmentPointNearestBox(box, cap.a, cap.b);
  const glm::vec3 d = p - ClosestOnBox(box, p);
  return glm::dot(d, d) <= cap.radius * cap.radius + Epsilon;
}

bool RayHitsSphere(const glm::vec3& c, float r, const glm::vec3& o, const glm::vec3& dir,
                   float& t) {
  // Puts the ray into the sphere's equation, giving t * t + 2bt + cc = 0, which holds only for a
  // unit dir. From z = -5 towards a unit sphere at the origin, b = -5, cc = 24, h = 1 and the
  // nearer root is 4. A negative t is left for RayHitsShape to reject.
  const glm::vec3 oc = o - c;
  const float b = glm::dot(oc, dir), cc = glm::dot(oc, oc) - r * r;
  const float h = b * b - cc;
  if (h < 0.0f) return false;
  t = -b - std::sqrt(h);
  return true;
}

bool RayHitsCapsule(const WorldShape& cap, const glm::vec3& o, const glm::vec3& dir, float& t) {
  const glm::vec3 ba = cap.b - cap.a;
  const float baba = glm::dot(ba, ba);
  if (baba < Epsilon) return RayHitsSphere(cap.a, cap.radius, o, dir, t);
  // Infinite cylinder first, then the caps where the hit falls outside the segment.
  const glm::vec3 oa = o - cap.a;
  const float bard = glm::dot(ba, dir), baoa = glm::dot(ba, oa);
  const float rdoa = glm::dot(dir, oa), oaoa = glm::dot(oa, oa);
  // Shrinks to zero as the ray lines up with the axis, so it is checked before dividing by it.
  const float a = baba - bard * bard;
  const float b = baba * rdoa - baoa * bard;
  const float c = baba * oaoa - baoa * baoa - cap.radius * cap.radius * baba;
  const float h = b * b - a * c;
  if (h < 0.0f) return false;
  if (a > Epsilon) {
    t = (-b - std::sqrt(h)) / a;
    // Position of the hit along the axis, scaled by the segment length: 0 is end a and baba is end
    // b, which saves a division.
    const float y = baoa + t * bard;
    if (y > 0.0f && y < baba) return true;
    return RayHitsSphere(y <= 0.0f ? cap.a : cap.b, cap.radius, o, dir, t);
  }
  // Ray parallel to the axis: it can only meet a cap.
  float ta, tb;
  const bool ha = RayHitsSphere(cap.a, cap.radius, o, dir, ta);
  const bool hb = RayHitsSphere(cap.b, cap.radius, o, dir, tb);
  if (!ha && !hb) return false;
  t = ha && hb ? std::min(ta, tb) : (ha ? ta : tb);
  return true;
}

bool RayHitsBox(const WorldShape& box, const glm::vec3& o, const glm::vec3& dir, float& t) {
  const glm::vec3 lo = ToBoxSpace(box, o);
  const glm::vec3 ld = glm::conjugate(box.rotation) * dir;
  // Intersects the ray's spans between the three pairs of faces. The turn keeps dir's length, so t
  // is still a world distance. With half size 1, a ray along x from x = -3 gets the span 2..4 and
  // enters at 2.
  float tmin = -std::numeric_limits<float>::infinity();
  float tmax = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces never crosses them, so it is either between them all the way
    // or misses.
    if (std::abs(ld[i]) < Epsilon) {
      if (std::abs(lo[i]) > box.halfExtents[i]) return false;
      continue;
    }
    float t1 = (-box.halfExtents[i] - lo[i]) / ld[i];
    float t2 = (box.halfExtents[i] - lo[i]) / ld[i];
    // A ray heading down the axis meets the far face first.
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  t = tmin;
  return true;
}

}  // namespace

Bounds WorldShape::GetBounds() const {
  if (kind == Kind::Capsule) {
    const glm::vec3 r(radius);
    return {glm::min(a, b) - r, glm::max(a, b) + r};
  }
  // Each world axis reaches as far as the box's turned half extents project onto it.
  const glm::mat3 m = glm::mat3_cast(rotation);
  glm::vec3 reach(0.0f);
  // Column i is the box's axis i in the world. A cube of half size 1 turned 45 degrees about y
  // reaches 0.707 + 0.707 = 1.414 along x and z, and 1 along y.
  for (int i = 0; i < 3; ++i) reach += glm::abs(m[i]) * halfExtents[i];
  return {center - reach, center + reach};
}

bool ShapesOverlap(const WorldShape& s, const WorldShape& t) {
  using Kind = WorldShape::Kind;
  if (s.kind == Kind::Box && t.kind == Kind::Box) return BoxesOverlap(s, t);
  if (s.kind == Kind::Capsule && t.kind == Kind::Capsule) {
    const float r = s.radius + t.radius;
    return SegmentSegmentDistance2(s.a, s.b, t.a, t.b) <= r * r + Epsilon;
  }
  // One of each kind is left here; the capsule has to go first.
  return s.kind == Kind::Capsule ? CapsuleBoxOverlap(s, t) : CapsuleBoxOverlap(t, s);
}

bool RayHitsShape(const WorldShape& s, const glm::vec3& origin, const glm::vec3& direction,
                  float maxDistance, float& distance) {
  float t = 0.0f;
  const bool hit = s.kind == WorldShape::Kind::Box ? RayHitsBox(s, origin, direction, t)
                                                   : RayHitsCapsule(s, origin, direction, t);
  if (!hit || t < 0.0f || t > maxDistance) return false;  // t < 0: behind, or started inside
  distance = t;
  return true;
}

bool SpherePushOut(const WorldShape& s, const glm::vec3& center, float radius, glm::vec3& push) {
  if (s.kind == WorldShape::Kind::Capsule) {
    const glm::vec3 d = center - ClosestOnSegment(s.a, s.b, center);
    const float len = glm::length(d), reach = radius + s.radius;
    // Mere touching needs no push, although ShapesOverlap counts it as overlap.
    if (len >= reach) return false;
    // A centre on the segment has no direction away from it, and d / len would divide by zero, so
    // +x is used.
    push = (len > Epsilon ? d / len : glm::vec3(1, 0, 0)) * (reach - len);
    return true;
  }
  const glm::vec3 local = ToBoxSpace(s, center);
  const glm::vec3 inside = glm::clamp(local, -s.halfExtents, s.halfExtents);
  const glm::vec3 d = local - inside;
  const float len = glm::length(d);
  if (len > Epsilon) {
    if (len >= radius) return false;
    push = s.rotation * (d / len * (radius - len));
    return true;
  }
  // The centre is inside: leave through the nearest face.
  int axis = 0;
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    // Distance to the nearer face on this axis. Equal gaps keep the earlier axis.
    const float gap = s.halfExtents[i] - std::abs(local[i]);
    if (gap < best) {
      best = gap;
      axis = i;
    }
  }
  glm::vec3 out(0.0f);
  // The radius is added so the whole sphere clears the face, not just its centre. With half size
  // 1, local x = 0.8 and radius 0.5, the push is 0.2 + 0.5 = 0.7 and the centre ends at 1.5.
  out[axis] = (local[axis] < 0.0f ? -1.0f : 1.0f) * (best + radius);
  push = s.rotation * out;
  return true;
}

}  // namespace platform
