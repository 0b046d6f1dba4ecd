/*
 * Every event is queued in arrival order, and key events also update a held flag that outlives
 * Clear.
 */
#include "platform/input/InputQueue.h"

#include <algorithm>

namespace platform {

void InputQueue::Push(const InputEvent& e) {
  events_.push_back(e);
  if (e.kind == InputEvent::Kind::KeyDown) held_[static_cast<std::size_t>(e.key)] = true;
  if (e.kind == InputEvent::Kind::KeyUp) held_[static_cast<std::size_t>(e.key)] = false;
}

bool InputQueue::WasKeyPressed(Key key) const {
  // Scans the queue, so a press released before the frame reads it still counts.
  return std::any_of(events_.begin(), events_.end(), [key](const InputEvent& e) {
    return e.kind == InputEvent::Kind::KeyDown && e.key == key;
  });
}

}  // namespace platform
