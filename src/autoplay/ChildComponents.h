#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/Node.h"

namespace autoplay {

/// The `T` on each child of a node the bot looks over every frame (the customers under a
/// spawner, the bonus objects): a child seen before is answered from its handle, only a new
/// one (added, pooled in, or in a slot whose node was destroyed) is searched, so the frame
/// casts nothing while the crowd stays the same. Capacity is kept.
template <class T>
class ChildComponents {
 public:
  /// Calls `fn(T&)` for every child of `parent` that has a `T`, in child order.
  template <class Fn>
  void ForEach(const platform::Node& parent, Fn&& fn) {
    if (seen_.size() < parent.ChildCount()) seen_.resize(parent.ChildCount());
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
      platform::Node* child = parent.Child(i);
      Seen& slot = seen_[i];
      if (slot.node.Get() != child) slot = {child, child->GetComponent<T>()};
      if (T* found = slot.component.Get()) fn(*found);
    }
  }

 private:
  struct Seen {
    platform::Handle<platform::Node> node;
    platform::Handle<T> component;  // none when that child has no `T`
  };
  std::vector<Seen> seen_;  // by child index
};

}  // namespace autoplay
