#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Object.h"

namespace platform {

class Node;

/// What a pointer handler is told. Positions are window pixels, origin bottom left (y up).
struct PointerEvent {
  int pointerId = 0;              ///< 0 for the mouse; touches keep their id while down
  glm::vec2 position{0.0f};       ///< where the pointer is now
  glm::vec2 delta{0.0f};          ///< movement since the previous event of this pointer
  glm::vec2 pressPosition{0.0f};  ///< where it went down
  Handle<Node> pressed;           ///< the node that took the press (may be none)
  Handle<Node> hit;               ///< the topmost raycast target at the press, then at the release
  bool dragging = false;          ///< a drag has begun (moved past the threshold)
};

// Components implement the interfaces for the events they want; the router finds them on the
// node under the pointer or its nearest ancestor that has one. Main thread, input phase.

/// The pointer went down on this element.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
};

/// The pointer that went down on this element was released (wherever it is now).
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& e) = 0;
};

/// Pressed and released over this same element.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};

/// A drag that started on this element passed the threshold.
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& e) = 0;
};

/// Every movement of a drag that started on this element, also outside its rect.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEvent& e) = 0;
};

/// The drag that started on this element ended (after its pointer-up).
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(const PointerEvent& e) = 0;
};

}  // namespace platform
