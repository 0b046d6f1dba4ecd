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
struct HookNames;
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
  friend struct detail::HookNames;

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

// Names a component type's hooks as a friend of Component. A hook T does not override is
// Component's own, which a friend may name through T; an override T declares protected or
// private cannot be named from here, and counts as overridden like a public one. Final classes
// are probed alike.
struct HookNames {
  template <class T>
  static auto PlainFixed(int)
      -> std::bool_constant<std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>>;
  template <class T>
  static std::false_type PlainFixed(...);
  template <class T>
  static auto PlainUpdate(int)
      -> std::bool_constant<std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>>;
  template <class T>
  static std::false_type PlainUpdate(...);
  template <class T>
  static auto PlainLate(int)
      -> std::bool_constant<std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>>;
  template <class T>
  static std::false_type PlainLate(...);

  template <class T>
  static constexpr std::uint8_t Hooks =
      (decltype(PlainFixed<T>(0))::value ? 0 : Component::FixedStepHook) |
      (decltype(PlainUpdate<T>(0))::value ? 0 : Component::UpdateHook) |
      (decltype(PlainLate<T>(0))::value ? 0 : Component::LateUpdateHook);
};

}  // namespace detail

/// The per-frame hooks component type T overrides.
template <class T>
constexpr std::uint8_t FrameHooksOf() {
  return detail::HookNames::Hooks<T>;
}

/// Lets the physics service raise trigger events on components without widening their API.
class TriggerDispatch {
 public:
  static void Enter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
  static void Stay(Component& c, Collider& other) { c.OnTriggerStay(other); }
  static void Leave(Component& c, Collider& other) { c.OnTriggerLeave(other); }
};

}  // namespace platform
