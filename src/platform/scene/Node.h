#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/NodeWatcher.h"
#include "platform/scene/Object.h"

namespace platform {

class World;

/// The rotation of Euler angles in degrees (x, y, z), applied z, then x, then y.
[[nodiscard]] glm::quat QuatFromEuler(const glm::vec3& degrees);

/// A scene node: a name, ordered owned children, active flags, tag, layer, a transform and the
/// components attached to it. Create nodes through World::CreateNode; destroy with Destroy().
/// The world transform (matrix, its inverse, rotation, scale) is kept and worked out again only
/// after the node or an ancestor changed; writing the value a transform already has is no
/// change.
class Node final : public Object {
 public:
  ~Node() override;

  [[nodiscard]] const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] bool HasTag(std::string_view tag) const { return tag_ == tag; }
  [[nodiscard]] int Layer() const { return layer_; }  ///< 0..31
  void SetLayer(int layer);
  [[nodiscard]] World& GetWorld() const { return *world_; }

  [[nodiscard]] Node* Parent() const { return parent_; }
  [[nodiscard]] std::size_t ChildCount() const { return children_.size(); }
  [[nodiscard]] Node* Child(std::size_t index) const { return children_[index].get(); }
  [[nodiscard]] std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  /// Follows exact child names along a slash path ("Model/Table"); nullptr when any step is
  /// missing.
  [[nodiscard]] Node* Find(std::string_view path) const;
  /// Moves this node under `parent` (nullptr: a scene root), keeping its world pose by default.
  void SetParent(Node* parent, bool keepWorldPose = true);
  [[nodiscard]] bool IsChildOf(const Node* ancestor) const;
  /// The world's structure version (World::StructureVersion) of the last change in this
  /// subtree: a component going live or leaving, a node entering, leaving, moving among its
  /// siblings or destroyed, the subtree itself moved.
  [[nodiscard]] std::uint64_t SubtreeVersion() const { return subtreeVersion_; }
  /// The path from the scene root ("Shop/Model/Table"), for messages.
  [[nodiscard]] std::string Path() const;

  [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
  [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  [[nodiscard]] const glm::vec3& LocalPosition() const { return localPosition_; }
  [[nodiscard]] const glm::quat& LocalRotation() const { return localRotation_; }
  [[nodiscard]] const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  /// Euler angles in degrees (x, y, z), applied z, then x, then y.
  [[nodiscard]] glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  [[nodiscard]] glm::vec3 Position() const { return glm::vec3(LocalToWorld()[3]); }
  [[nodiscard]] glm::quat Rotation() const {
    UpdateWorld();
    return worldRotation_;
  }
  [[nodiscard]] glm::vec3 WorldScale() const {
    UpdateWorld();
    return worldScale_;
  }
  [[nodiscard]] glm::vec3 EulerAngles() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  void SetEulerAngles(const glm::vec3& degrees);
  [[nodiscard]] const glm::mat4& LocalToWorld() const {
    UpdateWorld();
    return localToWorld_;
  }
  [[nodiscard]] const glm::mat4& WorldToLocal() const;
  [[nodiscard]] glm::vec3 ToWorldPoint(const glm::vec3& local) const;
  [[nodiscard]] glm::vec3 ToLocalPoint(const glm::vec3& world) const;
  [[nodiscard]] glm::vec3 ToWorldDirection(const glm::vec3& local) const;
  [[nodiscard]] glm::vec3 Forward() const;  ///< world +z of this node
  [[nodiscard]] glm::vec3 Right() const;    ///< world +x
  [[nodiscard]] glm::vec3 Up() const;       ///< world +y
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});

  /// `watcher` hears of this node's moves, layer and parent changes until Unwatch; it must
  /// unwatch before it goes away.
  void Watch(NodeWatcher* watcher);
  void Unwatch(NodeWatcher* watcher);

  /// Attaches a new component. On an active node its creation and enable steps run now.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    raw->hooks_ = FrameHooksOf<T>();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
  }
  /// Depth first, this node included; inactive nodes only when asked.
  template <class T>
  [[nodiscard]] T* FindInSubtree(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (auto* t = child->FindInSubtree<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void CollectInSubtree(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children_) child->CollectInSubtree<T>(out, includeInactive);
  }
  template <class T>
  [[nodiscard]] T* FindInAncestors() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  [[nodiscard]] std::size_t ComponentCount() const { return components_.size(); }
  [[nodiscard]] Component* ComponentAt(std::size_t i) const { return components_[i].get(); }

  /// Marks the node (and its subtree) for destruction at the end of the frame.
  void Destroy();
  [[nodiscard]] bool IsDestroying() const { return destroying_; }

 private:
  friend class World;
  friend class Component;
  Node(World& world, std::string name);

  void Attach(std::unique_ptr<Component> component);
  void DetachComponent(Component* component);  // frees it; World calls this for destroys
  void RefreshActivity();
  void MarkWorldDirty();
  // Read far more often than changed: the check stays at the caller.
  void UpdateWorld() const {
    if (worldDirty_) RecomputeWorld();
  }
  void RecomputeWorld() const;
  void Tell(NodeChange change);
  void TellSubtree(NodeChange change);
  void StampSubtree(std::uint64_t version);
  void MarkDestroying();

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  bool keepAcrossLoads_ = false;
  bool staged_ = false;  // a root not yet in the scene: counts as inactive
  std::uint64_t subtreeVersion_ = 1;

  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<NodeWatcher*> watchers_;

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  // The world transform as last worked out; dirty means stale, and then so is every
  // descendant's (a change marks the subtree down to the nodes already dirty).
  mutable glm::mat4 localToWorld_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldScale_{1.0f};
  mutable glm::mat4 worldToLocal_{1.0f};  // worked out when first asked for after a change
  mutable bool worldDirty_ = true;
  mutable bool inverseDirty_ = true;
};

}  // namespace platform
