/*
 * Turns collider fields and the node's transform into world-space shapes, and keeps an enabled
 * collider listed with the world's Physics. Enabling adds it there, after which node changes are
 * forwarded until disabling removes it. A separate scan gathers solid colliders from that list, or
 * from the node tree when there is no Physics.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Body.h"
#include "platform/physics/Physics.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

std::uint64_t NextCreationOrder() {
  static std::uint64_t next = 0;
  return ++next;
}

glm::vec3 AbsScale(const Node& node) { return glm::abs(node.WorldScale()); }

float MaxOf(const glm::vec3& v) { return std::max({v.x, v.y, v.z}); }

// An inactive node ends the walk for its whole subtree, while a layer outside the mask skips just
// that node's own colliders.
void VisitSolids(const Node& node, LayerMask mask, std::vector<const Collider*>& out) {
  if (!node.ActiveInHierarchy()) return;
  if (mask.Contains(node.Layer()))
    for (std::size_t i = 0; i < node.ComponentCount(); ++i)
      if (auto* c = dynamic_cast<const Collider*>(node.ComponentAt(i)))
        if (c->IsLive() && !c->isTrigger) out.push_back(c);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) VisitSolids(*node.Child(i), mask, out);
}

}  // namespace

Collider::Collider() : creationOrder_(NextCreationOrder()) {}

int Collider::Layer() const { return GetNode().Layer(); }

Body* Collider::AttachedBody() const { return body_.Get(); }

void Collider::OnEnable() {
  ++enableSerial_;
  if (auto* physics = GetWorld().GetSystem<Physics>()) physics->Add(this);
}

void Collider::OnDisable() {
  if (physics_) physics_->Remove(this);
}

void Collider::OnNodeChanged(Node& /*node*/, NodeChange change) {
  // physics_ is set here: Physics starts the watch after setting it and ends the watch before
  // clearing it.
  physics_->Changed(*this, change);
}

WorldShape BoxCollider::GetWorldShape() const {
  const Node& node = GetNode();
  return WorldShape::Box(node.ToWorldPoint(center), node.Rotation(),
                         glm::abs(size) * 0.5f * AbsScale(node));
}

WorldShape SphereCollider::GetWorldShape() const {
  const Node& node = GetNode();
  return WorldShape::Sphere(node.ToWorldPoint(center), std::abs(radius) * MaxOf(AbsScale(node)));
}

WorldShape CapsuleCollider::GetWorldShape() const {
  const Node& node = GetNode();
  const int axis = std::clamp(static_cast<int>(direction), 0, 2);
  const glm::vec3 scale = AbsScale(node);
  // The radius follows the larger of the two other axes, the length this one.
  const float r = std::abs(radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  // With radius 0.5, height 2, direction Y and scale (1, 3, 2), r is 1 and half is 2, so the tips
  // are 6 apart. A height too short for both caps gives 0, which leaves a sphere.
  const float half = std::max(0.0f, std::abs(height) * 0.5f * scale[axis] - r);
  glm::vec3 localAxis(0.0f);
  localAxis[axis] = 1.0f;
  const glm::vec3 mid = node.ToWorldPoint(center);
  const glm::vec3 along = node.Rotation() * localAxis * half;
  return WorldShape::Capsule(mid - along, mid + along, r);
}

void ForEachSolidCollider(World& world, LayerMask mask,
                          const std::function<void(const Collider&)>& fn) {
  std::vector<const Collider*> found;
  if (auto* physics = world.GetSystem<Physics>()) {
    for (const Collider* c : physics->Colliders())
      if (!c->isTrigger && mask.Contains(c->Layer())) found.push_back(c);
  } else {
    for (std::size_t i = 0; i < world.RootCount(); ++i) VisitSolids(*world.Root(i), mask, found);
  }
  // The tree walk finds colliders in hierarchy order, so they need sorting before fn sees them.
  std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) {
    return a->CreationOrder() < b->CreationOrder();
  });
  for (const Collider* c : found) fn(*c);
}

}  // namespace platform
