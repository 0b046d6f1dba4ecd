#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <string_view>

#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenSystem.h"

namespace platform {

/// Which transform a node tween works in.
enum class TweenSpace : std::uint8_t { World, Local };

/// Starting tweens: shortcuts for nodes and a generic form for any value of any target (the
/// UI's own shortcuts are UiTween's). Each finds the TweenSystem of the target's world (it must
/// have been added) and returns a handle for chaining:
/// `Tween::Move(node, to, 0.3f).SetEase(Ease::OutBack).OnComplete(fn)`.
/// Durations are seconds; the start value is read when the tween starts, after its delay.
/// Main thread only.
class Tween {
 public:
  /// Tweens `target`'s value read by `get` and written by `set` to `end`. T is a Node or a
  /// Component; V is float, glm::vec2/vec3/vec4, glm::quat (slerped) or Color. `get` and `set`
  /// are captureless lambdas (compiled into the tween's writer) or function pointers:
  /// `Tween::To<Image, float>(img, [](const Image& i) { return i.color.a; },
  /// [](Image& i, float a) { i.color.a = a; }, 0.3f, 0.4f)`.
  template <class T, class V, class Get, class Set>
  static TweenHandle To(T& target, Get get, Set set, V end, float seconds) {
    constexpr TweenBlend Blend =
        std::is_same_v<V, glm::quat> ? TweenBlend::Slerp : TweenBlend::Lerp;
    return SystemOf(target.GetWorld())
        .Create(target, TweenAccessor::Of<T, V>(get, set), Blend, PackValue(end), seconds);
  }

  static TweenHandle Move(Node& node, const glm::vec3& to, float seconds,
                          TweenSpace space = TweenSpace::World);
  /// One axis (0 x, 1 y, 2 z); the other axes stay live for other code and tweens.
  static TweenHandle MoveAxis(Node& node, int axis, float to, float seconds,
                              TweenSpace space = TweenSpace::World);
  static TweenHandle MoveX(Node& n, float to, float s, TweenSpace sp = TweenSpace::World) {
    return MoveAxis(n, 0, to, s, sp);
  }
  static TweenHandle MoveY(Node& n, float to, float s, TweenSpace sp = TweenSpace::World) {
    return MoveAxis(n, 1, to, s, sp);
  }
  static TweenHandle MoveZ(Node& n, float to, float s, TweenSpace sp = TweenSpace::World) {
    return MoveAxis(n, 2, to, s, sp);
  }
  /// Straight segments through `points` at constant speed; the position at start comes first.
  static TweenHandle MovePath(Node& node, std::span<const glm::vec3> points, float seconds,
                              TweenSpace space = TweenSpace::World);
  /// Euler degrees; each component turns the short way (within +-180), or by the raw amount
  /// when relative (a relative -360 about z is one full turn).
  static TweenHandle Rotate(Node& node, const glm::vec3& eulerDegrees, float seconds,
                            TweenSpace space = TweenSpace::World);
  /// To a rotation, the shortest way.
  static TweenHandle Rotate(Node& node, const glm::quat& to, float seconds,
                            TweenSpace space = TweenSpace::World);
  /// Turns towards the look rotation of `worldTarget` − position, fixed when the tween starts.
  static TweenHandle LookAt(Node& node, const glm::vec3& worldTarget, float seconds);
  /// Local scale.
  static TweenHandle Scale(Node& node, const glm::vec3& to, float seconds);
  static TweenHandle Scale(Node& node, float to, float seconds) {
    return Scale(node, glm::vec3(to), seconds);
  }
  /// A wait: the node's scale tweened to its current value, for its completion callback.
  static TweenHandle Timer(Node& node, float seconds) {
    return Scale(node, node.LocalScale(), seconds);
  }

  static SequenceHandle NewSequence(World& world) { return SystemOf(world).CreateSequence(); }
  /// Kills the top-level tweens with `id` without completing them; returns how many.
  static int KillById(World& world, std::string_view id) { return SystemOf(world).KillById(id); }
  /// Kills the top-level tweens of a node or component, completing them first when asked.
  template <class T>
  static int Kill(T& target, bool complete = false) {
    return SystemOf(target.GetWorld()).KillTarget(target, complete);
  }

  static TweenSystem& SystemOf(World& world);
};

}  // namespace platform
