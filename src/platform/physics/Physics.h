#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/BroadPhase.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/scene/Object.h"
#include "platform/scene/System.h"

namespace platform {

class Body;
class World;

/// Whether a query reports trigger colliders as well as solid ones.
enum class QueryTriggers { Collide, Ignore };

/// What a ray met first.
struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};  ///< world units
  float distance = 0.0f;  ///< from the ray origin, units
};

/// Trigger detection and queries for one world. Add it once with world.AddSystem<Physics>(world);
/// colliders enabled before it was added are picked up.
///
/// Each physics step (after the components' fixed steps) bodies move by their velocity, then
/// every enabled trigger is tested against the colliders of every enabled body. Events are
/// buffered and raised after the test, on the enabled components of both colliders' nodes (and
/// the body's node when the collider sits on a child): leaves first, then enters, then stays; stay
/// runs on every step of an overlap, the first one included. A collider that is disabled,
/// deactivated or destroyed while overlapping ends its overlaps silently.
///
/// Queries see collider poses, sizes and layers as of the first query or physics step of the
/// frame, or of the last enable or disable (SyncTransforms refreshes them at once). Results come
/// in collider creation order. Only colliders that moved, changed layer or were switched on or
/// off since are read again: a physics step costs what moved, not what stands. Main thread only.
class Physics final : public System {
 public:
  /// The three trigger events.
  enum class TriggerKind { Enter, Stay, Leave };

  explicit Physics(World& world);
  ~Physics() override;

  void OnFixedStep(World& world) override;

  /// Colliders on `mask` layers that overlap the sphere; `out` is cleared first.
  void OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                     std::vector<Collider*>& out, QueryTriggers triggers = QueryTriggers::Collide);
  [[nodiscard]] std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                     LayerMask mask = LayerMask::All());
  /// Colliders on `mask` layers that overlap the box (half size in units, turned by `rotation`).
  void OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                  LayerMask mask, std::vector<Collider*>& out,
                  QueryTriggers triggers = QueryTriggers::Collide);
  [[nodiscard]] std::vector<Collider*> OverlapBox(const glm::vec3& center,
                                                  const glm::vec3& halfExtents,
                                                  const glm::quat& rotation = {1, 0, 0, 0},
                                                  LayerMask mask = LayerMask::All());
  /// Whether a collider on `mask` layers that `wanted(collider)` accepts overlaps the box. The
  /// test comes before the shapes are compared: a query for a few kinds among many colliders
  /// (a door's visitors among walls and tables) compares only theirs.
  template <class Wanted>
  bool AnyOverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                     const glm::quat& rotation, LayerMask mask, Wanted&& wanted) {
    EnsureSynced();
    const WorldShape box = WorldShape::Box(center, glm::normalize(rotation), glm::abs(halfExtents));
    bool found = false;
    broad_.Visit(box.GetBounds(), [&](std::uint32_t slot) {
      const BroadPhase::Proxy& p = broad_.At(slot);
      found =
          found || (mask.Contains(p.layer) && wanted(*p.collider) && ShapesOverlap(box, p.shape));
    });
    return found;
  }
  /// The nearest collider on `mask` layers along the ray within `maxDistance` units; rays that
  /// start inside a collider do not hit it. A zero direction hits nothing.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               LayerMask mask, RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Collide);

  /// Moves a sphere by `delta` and returns where it ends: it is pushed out of the solid colliders
  /// on `solidMask` layers and slides along them, in steps of at most half the radius so that it
  /// never passes through (a move over 128 radii long, never a walk, takes 256 longer steps).
  /// Triggers, and colliders on `ignore` and its children (the mover itself), are left out.
  [[nodiscard]] glm::vec3 MoveAndSlide(const glm::vec3& position, float radius,
                                       const glm::vec3& delta, LayerMask solidMask,
                                       const Node* ignore = nullptr);

  /// Re-reads every collider's pose and shape now (also fields changed on colliders that did
  /// not move).
  void SyncTransforms();
  /// Enabled colliders on active nodes, in creation order (no ownership).
  [[nodiscard]] const std::vector<Collider*>& Colliders();

 private:
  friend class Collider;
  friend class Body;
  // A trigger overlap, `first` being the collider made earlier.
  struct Contact {
    Handle<Collider> first, second;
    std::uint64_t firstOrder = 0, secondOrder = 0;
    std::uint32_t firstSerial = 0, secondSerial = 0;
    TriggerKind kind = TriggerKind::Stay;
  };

  template <class T>
  static void AddTo(std::vector<T*>& list, T* item);
  template <class T>
  static bool RemoveFrom(std::vector<T*>& list, T* item);
  void Add(Collider* c);
  void Remove(Collider* c);
  void Add(Body* b);
  void Remove(Body* b);
  void Adopt(Node& node);
  void Changed(Collider& c, NodeChange change);
  void Queue(const Collider& c);
  void ListTrigger(Collider& c, const WorldShape& shape);
  void Flush();
  void EnsureSynced();
  static Body* BodyAbove(const Node* node);
  static void Attach(Collider& c, Body* body);
  void Collect(const WorldShape& shape, LayerMask mask, QueryTriggers triggers,
               std::vector<Collider*>& out);
  void FindContacts();
  void RaiseEvents();

  World& world_;
  std::vector<Collider*> colliders_;  // creation order once sorted
  bool collidersSorted_ = true;
  std::vector<Body*> bodies_;
  BroadPhase broad_;
  BroadPhase triggers_;  // the colliders that were triggers when last read: what bodies meet
  std::vector<std::uint32_t> moved_;  // broad phase slots to read again at the next flush
  std::vector<bool> queued_;          // per slot: in moved_
  std::vector<std::uint32_t> candidates_;
  std::vector<Contact> contacts_;  // sorted by the pair's creation orders
  std::vector<Contact> newContacts_;
  std::vector<Contact> events_;
  bool dirty_ = true;  // a collider or body came or went since the last flush
  std::uint64_t syncedFrame_ = 0;
  double syncedFixedTime_ = -1.0;
};

}  // namespace platform
