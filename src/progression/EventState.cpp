/*
 * Drives one badge through slide in, countdown and slide out. Init sets the text and picture and
 * starts the slide, whose completion sets isPlayCountdown; from then on OnUpdate takes the time
 * down and, at zero, starts the slide that ends in destroying the node.
 */
#include "progression/EventState.h"

#include "core/Config.h"
#include "core/Utils.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTween.h"
#include "presentation/ResourceManager.h"

namespace game {

using platform::Handle;
using platform::RectTransform;
using platform::UiTween;

namespace {

// Null when the child or its RectTransform is missing, so callers must check.
RectTransform* ContentOf(const platform::Node& badge) {
  platform::Node* content = badge.Find("Content");
  return content ? content->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void EventState::Init(RandomEventType type) {
  platform::Node& node = GetNode();
  if (platform::Node* countdown = node.Find("Content/Countdown"))
    countdownText = countdown->GetComponent<platform::Text>();
  if (type == RandomEventType::DoubleTime) eventCountdown = Config::RandomEventDoubleTimeTimed;
  ShowCountdown(eventCountdown);
  if (RectTransform* content = ContentOf(node))
    UiTween::AnchorMoveX(*content, 0.0f, SlideSeconds)
        .OnComplete([self = Handle<EventState>(this)] {
          if (self) self->isPlayCountdown = true;
        });
  platform::Node* icon = node.Find("Content/Icon");
  if (auto* image = icon ? icon->GetComponent<platform::Image>() : nullptr)
    if (ResourceManager* resources = ResourceManager::GetInstance())
      image->sprite = resources->GetEventStateSprite(type);
}

void EventState::OnUpdate() {
  if (!isPlayCountdown) return;
  eventCountdown -= GetWorld().GetTime().unscaledDeltaTime;
  if (eventCountdown > 0.0f) {
    ShowCountdown(eventCountdown);
    return;
  }
  // Cleared first, so later frames return early and SlideOut starts just once.
  isPlayCountdown = false;
  ShowCountdown(0.0f);
  SlideOut();
}

void EventState::ShowCountdown(float seconds) {
  if (!countdownText) return;
  std::string shown = Utils::FormatMinutesTime(seconds);
  // Many frames format to the same second, so the label is written only when its string changes.
  if (shown != countdownText->text) countdownText->text = std::move(shown);
}

void EventState::SlideOut() {
  RectTransform* content = ContentOf(GetNode());
  if (!content) {
    // With nothing to slide there is no completion to destroy the badge, so it goes at once.
    GetNode().Destroy();
    return;
  }
  UiTween::AnchorMoveX(*content, HiddenX, SlideSeconds)
      .OnComplete([badge = Handle<platform::Node>(&GetNode())] {
        if (badge) badge->Destroy();
      });
}

}  // namespace game
