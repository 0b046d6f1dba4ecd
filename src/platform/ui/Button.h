#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

/// Calls its click handlers when pressed and released over it while interactable.
class Button final : public Selectable {
 public:
  UiEvent<> onClick;

 protected:
  void OnPress() override { onClick.Invoke(); }
};

}  // namespace platform
