#pragma once

#include "platform/scene/Node.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

/// An on/off switch: a click flips it; `graphic` (a check mark node) is shown exactly when on.
class Toggle final : public Selectable {
 public:
  UiEvent<bool> onValueChanged;  ///< called with the new state on every change
  Handle<Node> graphic;          ///< shown when on; may be none

  [[nodiscard]] bool IsOn() const { return isOn_; }
  /// Changes the state; handlers run only when it changed.
  void SetIsOn(bool on);
  /// Changes the state without calling the handlers (loading settings).
  void SetIsOnWithoutNotify(bool on);

 protected:
  void OnPress() override { SetIsOn(!isOn_); }
  void OnEnable() override;

 private:
  friend void RegisterUiComponents(ComponentRegistry&);
  void ShowGraphic() const;

  bool isOn_ = true;
};

}  // namespace platform
