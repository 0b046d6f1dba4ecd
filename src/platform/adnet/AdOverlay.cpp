/*
 * Mirrors the ad screen's state into nodes on each update and sends clicks on either button back
 * as the same close request. It keeps no ad state of its own beyond the last number written, so
 * after a close the card goes away when an update finds no ad shown.
 */
#include "platform/adnet/AdOverlay.h"

#include <cmath>
#include <string>

#include "platform/adnet/AdScreen.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

// Unset nodes are skipped, and SetActive runs only on a change.
void Show(Node* node, bool shown) {
  if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

Node* NodeOf(const Component* component) { return component ? &component->GetNode() : nullptr; }

}  // namespace

void AdOverlay::OnCreate() {
  const auto close = [self = Handle<AdOverlay>(this)] {
    if (self) self->Close();
  };
  if (closeButton) closeButton->onClick.AddListener(close);
  if (skipButton) skipButton->onClick.AddListener(close);
}

void AdOverlay::Close() {
  if (auto* screen = GetWorld().Service<AdScreen>()) screen->CloseShown();
}

void AdOverlay::OnUpdate() {
  const AdScreen* screen = GetWorld().Service<AdScreen>();
  const ShownAd* shown = screen ? screen->Shown() : nullptr;
  Show(card.Get(), shown != nullptr);
  Show(banner.Get(), screen && screen->BannerShown());
  if (!shown) return;
  const float remaining = shown->Remaining();
  const bool playing = remaining > 0.0f;
  Show(countdown.Get(), playing);
  Show(NodeOf(closeButton.Get()), !playing);
  Show(NodeOf(skipButton.Get()), playing && shown->format == AdFormat::Rewarded);
  // Rounds up, so 4.2 seconds left reads 5 and the count stays at 1 until the ad has played.
  const int seconds = static_cast<int>(std::ceil(remaining));
  if (countdownText && seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    countdownText->text = std::to_string(seconds);
  }
  if (unitText && unitText->text != shown->unitId) unitText->text = shown->unitId;
}

}  // namespace platform
