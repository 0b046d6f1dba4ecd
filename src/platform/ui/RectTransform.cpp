/*
 * Turns anchors, pivot and size offset into a rect around the node's origin and a node position in
 * the parent's space. Layout does both and caches the anchor point; from then on the node's local
 * position is what counts, and the anchored position is read back as its distance from that point.
 * Parents must be laid out before their children, since a child is measured against the parent's
 * rect.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"

namespace platform {
namespace {

Rect BoundingBox(const std::array<glm::vec3, 4>& corners) {
  glm::vec2 lo(corners[0]), hi(corners[0]);
  for (const glm::vec3& c : corners) {
    lo = glm::min(lo, glm::vec2(c));
    hi = glm::max(hi, glm::vec2(c));
  }
  return {lo, hi - lo};
}

}  // namespace

glm::vec2 RectTransform::AnchorPoint(const Rect& parentRect) const {
  const glm::vec2 lo = parentRect.min + anchorMin_ * parentRect.size;
  const glm::vec2 hi = parentRect.min + anchorMax_ * parentRect.size;
  // With anchors 0 and 1 on a parent 200 wide starting at -100, a pivot of 0.25 gives -100 + 200 *
  // 0.25 = -50.
  return lo + (hi - lo) * pivot_;
}

const glm::vec2& RectTransform::Anchor(const Rect& parentRect) const {
  // Under a new parent the cached point is stale. Retaking it keeps the node's local position and
  // lets the anchored position change instead.
  if (Node* parent = GetNode().Parent(); !(anchorParent_ == Handle<Node>(parent))) {
    anchorParent_ = parent;
    anchorPoint_ = AnchorPoint(parentRect);
  }
  return anchorPoint_;
}

Rect RectTransform::ParentRect() const {
  const Node* parent = GetNode().Parent();
  const RectTransform* rect = parent ? parent->GetComponent<RectTransform>() : nullptr;
  return rect ? rect->rect_ : Rect{};
}

glm::vec2 RectTransform::AnchoredPosition() const {
  // Before the first layout the node's position says nothing about the anchor, so the stored value
  // stands.
  if (!laidOut_) return anchoredPosition_;
  return glm::vec2(GetNode().LocalPosition()) - Anchor(ParentRect());
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  anchoredPosition_ = position;
  if (!laidOut_) return;
  Node& node = GetNode();
  node.SetLocalPosition({Anchor(ParentRect()) + position, node.LocalPosition().z});
}

void RectTransform::Layout(const Rect& parentRect) {
  Node& node = GetNode();
  // Whatever moved the node since the last layout moved the rect with it.
  if (laidOut_) anchoredPosition_ = glm::vec2(node.LocalPosition()) - Anchor(parentRect);

  const glm::vec2 lo = parentRect.min + anchorMin_ * parentRect.size;
  const glm::vec2 hi = parentRect.min + anchorMax_ * parentRect.size;
  const glm::vec2 size = glm::max(hi - lo + sizeOffset_, glm::vec2(0.0f));
  // Replaced only after the read-back above, which needs the old point: when the parent resizes,
  // the anchored position holds and the node moves.
  anchorPoint_ = AnchorPoint(parentRect);
  anchorParent_ = node.Parent();
  rect_ = {-pivot_ * size, size};
  laidOut_ = true;

  const glm::vec2 local = anchorPoint_ + anchoredPosition_;
  const glm::vec3& current = node.LocalPosition();
  if (current.x != local.x || current.y != local.y) node.SetLocalPosition({local, current.z});
}

void RectTransform::LayoutRoot(glm::vec2 size) {
  size = glm::max(size, glm::vec2(0.0f));
  rect_ = {-pivot_ * size, size};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
  const glm::mat4& toWorld = GetNode().LocalToWorld();
  const glm::vec2 lo = rect_.min;
  const glm::vec2 hi = rect_.Max();
  const auto at = [&](float x, float y) {
    return glm::vec3(toWorld * glm::vec4(x, y, 0.0f, 1.0f));
  };
  return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

Rect RectTransform::ScreenRect() const { return BoundingBox(WorldCorners()); }

Rect RectTransform::CanvasRect() const {
  // The outermost canvas: a canvas inside another is laid out as part of it.
  const Node* canvasNode = nullptr;
  for (const Node* n = &GetNode(); n; n = n->Parent())
    if (n->GetComponent<Canvas>()) canvasNode = n;
  if (!canvasNode) return rect_;
  const RectTransform* root = canvasNode->GetComponent<RectTransform>();
  std::array<glm::vec3, 4> corners = WorldCorners();
  for (glm::vec3& c : corners) c = canvasNode->ToLocalPoint(c);
  Rect box = BoundingBox(corners);
  // Moves the origin from the root's pivot to its bottom-left corner: with a root 800 wide and
  // pivot 0.5, x = -400 becomes 0.
  if (root) box.min -= root->rect_.min;
  return box;
}

}  // namespace platform
