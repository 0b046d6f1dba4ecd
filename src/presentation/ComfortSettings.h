#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "presentation/ComfortData.h"

namespace platform {
class Button;
class RectTransform;
class Text;
class Toggle;
}  // namespace platform

namespace game {

class DragController;

/// The settings page's comfort rows: the joystick's resting side (previous / next) and larger
/// text (a switch), stored under "Comfort" and applied at once. Main thread only.
class ComfortSettings final : public platform::Component {
 public:
  static constexpr float LargeTextScale = 1.2f;  ///< labels' size with larger text
  static constexpr float SideOffset = 330.0f;    ///< canvas units the base moves to a side

  ComfortData comfortData;
  platform::Handle<DragController> joystick;  ///< the knob; its base is what rests; in the scene
  platform::Handle<platform::Button> sidePrevBtn;
  platform::Handle<platform::Button> sideNextBtn;
  platform::Handle<platform::Text> sideText;  ///< names the side ("setting/joystick/Left")
  platform::Handle<platform::Toggle> largeTextBtn;

  /// Plays the click and steps the side by `target` (-1 or +1), wrapping round; stores it.
  void SwitchSide(int target);
  /// Plays the click, flips larger text and stores it.
  void HandleLargeText();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Apply();
  void Save();
  /// The rect of the joystick's base, which is what rests; none without a joystick.
  [[nodiscard]] platform::RectTransform* BaseRect() const;

  glm::vec2 restAnchor_{0.0f};  // the base's anchored position as the level places it
};

}  // namespace game
