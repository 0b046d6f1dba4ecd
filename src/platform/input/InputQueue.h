#pragma once

#include <cstddef>
#include <vector>

#include "platform/input/InputEvent.h"

namespace platform {

/// Events queued since the last frame plus the keys held now: the window backends (and tests,
/// and a replayed tape) push into it, the frame's input phase hands the events to the systems,
/// and the end of the frame clears them. Owned by the world (World::Input). Main thread only.
class InputQueue {
 public:
  void Push(const InputEvent& e);
  [[nodiscard]] const std::vector<InputEvent>& Events() const { return events_; }
  [[nodiscard]] bool IsKeyHeld(Key key) const { return held_[static_cast<std::size_t>(key)]; }
  /// True in the frame the key went down.
  [[nodiscard]] bool WasKeyPressed(Key key) const;
  void Clear() { events_.clear(); }

 private:
  static constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::F6) + 1;
  std::vector<InputEvent> events_;
  bool held_[KeyCount] = {};
};

}  // namespace platform
