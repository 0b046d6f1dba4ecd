#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/nav/NavGrid.h"
#include "platform/nav/NavSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace platform {

namespace {

constexpr float Near = 1e-4f;            // units: counts as there
constexpr float Moved = 1e-3f;           // units: the node was moved by something else
constexpr float ChordDegrees = 15.0f;    // turn per chord of a rounded corner
constexpr float StraightDegrees = 1.0f;  // smaller turns are left sharp
constexpr int Shrinks = 3;  // tighter tries when a rounded corner would touch a blocked cell

glm::vec2 Flat(const glm::vec3& p) { return {p.x, p.z}; }
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

void NavAgent::OnCreate() {
  destination_ = GetNode().Position();
  written_ = Flat(destination_);
  // Room for the level's long routes up front: paths longer than any before would otherwise
  // grow the buffers long after the start, in the middle of play.
  corners_.reserve(PathRoom);
  points_.reserve(PathRoom);
}

void NavAgent::OnEnable() {
  if (listed_) return;
  if (NavSystem* nav = GetWorld().GetSystem<NavSystem>()) {
    listed_ = true;
    nav->Add(this);
  }
}

void NavAgent::SetDestination(const glm::vec3& destination) {
  destination_ = destination;
  pending_ = true;
  reached_ = false;
}

void NavAgent::Warp(const glm::vec3& position) {
  GetNode().SetPosition(position);
  written_ = Flat(position);
  velocity_ = glm::vec3(0.0f);
  currentSpeed_ = 0.0f;
  if (Walking()) pending_ = true;
}

void NavAgent::ResetPath() {
  pending_ = hasPath_ = reached_ = false;
  points_.clear();
  length_ = travelled_ = 0.0f;
}

void NavAgent::Plan(NavGrid& grid) {
  pending_ = false;
  reached_ = false;
  scan_ = grid.ScanCount();
  segment_ = 0;
  along_ = travelled_ = length_ = 0.0f;
  hasPath_ = grid.FindPath(GetNode().Position(), destination_, corners_);
  if (!hasPath_) {
    points_.clear();
    return;
  }
  Round(grid);
  for (std::size_t i = 1; i < points_.size(); ++i)
    length_ += glm::distance(points_[i - 1], points_[i]);
  reached_ = length_ <= stoppingDistance + Near;
}

// Replaces each corner by an arc of the radius the agent turns at full speed, cut into chords,
// kept only where the chords stay clear of blocked cells (tighter arcs are tried first).
void NavAgent::Round(const NavGrid& grid) {
  points_.clear();
  points_.push_back(corners_.front());
  const float turnRate = glm::radians(angularSpeed);
  const float radius = turnRate > 0.0f ? speed / turnRate : 0.0f;
  const std::size_t last = corners_.size() - 1;
  for (std::size_t i = 1; i < last; ++i) {
    const glm::vec2 prev = corners_[i - 1], v = corners_[i], next = corners_[i + 1];
    const float inLen = glm::distance(prev, v), outLen = glm::distance(v, next);
    if (inLen < Near || outLen < Near) {
      points_.push_back(v);
      continue;
    }
    const glm::vec2 u = (v - prev) / inLen, w = (next - v) / outLen;
    const float turn = std::acos(std::clamp(glm::dot(u, w), -1.0f, 1.0f));
    const std::size_t before = points_.size();
    if (radius > 0.0f && turn > glm::radians(StraightDegrees) && turn < glm::radians(179.0f)) {
      const float tanHalf = std::tan(0.5f * turn);
      // Arcs may use half of a segment shared with another corner, all of an end segment.
      const float room =
          std::min(i == 1 ? inLen : 0.5f * inLen, i + 1 == last ? outLen : 0.5f * outLen);
      float reach = std::min(radius * tanHalf, room);
      const float side = Cross(u, w) > 0.0f ? 1.0f : -1.0f;
      const int chords =
          std::max(2, static_cast<int>(std::ceil(glm::degrees(turn) / ChordDegrees)));
      const float step = side * turn / static_cast<float>(chords);
      const float c = std::cos(step), s = std::sin(step);
      for (int attempt = 0; attempt < Shrinks && points_.size() == before;
           ++attempt, reach *= 0.5f) {
        const float r = reach / tanHalf;
        const glm::vec2 t1 = v - u * reach;
        const glm::vec2 centre = t1 + side * r * glm::vec2(-u.y, u.x);
        glm::vec2 spoke = t1 - centre, at = t1;
        points_.push_back(t1);
        bool clear = true;
        for (int k = 1; k <= chords && clear; ++k) {
          spoke = k == chords ? v + w * reach - centre
                              : glm::vec2(c * spoke.x - s * spoke.y, s * spoke.x + c * spoke.y);
          clear = grid.Cells().SegmentClear(at, centre + spoke);
          at = centre + spoke;
          points_.push_back(at);
        }
        if (!clear) points_.resize(before);
      }
    }
    if (points_.size() == before) points_.push_back(v);
  }
  if (last > 0) points_.push_back(corners_.back());
}

void NavAgent::Walk(NavGrid* grid, float dt) {
  Node& node = GetNode();
  const glm::vec3 position = node.Position();
  velocity_ = glm::vec3(0.0f);
  if (!updatePosition) return;
  const glm::vec2 here = Flat(position);
  if (Walking() && (glm::distance(here, written_) > Moved || (grid && scan_ != grid->ScanCount())))
    pending_ = true;  // moved by something else, or the floor changed under the path
  if (pending_ && grid) Plan(*grid);
  written_ = here;
  if (isStopped || !Walking() || dt <= 0.0f) {
    currentSpeed_ = 0.0f;
    return;
  }
  const float toStop = length_ - travelled_ - stoppingDistance;
  if (toStop <= Near) {
    reached_ = true;
    currentSpeed_ = 0.0f;
    return;
  }
  const float braking = acceleration > 0.0f ? std::sqrt(2.0f * acceleration * toStop) : speed;
  const float accelerated = acceleration > 0.0f ? currentSpeed_ + acceleration * dt : speed;
  currentSpeed_ = std::max(0.0f, std::min({accelerated, speed, braking}));
  float step = currentSpeed_ * dt;
  if (step >= toStop - Near) {
    step = toStop;
    reached_ = true;
  }
  travelled_ += step;
  glm::vec2 at = here;
  glm::vec2 heading{0.0f};
  while (segment_ + 1 < points_.size()) {
    const glm::vec2 a = points_[segment_], b = points_[segment_ + 1];
    const float len = glm::distance(a, b);
    if (along_ + step < len || segment_ + 2 == points_.size()) {
      along_ = std::min(along_ + step, len);
      heading = (b - a) / std::max(len, Near);
      at = a + heading * along_;
      break;
    }
    step -= len - along_;
    along_ = 0.0f;
    ++segment_;
  }
  node.SetPosition({at.x, position.y, at.y});
  written_ = at;
  velocity_ = glm::vec3(at.x - here.x, 0.0f, at.y - here.y) / dt;
  if (updateRotation) Face(heading, dt);
}

void NavAgent::Face(glm::vec2 direction, float dt) {
  if (glm::dot(direction, direction) < Near) return;
  Node& node = GetNode();
  const auto key = SettledTurn<Heading>::Read(node, {direction, dt});
  if (faced_.Settled(key)) return;  // a straight stretch, once turned to it
  const glm::vec3 f = node.Forward();
  const float yaw = std::atan2(f.x, f.z);
  float delta = std::atan2(direction.x, direction.y) - yaw;
  delta = std::remainder(delta, 2.0f * glm::pi<float>());
  const float most = glm::radians(angularSpeed) * dt;
  delta = std::clamp(delta, -most, most);
  node.SetRotation(glm::angleAxis(yaw + delta, glm::vec3(0.0f, 1.0f, 0.0f)));
  faced_.Turned(key, node);
}

}  // namespace platform
