#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Object.h"

namespace platform {

class Node;
class World;
class Collider;

/// Behaviour attached to a node. Hooks run in the frame order of World::Step:
/// OnCreate once (when the node is first active), OnEnable / OnDisable with activity,
/// OnStart once before the first OnUpdate, OnFixedStep per physics step, OnUpdate per frame,
/// OnLateUpdate after all OnUpdate calls, trigger events after each physics step, OnDestroy last.
class Component : public Object {
 public:
  ~Component() override;

  [[nodiscard]] Node& GetNode() const { return *node_; }
  [[nodiscard]] World& GetWorld() const;
  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on a node active in the hierarchy, and not yet destroyed.
  [[nodiscard]] bool IsActiveAndEnabled() const { return live_; }

  /// Runs `routine` now up to its first wait; it then resumes in the routine phases of the frame.
  /// Stopped when the node is deactivated or the component destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  /// Destroys this component at the end of the frame.
  void Destroy();

 protected:
  Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnDisable() {}
  virtual void OnFixedStep() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerLeave(Collider& /*other*/) {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class World;
  friend class TriggerDispatch;

  void Activate();    // node became active in the hierarchy
  void Deactivate();  // node left it
  void GoLive();
  void LeaveLive();

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;
  bool destroying_ = false;
  std::size_t liveIndex_ = 0;
};

/// Lets the physics service raise trigger events on components without widening their API.
class TriggerDispatch {
 public:
  static void Enter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
  static void Stay(Component& c, Collider& other) { c.OnTriggerStay(other); }
  static void Leave(Component& c, Collider& other) { c.OnTriggerLeave(other); }
};

}  // namespace platform
