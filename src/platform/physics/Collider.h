#pragma once

#include <cstdint>
#include <functional>

#include "platform/physics/Layers.h"
#include "platform/physics/Shape.h"
#include "platform/scene/Component.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/NodeWatcher.h"

namespace platform {

class Body;
class Physics;
class World;

/// A volume on a node: solid (queries, movement, the navigation grid) or a trigger (raises enter /
/// stay / leave with bodies). It lives on its node's layer; SetEnabled switches it on and off.
/// The shape follows the node's world position, rotation and scale. Physics reads the shape's
/// own fields (centre, size, radius...) when the collider is enabled, when its node moves or
/// changes layer, and in Physics::SyncTransforms; queries see `isTrigger` at once, trigger
/// events from the next of those reads. Main thread only.
class Collider : public Component, private NodeWatcher {
 public:
  glm::vec3 center{0.0f};  ///< shape centre in the node's local space, units
  bool isTrigger = false;  ///< a trigger raises events and is not solid

  /// The shape in world space, from the node's current transform.
  [[nodiscard]] virtual WorldShape GetWorldShape() const = 0;
  [[nodiscard]] Bounds GetWorldBounds() const { return GetWorldShape().GetBounds(); }
  [[nodiscard]] int Layer() const;
  /// Rises with every collider made in the process: the order query results come in.
  [[nodiscard]] std::uint64_t CreationOrder() const { return creationOrder_; }
  /// The body this collider moves with: the nearest enabled one on its node or an ancestor
  /// (none without a Physics system).
  [[nodiscard]] Body* AttachedBody() const;

 protected:
  Collider();
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  void OnNodeChanged(Node& node, NodeChange change) override;

  std::uint64_t creationOrder_;
  std::uint32_t enableSerial_ = 0;  // tells a trigger contact from before a disable
  // While enabled with a Physics system: its place in the physics lists and the broad phase.
  Physics* physics_ = nullptr;
  std::size_t physicsIndex_ = static_cast<std::size_t>(-1);
  std::uint32_t proxy_ = 0;
  std::uint32_t triggerProxy_ = NotTrigger;  // its place among the triggers, while it is one
  static constexpr std::uint32_t NotTrigger = 0xFFFFFFFFu;
  Handle<Body> body_;
};

/// A box of `size` around `center`, turned and scaled with the node.
class BoxCollider final : public Collider {
 public:
  glm::vec3 size{1.0f};  ///< full size along local x, y, z, units

  [[nodiscard]] WorldShape GetWorldShape() const override;
};

/// A sphere; the node's largest scale axis scales the radius.
class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;  ///< units

  [[nodiscard]] WorldShape GetWorldShape() const override;
};

/// The local axis a capsule runs along.
CORTADO_ENUM(CapsuleDirection, std::uint8_t, X, Y, Z);

/// A capsule along one local axis; `height` includes both caps.
class CapsuleCollider final : public Collider {
 public:
  using Direction = CapsuleDirection;

  float radius = 0.5f;                 ///< units
  float height = 2.0f;                 ///< tip to tip, units
  Direction direction = Direction::Y;  ///< the local axis the capsule runs along

  [[nodiscard]] WorldShape GetWorldShape() const override;
};

/// Calls `fn` for every enabled solid collider on an active node whose layer is in `mask`, in
/// creation order (the navigation grid builds from these). Works with or without a Physics system.
void ForEachSolidCollider(World& world, LayerMask mask,
                          const std::function<void(const Collider&)>& fn);

}  // namespace platform
