#include "platform/nav/PathQuery.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

constexpr auto Later = [](const auto& l, const auto& r) { return l.f > r.f; };

// The point of the axis-aligned portal a-b where a straight line from `p` to `goal` would cross
// it (reflected when both lie on one side): the cheapest place to pass through it.
glm::vec2 Crossing(glm::vec2 a, glm::vec2 b, glm::vec2 p, glm::vec2 goal) {
  const int along = a.y == b.y ? 0 : 1;  // axis the portal runs along
  const int across = 1 - along;
  const float c = a[across];
  float gp = goal[across];
  if ((p[across] - c) * (gp - c) > 0.0f) gp = 2.0f * c - gp;
  const float span = gp - p[across];
  float t = std::abs(span) < 1e-6f ? goal[along]
                                   : p[along] + (goal[along] - p[along]) * (c - p[across]) / span;
  t = std::clamp(t, a[along], b[along]);
  glm::vec2 q;
  q[along] = t;
  q[across] = c;
  return q;
}

// Twice the signed area of a, b, c: positive when c lies clockwise of a->b.
float Area2(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return (c.x - a.x) * (b.y - a.y) - (b.x - a.x) * (c.y - a.y);
}

bool Same(glm::vec2 a, glm::vec2 b) {
  const glm::vec2 d = a - b;
  return d.x * d.x + d.y * d.y < 1e-10f;
}

}  // namespace

int PathQuery::Nearest(const RegionGraph& graph, glm::vec2 p, int component, float inset,
                       glm::vec2& snapped) {
  int best = -1;
  float bestDist = std::numeric_limits<float>::max();
  for (int r = 0; r < graph.RegionCount(); ++r) {
    const RegionGraph::Region& g = graph.GetRegion(r);
    if (component >= 0 && g.component != component) continue;
    // Just inside, so the point looks up to this region rather than to a neighbouring cell.
    const glm::vec2 q = glm::clamp(p, g.min + inset, g.max - inset);
    const glm::vec2 d = q - p;
    const float dist = d.x * d.x + d.y * d.y;
    if (dist < bestDist) {
      bestDist = dist;
      best = r;
      snapped = q;
    }
  }
  return best;
}

bool PathQuery::Find(const CellGrid& grid, const RegionGraph& graph, glm::vec2 start,
                     glm::vec2 goal, std::vector<glm::vec2>& out) {
  out.clear();
  const float inset = grid.CellSize() * 1e-3f;
  glm::vec2 from = start;
  int rs = graph.RegionAt(grid, start);
  if (rs < 0) {
    rs = Nearest(graph, start, -1, inset, from);
    if (rs < 0) return false;
    out.push_back(start);
  }
  const int component = graph.GetRegion(rs).component;
  int rg = graph.RegionAt(grid, goal);
  if (rg < 0 || graph.GetRegion(rg).component != component)
    rg = Nearest(graph, goal, component, inset, goal);
  if (rs == rg) {
    out.push_back(from);
    if (!Same(from, goal)) out.push_back(goal);
    return true;
  }
  const std::size_t head = out.size();
  if (!Search(graph, rs, rg, from, goal)) {
    out.push_back(from);  // the labels say it is reachable; stay put rather than guess
    return true;
  }
  Funnel(graph, rg, from, goal, out);
  // The search's costs are estimates and can pick the wrong side of an obstacle; searching the
  // other way too and keeping the shorter path catches most of those.
  float len = 0.0f;
  for (std::size_t i = head + 1; i < out.size(); ++i) len += glm::distance(out[i - 1], out[i]);
  if (Search(graph, rg, rs, goal, from)) {
    back_.clear();
    Funnel(graph, rs, goal, from, back_);
    float backLen = 0.0f;
    for (std::size_t i = 1; i < back_.size(); ++i) backLen += glm::distance(back_[i - 1], back_[i]);
    if (backLen < len) {
      out.resize(head);
      out.insert(out.end(), back_.rbegin(), back_.rend());
    }
  }
  return true;
}

bool PathQuery::Search(const RegionGraph& graph, int from, int to, glm::vec2 start,
                       glm::vec2 goal) {
  if (nodes_.size() < static_cast<std::size_t>(graph.RegionCount()))
    nodes_.resize(graph.RegionCount());
  if (++stamp_ == 0) {  // wrapped: old stamps could look current
    for (Node& n : nodes_) n.stamp = 0;
    stamp_ = 1;
  }
  open_.clear();
  nodes_[from] = {0.0f, start, -1, -1, stamp_, false};
  open_.push_back({glm::distance(start, goal), from});
  while (!open_.empty()) {
    std::pop_heap(open_.begin(), open_.end(), Later);
    const int r = open_.back().region;
    open_.pop_back();
    Node& cur = nodes_[r];
    if (cur.closed) continue;
    cur.closed = true;
    if (r == to) return true;
    for (const RegionGraph::Link* l = graph.LinksBegin(r); l != graph.LinksEnd(r); ++l) {
      Node& next = nodes_[l->region];
      if (next.stamp == stamp_ && next.closed) continue;
      const RegionGraph::Portal& portal = graph.GetPortal(l->portal);
      const glm::vec2 q = Crossing(portal.a, portal.b, cur.pos, goal);
      const float g = cur.g + glm::distance(cur.pos, q);
      if (next.stamp == stamp_ && g >= next.g) continue;
      next = {g, q, r, l->portal, stamp_, false};
      open_.push_back({g + glm::distance(q, goal), l->region});
      std::push_heap(open_.begin(), open_.end(), Later);
    }
  }
  return false;
}

void PathQuery::Funnel(const RegionGraph& graph, int to, glm::vec2 start, glm::vec2 goal,
                       std::vector<glm::vec2>& out) {
  // The corridor's portals from the goal back, each as left and right for the walker.
  sides_.clear();
  sides_.push_back({goal, goal});
  for (int r = to; nodes_[r].parent >= 0; r = nodes_[r].parent) {
    const RegionGraph::Portal& p = graph.GetPortal(nodes_[r].portal);
    const RegionGraph::Region& entered = graph.GetRegion(r);
    // a < b along the portal; walking towards +z, +x is on the right; towards +x, -z is.
    const bool horizontal = p.a.y == p.b.y;
    const bool forward = horizontal ? entered.min.y >= p.a.y : entered.min.x >= p.a.x;
    const bool aIsLeft = horizontal == forward;
    sides_.push_back(aIsLeft ? Side{p.a, p.b} : Side{p.b, p.a});
  }
  sides_.push_back({start, start});
  std::reverse(sides_.begin(), sides_.end());

  out.push_back(start);
  glm::vec2 apex = start, left = start, right = start;
  int apexIndex = 0, leftIndex = 0, rightIndex = 0;
  const int n = static_cast<int>(sides_.size());
  for (int i = 1; i < n; ++i) {
    const glm::vec2 l = sides_[i].left, rt = sides_[i].right;
    if (Area2(apex, right, rt) <= 0.0f) {
      if (Same(apex, right) || Area2(apex, left, rt) > 0.0f) {
        right = rt;
        rightIndex = i;
      } else {  // the right side crossed the left: the left corner is on the path
        if (!Same(out.back(), left)) out.push_back(left);
        apex = right = left;
        apexIndex = rightIndex = leftIndex;
        i = apexIndex;
        continue;
      }
    }
    if (Area2(apex, left, l) >= 0.0f) {
      if (Same(apex, left) || Area2(apex, right, l) < 0.0f) {
        left = l;
        leftIndex = i;
      } else {
        if (!Same(out.back(), right)) out.push_back(right);
        apex = left = right;
        apexIndex = leftIndex = rightIndex;
        i = apexIndex;
        continue;
      }
    }
  }
  if (!Same(out.back(), goal)) out.push_back(goal);
}

}  // namespace platform
