#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>

#include "platform/scene/Color.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenFloatAccess.h"

namespace platform {

/// How a tween blends between its start and end value.
enum class TweenBlend : unsigned char {
  Lerp,           ///< per component (float, vectors, colours)
  Slerp,          ///< quaternion, the shortest way
  EulerShortest,  ///< Euler degrees, each component's change wrapped to +-180 (raw when relative)
  Path,           ///< along a polyline at constant speed; the start value is the first point
  LookAt,         ///< quaternion towards a point (the end value) fixed when the tween starts
};

/// Packs the value types tweens animate into the vec4 they travel in.
inline glm::vec4 PackValue(float v) { return {v, 0, 0, 0}; }
inline glm::vec4 PackValue(const glm::vec2& v) { return {v, 0, 0}; }
inline glm::vec4 PackValue(const glm::vec3& v) { return {v, 0}; }
inline glm::vec4 PackValue(const glm::vec4& v) { return v; }
inline glm::vec4 PackValue(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec4 PackValue(const Color& c) { return {c.r, c.g, c.b, c.a}; }

template <class V>
V UnpackValue(const glm::vec4& v) {
  if constexpr (std::is_same_v<V, float>)
    return v.x;
  else if constexpr (std::is_same_v<V, glm::vec2>)
    return glm::vec2(v);
  else if constexpr (std::is_same_v<V, glm::vec3>)
    return glm::vec3(v);
  else if constexpr (std::is_same_v<V, glm::vec4>)
    return v;
  else if constexpr (std::is_same_v<V, glm::quat>)
    return glm::quat(v.w, v.x, v.y, v.z);
  else
    return Color{v.x, v.y, v.z, v.w};
}

/// Reads and writes one value of a target object: a typed getter / setter pair behind plain
/// function pointers, so that a tween stores it without allocating.
struct TweenAccessor {
  using Erased = void (*)();
  glm::vec4 (*read)(Object& target, const TweenAccessor& self) = nullptr;
  void (*write)(Object& target, const glm::vec4& value, const TweenAccessor& self) = nullptr;
  /// The number of the float access (TweenFloatAccesses) with this getter and setter compiled
  /// in; 0 for other value types.
  std::uint16_t floatAccess = 0;
  Erased get = nullptr;
  Erased set = nullptr;

  /// T is the target's class (a Node or a Component), V the value type.
  template <class T, class V>
  static TweenAccessor Of(V (*getter)(const T&), void (*setter)(T&, V)) {
    static_assert(std::is_base_of_v<Object, T>);
    TweenAccessor a;
    a.get = reinterpret_cast<Erased>(getter);
    a.set = reinterpret_cast<Erased>(setter);
    a.read = [](Object& target, const TweenAccessor& self) {
      return PackValue(reinterpret_cast<V (*)(const T&)>(self.get)(static_cast<T&>(target)));
    };
    a.write = [](Object& target, const glm::vec4& value, const TweenAccessor& self) {
      reinterpret_cast<void (*)(T&, V)>(self.set)(static_cast<T&>(target), UnpackValue<V>(value));
    };
    if constexpr (std::is_same_v<V, float>) {
      static const std::uint16_t Number = TweenFloatAccesses::Add({
          [](Object& target, const TweenAccessor& self) {
            return reinterpret_cast<float (*)(const T&)>(self.get)(static_cast<const T&>(target));
          },
          [](const TweenFloatWrites& writes, const TweenAccessor& self) {
            const auto set = reinterpret_cast<void (*)(T&, float)>(self.set);
            return writes.WriteEach(
                [set](Object& target, float v) { set(static_cast<T&>(target), v); });
          },
      });
      a.floatAccess = Number;
    }
    return a;
  }

  /// The same from captureless lambdas: their bodies are compiled into the accessor, so a
  /// frame's short path pays one indirect call per stretch of tweens sharing the setter.
  template <class T, class V, class Get, class Set>
  requires(std::is_empty_v<Get>&& std::is_empty_v<Set>&& std::is_default_constructible_v<Get>&&
               std::is_default_constructible_v<Set>) static TweenAccessor Of(Get, Set) {
    static_assert(std::is_base_of_v<Object, T>);
    TweenAccessor a;
    a.read = [](Object& target, const TweenAccessor&) {
      return PackValue(static_cast<V>(Get{}(static_cast<const T&>(target))));
    };
    a.write = [](Object& target, const glm::vec4& value, const TweenAccessor&) {
      Set{}(static_cast<T&>(target), UnpackValue<V>(value));
    };
    if constexpr (std::is_same_v<V, float>) {
      static const std::uint16_t Number = TweenFloatAccesses::Add({
          [](Object& target, const TweenAccessor&) {
            return static_cast<float>(Get{}(static_cast<const T&>(target)));
          },
          [](const TweenFloatWrites& writes, const TweenAccessor&) {
            return writes.WriteEach(
                [](Object& target, float v) { Set{}(static_cast<T&>(target), v); });
          },
      });
      a.floatAccess = Number;
    }
    return a;
  }
};

}  // namespace platform
