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

}  // namespace platform
