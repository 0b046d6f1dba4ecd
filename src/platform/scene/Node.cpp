/*
 * Keeps a tree in which parents own their children, and derives world transforms and activity from
 * local values. Local pose setters mark the subtree stale and tell its watchers; the matrices are
 * worked out when a world value is next read, stale ancestors first. World setters convert into
 * the parent's frame and go through the local ones, so the marking happens on one path. Activity
 * is pushed down at once instead and runs component hooks, which may change the tree again.
 * Structural moves are also reported to the World, which holds the roots and the queue of nodes to
 * destroy.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/scene/World.h"

namespace platform {

Node::Node(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Node::~Node() {
  // Children first, then components, so nothing outlives what it may point back at.
  children_.clear();
  components_.clear();
}

void Node::SetLayer(int layer) {
  assert(layer >= 0 && layer < 32);
  if (layer_ == layer) return;
  layer_ = layer;
  Tell(NodeChange::Layer);
}

// A linear search through the parent's list. A root gives 0 whatever its place among the roots.
std::size_t Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const std::size_t from = SiblingIndex();
  // The list holds at least this node, so size - 1 cannot wrap.
  index = std::min(index, siblings.size() - 1);
  world_->StructureChanged(parent_);
  auto owned = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  // The index counts after the removal: moving A to 2 in A B C D gives B C A D.
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

// An empty path gives this node itself. Among siblings with the same name the first one wins, and
// there is no going back to try the others if a later step fails.
Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const Node* next = nullptr;
    for (const auto& child : current->children_)
      if (child->name_ == step) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(current);
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

std::string Node::Path() const {
  std::string path = name_;
  for (const Node* n = parent_; n; n = n->parent_) path = n->name_ + "/" + path;
  return path;
}

void Node::SetParent(Node* parent, bool keepWorldPose) {
  // A staged root passes even when the parent stays null: that call is what brings it into the
  // scene.
  if (parent == parent_ && !staged_) return;
  assert(!parent || !parent->IsChildOf(this));
  // Read before relinking, since afterwards these would be worked out through the new parent.
  // Reading also leaves this node clean, so MarkWorldDirty below does not stop early.
  const glm::vec3 worldPosition = Position();
  const glm::quat worldRotation = Rotation();
  const glm::vec3 worldScale = WorldScale();

  world_->StructureChanged(parent_);  // the subtree it leaves
  std::unique_ptr<Node> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    // The list owns this node, so ownership has to move out before the entry is erased, or the
    // erase would delete the node in mid-call.
    self = std::move(*it);
    siblings.erase(it);
  } else {
    self = world_->TakeRoot(this);
  }
  parent_ = parent;
  staged_ = false;
  if (parent)
    parent->children_.push_back(std::move(self));
  else
    world_->PutRoot(std::move(self));
  // The one it joins, and all of its own: a canvas in it may now be inside another.
  world_->StructureChanged(this);
  StampSubtree(subtreeVersion_);

  if (keepWorldPose) {
    if (parent) {
      localPosition_ = glm::vec3(parent->WorldToLocal() * glm::vec4(worldPosition, 1.0f));
      localRotation_ = glm::normalize(glm::inverse(parent->Rotation()) * worldRotation);
      const glm::vec3 parentScale = parent->WorldScale();
      // Divides by the size of the parent's scale, kept at 1e-6 or more, then puts its sign back;
      // the tiny offset makes a zero count as positive. World 3 under parent -2 gives -1.5, and
      // -1.5 * -2 is 3 again.
      localScale_ = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) *
                    glm::sign(parentScale + glm::vec3(1e-12f));
    } else {
      localPosition_ = worldPosition;
      localRotation_ = worldRotation;
      localScale_ = worldScale;
    }
  }
  MarkWorldDirty();
  TellSubtree(NodeChange::Parent);
  // Comes last because it may run component hooks, which should find the node linked, posed and
  // announced.
  RefreshActivity();
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivity();
}

void Node::RefreshActivity() {
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : !staged_;
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  // Stored before the hooks run, so that a hook calling SetActive on this node is compared with
  // the new state.
  activeInHierarchy_ = now;
  // Index loops: a hook may add components or children to this node.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (now != activeInHierarchy_) return;  // a hook flipped us back; that call finished the job
    if (now)
      c->Activate();
    else
      c->Deactivate();
  }
  std::size_t i = 0;
  while (i < children_.size()) {
    Node* child = children_[i].get();
    child->RefreshActivity();
    // A hook moved children in or out (an item leaving its shelf): walk again from the start;
    // those already in step return at once.
    i = i < children_.size() && children_[i].get() == child ? i + 1 : 0;
  }
}

void Node::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Set before activation, so that the component's hooks can reach their node. On an inactive node
  // they wait for RefreshActivity.
  c->node_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy_) c->Activate();
}

void Node::DetachComponent(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [component](const auto& c) { return c.get() == component; });
  if (it != components_.end()) components_.erase(it);
}

void Node::MarkDestroying() {
  destroying_ = true;
  for (auto& c : components_) c->destroying_ = true;
  for (auto& child : children_) child->MarkDestroying();
}

// The whole subtree is marked at once but freed later by the World. A second call, or one on a
// descendant already marked, queues nothing.
void Node::Destroy() {
  if (destroying_) return;
  MarkDestroying();
  world_->QueueDestroy(this);
}

// Not owned and not checked for duplicates: a watcher added twice hears everything twice, and one
// Unwatch removes both entries.
void Node::Watch(NodeWatcher* watcher) { watchers_.push_back(watcher); }

void Node::Unwatch(NodeWatcher* watcher) { std::erase(watchers_, watcher); }

void Node::Tell(NodeChange change) {
  // Walks the list itself, so a watcher must not call Watch or Unwatch on this node from inside
  // the callback.
  for (NodeWatcher* watcher : watchers_) watcher->OnNodeChanged(*this, change);
}

void Node::TellSubtree(NodeChange change) {
  Tell(change);
  for (auto& child : children_) child->TellSubtree(change);
}

void Node::StampSubtree(std::uint64_t version) {
  subtreeVersion_ = version;
  for (auto& child : children_) child->StampSubtree(version);
}

void Node::MarkWorldDirty() {
  // Below a dirty node everything is dirty already, and its watchers were told.
  if (worldDirty_) return;
  // Raised before the watchers hear of it, so that one reading the world pose gets the new one.
  worldDirty_ = true;
  Tell(NodeChange::Moved);
  for (auto& child : children_) child->MarkWorldDirty();
}

namespace {

// Bit for bit, so that a write that only flips the sign of a zero still counts as a change.
template <class T>
bool SameBits(const T& a, const T& b) {
  // With == the two zeros would be equal and a NaN would differ from itself; by bytes, rewriting
  // the same NaN is no change.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// An animation holding still writes the same values every frame: the subtree below keeps its
// world transforms and the watchers hear of nothing.
void Node::SetLocalPosition(const glm::vec3& p) {
  if (SameBits(p, localPosition_)) return;
  localPosition_ = p;
  MarkWorldDirty();
}

void Node::SetLocalRotation(const glm::quat& q) {
  // Normalised before the comparison because the stored rotation is; a longer quaternion would
  // otherwise look new on every write.
  const glm::quat normalized = glm::normalize(q);
  if (SameBits(normalized, localRotation_)) return;
  localRotation_ = normalized;
  MarkWorldDirty();
}

void Node::SetLocalScale(const glm::vec3& s) {
  if (SameBits(s, localScale_)) return;
  localScale_ = s;
  MarkWorldDirty();
}

void Node::RecomputeWorld() const {
  // Translation * rotation * scale, written out.
  const glm::mat3 turn = glm::mat3_cast(localRotation_);
  // The first three columns are the turned axes, each stretched by its scale; the fourth is the
  // translation, which Position() reads back.
  const glm::mat4 local(glm::vec4(turn[0] * localScale_.x, 0.0f),
                        glm::vec4(turn[1] * localScale_.y, 0.0f),
                        glm::vec4(turn[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
  if (parent_) {
    // Climbs only as far as the first clean ancestor.
    parent_->UpdateWorld();
    localToWorld_ = parent_->localToWorld_ * local;
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    // Component by component, so it lacks the shear that the matrix has when a turned child sits
    // under an unevenly scaled parent.
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldDirty_ = false;
  inverseDirty_ = true;
}

const glm::mat4& Node::WorldToLocal() const {
  // Has to come first: recomputing the matrix is what marks the inverse stale.
  UpdateWorld();
  if (inverseDirty_) {
    worldToLocal_ = glm::inverse(localToWorld_);
    inverseDirty_ = false;
  }
  return worldToLocal_;
}

void Node::SetPosition(const glm::vec3& p) {
  // Under an unturned, unscaled parent at x = 10, a world x of 12 is stored as local 2.
  SetLocalPosition(parent_ ? glm::vec3(parent_->WorldToLocal() * glm::vec4(p, 1.0f)) : p);
}

void Node::SetRotation(const glm::quat& q) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

namespace {

// glm::angleAxis bit for bit. Most turns are about one axis: for the other two, sin(+-0) is +-0
// and cos(+-0) is 1 exactly, so the trigonometry can be left out.
glm::quat AxisTurn(float radians, const glm::vec3& axis) {
  if (radians == 0.0f) return {1.0f, axis * (radians * 0.5f)};
  return glm::angleAxis(radians, axis);
}

}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // The rightmost factor acts first. Degrees (0, 90, 0) turn +z to +x.
  return AxisTurn(r.y, glm::vec3(0, 1, 0)) * AxisTurn(r.x, glm::vec3(1, 0, 0)) *
         AxisTurn(r.z, glm::vec3(0, 0, 1));
}

namespace {

// Extracts in the order QuatFromEuler composes, so the rotation survives a round trip but the
// numbers may not: x comes out within 90 degrees of zero, and (120, 0, 0) reads back as about (60,
// 180, 180).
glm::vec3 ToEuler(const glm::quat& q) {
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
  glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    degrees[i] = std::fmod(degrees[i], 360.0f);
    if (degrees[i] < 0) degrees[i] += 360.0f;
    // Rounding can turn a zero into -0.0002, which wraps to 359.9998; this snaps it back to 0.
    if (degrees[i] > 359.9995f) degrees[i] = 0.0f;
  }
  return degrees;
}

}  // namespace

glm::vec3 Node::LocalEulerAngles() const { return ToEuler(localRotation_); }
void Node::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(QuatFromEuler(degrees));
}
glm::vec3 Node::EulerAngles() const { return ToEuler(Rotation()); }
void Node::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

glm::vec3 Node::ToWorldPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Node::ToLocalPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

// Rotation only: unlike a point, a direction takes no translation or scale and keeps its length.
glm::vec3 Node::ToWorldDirection(const glm::vec3& local) const { return Rotation() * local; }
glm::vec3 Node::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Node::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Node::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Node::LookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
  const glm::vec3 direction = worldTarget - Position();
  // Closer than about 1e-6 units there is no direction to normalise, so the rotation stays as it
  // is.
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(direction), up));
}

}  // namespace platform
