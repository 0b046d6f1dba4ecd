/*
 * Loads the comfort choices in OnCreate, wires the page's controls in OnStart, and pushes the
 * choices out to the UI system, the side label and the joystick. Both handlers follow one path:
 * click sound, change comfortData, Save, then Apply. Apply works from the whole of comfortData, so
 * it can be repeated without effects adding up.
 */
#include "presentation/ComfortSettings.h"

#include "actors/DragController.h"
#include "core/Data.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/storage/JsonRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "presentation/AudioManager.h"

namespace game {
namespace {

constexpr int SideCount = static_cast<int>(platform::EnumCount<JoystickSide>());

void PlayClick() {
  if (auto* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::Check);
}

}  // namespace

void ComfortSettings::OnCreate() {
  auto* store = GetWorld().Service<platform::PreferenceStore>();
  if (!store) return;
  platform::LoadPreference(*store, Data::Comfort, comfortData);
  const auto side = static_cast<int>(comfortData.joystickSide);
  // Apply uses the side as an array index, so a stored 3 or -1 is reported and replaced by Middle
  // in memory; nothing is written back here.
  if (side < 0 || side >= SideCount) {
    store->Problems().Report(Data::Comfort, "field 'joystickSide' names no side");
    comfortData.joystickSide = JoystickSide::Middle;
  }
}

void ComfortSettings::OnStart() {
  // Must be read before the first Apply, which moves the base; later offsets are all measured from
  // this anchor.
  if (platform::RectTransform* rect = BaseRect()) restAnchor_ = rect->AnchoredPosition();
  if (largeTextBtn) largeTextBtn->SetIsOnWithoutNotify(comfortData.largeText);
  // The listeners hold a handle and test it, so a click after this component is gone does nothing.
  const platform::Handle<ComfortSettings> self(this);
  const auto side = [self](int step) {
    return [self, step] {
      if (self) self->SwitchSide(step);
    };
  };
  if (sidePrevBtn) sidePrevBtn->onClick.AddListener(side(-1));
  if (sideNextBtn) sideNextBtn->onClick.AddListener(side(1));
  if (largeTextBtn) {
    largeTextBtn->onValueChanged.AddListener([self](bool) {
      if (self) self->HandleLargeText();
    });
  }
  Apply();
}

void ComfortSettings::OnDestroy() {
  // The scale is held by the UI system, not by this component, so it is put back to normal here.
  if (auto* ui = GetWorld().GetSystem<platform::UiSystem>()) ui->SetTextScale(1.0f);
}

void ComfortSettings::SwitchSide(int target) {
  PlayClick();
  // Adding SideCount keeps the left operand from going negative: from Middle (0), a step of -1
  // gives (0 - 1 + 3) % 3 = 2, Right.
  const int n = (static_cast<int>(comfortData.joystickSide) + target + SideCount) % SideCount;
  comfortData.joystickSide = static_cast<JoystickSide>(n);
  Save();
  Apply();
}

void ComfortSettings::HandleLargeText() {
  PlayClick();
  // Flips the field without reading the switch, so the two agree only because OnStart set them
  // equal.
  comfortData.largeText = !comfortData.largeText;
  Save();
  Apply();
}

void ComfortSettings::Apply() {
  if (auto* ui = GetWorld().GetSystem<platform::UiSystem>())
    ui->SetTextScale(comfortData.largeText ? LargeTextScale : 1.0f);
  if (sideText)
    sideText->SetTerm("setting/joystick/" +
                      std::string(platform::EnumName(comfortData.joystickSide)));
  platform::RectTransform* rect = BaseRect();
  if (!rect) return;
  // Ordered as the enum: Middle, Left, Right. With a rest x of 100, Left gives -230 and Right 430.
  const float sides[] = {0.0f, -SideOffset, SideOffset};
  rect->SetAnchoredPosition(
      {restAnchor_.x + sides[static_cast<int>(comfortData.joystickSide)], restAnchor_.y});
  // The knob rides on the base; releases bring the base back here.
  joystick->moveBackPos = glm::vec2(rect->GetNode().Position());
}

platform::RectTransform* ComfortSettings::BaseRect() const {
  platform::Node* base = joystick ? joystick->GetNode().Parent() : nullptr;
  return base ? base->GetComponent<platform::RectTransform>() : nullptr;
}

void ComfortSettings::Save() {
  if (auto* store = GetWorld().Service<platform::PreferenceStore>())
    platform::SavePreference(*store, Data::Comfort, comfortData);
}

}  // namespace game
