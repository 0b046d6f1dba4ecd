/*
 * Turns each node shortcut into one request to the TweenSystem of the node's world. A request
 * joins an accessor that reads and writes the node's property, a blend mode and the end value
 * packed into a vec4; a path passes its points instead. The space argument only selects the
 * accessor, so world and local tweens otherwise take the same route. The system must have been
 * added to the world beforehand.
 */
#include "platform/tween/Tween.h"

#include <cassert>

namespace platform {
namespace {

// Axis and space are template parameters because the lambdas must stay captureless for
// TweenAccessor::Of. Each of the six combinations thus gets lambdas of its own and its own float
// access number.
template <int Axis, TweenSpace Space>
TweenAccessor AxisAccessor() {
  constexpr bool Local = Space == TweenSpace::Local;
  return TweenAccessor::Of<Node, float>(
      [](const Node& n) { return (Local ? n.LocalPosition() : n.Position())[Axis]; },
      [](Node& n, float v) {
        // Reads the position afresh on every write and replaces one component, so changes made to
        // the other axes since the last write survive.
        glm::vec3 p = Local ? n.LocalPosition() : n.Position();
        p[Axis] = v;
        Local ? n.SetLocalPosition(p) : n.SetPosition(p);
      });
}

// Both branches can return the same type although their lambdas differ, because Of hides them
// behind plain function pointers.
TweenAccessor PositionAccessor(TweenSpace space) {
  if (space == TweenSpace::Local)
    return TweenAccessor::Of<Node, glm::vec3>([](const Node& n) { return n.LocalPosition(); },
                                              [](Node& n, glm::vec3 p) { n.SetLocalPosition(p); });
  return TweenAccessor::Of<Node, glm::vec3>([](const Node& n) { return n.Position(); },
                                            [](Node& n, glm::vec3 p) { n.SetPosition(p); });
}

TweenAccessor RotationAccessor(TweenSpace space) {
  if (space == TweenSpace::Local)
    return TweenAccessor::Of<Node, glm::quat>([](const Node& n) { return n.LocalRotation(); },
                                              [](Node& n, glm::quat q) { n.SetLocalRotation(q); });
  return TweenAccessor::Of<Node, glm::quat>([](const Node& n) { return n.Rotation(); },
                                            [](Node& n, glm::quat q) { n.SetRotation(q); });
}

}  // namespace

TweenSystem& Tween::SystemOf(World& world) {
  TweenSystem* system = world.GetSystem<TweenSystem>();
  assert(system && "add a TweenSystem to the world before starting tweens");
  return *system;
}

TweenHandle Tween::Move(Node& node, const glm::vec3& to, float seconds, TweenSpace space) {
  return SystemOf(node.GetWorld())
      .Create(node, PositionAccessor(space), TweenBlend::Lerp, PackValue(to), seconds);
}

TweenHandle Tween::MoveAxis(Node& node, int axis, float to, float seconds, TweenSpace space) {
  assert(axis >= 0 && axis < 3);
  // Built once, on the first call. Rows follow the space (world 0, local 1) and columns the axis,
  // matching the lookup below: MoveY in local space uses Accessors[1][1].
  static const TweenAccessor Accessors[2][3] = {
      {AxisAccessor<0, TweenSpace::World>(), AxisAccessor<1, TweenSpace::World>(),
       AxisAccessor<2, TweenSpace::World>()},
      {AxisAccessor<0, TweenSpace::Local>(), AxisAccessor<1, TweenSpace::Local>(),
       AxisAccessor<2, TweenSpace::Local>()},
  };
  const TweenAccessor& accessor = Accessors[space == TweenSpace::Local ? 1 : 0][axis];
  return SystemOf(node.GetWorld()).Create(node, accessor, TweenBlend::Lerp, PackValue(to), seconds);
}

TweenHandle Tween::MovePath(Node& node, std::span<const glm::vec3> points, float seconds,
                            TweenSpace space) {
  return SystemOf(node.GetWorld()).CreatePath(node, PositionAccessor(space), points, seconds);
}

TweenHandle Tween::Rotate(Node& node, const glm::vec3& eulerDegrees, float seconds,
                          TweenSpace space) {
  // Works on Euler angles rather than a quaternion so that each component has its own change to
  // wrap: from 350 to 10 degrees is a turn of +20, not -340.
  const TweenAccessor accessor =
      space == TweenSpace::Local
          ? TweenAccessor::Of<Node, glm::vec3>(
                [](const Node& n) { return n.LocalEulerAngles(); },
                [](Node& n, glm::vec3 e) { n.SetLocalEulerAngles(e); })
          : TweenAccessor::Of<Node, glm::vec3>([](const Node& n) { return n.EulerAngles(); },
                                               [](Node& n, glm::vec3 e) { n.SetEulerAngles(e); });
  return SystemOf(node.GetWorld())
      .Create(node, accessor, TweenBlend::EulerShortest, PackValue(eulerDegrees), seconds);
}

TweenHandle Tween::Rotate(Node& node, const glm::quat& to, float seconds, TweenSpace space) {
  // The quaternion is packed as x, y, z, w, so the identity travels as (0, 0, 0, 1).
  return SystemOf(node.GetWorld())
      .Create(node, RotationAccessor(space), TweenBlend::Slerp, PackValue(to), seconds);
}

TweenHandle Tween::LookAt(Node& node, const glm::vec3& worldTarget, float seconds) {
  // The end value here is a point, not a rotation, although the accessor handles quaternions; the
  // LookAt blend tells the system to derive the rotation from it. The accessor is the world one
  // because the point is in world space.
  return SystemOf(node.GetWorld())
      .Create(node, RotationAccessor(TweenSpace::World), TweenBlend::LookAt, PackValue(worldTarget),
              seconds);
}

TweenHandle Tween::Scale(Node& node, const glm::vec3& to, float seconds) {
  return SystemOf(node.GetWorld())
      .Create(node,
              TweenAccessor::Of<Node, glm::vec3>([](const Node& n) { return n.LocalScale(); },
                                                 [](Node& n, glm::vec3 s) { n.SetLocalScale(s); }),
              TweenBlend::Lerp, PackValue(to), seconds);
}

}  // namespace platform
