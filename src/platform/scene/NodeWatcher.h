#pragma once

#include <cstdint>

namespace platform {

class Node;

/// What changed about a watched node.
enum class NodeChange : std::uint8_t {
  Moved,   ///< its world transform: it or an ancestor moved, turned or was scaled
  Layer,   ///< its layer
  Parent,  ///< it or an ancestor was put under another parent
};

/// Hears of changes to the nodes it watches (Node::Watch), so that a service keeps what it
/// derives from them (physics: its broad phase) without looking at nodes that did not change.
/// Called inside the change: a watcher only takes note and changes no node. Main thread only.
class NodeWatcher {
 public:
  /// `Moved` comes once per change of a transform that was read since the last one: a node
  /// moved twice before anyone looked says it once.
  virtual void OnNodeChanged(Node& node, NodeChange change) = 0;

 protected:
  NodeWatcher() = default;
  NodeWatcher(const NodeWatcher&) = default;
  NodeWatcher& operator=(const NodeWatcher&) = default;
  ~NodeWatcher() = default;
};

}  // namespace platform
