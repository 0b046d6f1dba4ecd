#pragma once

#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>

#include "platform/scene/Node.h"

namespace platform {

/// Remembers what a per-frame turn of a node was computed from (`Inputs`, with the node's
/// rotation and its parent's) and whether it changed the node. Asked again from the very same
/// values it would write back what the node holds, so it can be skipped, trig and all: a
/// walker on a straight stretch, a label facing a still camera. Values compare bit for bit.
template <class Inputs>
class SettledTurn {
  static_assert(std::is_trivially_copyable_v<Inputs>);

 public:
  struct Key {
    Inputs inputs;
    glm::quat parent;  ///< the parent's world rotation (none: identity)
    glm::quat local;   ///< the node's own rotation before the turn
  };

  [[nodiscard]] static Key Read(const Node& node, const Inputs& inputs) {
    const Node* parent = node.Parent();
    return {inputs, parent ? parent->Rotation() : glm::quat(1, 0, 0, 0), node.LocalRotation()};
  }
  /// The last turn had the same key and left its node as it was.
  [[nodiscard]] bool Settled(const Key& key) const {
    return settled_ && std::memcmp(&key, &last_, sizeof(Key)) == 0;
  }
  /// After the turn computed from `key`.
  void Turned(const Key& key, const Node& node) {
    last_ = key;
    const glm::quat now = node.LocalRotation();
    settled_ = std::memcmp(&now, &key.local, sizeof(glm::quat)) == 0;
  }

 private:
  Key last_{};
  bool settled_ = false;
};

/// A label or bubble that faces along the camera: `LookAt(Position() + forward)` each frame,
/// skipped while neither the node, its parent nor `forward` moved or turned.
class SettledLook {
 public:
  void Along(Node& node, const glm::vec3& forward) {
    const glm::vec3 at = node.Position();
    const glm::vec3 target = at + forward;
    const auto key = SettledTurn<glm::vec3>::Read(node, target - at);
    if (turn_.Settled(key)) return;
    node.LookAt(target);
    turn_.Turned(key, node);
  }

 private:
  SettledTurn<glm::vec3> turn_;
};

}  // namespace platform
