/*
 * Binds the names used in scene files to the members of each UI component. The bindings are member
 * pointers, so a value stored through them goes past the setters, and the components pick it up
 * later, when they are enabled or laid out.
 */
#include "platform/ui/UiComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform {

// Some of the bound members are private, which is why RectTransform, Selectable and Toggle name
// this function as a friend; a changed signature must be changed there too.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.AddEnum<CanvasMode>();
  registry.AddEnum<CanvasScale>();
  registry.AddEnum<FillMethod>();
  registry.AddEnum<FillOrigin>();
  registry.AddEnum<TextAlign>();

  registry.Add<Canvas>("Canvas")
      .Field("mode", &Canvas::mode)
      .Field("sortOrder", &Canvas::sortOrder)
      .Field("scale", &Canvas::scale)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);

  // The computed rect and anchor point are not bound: the first Layout derives them and takes the
  // anchoredPosition given here as it stands.
  registry.Add<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeOffset", &RectTransform::sizeOffset_);

  registry.Add<Image>("Image")
      .Field("color", &Image::color)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("sprite", &Image::sprite)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillAmount", &Image::fillAmount_);

  registry.Add<Text>("Text")
      .Field("color", &Text::color)
      .Field("raycastTarget", &Text::raycastTarget)
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("bestFit", &Text::bestFit)
      .Field("minSize", &Text::minSize)
      .Field("wrap", &Text::wrap)
      .Field("term", &Text::term);

  registry.Add<Button>("Button")
      .Field("interactable", &Button::interactable_)
      .Field("pressedTint", &Button::pressedTint)
      .Field("disabledTint", &Button::disabledTint);

  // Setting isOn this way calls no onValueChanged handler; the check node is brought into line by
  // ShowGraphic in OnEnable.
  registry.Add<Toggle>("Toggle")
      .Field("interactable", &Toggle::interactable_)
      .Field("pressedTint", &Toggle::pressedTint)
      .Field("disabledTint", &Toggle::disabledTint)
      .Field("isOn", &Toggle::isOn_)
      .Field("graphic", &Toggle::graphic);
}

}  // namespace platform
