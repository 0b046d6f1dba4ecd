#pragma once

#include <cstdint>
#include <type_traits>

namespace platform {

class World;

/// An engine service that takes part in the frame (physics, tweens, cameras, UI, drawing).
/// Each hook runs after the components' calls of the same phase, in the order systems were added.
class System {
 public:
  virtual ~System() = default;
  virtual void OnInput(World& /*world*/) {}       ///< phase 1: the frame's input events
  virtual void OnFixedStep(World& /*world*/) {}   ///< phase 3, after components: triggers
  virtual void OnUpdate(World& /*world*/) {}      ///< phase 4, after components: agents, tweens
  virtual void OnLateUpdate(World& /*world*/) {}  ///< phase 6, after components: camera brain
  virtual void OnDraw(World& /*world*/) {}        ///< phase 7

  /// The phases, as bits: the frame calls a system only in those its type overrides (found when
  /// it is added, see SystemPhasesOf).
  enum Phase : std::uint8_t {
    InputPhase = 1,
    FixedStepPhase = 2,
    UpdatePhase = 4,
    LateUpdatePhase = 8,
    DrawPhase = 16,
  };
};

/// The phases system type T overrides. A hook T does not override is System's own (public, of
/// System's type); one it overrides is of another class's type or not accessible here.
template <class T>
constexpr std::uint8_t SystemPhasesOf() {
  using Plain = void (System::*)(World&);
  constexpr bool PlainInput = requires { requires std::is_same_v<decltype(&T::OnInput), Plain>; };
  constexpr bool PlainFixed = requires {
    requires std::is_same_v<decltype(&T::OnFixedStep), Plain>;
  };
  constexpr bool PlainUpdate = requires { requires std::is_same_v<decltype(&T::OnUpdate), Plain>; };
  constexpr bool PlainLate = requires {
    requires std::is_same_v<decltype(&T::OnLateUpdate), Plain>;
  };
  constexpr bool PlainDraw = requires { requires std::is_same_v<decltype(&T::OnDraw), Plain>; };
  return (PlainInput ? 0 : System::InputPhase) | (PlainFixed ? 0 : System::FixedStepPhase) |
         (PlainUpdate ? 0 : System::UpdatePhase) | (PlainLate ? 0 : System::LateUpdatePhase) |
         (PlainDraw ? 0 : System::DrawPhase);
}

}  // namespace platform
