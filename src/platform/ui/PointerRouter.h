#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/Object.h"

namespace platform {

class Graphic;
class Node;
class UiSystem;

/// Turns raw pointer events into handler calls, one press at a time per pointer id: down goes
/// to the hit element; moves past the threshold begin a drag on the nearest drag handler,
/// which keeps every move until release; release sends up to the pressed element, a click if
/// the pointer is still over it, then end drag. Main thread, input phase.
class PointerRouter {
 public:
  float dragThreshold = 10.0f;  ///< pixels from the press point before a drag begins

  void Route(const InputEvent& e, const UiSystem& ui);

 private:
  struct Pointer {
    int id = 0;
    bool down = false;
    PointerEvent data;
    platform::Handle<Node> dragTarget;
  };

  Pointer& Find(int id);
  void Down(Pointer& p, glm::vec2 at, const UiSystem& ui);
  void Move(Pointer& p, glm::vec2 at);
  void Up(Pointer& p, glm::vec2 at, const UiSystem& ui);

  std::vector<Pointer> pointers_;
};

}  // namespace platform
