#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/routine/Routine.h"
#include "platform/scene/Object.h"

namespace platform {

class Node;
class World;
class Collider;
namespace detail {
struct FrameHookProbe;
}

/// Behaviour attached to a node. Hooks run in the frame order of World::Step:
/// OnCreate once (when the node is first active), OnEnable / OnDisable with activity,
/// OnStart once before the first OnUpdate, OnFixedStep per physics step, OnUpdate per frame,
/// OnLateUpdate after all OnUpdate calls, trigger events after each physics step, OnDestroy last.
class Component : public Object {
 public:
  /// The per-frame hooks, as bits: the frame loop calls a component only for those its type
  /// overrides (found when it is added, see FrameHooksOf).
  enum FrameHook : std::uint8_t {
    FixedStepHook = 1,
    UpdateHook = 2,
    LateUpdateHook = 4,
    AllHooks = 7
  };
  static constexpr int FrameHookCount = 3;

  ~Component() override;

  [[nodiscard]] Node& GetNode() const { return *node_; }
  [[nodiscard]] World& GetWorld() const;
  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on a node active in the hierarchy, and not yet destroyed.
  [[nodiscard]] bool IsLive() const { return live_; }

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
  friend struct detail::FrameHookProbe;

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
  std::uint8_t hooks_ = AllHooks;
  std::size_t liveIndex_[FrameHookCount] = {};  // place in the world's list of each hook
};

namespace detail {

// Names a type's hooks from outside it, as a friend of Component, so final classes can be probed
// too. A hook T does not override is Component's own, which a friend may name; one it overrides
// is either of another class's type or not accessible here (a protected or private override):
// both count as overridden.
struct FrameHookProbe {
  template <class T>
  static constexpr std::uint8_t Hooks() {
    using Plain = void (Component::*)();
    constexpr bool PlainFixed = requires {
      requires std::is_same_v<decltype(&T::OnFixedStep), Plain>;
    };
    constexpr bool PlainUpdate = requires {
      requires std::is_same_v<decltype(&T::OnUpdate), Plain>;
    };
    constexpr bool PlainLate = requires {
      requires std::is_same_v<decltype(&T::OnLateUpdate), Plain>;
    };
    return (PlainFixed ? 0 : Component::FixedStepHook) | (PlainUpdate ? 0 : Component::UpdateHook) |
           (PlainLate ? 0 : Component::LateUpdateHook);
  }
};

}  // namespace detail

/// The per-frame hooks component type T overrides.
template <class T>
constexpr std::uint8_t FrameHooksOf() {
  return detail::FrameHookProbe::Hooks<T>();
}

/// Lets the physics service raise trigger events on components without widening their API.
class TriggerDispatch {
 public:
  static void Enter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
  static void Stay(Component& c, Collider& other) { c.OnTriggerStay(other); }
  static void Leave(Component& c, Collider& other) { c.OnTriggerLeave(other); }
};

}  // namespace platform
